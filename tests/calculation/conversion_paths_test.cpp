// The calculation's own conversions (fast_float, Dragonbox) against the C++
// library's from_chars and to_chars: the same digits, the same doubles, the
// same three-decimal texts (against rounding done digit by digit on the
// library's text), the same lines and failures. The fuzzer
// conversion_paths_fuzzer goes further.
#include "calculation/damage_impl.h"
#include "tests/calculation/conversion_outcomes.h"
#include "tests/calculation/library_conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifdef HAVE_LIBRARY_CONVERSIONS

namespace {

constexpr double dblMax = std::numeric_limits<double>::max();
constexpr double dblMin = std::numeric_limits<double>::min();
constexpr double denormMin = std::numeric_limits<double>::denorm_min();

using ::shown;

std::string shown(ShortestDecimal s)
{
    return std::to_string(s.significand) + "e" + std::to_string(s.exponent);
}

// readFormattedNumber refuses what is not a three-decimal text; the texts
// below include such, and both paths must refuse the same ones.
template <typename Conversions>
std::string formattedReading(const std::string &text)
{
    try {
        return shown(outcome([&] { return readFormattedNumber<Conversions>(text); }));
    } catch (const std::invalid_argument &) {
        return "not a three-decimal text";
    }
}

// Doubles of every magnitude, the edges of the range, and three-decimal
// values as the calculation stores them.
std::vector<double> doubles()
{
    std::vector<double> values{0.0, -0.0, denormMin, 2 * denormMin, dblMin - denormMin, dblMin, dblMax,
                               std::nextafter(dblMax, 0.0), 1.0, 0.1, 0.3, 1.0005, 0.0625, 2.0004999999999997,
                               9.9995, 0.9995, 1e15, 1e16, 1e17, 1e22, 1e23, 5e-324, 9007199254740993.0,
                               -123.456, 4.35, 2.675, 1.0 / 3};
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 100'000; ++i) {
        double value;
        do {
            value = std::bit_cast<double>(random());
        } while (!std::isfinite(value));
        values.push_back(value);
    }
    std::uniform_int_distribution<std::int64_t> thousandths(-1'000'000'000'000, 1'000'000'000'000);
    for (int i = 0; i < 100'000; ++i) {
        const double value = static_cast<double>(thousandths(random)) / 1000;
        values.push_back(value);
        values.push_back(std::nextafter(value, dblMax));
        values.push_back(std::nextafter(value, -dblMax));
    }
    return values;
}

TEST(ConversionPaths, ShortestDecimalsAndFixedTextsAgree)
{
    for (double value : doubles()) {
        SCOPED_TRACE(shown(value));
        ASSERT_EQ(shown(DecimalConversions::shortest(std::fabs(value))), shown(LibraryConversions::shortest(std::fabs(value))));
        ASSERT_EQ(formatFixed3<DecimalConversions>(value), libraryFixed3(value));
        ASSERT_EQ(formatFixed3<LibraryConversions>(value), libraryFixed3(value));
    }
}

// Texts that are hard to read right: halfway and near-halfway cases, long
// digit runs, the edges of the range and beyond, and malformed texts. (No
// "inf" or "nan": the calculation only ever hands over digits.)
std::vector<std::string> texts()
{
    std::vector<std::string> values{
        "0", "-0", ".5", "5.", ".", "-", "", "e5", "1e", "1e+", "1e-", "+1", "1.2.3", "0x10",
        "9007199254740993", "9007199254740992.5", "9007199254740993.000000000000000000000001",
        "2.2250738585072011e-308", "2.2250738585072012e-308", "4.9406564584124654e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623157e308",
        "1.7976931348623158e308", "1.7976931348623159e308", "1e309", "1e-400", "-1e-400", "1e400",
        "0.000000000000000000000000000000000000001e39", "100000000000000000000000e-23",
        "7.038531e-26", "123456789012345678901234567890", "0.1000000000000000055511151231257827",
        "1e99999999999999999999", "1e-99999999999999999999", "0.000", "-0.001", "999999999999.999",
        std::string(800, '9') + ".5", "0." + std::string(400, '0') + "1", "1" + std::string(400, '0') + ".000"};
    std::mt19937_64 random(1213);
    char text[64];
    for (int i = 0; i < 100'000; ++i) {
        double value;
        do {
            value = std::bit_cast<double>(random());
        } while (!std::isfinite(value));
        // 17 significant digits round-trip; 18 to 20 land between doubles.
        std::snprintf(text, sizeof text, "%.*e", static_cast<int>(16 + random() % 4), value);
        values.emplace_back(text);
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(static_cast<std::int64_t>(random() % 2'000'000'000'000'000) - 1'000'000'000'000'000) / 1000);
        values.emplace_back(text);
    }
    return values;
}

TEST(ConversionPaths, ReadingAgrees)
{
    for (const std::string &text : texts()) {
        SCOPED_TRACE(text.substr(0, 60));
        for (const auto format : {std::chars_format::general, std::chars_format::fixed}) {
            double ours = 0, theirs = 0;
            const auto a = DecimalConversions::parse(text.data(), text.data() + text.size(), ours, format);
            const auto b = LibraryConversions::parse(text.data(), text.data() + text.size(), theirs, format);
            ASSERT_EQ(a.ec, b.ec);
            ASSERT_EQ(a.ptr, b.ptr);
            if (a.ec == std::errc()) {
                ASSERT_EQ(shown(ours), shown(theirs));
            }
        }
        std::u16string field(text.begin(), text.end());
        ASSERT_EQ(shown(outcome([&] { return readLeadingNumber<DecimalConversions>(field); })),
                  shown(outcome([&] { return readLeadingNumber<LibraryConversions>(field); })));
        ASSERT_EQ(formattedReading<DecimalConversions>(text), formattedReading<LibraryConversions>(text));
    }
}

TEST(ConversionPaths, CalculationAgrees)
{
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<int> small(-20, 200);
    for (int i = 0; i < 50'000; ++i) {
        // Whole numbers and thousandths as players type them, and any double.
        const auto field = [&](int kind) {
            switch (kind) {
            case 0: return static_cast<double>(small(random));
            case 1: return static_cast<double>(small(random)) / 1000 * 7;
            case 2: return wide(random);
            default: return std::bit_cast<double>(random() & 0x7FEF'FFFF'FFFF'FFFFu);
            }
        };
        const int kind = static_cast<int>(random() % 4);
        const DamageInputs inputs{field(kind), field(kind), field(kind), field(kind), field(kind), field(kind)};
        SCOPED_TRACE(shown(inputs.baseDamage) + " " + shown(inputs.diceCount) + " " + shown(inputs.diceFaces) + " " +
                     shown(inputs.armorFactor) + " " + shown(inputs.armor) + " " + shown(inputs.typePercent));
        ASSERT_EQ(shown(outcome([&] { return computeDamageRange<DecimalConversions>(inputs); })),
                  shown(outcome([&] { return computeDamageRange<LibraryConversions>(inputs); })));
    }
}

}  // namespace

#else

TEST(ConversionPaths, Compared)
{
    GTEST_SKIP() << "this C++ library has no floating-point from_chars and to_chars to compare with";
}

#endif
