// The calculation over its own conversions (fast_float, Dragonbox) against
// the same calculation over the C++ library's from_chars and to_chars, bit
// for bit:
// - the bytes, read as up to six field texts split at line feeds, give each
//   field the same double or the same failure, and the click the same line
//   or the same failure;
// - every double a field reads, and every eight bytes taken as a double, give
//   the same three-decimal text (also against rounding done digit by digit
//   on the library's text), which reads back as the same double.
#include "calculation/damage_impl.h"
#include "form/fields.h"
#include "tests/calculation/conversion_outcomes.h"
#include "tests/calculation/library_conversions.h"
#include "tests/utf8.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifndef HAVE_LIBRARY_CONVERSIONS
#error "the C++ library's floating-point from_chars and to_chars are the oracle here"
#endif

namespace {

// Compared as shown, which holds every bit.
template <typename Value>
void same(std::string_view what, const Value &ours, const Value &theirs)
{
    if (shown(ours) != shown(theirs)) {
        std::fprintf(stderr, "%.*s differs:\n  fast_float, Dragonbox: %s\n  C++ library:           %s\n",
                     static_cast<int>(what.size()), what.data(), shown(ours).c_str(), shown(theirs).c_str());
        std::abort();
    }
}

void compareFormatting(double value)
{
    const auto ours = outcome([&] { return formatFixed3<DecimalConversions>(value); });
    same("formatFixed3", ours, outcome([&] { return formatFixed3<LibraryConversions>(value); }));
    if (ours.index() != 0)
        return;
    const std::string &text = std::get<0>(ours);
    same("formatFixed3 against digit-by-digit rounding", text, libraryFixed3(value));
    same("readFormattedNumber", outcome([&] { return readFormattedNumber<DecimalConversions>(text); }),
         outcome([&] { return readFormattedNumber<LibraryConversions>(text); }));
}

template <typename Conversions>
Outcome<std::string> click(const std::array<std::u16string_view, inputFields.size()> &texts)
{
    return outcome([&] {
        std::size_t next = 0;
        const DamageInputs inputs = readDamageInputs([&](std::string_view) { return readLeadingNumber<Conversions>(texts[next++]); });
        return computeDamageRange<Conversions>(inputs);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        compareFormatting(value);
    }

    // Six fields; the last keeps any further line feeds.
    const std::u16string text = decodeUtf8(data, size);
    std::array<std::u16string_view, inputFields.size()> fields;
    std::u16string_view rest = text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t end = i + 1 < fields.size() ? rest.find(u'\n') : std::u16string_view::npos;
        fields[i] = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    }

    for (std::u16string_view field : fields) {
        const auto ours = outcome([&] { return readLeadingNumber<DecimalConversions>(field); });
        same("readLeadingNumber", ours, outcome([&] { return readLeadingNumber<LibraryConversions>(field); }));
        if (ours.index() == 0)
            compareFormatting(std::get<0>(ours));
    }
    same("the line", click<DecimalConversions>(fields), click<LibraryConversions>(fields));
    return 0;
}
