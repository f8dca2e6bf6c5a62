#pragma once

#include "calculation/calculation_error.h"
// okCaption (the failure box's one button), songFace and songFaceFallbacks,
// and the failure box's messages, from form/texts.json, which the page's
// generator reads too.
#include "form/shared_texts.h"

#include <string_view>

// Texts every front end shows beside those of the form itself, UTF-8.
//
// The labels ask for songFace, "宋体" (SimSun). Where that family is missing,
// songFaceFallbacks stand in, in their order: Song/Ming faces whose glyphs fit
// the labels' 17 pixel rows at 12 point. Faces with a taller line (Noto Serif
// CJK among them) cut the bottom off the strokes, so they are left off on
// purpose. outOfMemoryMessage is what the failure box says when the machine
// runs out of memory mid-click. fieldFullTemplate is what a Windows field
// says when a paste ran past its length limit, with {limit} for the number.

// What the failure box says when a click fails.
std::string_view failureMessage(CalculationError::Kind kind);
