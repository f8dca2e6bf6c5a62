#pragma once

// What a click's copy and its address carry: each field's name with its
// text as typed and the line, and the page's address with the fragment of
// the texts.

#include "form/explanation_text.h"

#include <string>
#include <string_view>

// The first line a copy carries: each field's name and its text as typed,
// in reading order, then "→" and the result line.
// `shortened` cuts each text as the explanation shows it.
std::string copyLine(const FieldTexts &texts, std::string_view result, bool shortened = false);

// Where the page is published, set when the program is built (empty until
// then): the desktop windows' copy names it with the fragment.
std::string_view pageAddress();

// The address fragment that carries the fields (and the health, where one is
// typed): "#" and the texts percent-encoded as encodeURIComponent does,
// joined by commas.
std::string shareFragment(const FieldTexts &texts, std::u16string_view health);

