#pragma once

#include <optional>
#include <string>
#include <string_view>

// The library's XML writer keeps a character that XML does not allow in a
// document (a control character other than tab, line feed and carriage
// return; U+FFFE; U+FFFF; half of a surrogate pair) as a numeric character
// reference such as "&#1;", and its own parser reads it back. Expat refuses
// the whole document for one. So before expat reads a text, each such
// reference becomes a stand-in that it accepts, and the text it reports is
// given the characters back: what the library wrote reads as the library
// would read it.
//
// A stand-in is two characters of the last private-use plane: the mark
// U+10FFFD, then U+100000 plus the character's code. Where a text that needs
// stand-ins holds the mark itself, the mark is doubled, so that nothing in
// the text can pass for a stand-in.
namespace draxlin::xmlStandIns
{
// `text` with stand-ins, or nothing when it refers to no such character (and
// is read as it stands). References are replaced where XML reads them, in
// content and attribute values; comments, CDATA sections and processing
// instructions keep theirs as text. Other references, and malformed ones,
// stay for expat to read or refuse.
std::optional<std::string> withStandIns (std::string_view text);

// UTF-8 text that expat reported from a text made by withStandIns, with each
// stand-in replaced by its character (in the form the library's strings hold
// it: a surrogate half as three bytes) and each doubled mark by one.
std::string withoutStandIns (std::string_view text);
} // namespace draxlin::xmlStandIns
