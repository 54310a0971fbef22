# Strict warnings for our own sources only: JUCE's headers come in as system
# headers, and the JUCE sources that our targets compile (the module sources in
# the shared code, the format wrappers in the plug-ins) turn them off for
# themselves (CMakeLists.txt). Target options, so that a target's sources keep
# options alike and can share unity batches (cmake/UnityBuild.cmake).
set(DRAXLIN_WARNING_OPTIONS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wno-sign-conversion
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

function(draxlin_enable_warnings target)
    target_compile_options(${target} PRIVATE ${DRAXLIN_WARNING_OPTIONS})
endfunction()
