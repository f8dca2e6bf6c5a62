/*
 * Checks the conversions between doubles and text: formatFixed3 writes a value with exactly three
 * decimals, and readFormattedNumber reads such text back strictly. readLeadingNumber reads the
 * number at the start of UTF-16 text, accepting full-width digits, signs and stops. readsWhole
 * accepts text holding one number and blanks only, and formatShortest writes the shortest form.
 * Most checks are tables run as gtest value-parameterized suites, each case named so a failure
 * prints its name. The last test switches the process to a decimal-comma locale and checks that
 * every conversion still uses the point.
 */
#include "calculation/calculation_error.h"
#include "calculation/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <string_view>

namespace {

// Used both ways: formatFixed3 must write all 309 integer digits of it, and readLeadingNumber must
// read its 17-digit form back exactly.
constexpr double dblMax = std::numeric_limits<double>::max();

struct FormatCase {
    const char *name;
    double value;
    std::string text;
};

// Lets gtest print a failing case by its name instead of a byte dump of the struct.
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.name; }

class FormatFixed3Test : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixed3Test, WritesAndReadsBack)
{
    const FormatCase &c = GetParam();
    // A round trip: the text is read back and formatted again, so readFormattedNumber must accept
    // every output shape, including a leading minus and a 309-digit integer part.
    EXPECT_EQ(formatFixed3(c.value), c.text);
    // The text reads back as the number it shows, and shows itself again.
    EXPECT_EQ(formatFixed3(readFormattedNumber(c.text)), c.text);
}

// The lambda turns each case's name into the test's suffix. In LargestDouble, 17 significant
// digits and 292 zeros make the 309 integer digits of about 1.797e308.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixed3Test,
    testing::Values(
        FormatCase{"Zero", 0.0, "0.000"},
        FormatCase{"Plain", 123.456, "123.456"},
        FormatCase{"PadsDecimals", 1.5, "1.500"},
        FormatCase{"Thousandth", 0.001, "0.001"},
        // The shortest decimal form is rounded, not the binary value:
        // 1.0005 is stored as 1.000499999..., 0.0625 is an exact tie.
        FormatCase{"TieOfShortestFormRoundsUp", 1.0005, "1.001"},
        FormatCase{"ExactTieRoundsUp", 0.0625, "0.063"},
        FormatCase{"JustBelowTie", 2.0004999999999997, "2.000"},
        FormatCase{"NegativeTieAwayFromZero", -0.0005, "-0.001"},
        FormatCase{"TinyRoundsToZero", 2.5e-4, "0.000"},
        FormatCase{"SmallestSubnormal", 5e-324, "0.000"},
        FormatCase{"CarryIntoNewDigit", 9.9995, "10.000"},
        FormatCase{"CarryToOne", 0.9995, "1.000"},
        FormatCase{"NegativeCarry", -9.9995, "-10.000"},
        FormatCase{"NegativeZeroHasNoSign", -0.0, "0.000"},
        FormatCase{"NegativeShowingZeroHasNoSign", -0.0004, "0.000"},
        FormatCase{"LargeWrittenInFull", 1e20, "100000000000000000000.000"},
        FormatCase{"LargestDouble", dblMax,
                   "17976931348623157" + std::string(292, '0') + ".000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatFixed3, NonFiniteIsAnOverflow)
{
    // Infinity and NaN must both throw with kind Overflow. ADD_FAILURE records a missing throw and
    // lets the loop go on to the next value.
    for (double v : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        try {
            formatFixed3(v);
            ADD_FAILURE() << v << " was formatted";
        } catch (const CalculationError &e) {
            EXPECT_EQ(e.kind(), CalculationError::Kind::Overflow);
        }
    }
}

TEST(ReadFormattedNumber, RejectsWhatFormatFixed3NeverWrites)
{
    // Stricter than readLeadingNumber: a leading blank or trailing letters are an error here, not
    // text to skip.
    for (const char *text : {"", "abc", "1.5x", " 1.000"})
        EXPECT_THROW(readFormattedNumber(text), std::invalid_argument) << text;
}

struct ReadCase {
    const char *name;
    std::u16string text;
    double value;
};

void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class ReadLeadingNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadLeadingNumberTest, ReadsTheLeadingNumber)
{
    const ReadCase &c = GetParam();
    const double value = readLeadingNumber(c.text);
    EXPECT_EQ(value, c.value);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared on its own; this is what
    // tells NegativeZero and NegativeUnderflow apart from plain zero.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
}

// Leading spaces, tabs and U+3000 are skipped, and reading stops at the first character that
// cannot continue the number. A sign must be followed directly by a digit or a point. An exponent
// marker with no digits is left unread, and a comma ends the number, so "1,000" reads 1. Hex
// prefixes and the words inf and nan give 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadLeadingNumberTest,
    testing::Values(
        ReadCase{"Empty", u"", 0},
        ReadCase{"Integer", u"12", 12},
        ReadCase{"TrailingLetters", u"12abc", 12},
        ReadCase{"LeadingBlanksAndIdeographicSpace", u" \t\u3000 7", 7},
        ReadCase{"NegativeFraction", u"-3.5", -3.5},
        ReadCase{"PlusSign", u"+4", 4},
        ReadCase{"NegativeZero", u"-0", -0.0},
        ReadCase{"FullWidthDigitsAndStop", u"\uFF11\uFF12\uFF0E\uFF15", 12.5},
        ReadCase{"FullWidthMinus", u"\uFF0D\uFF13", -3},
        ReadCase{"FullWidthPlus", u"\uFF0B\uFF18", 8},
        ReadCase{"MixedWidths", u"1\uFF10.5", 10.5},
        ReadCase{"NoIntegerPart", u".5", 0.5},
        ReadCase{"NoFractionPart", u"5.", 5},
        ReadCase{"NegativeNoIntegerPart", u"-.25", -0.25},
        ReadCase{"Exponent", u"1e3", 1000},
        ReadCase{"NegativeCapitalExponent", u"1E-2", 0.01},
        ReadCase{"ExponentThenText", u"2e+3x", 2000},
        ReadCase{"ExponentWithoutDigits", u"12e", 12},
        ReadCase{"ExponentSignWithoutDigits", u"12e+", 12},
        ReadCase{"BlankInsideNumber", u"1 2", 1},
        ReadCase{"BlankAfterSign", u"- 5", 0},
        ReadCase{"DoubleSign", u"+-5", 0},
        ReadCase{"HexPrefix", u"0x10", 0},
        ReadCase{"OctalLooking", u"010", 10},
        ReadCase{"InfWord", u"inf", 0},
        ReadCase{"NegativeInfWord", u"-inf", 0},
        ReadCase{"NanWord", u"nan", 0},
        ReadCase{"DigitGrouping", u"1,000", 1},
        ReadCase{"CommaIsNoDecimalPoint", u"1,5", 1},
        ReadCase{"LoneStop", u".", 0},
        ReadCase{"LoneMinus", u"-", 0},
        ReadCase{"ExponentAlone", u"e5", 0},
        ReadCase{"LetterFirst", u"\uFF41" u"1", 0},
        ReadCase{"CorrectlyRounded", u"0.1", 0.1},
        ReadCase{"HalfwayRoundsToEven", u"9007199254740993", 9007199254740992.0},
        ReadCase{"Subnormal", u"1e-310", 1e-310},
        ReadCase{"Underflow", u"1e-400", 0},
        ReadCase{"NegativeUnderflow", u"-1e-400", -0.0},
        ReadCase{"LargestDouble", u"1.7976931348623157e308", dblMax},
        ReadCase{"FormattedResult", u"0.943\u3000-\u30000.943", 0.943}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadLeadingNumber, BeyondDoubleRangeIsAnOverflow)
{
    // These cases overflow in different ways: an exponent past the range, a value just above the
    // largest double (1.8e308), a 401-digit integer, digits scaled by an exponent (0.0001e313 is
    // 1e309), and an exponent of 20 digits, which is more than a 64-bit integer holds.
    for (const std::u16string &text :
         {std::u16string(u"1e400"), std::u16string(u"-1e400"), std::u16string(u"1.8e308"),
          std::u16string(u"0.0001e313"), u"1" + std::u16string(400, u'0'),
          std::u16string(u"\uFF11e99999999999999999999")}) {
        try {
            readLeadingNumber(text);
            ADD_FAILURE() << "no overflow for a text of " << text.size() << " code units";
        } catch (const CalculationError &e) {
            EXPECT_EQ(e.kind(), CalculationError::Kind::Overflow);
        }
    }
}

TEST(ReadLeadingNumber, MegabyteTexts)
{
    constexpr std::size_t mega = 1 << 20;
    // Lengths are not capped. A megabyte of leading zeros still reads 7, and "0." with a megabyte
    // of zeros before the 5 underflows to 0. The same long run of 9s overflows as an exponent or
    // as an integer, but underflows after "e-".
    EXPECT_EQ(readLeadingNumber(std::u16string(mega, u' ') + u"42"), 42);
    EXPECT_EQ(readLeadingNumber(std::u16string(mega, u'0') + u"7"), 7);
    EXPECT_EQ(readLeadingNumber(std::u16string(u"5").append(mega, u'x')), 5);
    EXPECT_EQ(readLeadingNumber(std::u16string(u"0.").append(mega, u'0').append(u"5")), 0);
    EXPECT_EQ(readLeadingNumber(std::u16string(u"1e-").append(mega, u'9')), 0);
    EXPECT_THROW(readLeadingNumber(std::u16string(u"1e").append(mega, u'9')), CalculationError);
    EXPECT_THROW(readLeadingNumber(std::u16string(mega, u'9')), CalculationError);
}

TEST(ReadsWhole, OneNumberAndNothingElse)
{
    const struct {
        std::u16string_view text;
        bool whole;
    } cases[] = {
        {u"12", true}, {u" 1.5\u3000", true}, {u"\uFF11\uFF12", true}, {u"-2", true}, {u"1e5", true}, {u".5", true},
        {u"", false}, {u" ", false}, {u"12 \u70B9", false}, {u"1,5", false}, {u"1e", false}, {u"1.2.3", false},
        {u"abc", false}, {u"-", false}, {u"0x10", false},
    };
    // Blanks, including U+3000, may surround the number. Anything after it, an exponent with no
    // digits, or a second point makes the text not whole.
    for (const auto &c : cases)
        EXPECT_EQ(readsWhole(c.text), c.whole) << std::string(c.text.begin(), c.text.end());
}

TEST(FormatShortest, WritesNumbersAsPeopleTypeThem)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.06, "0.06"}, {5, "5"}, {1.00, "1"}, {-2, "-2"}, {0, "0"}, {-0.0, "0"}, {100.0001, "100.0001"},
        {1234567, "1234567"}, {1e20, "100000000000000000000"}, {1e21, "1e+21"}, {0.000001, "0.000001"},
        {0.0000001, "1e-7"}, {1.5e300, "1.5e+300"}, {-1.25e-10, "-1.25e-10"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    // The switch to exponent form comes at 1e21 for large values and below 0.000001 for small
    // ones. Negative zero is written without a sign.
    for (const auto &c : cases)
        EXPECT_EQ(formatShortest(c.value), c.text) << c.text;
    EXPECT_THROW(formatShortest(std::numeric_limits<double>::infinity()), CalculationError);
}

// Some locales write "1,5"; none of the conversions may follow them.
TEST(Conversions, IgnoreTheProcessLocale)
{
    // Copied into a string because the text setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char *comma = nullptr;
    // POSIX names, then the name the Windows C runtime knows.
    // A C library without locale data (WebAssembly's) takes any name and
    // keeps the point.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "German_Germany.1252"}) {
        // A name is taken only if localeconv then reports a comma; a call can succeed and still
        // keep the point.
        if (std::setlocale(LC_ALL, name) && std::string_view(std::localeconv()->decimal_point) == ",") {
            comma = name;
            break;
        }
    }
    if (!comma) {
        // Restored first, because GTEST_SKIP returns from the test at once.
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    try {
        // The C++ global locale is set as well, so a conversion that consults either the C or the
        // C++ locale would see the comma.
        std::locale::global(std::locale(comma));
    } catch (const std::runtime_error &) {
        // MinGW's C++ library knows no named locale; the C one above is set.
    }

    EXPECT_EQ(readLeadingNumber(u"1.5"), 1.5);
    // Even under a comma locale the comma ends the number, so "1,5" reads 1.
    EXPECT_EQ(readLeadingNumber(u"1,5"), 1);
    EXPECT_EQ(formatFixed3(1234.5), "1234.500");
    EXPECT_EQ(readFormattedNumber("0.943"), 0.943);

    // Both locales are put back so later tests in the process run as before.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
