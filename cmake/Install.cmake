# The install step.
#
#   cmake --install build [--prefix /usr/local]
#       Standalone   <prefix>/bin/DRAXLIN
#       desktop      <prefix>/share/applications/draxlin.desktop
#       icon         <prefix>/share/icons/hicolor/<size>x<size>/apps/draxlin.png
#       VST3         <prefix>/lib/vst3/DRAXLIN.vst3
#       LV2          <prefix>/lib/lv2/DRAXLIN.lv2
#
#   Per user (hosts look for plug-ins in ~/.vst3 and ~/.lv2, which lie outside
#   ~/.local, so the plug-ins come as their own component):
#   cmake --install build --prefix ~/.local --component standalone
#   cmake --install build --prefix ~ --component user-plugins
#
# The plug-in folders are the ones hosts search on Linux, not GNUInstallDirs'
# LIBDIR (lib/x86_64-linux-gnu under /usr), where no host looks.
set(DRAXLIN_INSTALL_VST3_DIR lib/vst3 CACHE STRING "Where the VST3 bundle goes, under the install prefix")
set(DRAXLIN_INSTALL_LV2_DIR lib/lv2 CACHE STRING "Where the LV2 bundle goes, under the install prefix")

function(draxlin_install_bundle target destination component)
    if(NOT TARGET ${target})
        return()
    endif()
    get_target_property(bundle ${target} JUCE_PLUGIN_ARTEFACT_FILE)
    install(DIRECTORY ${bundle}
        DESTINATION ${destination}
        COMPONENT ${component}
        USE_SOURCE_PERMISSIONS
        ${ARGN})
endfunction()

draxlin_install_bundle(DRAXLIN_VST3 ${DRAXLIN_INSTALL_VST3_DIR} plugins)
draxlin_install_bundle(DRAXLIN_LV2 ${DRAXLIN_INSTALL_LV2_DIR} plugins)
draxlin_install_bundle(DRAXLIN_VST3 .vst3 user-plugins EXCLUDE_FROM_ALL)
draxlin_install_bundle(DRAXLIN_LV2 .lv2 user-plugins EXCLUDE_FROM_ALL)

if(TARGET DRAXLIN_Standalone)
    install(TARGETS DRAXLIN_Standalone RUNTIME DESTINATION bin COMPONENT standalone)

    # The icon in each size that tools/icon makes from the logo.
    file(GLOB icons ${CMAKE_CURRENT_LIST_DIR}/../resources/icons/draxlin-*.png)
    foreach(icon IN LISTS icons)
        string(REGEX REPLACE ".*draxlin-([0-9]+)\\.png$" "\\1" size ${icon})
        install(FILES ${icon}
            DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME draxlin.png
            COMPONENT standalone)
    endforeach()

    # Composed at install time, so that Exec names the binary under the prefix
    # actually chosen (--prefix can differ from the configured one), and a
    # per-user install works without ~/.local/bin on the desktop's PATH. It is
    # written straight to its destination: the build tree may belong to
    # another user (after `sudo cmake --install build`, say).
    set(DRAXLIN_DESKTOP_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/draxlin.desktop.in)
    install(CODE "
        set(DRAXLIN_STANDALONE_PATH \"\${CMAKE_INSTALL_PREFIX}/bin/DRAXLIN\")
        file(READ \"${DRAXLIN_DESKTOP_TEMPLATE}\" draxlin_desktop_template)
        string(CONFIGURE \"\${draxlin_desktop_template}\" draxlin_desktop_entry @ONLY)
        set(draxlin_desktop_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/draxlin.desktop\")
        message(STATUS \"Installing: \${draxlin_desktop_file}\")
        file(WRITE \"\${draxlin_desktop_file}\" \"\${draxlin_desktop_entry}\")
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${draxlin_desktop_file}\")"
        COMPONENT standalone)
endif()
