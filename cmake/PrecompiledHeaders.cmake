# Precompiled JUCE headers.
#
# A source that includes JUCE's GUI or plug-in headers spends most of its
# compile time parsing them. The shared code (target DRAXLIN) therefore
# precompiles the three module headers that those sources reach, once per
# build, and every library that compiles against the shared code reuses that
# one header; the executables (tests, benchmarks, tools) share one of their own
# (below). Only JUCE's headers go in: the project's own change too often, and
# one edit would rebuild everything.
#
# GCC loads a header only into a compile with the same definitions and the
# options it checks; otherwise it would warn (-Winvalid-pch) and fall back to
# the plain headers, which compiles much slower. A definition or
# option that makes the header unusable for a target fails the build instead
# (-Werror=invalid-pch), with GCC's message naming what differs. A source that
# needs options of its own, or that configures JUCE before including it
# (#define JUCE_...), is marked SKIP_PRECOMPILE_HEADERS where it is added, and
# compiled on its own (SKIP_UNITY_BUILD_INCLUSION: the other sources of a
# batch would see JUCE configured its way).
#
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without it, which shows a source
# that relies on the precompiled header for an include it lacks.
set(DRAXLIN_PRECOMPILED_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_dsp/juce_dsp.h>)

# Makes the header for `target`'s sources (JUCE's module sources, which the
# shared code compiles too, go without: see CMakeLists.txt).
function(draxlin_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${DRAXLIN_PRECOMPILED_HEADERS})
    target_compile_options(${target} PRIVATE -Werror=invalid-pch)
endfunction()

# The shared code's header is made for a library's position-independent code
# (-fPIC), which the plug-in bundles need; an executable's code is
# position-independent for an executable (-fPIE), and GCC refuses a header made
# with the other. The executables therefore share a header of their own, made
# by an empty program compiled as every other executable is. Called once the
# shared code's compile settings are known (draxlin_compile_against_shared_code).
function(draxlin_make_executable_precompiled_headers)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    set(anchor ${CMAKE_CURRENT_BINARY_DIR}/draxlin_executable_headers.cpp)
    file(CONFIGURE OUTPUT ${anchor}
         CONTENT "// Makes the executables' precompiled header (cmake/PrecompiledHeaders.cmake).\nint main() { return 0; }\n")
    add_executable(draxlin_executable_headers EXCLUDE_FROM_ALL ${anchor})
    draxlin_compile_against_shared_code(draxlin_executable_headers)
    draxlin_precompile_headers(draxlin_executable_headers)
endfunction()

# Every other target that compiles against the shared code reuses a header:
# a library the shared code's, an executable the executables'.
function(draxlin_reuse_precompiled_headers target)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_precompile_headers(${target} REUSE_FROM draxlin_executable_headers)
    else()
        target_precompile_headers(${target} REUSE_FROM DRAXLIN)
    endif()
    target_compile_options(${target} PRIVATE -Werror=invalid-pch)
endfunction()
