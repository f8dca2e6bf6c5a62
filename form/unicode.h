#pragma once

// Between the UTF-16 a field holds and the UTF-8 every text of ours is
// written in.

#include <string>
#include <string_view>

// `text` as UTF-8; half a surrogate pair stands for U+FFFD.
std::string utf8(std::u16string_view text);

// Where `text` stops being UTF-8 (an overlong form, a surrogate, a cut
// sequence), or npos where it all is.
std::size_t firstInvalidUtf8(std::string_view text);

// `text`, which must be UTF-8 throughout, as UTF-16 into `out`.
void decodeUtf8(std::string_view text, std::u16string &out);
