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
    std::string perSecond;         // "每秒伤害：A 到 B", with an interval
    std::string timeToKill;        // "击杀用时：X 到 Y 秒", with a health and an interval
    std::string rounds;            // "N 名攻击者：需要 V1 到 V2 轮攻击", with a health and attackers
    std::string damageBreakpoint;  // "伤害临界点：基础伤害 +k 时击杀需要 a 到 b 次攻击", with a health
    std::string armorBreakpoint;   // the same for the armor
    std::vector<std::string> readings;  // how the interval and the attackers were read
};

// The plans for `click` (none after a failed one), each text as typed.
PlanText planText(const ClickRecord &click, std::u16string_view health, std::u16string_view interval,
                  std::u16string_view attackers);
