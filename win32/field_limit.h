#pragma once

#include <string>

// The Windows edit control's own length limit: a field takes at most this
// many characters, and more would freeze the control as it lays them out.
inline constexpr int fieldLengthLimit = 32767;

// What the program says when a paste or typing ran past that limit and the
// rest was left out.
inline std::string fieldFullMessage()
{
    return "输入框最多容纳 " + std::to_string(fieldLengthLimit) + " 个字符，超出的部分已舍去。";
}
