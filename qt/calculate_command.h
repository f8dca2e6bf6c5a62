#pragma once

#include "form/click_record.h"
#include "form/fields.h"

#include <array>

class QLineEdit;

// The fields a click reads, in the order it reads them (inputFields).
using InputEdits = std::array<const QLineEdit *, inputFields.size()>;

// The click handler of the calculate button: reads `fields`, computes the
// damage range and replaces the text of `result`. A click that fails leaves
// `result` exactly as it was; what failed is in the record it returns, for
// the window to show.
ClickRecord CalculateCommand(const InputEdits &fields, QLineEdit &result);

// Whether `fields` still hold what `click` read.
bool answersFields(const ClickRecord &click, const InputEdits &fields);
