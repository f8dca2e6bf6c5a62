#pragma once

// One click of 计算 as every front end keeps it: the six texts as the click
// read them, whether it gave a line, the line (or the failure box's
// message), and what follows from it: its explanation, made only when
// something first shows it, and what the desktop windows' copy and the
// page's copy hold.

#include "calculation/calculation_error.h"
#include "form/explanation_text.h"
#include "form/share_text.h"

#include <optional>
#include <string>
#include <string_view>

class ClickRecord {
public:
    // Reads `texts` (in reading order) as a click reads its fields and
    // computes the line. A failed calculation is kept, not thrown; running
    // out of memory is thrown.
    explicit ClickRecord(const FieldTexts &texts);

    const KeptTexts &texts() const { return texts_; }
    FieldTexts view() const { return viewOf(texts_); }
    bool succeeded() const { return !failure_; }
    std::optional<CalculationError::Kind> failure() const { return failure_; }
    // The result line, or the failure box's message.
    const std::string &line() const { return line_; }

    // Whether the fields still hold what this click read. Once one differs,
    // its line stays in the result field for the player to compare, marked
    // as an earlier result (staleResultNote) to the eye and to a screen
    // reader, on every front end.
    bool answers(const FieldTexts &now) const;

    // The click explained, made the first time it is asked for.
    const ClickExplanation &explanation() const;

    // What a copy of this click holds: the fields' names with their texts
    // as typed and the line; where a health is shown beside it (an
    // explanation window that is open, the page's section), a line with the
    // health and the hits it takes; then, where `address` is known, the
    // page's address with the fragment that carries the click and that
    // health.
    std::string copy(std::u16string_view shownHealth, std::string_view address) const;

private:
    KeptTexts texts_;
    std::string line_;
    std::optional<CalculationError::Kind> failure_;
    mutable std::optional<ClickExplanation> explanation_;
};

// What marks a result line whose fields have changed since its click.
const std::string &staleResultNote();
