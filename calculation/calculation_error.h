#pragma once

#include <stdexcept>

// The two ways a calculation can fail. Either one abandons the click: no
// result text is produced and the result field keeps what it showed.
class CalculationError : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, Overflow };

    explicit CalculationError(Kind kind);

    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};
