#include "form/texts.h"

std::string_view failureMessage(CalculationError::Kind kind)
{
    switch (kind) {
    case CalculationError::Kind::DivisionByZero:
        return "除数为零";
    case CalculationError::Kind::Overflow:
        break;
    }
    return "溢出";
}

std::string fieldFullMessage()
{
    return "输入框最多容纳 " + std::to_string(fieldLengthLimit) + " 个字符，超出的部分已舍去。";
}
