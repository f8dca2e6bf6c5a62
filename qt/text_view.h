#pragma once

#include <QString>

#include <string_view>

// A QString's UTF-16 in place, as the calculation and the form read texts.
inline std::u16string_view utf16View(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A UTF-16 text of the form's table or the calculation as a QString.
inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
