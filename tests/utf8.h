/*
 * Decodes UTF-8 bytes into UTF-16. A byte that does not start a valid sequence becomes one U+FFFD,
 * and decoding goes on from the next byte.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes as the text of a field: UTF-8, where what does not decode
// becomes U+FFFD, as a text box would show it.
inline std::u16string decodeUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = data[i];
        // A lead of 0xC0 to 0xDF takes one continuation byte, 0xE0 to 0xEF two, and 0xF0 to 0xF7
        // three; anything else is -1 and invalid.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // Needs every continuation byte inside the buffer.
        bool valid = extra >= 0 && i + extra < size;
        for (int k = 1; valid && k <= extra; ++k) {
            valid = (data[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (data[i + k] & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            text.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // Above the BMP, a surrogate pair is written: U+1F600 gives 0xF600, so the pair is 0xD83D
        // then 0xDE00.
        if (c >= 0x10000) {
            text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(c));
        }
        i += extra + 1;
    }
    return text;
}

