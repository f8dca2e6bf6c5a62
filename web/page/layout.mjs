// The form as designed, or one column; and the result line fitted to its
// field.

// The result line in its field: set smaller until it fits, down to the
// shared floor; past that, cut with a mark. A canvas measures the line in
// the field's own font at the field's own size.
let measure = null;
export function fitResult(calculation, result) {
    result.style.fontSize = '';
    result.classList.remove('cut');
    if (!result.value)
        return;
    const style = getComputedStyle(result);
    measure = measure || document.createElement('canvas').getContext('2d');
    measure.font = style.font;
    const room = result.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const fit = calculation.fitResult(measure.measureText(result.value).width, room, Math.round(parseFloat(style.fontSize)));
    result.style.fontSize = fit.size + 'px';
    result.classList.toggle('cut', fit.cut);
}

// A caption fits where its text ends before its field and inside its box;
// the notice, inside its box (the font's descent may stand up to two pixels
// below the form's 17-pixel boxes).
function fits(e) {
    const range = document.createRange();
    range.selectNodeContents(e);
    const text = range.getBoundingClientRect(), box = e.getBoundingClientRect();
    const end = e.htmlFor ? Math.min(box.right, document.getElementById(e.htmlFor).getBoundingClientRect().left) : box.right;
    return text.right <= end + 0.5 && text.bottom <= box.bottom + 2;
}

// The style sheets choose by the window's width until this runs; from here
// the page chooses: the form as designed only where it fits the window
// beside the page's margins, the browser's default text size is the usual
// 16 px, and every caption and the notice fit their boxes as drawn (a text
// spacing override or a text-only zoom makes them longer). The (min-width)
// media rules of the style sheets hold the form as designed, the
// (max-width) ones the column. In the column, the document's order follows
// what is seen: the fields in the order a click reads them, then 计算, then
// the result; Enter moves to the next field and on the last one calculates.
// (Opened from disk, the rules cannot be read: the width alone chooses.)
// `changed` is called when the layout changes.
export class FormLayout {
    #form;
    #fields;
    #button;
    #result;
    #resultLabel;
    #afterButton;
    #rules;
    // The document is written in the form's own order.
    #wide = true;

    constructor(form, fields, button, result, changed, calculate) {
        this.#form = form;
        this.#fields = fields;
        this.#button = button;
        this.#result = result;
        this.#resultLabel = form.querySelector(`label[for="${result.id}"]`);
        this.#afterButton = button.nextElementSibling;
        this.#rules = [...document.styleSheets].flatMap((sheet) => {
            try {
                return [...sheet.cssRules];
            } catch {
                return [];
            }
        }).filter((rule) => rule instanceof CSSMediaRule && /width/.test(rule.conditionText))
            .map((rule) => [rule, /min-width/.test(rule.conditionText)]);
        document.documentElement.dataset.layout = 'designed';
        const choose = () => {
            if (this.#choose())
                changed();
        };
        choose();
        addEventListener('resize', choose);
        // Text spacing, the default text size and fonts arriving change the
        // size of a line of text, and so this one's.
        const probe = document.body.appendChild(Object.assign(document.createElement('span'), {
            id: 'text-probe', textContent: this.#resultLabel.textContent, ariaHidden: 'true' }));
        new ResizeObserver(choose).observe(probe);
        form.addEventListener('keydown', (e) => {
            const n = fields.indexOf(e.target);
            if (this.#wide || n < 0 || e.key !== 'Enter' || e.isComposing)
                return;
            e.preventDefault();
            if (n + 1 < fields.length)
                fields[n + 1].focus();
            else
                calculate();
        });
    }

    // Chooses the layout; true where it changed.
    #choose() {
        const root = document.documentElement;
        const use = (asDesigned) => this.#rules.forEach(([rule, forWide]) => {
            rule.media.mediaText = forWide === asDesigned ? 'all' : 'not all';
        });
        use(true);
        const designed = root.scrollWidth <= root.clientWidth && parseFloat(getComputedStyle(root).fontSize) <= 16
            && [...this.#form.querySelectorAll('label, div')].every(fits);
        if (!designed)
            use(false);
        if (designed === this.#wide)
            return false;
        this.#wide = designed;
        const focused = document.activeElement;
        const fields = this.#fields;
        if (designed) {
            this.#afterButton.before(this.#resultLabel, this.#result, ...this.#form.querySelectorAll('[data-follows-result]'),
                                     this.#button);
            fields.forEach((f) => f.removeAttribute('enterkeyhint'));
        } else {
            this.#form.append(this.#button, this.#resultLabel, this.#result,
                              ...this.#form.querySelectorAll('[data-follows-result]'));
            fields.forEach((f, n) => f.setAttribute('enterkeyhint', n < fields.length - 1 ? 'next' : 'go'));
        }
        focused.focus?.({ preventScroll: true });
        root.dataset.layout = designed ? 'designed' : 'column';
        return true;
    }
}
