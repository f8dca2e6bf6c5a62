#pragma once

#include <string>
#include <string_view>

// Conversions between field texts and numbers. None of them reads the
// process locale: "." is always the decimal point.

// The number a field's text begins with, or 0 when it begins with none.
// Leading white space (U+3000 included) is skipped, and the full-width
// digits, plus, minus and full stop that Chinese input methods type count as
// their ASCII forms. Grammar: [sign] digits [. digits] [(e|E) [sign] digits],
// where either the integer or the fraction digits may be missing; reading
// stops at the first character that does not fit. A number beyond the range
// of a double throws CalculationError(Overflow); one too small for it reads
// as zero.
double readLeadingNumber(std::u16string_view text);

// The same, also telling whether the text was read whole (as readsWhole
// says), in one reading.
double readLeadingNumber(std::u16string_view text, bool &readWhole);

// Whether the text is one number and nothing else (white space around it
// aside): "12" and " 1.5 " are, "", "12 点" and "1,5" are not.
bool readsWhole(std::u16string_view text);

// Whether the text begins with a number that readLeadingNumber reads (white
// space before it aside): "12 点" and "-.5" do, "abc", "" and "e5" do not.
bool beginsWithNumber(std::u16string_view text);

// The shortest text that reads back as the value, as a number is written for
// people: "0.06", "5", "-2", "1e+300"; 21 integer digits at most and five
// zeros after the point before it switches to a power of ten. Zero has no
// sign. Throws CalculationError(Overflow) for a value that is not finite.
std::string formatShortest(double value);

// The number `digits` × 10^`exponent` written as formatShortest writes one;
// `digits` are decimal digits, the first of them not 0.
std::string formatDecimal(std::string_view digits, int exponent, bool negative);

// The value with the pattern "0.000": the shortest round-trip decimal form of
// the double, rounded to three places with ties away from zero, written out
// in full with no exponent or grouping. A value that shows as zero has no
// minus sign.
std::string formatFixed3(double value);

// The number that a text written by formatFixed3 shows.
double readFormattedNumber(std::string_view text);
