/*
 * Builds what a click's copy and its shared address carry: copyLine names each field with its text
 * and ends with the result line, and shareFragment percent-encodes the same texts, plus any typed
 * health, into an address fragment.
 */
#include "form/share_text.h"

#include "form/unicode.h"

namespace {

// Each UTF-8 byte outside the unreserved set becomes %XX in upper-case hex, so "é" (C3 A9) gives
// "%C3%A9" and a space gives "%20".
void appendPercentEncoded(std::string &out, std::string_view utf8Text)
{
    constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : utf8Text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                                || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
}

}  // namespace

std::string copyLine(const FieldTexts &texts, std::string_view result, bool shortened)
{
    std::string line;
    for (std::size_t f = 0; f < texts.size(); ++f) {
        if (f)
            line += "，";
        line.append(fieldName(f)).append(" ").append(shortened ? shownText(texts[f]) : utf8(texts[f]));
    }
    return line.append(" → ").append(result);
}

std::string shareFragment(const FieldTexts &texts, std::u16string_view health)
{
    std::string fragment = "#";
    for (std::size_t f = 0; f < texts.size(); ++f) {
        if (f)
            fragment += ',';
        appendPercentEncoded(fragment, utf8(texts[f]));
    }
    // Without a health the fragment holds one entry per field; a typed health adds one more at the
    // end.
    if (!health.empty()) {
        fragment += ',';
        appendPercentEncoded(fragment, utf8(health));
    }
    return fragment;
}

std::string_view pageAddress() { return PAGE_ADDRESS; }

