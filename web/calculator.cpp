// The calculation as the page's script calls it, compiled to WebAssembly.
#include "calculation/calculation_error.h"
#include "calculation/damage.h"
#include "form/colours.h"
#include "form/fields.h"
#include "form/texts.h"

#include <emscripten/emscripten.h>

#include <array>
#include <new>
#include <string>
#include <string_view>

namespace {

// What the last call returned; the script copies it out before the next.
std::string answer;

const char *keep(std::string_view text)
{
    answer.assign(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

// The id of the n-th input field in the order a click reads them.
EMSCRIPTEN_KEEPALIVE const char *inputFieldName(int n)
{
    return n >= 0 && n < static_cast<int>(inputFields.size()) ? keep(inputFields[static_cast<std::size_t>(n)].name)
                                                                 : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char *resultFieldName() { return keep(resultField); }

// Computes from the six field texts (UTF-16, in reading order). Returns the
// result line, or with *failed set the failure box's message.
EMSCRIPTEN_KEEPALIVE const char *calculate(const char16_t *const *texts, const int *lengths, int *failed)
{
    *failed = 1;
    try {
        std::array<std::u16string_view, inputFields.size()> fields;
        for (std::size_t n = 0; n < fields.size(); ++n)
            fields[n] = std::u16string_view(texts[n], static_cast<std::size_t>(lengths[n]));
        answer = computeDamageRange(readDamageInputs(fields));
        *failed = 0;
        return answer.c_str();
    } catch (const CalculationError &e) {
        return keep(failureMessage(e.kind()));
    } catch (const std::bad_alloc &) {
        return keep(outOfMemoryMessage);
    }
}

// The window and label colours (0xRRGGBB each, into colours[0] and [1]) for
// the browser's text colour. A page has no title bar colour of its own.
EMSCRIPTEN_KEEPALIVE void pageColours(int systemText, int *colours)
{
    const FormColours c = formColours(std::nullopt, {(systemText >> 16) & 0xff, (systemText >> 8) & 0xff, systemText & 0xff});
    colours[0] = c.window.red << 16 | c.window.green << 8 | c.window.blue;
    colours[1] = c.labelText.red << 16 | c.labelText.green << 8 | c.labelText.blue;
}

// The disabled result field's text colour (0xRRGGBB) for the browser's grey
// text on the field's background as drawn.
EMSCRIPTEN_KEEPALIVE int resultTextColour(int greyText, int fieldBackground)
{
    const auto rgb = [](int c) { return Rgb{(c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff}; };
    const Rgb c = ::resultTextColour(rgb(greyText), rgb(fieldBackground));
    return c.red << 16 | c.green << 8 | c.blue;
}
}
