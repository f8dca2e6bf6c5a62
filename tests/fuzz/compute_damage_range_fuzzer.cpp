// Six inputs as a field can give them: any finite double, negative zero and
// subnormals included. The calculation either fails with a CalculationError
// or writes exactly "number　-　number", each number three-decimal text that
// reads back to a finite value and formats to itself again.
#include "calculation/damage.h"
#include "calculation/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool isThreeDecimalText(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0 || text.size() - point != 4)
        return false;
    if (point > 1 && text[0] == '0')
        return false;  // no leading zeros
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != point && (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

void checkNumber(std::string_view text)
{
    if (!isThreeDecimalText(text) || text == "-0.000")
        std::abort();
    const double value = readFormattedNumber(text);
    if (!std::isfinite(value) || formatFixed3(value) != text)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double values[6];
    if (size < sizeof values)
        return -1;
    std::memcpy(values, data, sizeof values);
    for (double v : values) {
        if (!std::isfinite(v))
            return -1;  // no field reads as infinity or NaN
    }
    const DamageInputs inputs{values[0], values[1], values[2], values[3], values[4], values[5]};

    std::string line;
    try {
        line = computeDamageRange(inputs);
    } catch (const CalculationError &) {
        return 0;
    }
    constexpr std::string_view separator = "\u3000-\u3000";
    const std::size_t at = line.find(separator);
    if (at == std::string::npos)
        std::abort();
    checkNumber(std::string_view(line).substr(0, at));
    checkNumber(std::string_view(line).substr(at + separator.size()));
    return 0;
}
