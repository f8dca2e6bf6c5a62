#pragma once

#include "form/fields.h"

#include <array>

class QLineEdit;

// The fields a click reads, in the order it reads them (inputFields).
using InputEdits = std::array<const QLineEdit *, inputFields.size()>;

// The click handler of the calculate button: reads `fields`, computes the
// damage range and replaces the text of `result`. A CalculationError
// propagates to the caller and leaves `result` exactly as it was.
void CalculateCommand(const InputEdits &fields, QLineEdit &result);
