/*
 * Builds the exception, giving each kind its own fixed what() text.
 */
#include "calculation/calculation_error.h"

CalculationError::CalculationError(Kind kind)
    : std::runtime_error(kind == Kind::DivisionByZero ? "division by zero" : "overflow"),
      kind_(kind)
{
}
