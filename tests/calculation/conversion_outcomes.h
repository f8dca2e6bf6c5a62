#pragma once

// What the calculation gives over its own conversions and over the C++
// library's, in a form that compares bit for bit and prints readably: shared
// by the conversion test and its fuzzer.

#include "calculation/damage_impl.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

// What a step gives, or the failure it reports. Any other exception leaves
// the step: it is a fault, not an outcome.
template <typename Value>
using Outcome = std::variant<Value, CalculationError::Kind>;

template <typename Step>
auto outcome(Step step) -> Outcome<decltype(step())>
{
    try {
        return step();
    } catch (const CalculationError &e) {
        return e.kind();
    }
}

inline std::string shown(const std::string &text) { return '"' + text + '"'; }

// A double with its bits: -0 is not 0.
inline std::string shown(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);  // emscripten's library has no std::bit_cast
    char text[48];
    std::snprintf(text, sizeof text, "%.17g (%016llx)", value, static_cast<unsigned long long>(bits));
    return text;
}

template <typename Value>
std::string shown(const Outcome<Value> &o)
{
    return o.index() == 0 ? shown(std::get<0>(o)) : "failure " + std::to_string(static_cast<int>(std::get<1>(o)));
}
