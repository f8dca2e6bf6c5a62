#pragma once

// The explanation's fixed words, as every front end shows them, UTF-8.

#include <array>
#include <string_view>

namespace explanation_words {
inline constexpr std::string_view heading = "计算过程";
// The rows, one for each stored result, in the order they are computed.
inline constexpr std::array<std::string_view, 5> rowLabels{"最低原始伤害", "最高原始伤害", "护甲减伤", "最低伤害", "最高伤害"};
inline constexpr std::string_view healthName = "目标生命值";
inline constexpr std::string_view healthLabel = "目标生命值：";
inline constexpr std::string_view effectiveHealth = "有效生命值";
// Said on the hits line where a health is typed but no hits can be counted.
inline constexpr std::string_view noHealth = "目标生命值不大于 0，不计算击杀次数";
inline constexpr std::string_view noHitsAfterFailure = "这次计算失败，无法计算击杀次数";
inline constexpr std::string_view tableCaption = "不同护甲下的伤害";
inline constexpr std::array<std::string_view, 3> tableColumns{"护甲", "护甲减伤", "伤害"};
inline constexpr std::string_view currentMark = "（当前）";
inline constexpr std::string_view chartTitle = "伤害随护甲的变化";
inline constexpr std::string_view chartNote = "图中的数值与“不同护甲下的伤害”表格相同。";
// Where damage runs off near an armor that divides by zero.
inline constexpr std::string_view chartClipped = "纵轴按表格中的数值确定，超出范围的部分未画出。";
// What a player plans by, below the health: the attack interval and the
// number of attackers, and the lines they give.
inline constexpr std::string_view intervalName = "攻击间隔";
inline constexpr std::string_view intervalLabel = "攻击间隔（秒）：";
inline constexpr std::string_view attackersName = "攻击者数量";
inline constexpr std::string_view attackersLabel = "攻击者数量：";
inline constexpr std::string_view perSecond = "每秒伤害：";
inline constexpr std::string_view timeToKill = "击杀用时：";
inline constexpr std::string_view seconds = "秒";
inline constexpr std::string_view damageBreakpoint = "伤害临界点：";
inline constexpr std::string_view armorBreakpoint = "护甲临界点：";
inline constexpr std::string_view lowest = "最低伤害";
inline constexpr std::string_view highest = "最高伤害";
inline constexpr std::string_view copy = "复制";
inline constexpr std::string_view copied = "已复制到剪贴板。";
inline constexpr std::string_view copyFailed = "无法写入剪贴板，请手动选择文字复制。";
inline constexpr std::string_view nothingYet = "点击“计算”后，这里会列出每一步的算式和结果。";
// The desktop windows' context menu and the explanation's own window.
inline constexpr std::string_view copyResult = "复制结果";
// On a phone, under the result: the way down to the explanation.
inline constexpr std::string_view toExplanation = "查看计算过程";
// What a result line says of itself once a field has changed since the
// click that wrote it, {button} being the button's caption.
inline constexpr std::string_view staleResultTemplate = "输入已更改，这是更改前的结果；点击“{button}”重新计算。";
inline constexpr std::string_view openExplanation = "计算过程…";
inline constexpr std::string_view windowTitlePrefix = "计算过程 - ";
}  // namespace explanation_words
