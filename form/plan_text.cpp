/*
 * Builds the planning lines shown below the health: damage per second, time to kill, rounds for
 * several attackers, and the next damage and armor breakpoints. The interval and attacker count
 * are read and their reading notes kept even when the click failed. Every other line needs a
 * successful click and comes from rateFigures over the click's stored steps. The breakpoints
 * reread the click's own field texts and are worked out only for a health above 0.
 */
#include "form/plan_text.h"

#include "calculation/number_text.h"
#include "calculation/planner.h"
#include "form/explanation_words.h"
#include "form/fields.h"
#include "form/texts.h"

#include <optional>

namespace {

namespace words = explanation_words;

// Two ends as a range, or one value where they agree.
std::string range(const std::string &first, const std::string &second)
{
    // For example, "3" and "5" give "3 到 5", while "4" and "4" give "4".
    return first == second ? first : first + " 到 " + second;
}

std::string figure(const Fixed3Figure &f)
{
    // An overflowing figure shows the overflow failure message in place of a number.
    return f.overflows ? std::string(failureMessage(CalculationError::Kind::Overflow)) : f.value;
}

// A field's value as typed, read as a click reads it; nullopt where it is
// beyond a double. Where it was not read whole, a reading note.
std::optional<double> readTyped(std::u16string_view text, std::string_view name, std::vector<std::string> &readings)
{
    // An empty field counts as 0 and adds no reading note.
    if (text.empty())
        return 0.0;
    try {
        bool whole = false;
        const double value = readLeadingNumber(text, whole);
        if (!whole)
            readings.push_back(readingNote(name, text, value));
        return value;
    } catch (const CalculationError &) {
        readings.push_back(outOfRangeNote(name, text));
        return std::nullopt;
    }
}

std::string breakpointLine(std::string_view title, const std::string &name, const std::optional<Breakpoint> &b)
{
    if (!b)
        return {};
    // A k of 0 means no breakpoint within furthestBreakpoint, so the line says the hits stay the
    // same up to that increase.
    if (b->k == 0)
        return std::string(title) + name + "加 " + std::to_string(furthestBreakpoint) + " 以内击杀次数不变";
    const std::string at = std::string(title) + name + " +" + std::to_string(b->k) + " 时";
    if (b->failure)
        return at + "计算失败：" + std::string(failureMessage(*b->failure));
    // Only the two ends are filled, so the breakpoint's hits read just as the hits line writes
    // them.
    HealthFigures figures;
    figures.atHighest = b->atHighest;
    figures.atLowest = b->atLowest;
    return at + hitsLine(figures);
}

// The rounds for several attackers, fewer first, counts written as the hits
// line writes them; nothing where either end never kills (the hits line
// says so).
std::string roundsLine(std::uint32_t attackers, const HitsToKill &a, const HitsToKill &b)
{
    using Kind = HitsToKill::Kind;
    if (a.kind == Kind::Never || b.kind == Kind::Never)
        return {};
    // a comes first when it is a count and b is either too many or no smaller. For example, counts
    // 7 and 5 put 5 first. Where both are too many, both ends are equal and a single count is
    // written.
    const bool aFewer = a.kind == Kind::Count && (b.kind == Kind::TooMany || a.count <= b.count);
    const HitsToKill &few = aFewer ? a : b, &many = aFewer ? b : a;
    return std::to_string(attackers) + " 名攻击者：需要" + hitsCount(few) + (few == many ? "" : "到" + hitsCount(many))
         + "轮攻击";
}

// The name of the field a damage input is read from.
const std::string &nameOf(double DamageInputs::*member)
{
    std::size_t n = 0;
    // The loop stops at the matching field; a member not in inputFields falls through to the last
    // field's name.
    while (n + 1 < inputFields.size() && inputFields[n].input != member)
        ++n;
    return fieldName(n);
}

}  // namespace

PlanText planText(const ClickRecord &click, std::u16string_view healthText, std::u16string_view intervalText,
                  std::u16string_view attackersText)
{
    PlanText text;
    const std::optional<double> interval = readTyped(intervalText, words::intervalName, text.readings);
    const Attackers attackers = readAttackers(attackersText);
    if (!attackers.readAsTyped)
        text.readings.push_back(readingNote(words::attackersName, attackersText, attackers.count));
    // A failed click leaves only the interval and attacker readings.
    if (!click.succeeded())
        return text;
    const ClickExplanation &explained = click.explanation();
    // The health's reading notes are not added to this text's readings.
    std::vector<std::string> ignored;
    const double health = readTyped(healthText, words::healthName, ignored).value_or(0);
    // A missing interval is passed as 0.
    const RateFigures rates = rateFigures(explained.steps, health, interval.value_or(0), attackers.count);
    if (rates.perSecondLowest && rates.perSecondHighest)
        text.perSecond = std::string(words::perSecond) + range(figure(*rates.perSecondLowest), figure(*rates.perSecondHighest));
    if (rates.secondsAtHighest && rates.secondsAtLowest)
        text.timeToKill = std::string(words::timeToKill) + range(figure(*rates.secondsAtHighest), figure(*rates.secondsAtLowest))
                        + " " + std::string(words::seconds);
    // The rounds line is written only for more than one attacker.
    if (attackers.count > 1 && rates.volleysAtHighest && rates.volleysAtLowest)
        text.rounds = roundsLine(attackers.count, *rates.volleysAtHighest, *rates.volleysAtLowest);
    if (health > 0) {
        // The inputs are read again from the texts the click kept, not from the fields as they now
        // stand.
        const DamageInputs inputs = readDamageInputs(click.view());
        text.damageBreakpoint = breakpointLine(words::damageBreakpoint, nameOf(&DamageInputs::baseDamage),
                                               nextBreakpoint(inputs, health, BreakpointField::BaseDamage));
        text.armorBreakpoint = breakpointLine(words::armorBreakpoint, nameOf(&DamageInputs::armor),
                                              nextBreakpoint(inputs, health, BreakpointField::Armor));
    }
    return text;
}
