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

// The value with the pattern "0.000": the shortest round-trip decimal form of
// the double, rounded to three places with ties away from zero, written out
// in full with no exponent or grouping. A value that shows as zero has no
// minus sign.
std::string formatFixed3(double value);

// The number that a text written by formatFixed3 shows.
double readFormattedNumber(std::string_view text);
