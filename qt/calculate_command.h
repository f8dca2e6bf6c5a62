#pragma once

#include <QString>

#include <stdexcept>

class QWidget;

// A control that the command needs is not in the window.
class MissingControlError : public std::runtime_error {
public:
    explicit MissingControlError(const QString &objectName);

    const QString &objectName() const noexcept { return objectName_; }

private:
    QString objectName_;
};

// The click handler of the calculate button: reads the six input fields of
// `form` in a fixed order, computes the damage range and replaces the text of
// the result field Text4. Any failure (CalculationError, MissingControlError)
// propagates to the caller and leaves Text4 exactly as it was.
void CalculateCommand(QWidget &form);
