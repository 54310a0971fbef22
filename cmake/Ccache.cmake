# Use ccache when it is installed. JUCE expands __DATE__ and __TIME__, so ccache
# must be told to ignore those macros or juce_core would never hit the cache.
# The precompiled header (cmake/PrecompiledHeaders.cmake) needs pch_defines as
# well: ccache cannot see the definitions a precompiled header holds, and GCC
# itself refuses a header made with different ones. A header made moments
# before the sources that use it would otherwise never be cached either
# (include_file_mtime, include_file_ctime).
find_program(DRAXLIN_CCACHE ccache)
if(DRAXLIN_CCACHE)
    set(launcher ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${DRAXLIN_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
