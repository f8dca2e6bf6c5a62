// The native half of the parity check: reads rows of six field texts (UTF-8,
// tab-separated, one row a line) and writes for each "ok<TAB>line" or
// "fail<TAB>message", as the desktop windows would show them.
#include "calculation/calculation_error.h"
#include "calculation/damage.h"
#include "form/fields.h"
#include "form/texts.h"
#include "tests/utf8.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::u16string utf16(const std::string &utf8)
{
    return decodeUtf8(reinterpret_cast<const std::uint8_t *>(utf8.data()), utf8.size());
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
