// The icon generator's drawing code, compiled into this suite so the tests can
// compare what it draws with the committed icons.
#include "tools/icon/IconArtwork.cpp"
