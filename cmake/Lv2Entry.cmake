# The LV2 entry point. The library's wrapper is compiled with its lv2_descriptor
# renamed, so that ours (lv2_entry/Lv2Entry.cpp) is the one the bundle exports; it
# hands the host's options to the wrapper in the form the wrapper reads. The
# renamed function is bound inside the bundle like every other symbol
# (exports/lv2.map).
set(DRAXLIN_LV2_DIR ${CMAKE_CURRENT_LIST_DIR}/../lv2_entry)

# Apart from the bundle, so that the tests can drive the options copy.
add_library(draxlin_lv2_options STATIC ${DRAXLIN_LV2_DIR}/InstantiationOptions.cpp)
target_include_directories(draxlin_lv2_options PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
draxlin_enable_warnings(draxlin_lv2_options)

if(TARGET DRAXLIN_LV2)
    set_property(SOURCE ${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp
                 APPEND PROPERTY COMPILE_DEFINITIONS lv2_descriptor=draxlin_library_lv2_descriptor)
    target_sources(DRAXLIN_LV2 PRIVATE ${DRAXLIN_LV2_DIR}/Lv2Entry.cpp)
    target_include_directories(DRAXLIN_LV2 SYSTEM PRIVATE ${JUCE_MODULES_DIR})
    target_link_libraries(DRAXLIN_LV2 PRIVATE draxlin_lv2_options)
    draxlin_enable_warnings(DRAXLIN_LV2)
endif()

if(TARGET DRAXLIN_lv2_entry_tests)
    target_link_libraries(DRAXLIN_lv2_entry_tests PRIVATE draxlin_lv2_options)
endif()

# A small host loads the built bundle's binary and checks what hosts see:
# instantiation with each form of the block length option, and every
# parameter's value on the control output. Named packaging.* like the other
# checks of the built bundles (the checked build does not make them).
if(DRAXLIN_BUILD_TESTS AND TARGET DRAXLIN_LV2)
    find_package(GTest REQUIRED)
    set(host_dir ${CMAKE_CURRENT_LIST_DIR}/../tests/packaging/lv2_host)
    add_executable(DRAXLIN_lv2_host_tests ${host_dir}/Lv2Host.cpp ${host_dir}/Lv2HostTest.cpp)
    target_link_libraries(DRAXLIN_lv2_host_tests PRIVATE GTest::gtest ${CMAKE_DL_LIBS})
    target_compile_definitions(DRAXLIN_lv2_host_tests PRIVATE
        DRAXLIN_LV2_BINARY="$<TARGET_FILE:DRAXLIN_LV2>"
        DRAXLIN_LV2_URI="${DRAXLIN_LV2_URI}")
    add_dependencies(DRAXLIN_lv2_host_tests DRAXLIN_LV2)
    draxlin_enable_warnings(DRAXLIN_lv2_host_tests)
    foreach(test IN ITEMS InstantiatesWithTheBlockLengthInEachIntegerForm RefusesABlockLengthBeyond32BitsWithAReason
                          ActivationAnnouncesEveryParameter RestoresAnnounceEveryParameter)
        add_test(NAME packaging.Lv2Host.${test}
                 COMMAND DRAXLIN_lv2_host_tests --gtest_filter=Lv2Host.${test})
        set_tests_properties(packaging.Lv2Host.${test} PROPERTIES TIMEOUT 120 ENVIRONMENT "DISPLAY=")
    endforeach()
endif()
