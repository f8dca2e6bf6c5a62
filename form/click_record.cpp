/*
 * Keeps one click of the form. The constructor copies the field texts and computes the result
 * line; a CalculationError is caught, and its kind is kept with the failure message as the line.
 * The explanation is built from the kept texts only when first asked for, and then cached. copy
 * assembles the copied text from the kept texts, the line, a health line drawn from the
 * explanation, and a share fragment. answers compares the kept texts with the fields' current
 * texts.
 */
#include "form/click_record.h"

#include "calculation/damage.h"
#include "form/fields.h"
#include "form/share_text.h"
#include "form/texts.h"
#include "form/unicode.h"

ClickRecord::ClickRecord(const FieldTexts &texts)
{
    for (std::size_t n = 0; n < texts.size(); ++n)
        texts_[n].assign(texts[n]);
    try {
        line_ = computeDamageRange(readDamageInputs(texts));
    } catch (const CalculationError &e) {
        failure_ = e.kind();
        line_ = failureMessage(e.kind());
    }
}

const ClickExplanation &ClickRecord::explanation() const
{
    // explanation_ is mutable, so this const method can fill it on the first call; later calls
    // return the same object, which lives as long as the record.
    if (!explanation_)
        explanation_ = explainClick(view());
    return *explanation_;
}

std::string ClickRecord::copy(std::u16string_view shownHealth, std::string_view address) const
{
    std::string text = copyLine(view(), line_);
    // A failed click has no steps to count hits with, so the health line is left out.
    if (succeeded() && !shownHealth.empty()) {
        const HealthText health = explainHealth(explanation(), shownHealth);
        // A health that counts no hits (0, text) adds no line.
        if (!health.effective.value.empty())
            text.append("\n").append(explanation_words::healthName).append(" ").append(utf8(shownHealth)).append("：")
                .append(health.hits);
    }
    if (!address.empty())
        text.append("\n").append(address).append(shareFragment(view(), shownHealth));
    return text;
}

bool ClickRecord::answers(const FieldTexts &now) const
{
    for (std::size_t n = 0; n < texts_.size(); ++n) {
        if (texts_[n] != now[n])
            return false;
    }
    return true;
}

const std::string &staleResultNote()
{
    // Built once, on the first call, by putting each button's text in place of the template's
    // "{button}".
    static const std::string note = [] {
        std::string text(explanation_words::staleResultTemplate);
        for (const ControlSpec &c : form1.controls) {
            if (c.kind == ControlKind::Button)
                text.replace(text.find("{button}"), std::string_view("{button}").size(), utf8(c.text));
        }
        return text;
    }();
    return note;
}
