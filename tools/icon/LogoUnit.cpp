// The logo generator's PNG encoding, shared with this generator.
#include "tools/logo/LogoArtwork.cpp"
