#pragma once

#include "form/texts.h"

#include <string>

// The Windows edit control's own length limit: a field takes at most this
// many characters, and more would freeze the control as it lays them out.
inline constexpr int fieldLengthLimit = 32767;

// What the program says when a paste or typing ran past that limit and the
// rest was left out.
inline std::string fieldFullMessage()
{
    std::string message(fieldFullTemplate);
    constexpr std::string_view limit = "{limit}";
    return message.replace(message.find(limit), limit.size(), std::to_string(fieldLengthLimit));
}
