#pragma once

// The player's next questions about a calculation: how much damage a second,
// how long the target lasts with one or more attackers, how much more damage
// or armor until it takes another number of hits, and how one setup compares
// with another. Every figure is the calculator's own arithmetic on the values
// as shown: nothing is estimated, and no formula is inverted by hand.

#include "calculation/damage.h"
#include "calculation/explanation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Attackers are a whole number from 1 to this.
inline constexpr std::uint32_t mostAttackers = 1'000'000;

// The number of attackers as read from its text: empty means 1; a whole
// number from 1 to mostAttackers is used as it is; anything else (0, a
// negative or a fraction, text, more than mostAttackers) is used as 1, and
// `readAsTyped` says so, for a reading note.
struct Attackers {
    std::uint32_t count = 1;
    bool readAsTyped = true;
};
Attackers readAttackers(std::u16string_view text);

// A three-decimal figure, or the overflow that kept it from being written.
struct Fixed3Figure {
    std::string value;
    bool overflows = false;
};

// How fast the damage goes, at the lowest and at the highest damage shown.
struct RateFigures {
    // (attackers × damage) ÷ interval, with an interval greater than 0.
    std::optional<Fixed3Figure> perSecondLowest, perSecondHighest;
    // All attackers strike together once an interval: ⌈hits ÷ attackers⌉
    // rounds, with a health greater than 0; "never" and "too many" carry
    // through from the hits.
    std::optional<HitsToKill> volleysAtHighest, volleysAtLowest;
    // The first round lands at 0 s: (rounds − 1) × interval, with both a
    // health and an interval, where the rounds are a count.
    std::optional<Fixed3Figure> secondsAtHighest, secondsAtLowest;
};

// The rates of a whole calculation `steps`. `health` and `interval` count
// where they are greater than 0 (and finite).
RateFigures rateFigures(const DamageSteps &steps, double health, double interval, std::uint32_t attackers);

// Which field a breakpoint moves.
enum class BreakpointField { BaseDamage, Armor };

// Candidates are tried up to this far.
inline constexpr int furthestBreakpoint = 1000;

// The smallest whole k from 1 to furthestBreakpoint such that the field
// raised by k, the others unchanged, gives another hits range (at either
// end), or a failure; `k` is 0 where none within reach does. Each candidate
// is one calculation through the calculator's own path, so the answer is
// exact whatever the damage does as the field grows.
struct Breakpoint {
    int k = 0;
    std::optional<CalculationError::Kind> failure;  // the calculation at +k fails
    HitsToKill atHighest, atLowest;                 // the hits at +k
};

// For a calculation whose hits against `health` (greater than 0) are a count
// at both ends; nullopt otherwise.
std::optional<Breakpoint> nextBreakpoint(const DamageInputs &inputs, double health, BreakpointField field);

// `later` − `earlier`, two three-decimal texts as shown, exactly (in
// integer thousandths), written with its sign: "+1.234", "-0.500", "0.000".
std::string fixed3Change(std::string_view later, std::string_view earlier);

// `later` − `earlier` for counts: "+2", "-1", "0".
std::string countChange(std::uint64_t later, std::uint64_t earlier);
