// The native half of the parity check: reads rows of six field texts (UTF-8,
// tab-separated, one row a line) and writes for each "ok<TAB>line" or
// "fail<TAB>message", as the desktop windows would show them.
#include "calculation/calculation_error.h"
#include "calculation/damage.h"
#include "form/fields.h"
#include "form/texts.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Rows hold characters of the Basic Multilingual Plane only.
std::u16string utf16(const std::string &utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t code = extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(static_cast<char16_t>(code));
        i += 1 + extra;
    }
    return out;
}

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string row;
    while (std::getline(std::cin, row)) {
        std::vector<std::u16string> texts;
        texts.reserve(inputFields.size());
        std::size_t start = 0;
        for (std::size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
            texts.push_back(utf16(row.substr(start, tab - start)));
        texts.push_back(utf16(row.substr(start)));
        if (texts.size() != inputFields.size()) {
            std::cerr << "a row without six texts: " << row << '\n';
            return 2;
        }
        std::array<std::u16string_view, inputFields.size()> fields;
        std::copy(texts.begin(), texts.end(), fields.begin());
        try {
            const std::string line = computeDamageRange(readDamageInputs(fields));
            std::cout << "ok\t" << line << '\n';
        } catch (const CalculationError &e) {
            std::cout << "fail\t" << failureMessage(e.kind()) << '\n';
        }
    }
    return 0;
}
