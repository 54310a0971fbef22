# expat reads the XML of host state blocks and preset files. Like FFTW it is
# linked from its static archive: a bundle copied to another machine needs no
# expat there, and its copy is bound inside the bundle (the exports are limited
# in Bundles.cmake), never to another plug-in's. Debian's archive is
# position-independent, which the plug-ins' no-text-relocation link confirms.
find_path(DRAXLIN_EXPAT_INCLUDE_DIR expat.h REQUIRED NO_CACHE)
find_library(DRAXLIN_EXPAT_STATIC NAMES libexpat.a REQUIRED NO_CACHE)

add_library(draxlin_expat STATIC IMPORTED)
set_target_properties(draxlin_expat PROPERTIES
    IMPORTED_LOCATION ${DRAXLIN_EXPAT_STATIC}
    INTERFACE_INCLUDE_DIRECTORIES ${DRAXLIN_EXPAT_INCLUDE_DIR})
target_link_libraries(DRAXLIN PRIVATE draxlin_expat)
