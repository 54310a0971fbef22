# What makes the built formats work in real hosts and on other machines:
# self-contained bundles, the Standalone's JACK and SIGTERM handling, and the
# install step. Included last, once every target it adjusts exists.
include(${CMAKE_CURRENT_LIST_DIR}/Bundles.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Lv2Entry.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Standalone.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Install.cmake)

# Checks of the built bundles and of the install step, run by ctest.
if(DRAXLIN_BUILD_TESTS)
    set(DRAXLIN_PACKAGING_TESTS ${CMAKE_CURRENT_LIST_DIR}/../tests/packaging)
    if(TARGET DRAXLIN_VST3)
        add_test(NAME packaging.Vst3BinaryIsSelfContained
                 COMMAND ${DRAXLIN_PACKAGING_TESTS}/check-bundle-binary.sh $<TARGET_FILE:DRAXLIN_VST3>
                         GetPluginFactory ModuleEntry ModuleExit)
    endif()
    if(TARGET DRAXLIN_LV2)
        add_test(NAME packaging.Lv2BinaryIsSelfContained
                 COMMAND ${DRAXLIN_PACKAGING_TESTS}/check-bundle-binary.sh $<TARGET_FILE:DRAXLIN_LV2>
                         lv2_descriptor lv2ui_descriptor)
        # 16384: the latency the plug-in reports with its default settings.
        add_test(NAME packaging.InstalledLv2LoadsInJalv
                 COMMAND ${DRAXLIN_PACKAGING_TESTS}/check-install.sh ${CMAKE_BINARY_DIR} ${DRAXLIN_LV2_URI} 16384)
        set_tests_properties(packaging.InstalledLv2LoadsInJalv PROPERTIES TIMEOUT 120 ENVIRONMENT "DISPLAY=")
    endif()
    if(TARGET DRAXLIN_Standalone)
        add_test(NAME packaging.StandaloneJoinsJackAndSavesOnSigterm
                 COMMAND ${DRAXLIN_PACKAGING_TESTS}/check-standalone.sh $<TARGET_FILE:DRAXLIN_Standalone>)
        set_tests_properties(packaging.StandaloneJoinsJackAndSavesOnSigterm PROPERTIES
            TIMEOUT 120 SKIP_RETURN_CODE 77)
    endif()
endif()
