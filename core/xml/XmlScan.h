#pragma once
// The character tests and tag scanners that XmlDocumentT's parts share. Each works on a view of
// the text and a bound, and never reads past the bound.
#include "core/xml/TextConversion.h"
#include "core/xml/XmlEntities.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xmlscan {

template <typename Ch> constexpr std::uint32_t U(Ch c)
{
    if constexpr (sizeof(Ch) == 1)
        return static_cast<unsigned char>(c);
    else
        return static_cast<std::uint32_t>(c);
}

template <typename Ch> bool IsSpace(Ch c)
{
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\n') || c == Ch('\r');
}

template <typename Ch> bool IsAsciiLetter(Ch c)
{
    return (c >= Ch('a') && c <= Ch('z')) || (c >= Ch('A') && c <= Ch('Z'));
}

template <typename Ch> bool IsNameStart(Ch c)
{
    return IsAsciiLetter(c) || c == Ch('_') || c == Ch(':') || U(c) >= 0x80;
}

template <typename Ch> bool IsNameChar(Ch c)
{
    return IsNameStart(c) || (c >= Ch('0') && c <= Ch('9')) || c == Ch('-') || c == Ch('.');
}

// A tag name runs up to white space or the characters that end a tag.
template <typename Ch> bool EndsTagName(Ch c)
{
    return IsSpace(c) || c == Ch('/') || c == Ch('>') || c == Ch('<') || c == Ch('=') || c == Ch('"') || c == Ch('\'');
}

// The ">" that ends a tag from position p, passing over quoted attribute values; n when none.
template <typename Text> std::size_t FindTagEnd(const Text& doc, std::size_t p, std::size_t n)
{
    decltype(doc[0] + 0) quote = 0;
    for (; p < n; ++p) {
        if (quote) {
            if (doc[p] == quote)
                quote = 0;
        } else if (doc[p] == '"' || doc[p] == '\'') {
            quote = doc[p];
        } else if (doc[p] == '>') {
            return p;
        }
    }
    return n;
}

template <typename Ch> std::basic_string<Ch> Lit(std::string_view ascii)
{
    std::basic_string<Ch> s;
    s.reserve(ascii.size());
    for (char c : ascii)
        s += static_cast<Ch>(static_cast<unsigned char>(c));
    return s;
}

template <typename Ch> std::string Narrow(std::basic_string_view<Ch> text)
{
    std::string s;
    for (Ch c : text)
        s += U(c) < 0x80 ? static_cast<char>(U(c)) : '?';
    return s;
}

template <typename Ch> bool StartsWith(std::basic_string_view<Ch> text, std::size_t pos, std::string_view ascii)
{
    if (pos > text.size() || text.size() - pos < ascii.size())
        return false;
    for (std::size_t i = 0; i < ascii.size(); ++i)
        if (text[pos + i] != static_cast<Ch>(static_cast<unsigned char>(ascii[i])))
            return false;
    return true;
}

template <typename Ch> std::size_t FindAscii(std::basic_string_view<Ch> text, std::size_t from, std::string_view ascii)
{
    const auto pattern = Lit<Ch>(ascii);
    return from > text.size() ? std::basic_string_view<Ch>::npos : text.find(pattern, from);
}

// Appends one code point to a text of the document's character type; false when the type
// cannot hold it (an 8-bit document whose code page lacks the character).
template <typename Ch> bool AppendCodePoint(std::basic_string<Ch>& out, std::uint32_t c)
{
    if constexpr (sizeof(Ch) == 1) {
        if (c < 0x80) {
            out += static_cast<Ch>(c);
            return true;
        }
        char16_t wide[2];
        int n = TextConversion::EncodeUtf16(c, wide);
        char bytes[8];
        bool lossy = false;
        std::size_t k = TextConversion::WideToMulti(0, wide, static_cast<std::size_t>(n), bytes, sizeof bytes, &lossy);
        if (k == 0 || lossy)
            return false;
        out.append(bytes, k);
        return true;
    } else if constexpr (sizeof(Ch) == 2) {
        char16_t wide[2];
        int n = TextConversion::EncodeUtf16(c, wide);
        for (int i = 0; i < n; ++i)
            out += static_cast<Ch>(wide[i]);
        return true;
    } else {
        out += static_cast<Ch>(c);
        return true;
    }
}

// Parses the reference at text[pos] ("&...;"); returns its length and code point, 0 if none.
template <typename Ch> std::size_t ParseReference(std::basic_string_view<Ch> text, std::size_t pos, std::uint32_t& code)
{
    constexpr std::size_t kMaxReference = 12; // "&#x10FFFF;" and the longest entity names fit
    std::size_t end = pos + 1;
    while (end < text.size() && end - pos <= kMaxReference && text[end] != Ch(';'))
        ++end;
    if (end >= text.size() || text[end] != Ch(';') || end == pos + 1)
        return 0;
    auto body = text.substr(pos + 1, end - pos - 1);
    if (body[0] == Ch('#')) {
        std::uint32_t value = 0;
        bool hex = body.size() > 1 && (body[1] == Ch('x') || body[1] == Ch('X'));
        std::size_t i = hex ? 2 : 1;
        if (i >= body.size())
            return 0;
        for (; i < body.size(); ++i) {
            std::uint32_t c = U(body[i]), digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return 0;
            value = value * (hex ? 16 : 10) + digit;
            if (value > 0x10FFFF)
                return 0;
        }
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        code = value;
        return end - pos + 1;
    }
    std::string name;
    for (Ch c : body) {
        if (U(c) >= 0x80)
            return 0;
        name += static_cast<char>(U(c));
    }
    if (name == "apos")
        code = '\'';
    else
        code = XmlEntityCodePoint(name.data(), name.size());
    return code ? end - pos + 1 : 0;
}

// A well-formed reference for the keep-references escaping: "&", then a letter, "#", "_" or
// ":", name characters, ";".
template <typename Ch> bool IsWellFormedReference(std::basic_string_view<Ch> text, std::size_t pos)
{
    std::size_t i = pos + 1;
    if (i >= text.size() || !(IsAsciiLetter(text[i]) || text[i] == Ch('#') || text[i] == Ch('_') || text[i] == Ch(':')))
        return false;
    for (++i; i < text.size(); ++i) {
        if (text[i] == Ch(';'))
            return true;
        if (!IsNameChar(text[i]))
            return false;
    }
    return false;
}

// One token of a start tag or instruction, as the attribute scan sees it.
struct TagToken {
    std::size_t start = 0;
    std::size_t length = 0;
    bool quoted = false;
};

template <typename Ch> bool IsTagSpecial(Ch c)
{
    switch (U(c)) {
    case '<':
    case '>':
    case '=':
    case '\\':
    case '/':
    case '?':
    case '!':
    case '"':
    case '\'':
    case ';':
        return true;
    default:
        return false;
    }
}

template <typename Ch>
bool NextTagToken(std::basic_string_view<Ch> text, std::size_t& pos, std::size_t end, TagToken& token)
{
    while (pos < end && IsSpace(text[pos]))
        ++pos;
    if (pos >= end)
        return false;
    token.start = pos;
    token.quoted = false;
    Ch c = text[pos];
    if (c == Ch('"') || c == Ch('\'')) {
        std::size_t close = pos + 1;
        while (close < end && text[close] != c)
            ++close;
        token.quoted = true;
        pos = close < end ? close + 1 : end;
    } else if (IsTagSpecial(c)) {
        ++pos;
    } else {
        while (pos < end && !IsSpace(text[pos]) && !IsTagSpecial(text[pos]))
            ++pos;
    }
    token.length = pos - token.start;
    return true;
}

template <typename Ch> bool IsNameTerminator(Ch c)
{
    return c == Ch(0) || c == Ch(' ') || c == Ch('=') || c == Ch('/') || c == Ch('[') || c == Ch(']');
}

template <typename Ch> std::size_t WantedLength(const Ch* wanted)
{
    std::size_t n = 0;
    while (!IsNameTerminator(wanted[n]))
        ++n;
    return n;
}

// Attribute names fold a-z onto A-Z without case, until a pair of equal characters above 127
// has been met; from there on they must be equal.
template <typename Ch> bool AttributeNameMatches(std::basic_string_view<Ch> token, const Ch* wanted, bool ignoreCase)
{
    std::size_t n = WantedLength(wanted);
    if (token.size() != n)
        return false;
    bool fold = ignoreCase;
    for (std::size_t i = 0; i < n; ++i) {
        Ch a = token[i], b = wanted[i];
        if (a == b) {
            if (U(a) > 127)
                fold = false;
            continue;
        }
        if (!fold)
            return false;
        auto up = [](Ch c) { return (c >= Ch('a') && c <= Ch('z')) ? static_cast<Ch>(c - Ch('a') + Ch('A')) : c; };
        if (up(a) != up(b))
            return false;
    }
    return true;
}

struct AttributeScan {
    bool found = false;
    bool bare = false; // the name stands without "=" and a value
    TagToken name;
    TagToken value;
    std::size_t insertAt = 0; // after the last token before the end of the tag
};

template <typename Ch>
AttributeScan ScanAttributes(std::basic_string_view<Ch> text, std::size_t from, std::size_t end, const Ch* wanted,
                             bool ignoreCase)
{
    AttributeScan scan;
    // The tag's closing ">", "/>" or "?>" is never part of an attribute, whatever stands before
    // it, so an edit can never land outside the tag.
    if (end > from && text[end - 1] == Ch('>')) {
        --end;
        if (end > from && (text[end - 1] == Ch('/') || text[end - 1] == Ch('?')))
            --end;
    }
    std::size_t pos = from;
    TagToken token;
    if (!NextTagToken(text, pos, end, token))
        return scan;
    scan.insertAt = token.start + token.length;
    bool afterEquals = false;
    bool pendingName = false;
    TagToken candidate;
    while (NextTagToken(text, pos, end, token)) {
        Ch c = text[token.start];
        if (!token.quoted && token.length == 1 && !afterEquals && (c == Ch('/') || c == Ch('>') || c == Ch('?')))
            break;
        scan.insertAt = token.start + token.length;
        bool isEquals = !token.quoted && token.length == 1 && c == Ch('=');
        if (pendingName) {
            if (isEquals) {
                afterEquals = true;
                continue;
            }
            if (afterEquals) {
                scan.found = true;
                scan.name = candidate;
                scan.value = token;
                return scan;
            }
            scan.found = true;
            scan.bare = true;
            scan.name = candidate;
            return scan;
        }
        if (afterEquals) {
            afterEquals = false;
            continue;
        }
        if (isEquals) {
            afterEquals = true;
            continue;
        }
        if (!token.quoted && AttributeNameMatches(text.substr(token.start, token.length), wanted, ignoreCase)) {
            pendingName = true;
            candidate = token;
        }
    }
    if (pendingName) {
        scan.found = true;
        scan.bare = !afterEquals;
        scan.name = candidate;
        if (afterEquals) {
            scan.value.start = scan.insertAt;
            scan.value.length = 0;
        }
    }
    return scan;
}

} // namespace xmlscan
