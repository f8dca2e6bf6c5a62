// Any text in a field: readLeadingNumber gives a finite number or reports an
// overflow, and never crashes. The input bytes are UTF-8; what does not
// decode becomes U+FFFD, as a text box would show it.
#include "calculation/calculation_error.h"
#include "calculation/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::u16string decodeUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = data[i];
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string text = decodeUtf8(data, size);
    try {
        const double value = readLeadingNumber(text);
        if (!std::isfinite(value))
            std::abort();
    } catch (const CalculationError &e) {
        if (e.kind() != CalculationError::Kind::Overflow)
            std::abort();
    }
    return 0;
}
