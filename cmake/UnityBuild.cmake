# Unity builds: each of our targets compiles its sources in batches, one
# translation unit per batch. Most of a source's compile time goes to JUCE's
# headers, even precompiled (loading the header costs about two seconds a
# translation unit), and most of our sources are small: a batch pays that once.
#
# Sources in a batch share one translation unit, so names at file scope must
# differ between the files of a target, anonymous namespaces included. A
# source that must stand alone (one that configures JUCE before including it,
# or has options of its own) is compiled on its own.
#
# -DDRAXLIN_UNITY_BUILD=OFF compiles every source on its own, which shows an
# include a source lacks; -DDRAXLIN_UNITY_BATCH_SIZE=0 compiles all of a
# target's sources as one unit, which shows any name that two of them share
# (scripts/check-unity-batches, run by CI).
option(DRAXLIN_UNITY_BUILD "Compile each target's sources in batches" ON)
set(DRAXLIN_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch in a unity build")
if(DRAXLIN_UNITY_BUILD)
    # GCC takes every source after a batch's first for a header, and a header's
    # class that uses a type of the anonymous namespace gets a warning a source
    # would not (a test fixture in one, say).
    list(APPEND DRAXLIN_WARNING_OPTIONS -Wno-subobject-linkage)
endif()

function(draxlin_unity_build target)
    if(NOT DRAXLIN_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE ${DRAXLIN_UNITY_BATCH_SIZE})
endfunction()
