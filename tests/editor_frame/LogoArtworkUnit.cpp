// The logo generator's drawing code, compiled into this suite so the tests can
// compare what it draws with the committed resource.
#include "tools/logo/LogoArtwork.cpp"
