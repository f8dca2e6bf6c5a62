#pragma once

#include "calculation/calculation_error.h"

#include <array>
#include <string>
#include <string_view>

// Texts every front end shows beside those of the form itself, UTF-8.

// What the failure box says when a click fails.
std::string_view failureMessage(CalculationError::Kind kind);

// The caption of the failure box's one button.
inline constexpr std::string_view okCaption = "确定";

// The labels ask for "宋体" (SimSun). Where that family is missing, these
// stand in, in this order: Song/Ming faces whose glyphs fit the labels' 17
// pixel rows at 12 point. Faces with a taller line (Noto Serif CJK among
// them) cut the bottom off the strokes, so they are left off on purpose.
inline constexpr std::string_view songFace = "宋体";
inline constexpr std::array<std::string_view, 4> songFaceFallbacks{
    "SimSun", "NSimSun", "AR PL UMing CN", "AR PL SungtiL GB"};

// What the failure box says when the machine runs out of memory mid-click.
inline constexpr std::string_view outOfMemoryMessage = "内存不足";

// The Windows edit control's own length limit: a field takes at most this
// many characters, and more would freeze the control as it lays them out.
inline constexpr int fieldLengthLimit = 32767;

// What the program says when a paste or typing ran past that limit and the
// rest was left out.
std::string fieldFullMessage();
