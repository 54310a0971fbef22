#include "processor/XmlParserWalk.h"

#include <algorithm>
#include <iterator>

// Each step below is the library parser's own, in its order, on the same
// character pointer type with the same character tests (so identifier and
// white-space characters beyond ASCII count exactly as they do there). Only
// the recursion is replaced by a level count: the parser's element reader
// calls its child reader, which calls the element reader for each child, and
// the reader of a level carries no state that the walk needs once a child
// level has ended.
namespace draxlin
{
namespace
{
using Pointer = juce::String::CharPointerType;

bool isIdentifierChar (juce::juce_wchar c) noexcept
{
    // The parser's table for the first 160 code points, then letters and digits.
    static constexpr juce::uint32 legalChars[] = { 0, 0x7ff6000, 0x87fffffe, 0x7fffffe, 0 };
    constexpr auto tableSize = static_cast<juce::uint32> (std::size (legalChars) * 32);
    const auto code = static_cast<juce::uint32> (c);

    if (code < tableSize)
        return (legalChars[code >> 5] & (1u << (code & 31))) != 0;

    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

Pointer findEndOfToken (Pointer p) noexcept
{
    while (isIdentifierChar (*p))
        ++p;

    return p;
}

class Walker
{
public:
    Walker (const juce::String& text, int limit) : input (text.getCharPointer()), levelLimit (limit) {}

    XmlParserWalk run()
    {
        if (! input.isEmpty() && parseHeader() && parseDocumentType())
            readDocumentElement();

        return result;
    }

private:
    enum class Element
    {
        none,    // no element: the reader of the level above stops
        closed,  // an element without content ("/>" or an error in its tag)
        opened   // its tag ended in '>': its content follows
    };

    enum class ContentStep
    {
        carryOn,
        levelEnds,
        childElement,
        stop
    };

    Pointer input;
    const int levelLimit;
    bool outOfData = false;
    bool stopped = false;
    XmlParserWalk result;

    void giveUp()
    {
        result.followed = false;
        stopped = true;
    }

    // Reads the tag of an element at `level`; one past the limit is not read.
    Element readElementAt (int level)
    {
        if (level > levelLimit)
        {
            result.deepestLevel = level;
            giveUp();
            return Element::none;
        }

        const auto element = readElementTag();

        if (element != Element::none)
            result.deepestLevel = std::max (result.deepestLevel, level);

        return element;
    }

    void readDocumentElement()
    {
        if (readElementAt (1) != Element::opened)
            return;

        // The number of levels whose content is being read.
        int openLevels = 1;

        while (openLevels > 0 && ! stopped)
        {
            switch (readContentStep())
            {
                case ContentStep::carryOn:
                    break;

                case ContentStep::levelEnds:
                    --openLevels;
                    break;

                case ContentStep::childElement:
                    switch (readElementAt (openLevels + 1))
                    {
                        case Element::opened: ++openLevels; break;
                        case Element::none:   --openLevels; break;
                        case Element::closed: break;
                    }
                    break;

                case ContentStep::stop:
                    return;
            }
        }
    }

    juce::juce_wchar readNextChar() noexcept
    {
        const auto c = input.getAndAdvance();

        if (c == 0)
        {
            outOfData = true;
            --input;
        }

        return c;
    }

    bool parseHeader()
    {
        skipNextWhiteSpace();

        if (juce::CharacterFunctions::compareUpTo (input, juce::CharPointer_ASCII ("<?xml"), 5) == 0)
        {
            const auto headerEnd = juce::CharacterFunctions::find (input, juce::CharPointer_ASCII ("?>"));

            if (headerEnd.isEmpty())
                return false;

            input = headerEnd + 2;
            skipNextWhiteSpace();
        }

        return true;
    }

    bool parseDocumentType()
    {
        if (juce::CharacterFunctions::compareUpTo (input, juce::CharPointer_ASCII ("<!DOCTYPE"), 9) != 0)
            return true;

        result.hasDocumentType = true;
        input += 9;

        for (int open = 1; open > 0;)
        {
            const auto c = readNextChar();

            if (outOfData)
                return false;

            if (c == '<')
                ++open;
            else if (c == '>')
                --open;
        }

        return true;
    }

    void skipNextWhiteSpace()
    {
        for (;;)
        {
            input.incrementToEndOfWhitespace();

            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }

            if (*input == '<')
            {
                if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                {
                    input += 4;
                    const auto closeComment = input.indexOf (juce::CharPointer_ASCII ("-->"));

                    if (closeComment < 0)
                    {
                        outOfData = true;
                        return;
                    }

                    input += closeComment + 3;
                    continue;
                }

                if (input[1] == '?')
                {
                    input += 2;
                    const auto closeBracket = input.indexOf (juce::CharPointer_ASCII ("?>"));

                    if (closeBracket < 0)
                    {
                        outOfData = true;
                        return;
                    }

                    input += closeBracket + 2;
                    continue;
                }
            }

            return;
        }
    }

    // The parser's entity reader, from the '&'. Stops the walk where the
    // parser would look a name up in the document type declaration (its
    // expansion may hold elements that the parser reads in place) or where it
    // would step past the end of the text.
    void readEntity()
    {
        ++input;

        if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("amp;"), 4) == 0)
            input += 4;
        else if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("quot;"), 5) == 0
                 || input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("apos;"), 5) == 0)
            input += 5;
        else if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("lt;"), 3) == 0
                 || input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("gt;"), 3) == 0)
            input += 3;
        else if (*input == '#')
            readCharacterReference();
        else if (input.indexOf (static_cast<juce::juce_wchar> (';')) < 0)
            outOfData = true;
        else
            giveUp();
    }

    void readCharacterReference()
    {
        constexpr int maxHexDigits = 8;
        constexpr int maxDecimalDigits = 12;

        ++input; // past '#'

        if (*input == 'x' || *input == 'X')
        {
            ++input;
            int digits = 0;

            while (input[0] != ';')
            {
                if (juce::CharacterFunctions::getHexDigitValue (input[0]) < 0 || ++digits > maxHexDigits)
                {
                    // The parser steps over the character that stopped it,
                    // which here would be the end of the text.
                    if (input[0] == 0)
                        giveUp();
                    break;
                }

                ++input;
            }

            if (! stopped)
                ++input;
        }
        else if (input[0] >= '0' && input[0] <= '9')
        {
            for (int digits = 0;;)
            {
                const auto c = input[0];

                if (c == 0)
                    return;

                if (c == ';' || ++digits > maxDecimalDigits)
                    break;

                ++input;
            }

            ++input;
        }
    }

    void readQuotedString()
    {
        const auto quote = readNextChar();

        while (! outOfData && ! stopped)
        {
            const auto c = readNextChar();

            if (c == quote)
                break;

            --input;

            if (c == '&')
            {
                readEntity();
                continue;
            }

            for (;;)
            {
                const auto character = *input;

                if (character == quote)
                {
                    ++input;
                    return;
                }

                if (character == '&')
                    break;

                if (character == 0)
                {
                    outOfData = true;
                    break;
                }

                ++input;
            }
        }
    }

    // The parser's element reader up to the point where it would read the
    // element's content.
    Element readElementTag()
    {
        skipNextWhiteSpace();

        if (outOfData || *input != '<')
            return Element::none;

        ++input;
        auto endOfToken = findEndOfToken (input);

        if (endOfToken == input)
        {
            skipNextWhiteSpace();
            endOfToken = findEndOfToken (input);

            if (endOfToken == input)
                return Element::none;
        }

        input = endOfToken;

        for (;;)
        {
            skipNextWhiteSpace();
            const auto c = *input;

            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return Element::closed;
            }

            if (c == '>')
            {
                ++input;
                return Element::opened;
            }

            if (! isIdentifierChar (c))
                return Element::closed; // illegal character (or the end): the element ends here

            input = findEndOfToken (input);
            skipNextWhiteSpace();

            if (readNextChar() != '=')
                return Element::closed;

            skipNextWhiteSpace();

            if (*input != '"' && *input != '\'')
                return Element::closed;

            readQuotedString();

            if (stopped)
                return Element::closed;
        }
    }

    // One round of the parser's content reader.
    ContentStep readContentStep()
    {
        const auto beforeWhiteSpace = input;
        skipNextWhiteSpace();

        if (outOfData)
            return ContentStep::levelEnds;

        if (*input == '<')
        {
            if (input[1] == '/')
            {
                const auto closeTag = input.indexOf (static_cast<juce::juce_wchar> ('>'));

                if (closeTag >= 0)
                    input += closeTag + 1;

                return ContentStep::levelEnds;
            }

            if (input[1] == '!'
                && juce::CharacterFunctions::compareUpTo (input + 2, juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
            {
                input += 9;
                skipCdataSection();
                return ContentStep::carryOn;
            }

            return ContentStep::childElement;
        }

        // Text: read from before the skipped white space, as the parser does.
        input = beforeWhiteSpace;
        const auto step = readText();

        // A processing instruction followed by text: the white-space skip
        // passes the instruction and finds text, the text reader starts again
        // before the instruction and stops at once at its '<'. The parser
        // would go round this forever.
        if (step == ContentStep::carryOn && input == beforeWhiteSpace)
        {
            giveUp();
            return ContentStep::stop;
        }

        return step;
    }

    void skipCdataSection()
    {
        for (;;)
        {
            const auto c = *input;

            if (c == 0)
            {
                outOfData = true;
                return;
            }

            if (c == ']' && input[1] == ']' && input[2] == '>')
            {
                input += 3;
                return;
            }

            ++input;
        }
    }

    ContentStep readText()
    {
        for (;;)
        {
            const auto c = *input;

            if (c == '<')
            {
                if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                {
                    input += 4;
                    const auto closeComment = input.indexOf (juce::CharPointer_ASCII ("-->"));

                    if (closeComment < 0)
                    {
                        outOfData = true;
                        return ContentStep::levelEnds;
                    }

                    input += closeComment + 3;
                    continue;
                }

                return ContentStep::carryOn;
            }

            if (c == 0)
            {
                outOfData = true;
                return ContentStep::levelEnds;
            }

            if (c == '&')
            {
                // An entity that expands to markup is parsed in place; only
                // one from a declaration can, and the walk stops there.
                readEntity();

                if (stopped)
                    return ContentStep::stop;

                continue;
            }

            for (;; ++input)
            {
                const auto next = *input;

                if (next == '\r' && input[1] == '\n')
                    continue;

                if (next == '<' || next == '&')
                    break;

                if (next == 0)
                {
                    outOfData = true;
                    return ContentStep::levelEnds;
                }
            }
        }
    }
};
} // namespace

XmlParserWalk walkAsXmlParser (const juce::String& text, int levelLimit)
{
    return Walker (text, levelLimit).run();
}
} // namespace draxlin
