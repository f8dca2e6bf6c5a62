// Any text in a field: readLeadingNumber gives a finite number or reports an
// overflow, and never crashes.
#include "calculation/calculation_error.h"
#include "calculation/number_text.h"
#include "tests/utf8.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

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
