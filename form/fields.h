#pragma once

#include "calculation/damage.h"
#include "calculation/number_text.h"
#include "form/form1_table.h"

#include <array>
#include <string_view>

// The input fields in the order a click reads them, each with the input it
// fills. Reading stops at the first field that fails, so the order is part of
// what a player sees.
struct InputField {
    std::string_view name;
    double DamageInputs::*input;
    bool mayBeNegative = false;  // a keyboard for it needs a minus sign
};

inline constexpr std::array<InputField, 6> inputFields{{
    {"Text1", &DamageInputs::baseDamage, true},
    {"Text2", &DamageInputs::diceCount},
    {"Text3", &DamageInputs::diceFaces},
    {"Text5", &DamageInputs::armorFactor},
    {"Text6", &DamageInputs::armor, true},
    {"Text7", &DamageInputs::typePercent},
}};

// The form orders them: a click reads the fields in their Tab order.
constexpr bool readInTabOrder()
{
    if (inputFields.size() != form1Fields.size())
        return false;
    for (std::size_t n = 0; n < inputFields.size(); ++n)
        if (inputFields[n].name != form1Fields[n])
            return false;
    return true;
}
static_assert(readInTabOrder(), "inputFields must list form1.ui's enabled text boxes in Tab order");

// The field the click writes the result line into.
inline constexpr std::string_view resultField = "Text4";

// Fills the inputs in reading order; `number(name)` reads one field's text
// as a number (readLeadingNumber) and may throw, which ends the reading.
template <typename ReadNumber>
DamageInputs readDamageInputs(ReadNumber number)
{
    DamageInputs inputs;
    for (const InputField &field : inputFields)
        inputs.*field.input = number(field.name);
    return inputs;
}

// The same from six texts already read, given in reading order.
inline DamageInputs readDamageInputs(const std::array<std::u16string_view, inputFields.size()> &texts)
{
    std::size_t next = 0;
    return readDamageInputs([&](std::string_view) { return readLeadingNumber(texts[next++]); });
}
