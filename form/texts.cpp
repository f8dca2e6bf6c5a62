/*
 * Any kind but division by zero, even a value outside the enum, gets the overflow message.
 */
#include "form/texts.h"

std::string_view failureMessage(CalculationError::Kind kind)
{
    switch (kind) {
    case CalculationError::Kind::DivisionByZero:
        return divisionByZeroMessage;
    case CalculationError::Kind::Overflow:
        break;
    }
    return overflowMessage;
}
