# Strict warnings for our own sources only; JUCE's headers come in as system
# headers and JUCE's module sources compile with JUCE's own flags.
set(DRAXLIN_WARNING_OPTIONS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wno-sign-conversion
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

function(draxlin_enable_warnings target)
    get_target_property(sources ${target} SOURCES)
    set(own_sources "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "juce_|BinaryData")
            list(APPEND own_sources ${source})
        endif()
    endforeach()
    set_source_files_properties(${own_sources} TARGET_DIRECTORY ${target} PROPERTIES
        COMPILE_OPTIONS "${DRAXLIN_WARNING_OPTIONS}")
endfunction()

# The same warnings as target options, for the targets built in unity batches
# (cmake/UnityBuild.cmake): a source with options of its own could not join a
# batch.
function(draxlin_enable_target_warnings target)
    target_compile_options(${target} PRIVATE ${DRAXLIN_WARNING_OPTIONS})
endfunction()
