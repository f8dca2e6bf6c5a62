// The calculation (WebAssembly, calculation.js) as the page calls it: texts
// in, values out. Only this file touches the module's memory: it hands the
// texts over and reads back what each call returns.
export class Calculation {
    #module;

    constructor(module) {
        this.#module = module;
    }

    // Hands `texts` (UTF-16, in the calculation's reading order) to `call`
    // as the arrays of addresses and lengths the calculation takes, and
    // frees them.
    #withTexts(texts, call) {
        const m = this.#module;
        const pointers = m._malloc(4 * texts.length);
        const lengths = m._malloc(4 * texts.length);
        const buffers = texts.map((t, n) => {
            const bytes = 2 * t.length + 2;
            const buffer = m._malloc(bytes);
            m.stringToUTF16(t, buffer, bytes);
            m.setValue(pointers + 4 * n, buffer, 'i32');
            m.setValue(lengths + 4 * n, t.length, 'i32');
            return buffer;
        });
        try {
            return call(pointers, lengths);
        } finally {
            buffers.concat([pointers, lengths]).forEach((p) => m._free(p));
        }
    }

    // One text, as the calls that take one want it.
    #withText(text, call) {
        const m = this.#module;
        return this.#withTexts([text], (pointers, lengths) => call(m.getValue(pointers, 'i32'), m.getValue(lengths, 'i32')));
    }

    #string(pointer) {
        return pointer ? this.#module.UTF8ToString(pointer) : '';
    }

    // What the calculation writes as JSON; null where it ran out of memory.
    #json(pointer) {
        return JSON.parse(this.#string(pointer) || 'null');
    }

    // The ids of the input fields in the order the calculation reads them.
    fieldNames() {
        const names = [];
        for (let n = 0, name; (name = this.#module._inputFieldName(n)); n++)
            names.push(this.#module.UTF8ToString(name));
        return names;
    }

    // Whether the n-th field's value may be negative: its keyboard needs a minus.
    mayBeNegative(n) {
        return this.#module._inputFieldMayBeNegative(n) !== 0;
    }

    resultFieldName() {
        return this.#string(this.#module._resultFieldName());
    }

    // Computes from the fields' texts in reading order: the result line,
    // or the failure box's message with `failed` set.
    calculate(texts) {
        return this.#withTexts(texts, (pointers, lengths) => this.#json(this.#module._calculate(pointers, lengths)));
    }

    // The click on `texts` explained; the calculation keeps it for the
    // health, the chart and the copy that follow.
    explain(texts) {
        return this.#withTexts(texts, (pointers, lengths) => this.#json(this.#module._explain(pointers, lengths)));
    }

    // Whether `texts` are what the last click read.
    answers(texts) {
        return this.#withTexts(texts, (pointers, lengths) => this.#module._clickAnswers(pointers, lengths) !== 0);
    }

    // A health typed after the last click, explained against it.
    explainHealth(health) {
        return this.#withText(health, (text, length) => this.#json(this.#module._explainHealth(text, length)));
    }

    // What a player plans by for the last click, from the health, the
    // attack interval and the attackers as typed.
    explainPlans(health, interval, attackers) {
        return this.#withTexts([health, interval, attackers],
                               (pointers, lengths) => this.#json(this.#module._explainPlans(pointers, lengths)));
    }

    // The last click's chart laid out in a box of page pixels, for text of
    // the given line height and character widths.
    chartLayout(width, height, lineHeight, digitWidth, otherWidth) {
        return this.#json(this.#module._chartLayout(width, height, lineHeight, digitWidth, otherWidth));
    }

    // What "复制" copies of the last click, for the page at `address`.
    copyOfClick(address) {
        return this.#withText(address, (text, length) => this.#string(this.#module._copyOfClick(text, length)));
    }

    words() {
        return this.#json(this.#module._explanationWords());
    }

    tableWords() {
        return this.#json(this.#module._tableWords());
    }

    // The window and label colours (0xRRGGBB) for the browser's text colour,
    // and whether that window is light (dark text reads on it).
    colours(systemText) {
        const [window, labelText, lightPanel] = this.#json(this.#module._pageColours(systemText));
        return { window, labelText, lightPanel };
    }

    // The result's text colour for the browser's grey on the field as drawn.
    resultTextColour(greyText, fieldBackground) {
        return this.#module._resultTextColour(greyText, fieldBackground);
    }

    // The size the result line is drawn at, from its width at the field's
    // own size, and whether it is cut at the floor.
    fitResult(width, room, size) {
        const fit = this.#module._fitResult(width, room, size, this.#module._resultFloor());
        return { size: Math.abs(fit), cut: fit < 0 };
    }

    // A table's bytes handed over for `calculateTable`; false where there is
    // no room for them.
    setTable(bytes) {
        const at = this.#module._tableInput(bytes.length);
        if (at)
            this.#module.HEAPU8.set(bytes, at);
        return at !== 0;
    }

    // The table last set, calculated in its own separator or in tabs: its
    // bytes, or with `failed` the message that says why it cannot be read,
    // and whether it has a header, short rows and the health's columns.
    calculateTable(tabs) {
        const m = this.#module;
        const flags = m._calculateRoster(tabs ? 1 : 0);
        const at = m._tableAnswer();
        const bytes = m.HEAPU8.slice(at, at + m._tableAnswerSize());
        return { bytes, failed: flags < 0, header: (flags & 1) !== 0, shortRows: (flags & 2) !== 0,
                 health: flags >= 0 && (flags & 4) !== 0 };
    }
}
