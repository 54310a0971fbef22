# Precompiled JUCE headers.
#
# A source that includes JUCE's GUI or plug-in headers spends most of its
# compile time parsing them. The shared code (target DRAXLIN) therefore
# precompiles the three module headers that those sources reach, once per
# build, and every target that compiles against the shared code (stand-in,
# tools, tests, benchmarks) reuses that one header: they are compiled with the
# same definitions and options, which GCC checks (-Winvalid-pch warns and falls
# back to the plain headers when something differs). Only JUCE's headers go in:
# the project's own change too often, and one edit would rebuild everything.
#
# Loading the header is not free (it is large, and some of what JUCE's headers
# define is compiled again in every source that uses it), so a source that
# never reaches those modules (the maths, the parsers, whatever needs only
# juce_core or juce_graphics) compiles faster without it and goes without.
#
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without it, which shows a source
# that relies on the precompiled header for an include it lacks.
set(DRAXLIN_PRECOMPILED_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_dsp/juce_dsp.h>)

# The modules whose headers pay for loading the precompiled header: those in
# it and those that include them.
set(DRAXLIN_PRECOMPILED_MODULES_PATTERN
    "<(juce_gui_basics|juce_gui_extra|juce_audio_processors|juce_audio_utils)/")

# Whether `file` includes one of those modules, directly or through the
# project's own headers (quoted includes, found from the source root or beside
# the file). Decided when CMake configures; a source that starts including
# them later compiles without the header, as fast as before, until then.
function(draxlin_reaches_precompiled_modules file out)
    get_property(known GLOBAL PROPERTY "DRAXLIN_REACHES_${file}" SET)
    if(known)
        get_property(reaches GLOBAL PROPERTY "DRAXLIN_REACHES_${file}")
        set(${out} ${reaches} PARENT_SCOPE)
        return()
    endif()
    set_property(GLOBAL PROPERTY "DRAXLIN_REACHES_${file}" OFF) # an include cycle ends here
    set(reaches OFF)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    get_filename_component(file_dir ${file} DIRECTORY)
    foreach(line IN LISTS includes)
        if(line MATCHES "${DRAXLIN_PRECOMPILED_MODULES_PATTERN}")
            set(reaches ON)
        elseif(line MATCHES "\"([^\"]+)\"")
            foreach(candidate ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1} ${file_dir}/${CMAKE_MATCH_1})
                if(EXISTS ${candidate})
                    get_filename_component(candidate ${candidate} REALPATH)
                    draxlin_reaches_precompiled_modules(${candidate} reaches)
                    break()
                endif()
            endforeach()
        endif()
        if(reaches)
            break()
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY "DRAXLIN_REACHES_${file}" ${reaches})
    set(${out} ${reaches} PARENT_SCOPE)
endfunction()

# Marks the target's sources that go without the header: those that never reach
# the modules in it, and those that configure JUCE before including it
# (#define JUCE_...), which need the headers as they configured them.
function(draxlin_skip_precompiled_headers_where_unused target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    # In a unity batch the header is loaded once for all its sources, so those
    # that do not need it lose nothing by it.
    get_target_property(unity ${target} UNITY_BUILD)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        if(NOT path MATCHES "\\.(cpp|cc|cxx)$" OR NOT EXISTS ${path})
            continue()
        endif()
        get_filename_component(path ${path} REALPATH)
        draxlin_reaches_precompiled_modules(${path} reaches)
        file(STRINGS ${path} configures REGEX "^[ \t]*#[ \t]*define[ \t]+JUCE_" LIMIT_COUNT 1)
        if(configures)
            # (nor can it share a unity batch, whose other sources would see
            # JUCE configured its way)
            set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
                SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
        elseif(NOT reaches AND NOT unity)
            set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# The shared code makes the precompiled header (JUCE's module sources, which it
# compiles too, go without: see CMakeLists.txt).
function(draxlin_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${DRAXLIN_PRECOMPILED_HEADERS})
    draxlin_skip_precompiled_headers_where_unused(${target})
endfunction()

# Every other target that compiles against the shared code reuses its header.
# The header was made for the library's position-independent code (-fPIC); GCC
# refuses it in an executable's -fPIE compile, so executables compile -fPIC
# too, which links into a position-independent executable unchanged.
function(draxlin_reuse_precompiled_headers target)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM DRAXLIN)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_compile_options(${target} PRIVATE -fPIC)
    endif()
    draxlin_skip_precompiled_headers_where_unused(${target})
endfunction()
