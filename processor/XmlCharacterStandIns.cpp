#include "processor/XmlCharacterStandIns.h"

#include <algorithm>
#include <cstdint>

namespace draxlin::xmlStandIns
{
namespace
{
constexpr char32_t mark = 0x10FFFD;
constexpr char32_t standInBase = 0x100000;
constexpr std::string_view markBytes = "\xF4\x8F\xBF\xBD"; // the mark in UTF-8
constexpr size_t standInCharacterBytes = 4;                // every character of the plane takes four

// Past the last character there is; a longer number refers to none.
constexpr std::uint32_t beyondAnyCharacter = 0x110000;

// What the library writes as a reference and expat refuses.
bool isWrittenButRefused (std::uint32_t code)
{
    return (code >= 0x1 && code <= 0x8) || code == 0xB || code == 0xC || (code >= 0xE && code <= 0x1F)
           || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF;
}

// UTF-8 as the library's strings hold it, a surrogate half as any other
// character of three bytes.
void appendUtf8 (std::string& out, char32_t code)
{
    if (code < 0x80)
    {
        out += static_cast<char> (code);
        return;
    }

    if (code < 0x800)
    {
        out += static_cast<char> (0xC0 | (code >> 6));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char> (0xE0 | (code >> 12));
        out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
    }
    else
    {
        out += static_cast<char> (0xF0 | (code >> 18));
        out += static_cast<char> (0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
    }

    out += static_cast<char> (0x80 | (code & 0x3F));
}

struct Reference
{
    size_t length = 0;
    std::uint32_t code = 0;
};

// The numeric character reference at `at` ("&#" digits ";" or "&#x" hex
// digits ";", as XML writes them), or nothing.
std::optional<Reference> referenceAt (std::string_view text, size_t at)
{
    if (text.compare (at, 2, "&#") != 0)
        return std::nullopt;

    auto i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;

    const auto digitValue = [hex] (char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (hex && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };

    const auto firstDigit = i;
    std::uint32_t code = 0;

    for (; i < text.size() && digitValue (text[i]) >= 0; ++i)
        code = std::min<std::uint32_t> (code * (hex ? 16 : 10) + static_cast<std::uint32_t> (digitValue (text[i])),
                                        beyondAnyCharacter);

    if (i == firstDigit || i >= text.size() || text[i] != ';')
        return std::nullopt;

    return Reference { i + 1 - at, code };
}

// Markup whose text XML does not read references in.
struct Verbatim
{
    std::string_view open;
    std::string_view close;
};

constexpr Verbatim verbatims[] = { { "<!--", "-->" }, { "<![CDATA[", "]]>" }, { "<?", "?>" } };

const Verbatim* verbatimAt (std::string_view text, size_t at)
{
    for (const auto& verbatim : verbatims)
        if (text.compare (at, verbatim.open.size(), verbatim.open) == 0)
            return &verbatim;
    return nullptr;
}

// Copies `text`, doubling every mark in it.
void appendDoublingMarks (std::string& out, std::string_view text)
{
    for (size_t i = 0;;)
    {
        const auto found = text.find (markBytes, i);
        out.append (text.substr (i, found == std::string_view::npos ? std::string_view::npos : found - i));

        if (found == std::string_view::npos)
            return;

        out.append (markBytes).append (markBytes);
        i = found + markBytes.size();
    }
}

// A quick look, without regard to where the references stand: a text that
// has no reference to such a character anywhere is not copied.
bool mayNeedStandIns (std::string_view text)
{
    for (auto at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
        if (const auto reference = referenceAt (text, at); reference.has_value() && isWrittenButRefused (reference->code))
            return true;
    return false;
}

// The character of four bytes at `at`, or nothing.
std::optional<char32_t> fourByteCharacterAt (std::string_view text, size_t at)
{
    if (at + standInCharacterBytes > text.size())
        return std::nullopt;

    const auto byte = [&] (size_t i) { return static_cast<char32_t> (static_cast<unsigned char> (text[at + i])); };
    const auto isContinuation = [&] (size_t i) { return (byte (i) & 0xC0) == 0x80; };

    if ((byte (0) & 0xF8) != 0xF0 || ! isContinuation (1) || ! isContinuation (2) || ! isContinuation (3))
        return std::nullopt;

    return ((byte (0) & 0x07) << 18) | ((byte (1) & 0x3F) << 12) | ((byte (2) & 0x3F) << 6) | (byte (3) & 0x3F);
}
} // namespace

std::optional<std::string> withStandIns (std::string_view text)
{
    if (! mayNeedStandIns (text))
        return std::nullopt;

    std::string out;
    out.reserve (text.size() + text.size() / 8);
    bool replaced = false;
    constexpr std::string_view interesting = "<&\xF4"; // markup, references, the mark's first byte

    for (size_t i = 0; i < text.size();)
    {
        const auto next = std::min (text.find_first_of (interesting, i), text.size());
        out.append (text.substr (i, next - i));
        i = next;

        if (i == text.size())
            break;

        if (const auto* verbatim = verbatimAt (text, i))
        {
            // Comments and instructions are dropped after reading, but a
            // CDATA section's text is kept, and with it any mark it holds.
            const auto close = text.find (verbatim->close, i + verbatim->open.size());
            const auto end = close == std::string_view::npos ? text.size() : close + verbatim->close.size();
            appendDoublingMarks (out, text.substr (i, end - i));
            i = end;
            continue;
        }

        if (const auto reference = referenceAt (text, i))
        {
            if (isWrittenButRefused (reference->code))
            {
                out.append (markBytes);
                appendUtf8 (out, standInBase + reference->code);
                replaced = true;
                i += reference->length;
                continue;
            }

            if (reference->code == mark)
            {
                out.append (markBytes).append (markBytes);
                i += reference->length;
                continue;
            }
        }

        if (text.compare (i, markBytes.size(), markBytes) == 0)
        {
            out.append (markBytes).append (markBytes);
            i += markBytes.size();
            continue;
        }

        out += text[i++];
    }

    if (! replaced)
        return std::nullopt;

    return out;
}

std::string withoutStandIns (std::string_view text)
{
    std::string out;
    out.reserve (text.size());

    for (size_t i = 0;;)
    {
        const auto found = text.find (markBytes, i);
        out.append (text.substr (i, found == std::string_view::npos ? std::string_view::npos : found - i));

        if (found == std::string_view::npos)
            return out;

        const auto following = fourByteCharacterAt (text, found + markBytes.size());
        i = found + markBytes.size();

        if (following == mark)
        {
            out.append (markBytes);
            i += standInCharacterBytes;
        }
        else if (following.has_value() && *following >= standInBase && isWrittenButRefused (*following - standInBase))
        {
            appendUtf8 (out, *following - standInBase);
            i += standInCharacterBytes;
        }
        else
        {
            out.append (markBytes); // no stand-in: withStandIns makes none of these
        }
    }
}
} // namespace draxlin::xmlStandIns
