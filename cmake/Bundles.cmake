# Self-contained plug-in bundles.
#
# A VST3 or LV2 bundle is copied to other machines as it is, so its binary
# must not depend on libraries a user may not have (FFTW is rarely installed)
# and must not export anything but the format's entry points: a host loads
# many plug-ins into one process, and every extra default-visibility symbol
# (FFTW's planner, JUCE's classes, BinaryData::*) can bind to another
# plug-in's copy of the same name.

# FFTW from its static archive. The package's pkg-config file names the shared
# library; the imported target is pointed at the archive instead, so every
# binary that links the shared code (plug-ins, Standalone, tests) gets the
# same FFTW. Debian's archive is built position-independent (only GOT and
# PC-relative references), which the no-text-relocation check below confirms
# on every build of the plug-ins.
find_library(DRAXLIN_FFTW3F_STATIC
    NAMES libfftw3f.a
    HINTS ${FFTW3F_LIBRARY_DIRS}
    REQUIRED
    NO_CACHE)
set_property(TARGET PkgConfig::FFTW3F PROPERTY
    INTERFACE_LINK_LIBRARIES ${DRAXLIN_FFTW3F_STATIC} m)

# Only the entry points leave the plug-in binaries; everything else, FFTW
# included, is bound inside the bundle. -z text turns a text relocation (a
# non-PIC object slipping in) into a link error instead of a slow, unshareable
# load.
function(draxlin_limit_exports target map)
    if(NOT TARGET ${target})
        return()
    endif()
    set(map_file ${CMAKE_CURRENT_LIST_DIR}/exports/${map})
    target_link_options(${target} PRIVATE
        -Wl,--version-script=${map_file}
        -Wl,--exclude-libs,ALL
        -Wl,-z,text
        -Wl,--no-undefined)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map_file})
endfunction()

draxlin_limit_exports(DRAXLIN_VST3 vst3.map)
draxlin_limit_exports(DRAXLIN_LV2 lv2.map)
