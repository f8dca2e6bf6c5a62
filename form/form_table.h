#pragma once

#include <span>
#include <string_view>

// The window's description as plain data, for front ends that build their
// controls themselves. form/ui_table.py writes it from form1.ui at build time.

enum class ControlKind { Label, TextBox, Button };

struct FontSpec {
    std::u16string_view family;
    int pointSize = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    std::u16string_view text;
    int left, top, width, height;  // device-independent pixels
    bool enabled;
    bool opaque;                   // fills its background with the window colour
    const FontSpec *font;          // nullptr: the window's default font
    int tabIndex;                  // place in the Tab chain, -1 when out of it
    std::u16string_view accessibleName;
    std::string_view buddy;        // the field a label names, empty for others
};

struct FormSpec {
    std::string_view name;
    std::u16string_view title;
    int width, height;
    std::span<const ControlSpec> controls;  // bottom of the stack first
};
