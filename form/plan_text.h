#pragma once

// What a player plans by, in the words every front end shows: damage per
// second, time to kill, the rounds several attackers need and the next
// breakpoints, for a click with the health, attack interval and attackers
// typed beside it. The figures are calculation/planner.h's.

#include "form/click_record.h"

#include <string>
#include <string_view>
#include <vector>

struct PlanText {
    // Each line starts with its caption (explanation_words) and gives a
    // range, or one value where both ends agree; empty where it does not apply.
    std::string perSecond;         // with an interval
    std::string timeToKill;        // with a health and an interval, in seconds
    std::string rounds;            // with a health and more than one attacker
    std::string damageBreakpoint;  // with a health: base damage +k and the hits line there
    std::string armorBreakpoint;   // the same for the armor
    std::vector<std::string> readings;  // how the interval and the attackers were read
};

// The plans for `click` (none after a failed one), each text as typed.
PlanText planText(const ClickRecord &click, std::u16string_view health, std::u16string_view interval,
                  std::u16string_view attackers);
