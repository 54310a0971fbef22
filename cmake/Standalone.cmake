# The Standalone: JACK besides ALSA, and our own application object (JUCE's
# standalone window and plug-in holder inside), which also saves the settings
# when the process is sent SIGTERM and says in its window when it hears
# nothing: no audio device found, or no input chosen.
#
# JUCE opens libjack at run time, so building needs only JACK's headers and a
# machine without JACK still runs the Standalone on ALSA.
target_compile_definitions(draxlin_juce_config INTERFACE JUCE_JACK=1)

set(DRAXLIN_STANDALONE_DIR ${CMAKE_CURRENT_LIST_DIR}/../standalone)

# The SIGTERM watcher, the input mute's default and the notice shown while no
# audio input is open, apart so the tests can drive them.
add_library(draxlin_standalone STATIC
    ${DRAXLIN_STANDALONE_DIR}/TerminationSignal.cpp
    ${DRAXLIN_STANDALONE_DIR}/InputMuteDefault.cpp
    ${DRAXLIN_STANDALONE_DIR}/NoDeviceNotice.cpp)
draxlin_use_shared_code(draxlin_standalone)

if(TARGET DRAXLIN_Standalone)
    target_sources(DRAXLIN_Standalone PRIVATE ${DRAXLIN_STANDALONE_DIR}/StandaloneApp.cpp)
    target_compile_definitions(DRAXLIN_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
    target_include_directories(DRAXLIN_Standalone SYSTEM PRIVATE ${JUCE_MODULES_DIR})
    target_link_libraries(DRAXLIN_Standalone PRIVATE draxlin_standalone)
    draxlin_enable_warnings(DRAXLIN_Standalone)
endif()

if(TARGET DRAXLIN_standalone_tests)
    target_link_libraries(DRAXLIN_standalone_tests PRIVATE draxlin_standalone)
endif()
