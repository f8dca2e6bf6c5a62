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
