'use strict';
// The page's side of the calculator: reads the fields as typed, hands them
// to the calculation (WebAssembly, calculation.js) and shows what it says.

// The build's version, in this script and in the calculation's (stamp.py).
const VERSION = '@VERSION@';

// Hands `texts` (UTF-16, in the calculation's reading order) to `call` as
// the arrays of addresses and lengths the calculation takes, and frees them.
function withTexts(module, texts, call) {
    const pointers = module._malloc(4 * texts.length);
    const lengths = module._malloc(4 * texts.length);
    const buffers = texts.map((t, n) => {
        const bytes = 2 * t.length + 2;
        const buffer = module._malloc(bytes);
        module.stringToUTF16(t, buffer, bytes);
        module.setValue(pointers + 4 * n, buffer, 'i32');
        module.setValue(lengths + 4 * n, t.length, 'i32');
        return buffer;
    });
    try {
        return call(pointers, lengths);
    } finally {
        buffers.concat([pointers, lengths]).forEach((p) => module._free(p));
    }
}

// The ids of the input fields in the order the calculation reads them.
function inputFieldNames(module) {
    const names = [];
    for (let n = 0, name; (name = module._inputFieldName(n)); n++)
        names.push(module.UTF8ToString(name));
    return names;
}

// Computes from the fields' texts, read by `textOf(id)` in the order the
// calculation asks for them. Returns the result line, or the failure box's
// message with `failed` set, and the id of the result field.
function calculateTexts(module, textOf) {
    const texts = inputFieldNames(module).map(textOf);
    const flag = module._malloc(4);
    const answer = withTexts(module, texts, (pointers, lengths) =>
        module.UTF8ToString(module._calculate(pointers, lengths, flag)));
    const failed = module.getValue(flag, 'i32') !== 0;
    module._free(flag);
    return { answer, failed, resultField: module.UTF8ToString(module._resultFieldName()) };
}

if (typeof module === 'object' && module.exports)
    module.exports = { calculateTexts };

if (typeof document === 'object') (() => {
    const form = document.getElementById('Form1');
    const button = form.querySelector('button');
    const fields = [...form.querySelectorAll('input:not(:disabled)')];
    const announcer = document.getElementById('announcer');
    const failure = document.getElementById('failure');
    const failureMessage = document.getElementById('failure-message');
    const loading = document.getElementById('loading');
    const byId = (id) => document.getElementById(id);

    // The calculation is loaded from here, so that a failure to load it (a
    // missing or cut-short file, a module that does not compile, a module
    // from another build) is seen: it fails with the line that says so. A
    // click made meanwhile is answered once it has loaded.
    const load = (address) => new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = address;
        script.addEventListener('error', () => reject(loading.dataset.failed));
        script.addEventListener('load', () => {
            if (typeof createCalculation === 'function')
                resolve(createCalculation);
            else
                reject(loading.dataset.failed);
        });
        document.head.append(script);
    });
    const calculation = (async () => {
        let create = await load('calculation.js?v=' + VERSION);
        if (create.version !== VERSION) {
            // An older or newer copy kept somewhere on the way: asked of the
            // server once more, under an address no cache has seen.
            loading.textContent = loading.dataset.mismatch;
            create = await load(`calculation.js?v=${VERSION}&t=${Date.now()}`);
            if (create.version !== VERSION)
                throw loading.dataset.mismatched;
            loading.textContent = '';
        }
        return create().catch(() => { throw loading.dataset.failed; });
    })();

    function showFailure(message) {
        // No earlier line is left to be read as this click's.
        announcer.textContent = '';
        failureMessage.textContent = message;
        failure.showModal();
    }

    const section = document.getElementById('explanation');
    const result = form.querySelector('input:disabled');

    // The fields in reading order, as the address's fragment carries them:
    // each text encoded, separated by commas, and the target's health as a
    // seventh where one is typed. The calculation writes it (it is shared
    // with the desktop windows); reading it back is the page's own. Null
    // where the address carries no values, false where they do not read.
    // Chat programs end a link with the sentence's comma, full stop or a
    // blank; those are read past.
    function textsFromAddress() {
        const read = (text) => {
            const parts = text.split(',');
            try {
                return (parts.length === fields.length || parts.length === fields.length + 1)
                    && parts.map(decodeURIComponent);
            } catch {
                return false;
            }
        };
        const hash = location.hash.slice(1);
        if (!hash)
            return /,|%2C/i.test(location.search) ? false : null;
        const trimmed = hash.replace(/(?:[\s,.]|%20|%E3%80%82|%EF%BC%8C|%EF%BC%8E)+$/i, '');
        return (trimmed !== hash && read(trimmed)) || read(hash);
    }

    // The result line in its field: set smaller until it fits, down to the
    // shared floor; past that, cut with a mark. A canvas measures the line
    // in the field's own font at the field's own size.
    let measure = null;
    function fitResult(module) {
        result.style.fontSize = '';
        result.classList.remove('cut');
        if (!result.value)
            return;
        const style = getComputedStyle(result);
        const size = parseFloat(style.fontSize);
        measure = measure || document.createElement('canvas').getContext('2d');
        measure.font = style.font;
        const room = result.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        const fit = module._fitResult(measure.measureText(result.value).width, room, Math.round(size),
                                      module._resultFloor());
        result.style.fontSize = Math.abs(fit) + 'px';
        result.classList.toggle('cut', fit < 0);
    }

    // The explanation of the last click, in the section under the form.
    let words = null;
    let explained = null;
    const element = (tag, properties = {}, children = []) => {
        const e = Object.assign(document.createElement(tag), properties);
        e.append(...children);
        return e;
    };
    const json = (pointer) => JSON.parse(calculationModule.UTF8ToString(pointer) || 'null');
    let calculationModule = null;
    // Built once the first calculation can run, before anything else that
    // waits on the calculation.
    const sectionReady = calculation.then((module) => new Promise((resolve) => setTimeout(() => resolve(buildSection(module)))));

    function buildSection(module) {
        calculationModule = module;
        words = json(module._explanationWords());
        const health = element('input', { id: 'health', type: 'text', inputMode: 'decimal', autocomplete: 'off',
                                          spellcheck: false });
        section.replaceChildren(
            element('h2', { id: 'explanation-heading', textContent: words.heading }),
            element('p', { id: 'explains', textContent: words.nothingYet }),
            element('p', { id: 'explanation-failure', hidden: true }),
            element('table', { id: 'steps', hidden: true }),
            element('ul', { id: 'readings', hidden: true }),
            element('p', { id: 'range-note', hidden: true }),
            element('p', {}, [element('label', { id: 'health-label', htmlFor: 'health', textContent: words.healthLabel }), health]),
            element('p', { id: 'health-note', hidden: true }),
            element('p', { id: 'hits', role: 'status' }),
            element('table', { id: 'effective', hidden: true }),
            element('table', { id: 'armor-table', hidden: true }),
            element('figure', { id: 'chart', hidden: true }),
            element('p', {}, [element('button', { id: 'copy', type: 'button', textContent: words.copy, disabled: true }),
                              ' ', element('span', { id: 'copy-status', role: 'status' })]));
        section.hidden = false;
        health.addEventListener('input', () => showHealth(true));
        document.getElementById('copy').addEventListener('click', copy);
        buildBatch(module);
        return module;
    }

    // A whole roster at once: a table pasted, chosen or dropped, calculated
    // by the same module row by row, shown here (its first rows), copied in
    // tabs for a spreadsheet or downloaded as the command line writes it.
    const MOST_SHOWN = 1000;
    let batchWords = null;
    let tabbed = '';
    function buildBatch(module) {
        const w = batchWords = json(module._tableWords());
        const input = element('textarea', { id: 'batch-input', rows: 6, spellcheck: false, autocomplete: 'off' });
        const file = element('input', { id: 'batch-file', type: 'file',
                                        accept: '.csv,.tsv,.txt,text/csv,text/tab-separated-values,text/plain' });
        const action = (id, text) => element('button', { id, type: 'button', textContent: text, disabled: id !== 'batch-run' });
        const batch = byId('batch');
        batch.replaceChildren(
            element('h2', { id: 'batch-heading', textContent: w.heading }),
            element('p', { textContent: w.intro }),
            element('label', { id: 'batch-input-label', htmlFor: 'batch-input', textContent: w.inputLabel }), input,
            element('p', {}, [element('label', { id: 'batch-file-label', htmlFor: 'batch-file', textContent: w.fileLabel }), file]),
            element('p', {}, [action('batch-run', w.run), ' ', action('batch-copy', w.copy), ' ',
                              action('batch-download', w.download)]),
            element('p', { id: 'batch-status', role: 'status' }),
            element('div', { id: 'batch-scroll', tabIndex: 0, role: 'region', ariaLabel: w.results, hidden: true },
                    [element('table', { id: 'batch-table' })]));
        batch.hidden = false;
        const bytesOf = async (f) => new Uint8Array(await f.arrayBuffer());
        byId('batch-run').addEventListener('click', () => runTable(module, new TextEncoder().encode(input.value)));
        file.addEventListener('change', async () => file.files[0] && runTable(module, await bytesOf(file.files[0])));
        input.addEventListener('dragover', (e) => e.preventDefault());
        input.addEventListener('drop', async (e) => {
            const dropped = e.dataTransfer.files[0];
            if (dropped) {
                e.preventDefault();
                runTable(module, await bytesOf(dropped));
            }
        });
        byId('batch-copy').addEventListener('click', async () => {
            try {
                await navigator.clipboard.writeText(tabbed);
                byId('batch-status').textContent = w.copied;
            } catch {
                byId('batch-status').textContent = w.copyFailed;
            }
        });
        byId('batch-download').addEventListener('click', () => {
            module._calculateRoster(0);
            const answer = module._tableAnswer();
            const link = element('a', { download: 'damage-table.csv', href: URL.createObjectURL(new Blob(
                [module.HEAPU8.slice(answer, answer + module._tableAnswerSize())], { type: 'text/csv' })) });
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        });
    }

    function runTable(module, bytes) {
        const at = module._tableInput(bytes.length);
        const flags = at ? (module.HEAPU8.set(bytes, at), module._calculateRoster(1)) : -1;
        const answer = module._tableAnswer();
        const text = at ? new TextDecoder().decode(module.HEAPU8.subarray(answer, answer + module._tableAnswerSize())) : '';
        const failed = flags < 0;
        tabbed = failed ? '' : text;
        byId('batch-copy').disabled = byId('batch-download').disabled = failed;
        byId('batch-scroll').hidden = failed;
        const status = byId('batch-status');
        status.textContent = failed ? text : '';
        if (failed)
            return;
        const { rows, total } = tableRows(text, (flags & 1) + MOST_SHOWN);
        const header = flags & 1 ? rows.shift() : null;
        const results = flags & 4 ? 6 : 3;  // from the end, the result line's column
        const count = total - (flags & 1);
        status.textContent = (count > rows.length ? batchWords.shown : batchWords.done)
            .replace('{total}', count.toLocaleString('en')).replace('{shown}', rows.length.toLocaleString('en'));
        const cells = (tag, texts) => texts.map((t) => element(tag, { textContent: t }));
        byId('batch-table').replaceChildren(
            ...header ? [element('thead', {}, [element('tr', {}, cells('th', [batchWords.row, ...header])
                .map((c) => Object.assign(c, { scope: 'col' })))])] : [],
            element('tbody', {}, rows.map((r, n) => {
                const none = r.length > results && !r[r.length - results] && r.some((c) => c);
                return element('tr', { className: none ? 'failed' : '' }, [
                    element('th', { scope: 'row', textContent: n + 1 + (none ? batchWords.noResult : '') }),
                    ...cells('td', r)]);
            })));
    }

    // The first `most` records of a tab-separated table, and how many there are.
    function tableRows(text, most) {
        const rows = [];
        let row = [], cell = '', quoted = false, total = 0;
        for (let i = 0; i < text.length; i++) {
            const c = text[i];
            if (quoted) {
                if (c !== '"')
                    cell += c;
                else if (text[i + 1] === '"')
                    cell += text[i++];
                else
                    quoted = false;
            } else if (c === '"') {
                quoted = true;
            } else if (c === '\t') {
                row.push(cell);
                cell = '';
            } else if (c === '\n' || (c === '\r' && text[i + 1] === '\n' && ++i)) {
                row.push(cell);
                if (total++ < most)
                    rows.push(row);
                row = [];
                cell = '';
            } else {
                cell += c;
            }
        }
        return { rows, total };
    }

    const rowOf = ([label, formula, value], cellTag = 'td') => element('tr', {}, [
        element('th', { scope: 'row', textContent: label }),
        element(cellTag, { textContent: formula }),
        element('td', { className: 'value', textContent: value })]);

    function showExplanation(module, texts) {
        explained = withTexts(module, texts, (pointers, lengths) => json(module._explain(pointers, lengths)));
        if (!explained)
            return;
        byId('explains').textContent = explained.explains;
        const failure = byId('explanation-failure');
        failure.textContent = explained.failure;
        failure.hidden = !explained.failed;
        const steps = byId('steps');
        steps.replaceChildren(...explained.rows.map((r) => rowOf(r)));
        steps.hidden = explained.failed;
        const readings = byId('readings');
        readings.replaceChildren(...explained.readings.map((r) => element('li', { textContent: r })));
        readings.hidden = !explained.readings.length;
        byId('range-note').textContent = explained.rangeNote;
        byId('range-note').hidden = !explained.rangeNote;
        showTable();
        showChart();
        byId('copy').disabled = explained.failed;
        byId('copy-status').textContent = '';
        showHealth(false);
    }

    // A health typed after a click is explained at once, against it.
    function showHealth(typed) {
        if (!explained)
            return;
        const health = byId('health').value;
        const text = withTexts(calculationModule, [health], (pointers, lengths) =>
            json(calculationModule._explainHealth(calculationModule.getValue(pointers, 'i32'),
                                                  calculationModule.getValue(lengths, 'i32'))));
        if (!text)
            return;
        byId('hits').textContent = text.hits;
        byId('health-note').textContent = text.note;
        byId('health-note').hidden = !text.note;
        const effective = byId('effective');
        effective.replaceChildren(rowOf(text.effective));
        effective.hidden = explained.failed || !text.effective[2];
        explained.fragment = text.fragment;
        if (typed) {
            // What was copied no longer holds this health.
            byId('copy-status').textContent = '';
            if (!explained.failed)
                history.replaceState(null, '', text.fragment);
        }
    }

    function showTable() {
        const table = byId('armor-table');
        table.replaceChildren(
            element('caption', { textContent: words.tableCaption }),
            element('thead', {}, [element('tr', {}, words.columns.map((c) => element('th', { scope: 'col', textContent: c })))]),
            element('tbody', {}, explained.table.map(([armor, reduction, damage, current]) =>
                element('tr', { className: current ? 'current' : '' }, [
                    element('th', { scope: 'row', textContent: armor }),
                    element('td', { className: 'value', textContent: reduction }),
                    element('td', { className: 'damage', textContent: damage })]))));
        table.hidden = !explained.table.length;
    }

    // The damage range against armor, drawn from the calculation's own
    // points; a failed point is a gap in both lines.
    // The chart is laid out by the calculation, as the desktop windows' are,
    // for the page's own text; the script only draws it.
    function showChart() {
        const figure = byId('chart');
        figure.hidden = !explained.chart;
        if (!explained.chart)
            return;
        const svgNs = 'http://www.w3.org/2000/svg';
        const svg = (tag, attributes = {}, text = '') => {
            const e = document.createElementNS(svgNs, tag);
            for (const [k, v] of Object.entries(attributes))
                e.setAttribute(k, v);
            e.textContent = text;
            return e;
        };
        const [width, height, size] = [600, 260, 12];
        const measure = document.createElement('canvas').getContext('2d');
        measure.font = `${size}px ${getComputedStyle(section).fontFamily}`;
        const f = json(calculationModule._chartLayout(width, height, size * 1.25, measure.measureText('0').width,
                                                      measure.measureText('护').width));
        const [left, top, right, bottom] = f.box;
        const text = (x, y, anchor, content, kind = '') => svg('text', { x, y: y + size, 'text-anchor': anchor, class: kind }, content);
        const path = (runs) => runs.map((r) => 'M' + r.join(' ')).join('');
        const chart = svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', 'aria-labelledby': 'chart-title chart-note' });
        chart.append(svg('title', { id: 'chart-title' }, words.chartTitle),
            svg('path', { class: 'axis', d: `M${left} ${top}V${bottom}H${right}`
                + (f.zero === undefined ? '' : `M${left} ${f.zero}H${right}`)
                + f.y.map(([at]) => `M${left - 3} ${at}H${left}`).join('')
                + f.x.map(([at]) => `M${at} ${bottom}v3`).join('') }),
            ...f.y.map(([at, label]) => text(left - 6, at - size * 0.625, 'end', label, 'tick-y')),
            ...f.x.map(([at, label]) => text(at, f.xLabelsTop, 'middle', label, 'tick-x')),
            text((left + right) / 2, f.xTitleTop, 'middle', f.xTitle),
            text(0, 0, 'start', f.yTitle),
            svg('path', { class: 'highest', d: path(f.highest) }),
            svg('path', { class: 'lowest', d: path(f.lowest) }),
            svg('line', { class: 'marker', x1: f.marker, y1: top, x2: f.marker, y2: bottom }),
            text(f.markerLabelLeft, 0, 'start', f.markerLabel));
        figure.replaceChildren(chart, element('figcaption', { id: 'chart-note' }, [
            element('span', { className: 'key-highest', textContent: '── ' }), words.highest, '　',
            element('span', { className: 'key-lowest', textContent: '- - ' }), words.lowest, '。',
            words.chartNote]));
    }

    async function copy() {
        const status = byId('copy-status');
        const text = withTexts(calculationModule, [location.href.split('#')[0]], (pointers, lengths) =>
            calculationModule.UTF8ToString(calculationModule._copyOfClick(calculationModule.getValue(pointers, 'i32'),
                                                                          calculationModule.getValue(lengths, 'i32'))));
        try {
            await navigator.clipboard.writeText(text);
            status.textContent = words.copied;
        } catch {
            status.textContent = words.copyFailed;
        }
    }

    // Computes from the fields as they were at the click. A failed click
    // leaves no line in the result field and no values in the address that
    // did not give one.
    function calculate(module, texts) {
        const typed = Object.fromEntries(fields.map((f, n) => [f.id, texts[n]]));
        const { answer, failed } = calculateTexts(module, (id) => typed[id]);
        result.value = failed ? '' : answer;
        // However long the line, its start shows; the whole is its tool tip.
        result.scrollLeft = 0;
        result.title = result.value;
        fitResult(module);
        showExplanation(module, texts);
        if (failed) {
            showFailure(answer);
            return;
        }
        if (explained) {
            history.replaceState(null, '', explained.fragment);
            keepTyped();
        }
        announcer.textContent = answer;
    }

    function click() {
        const texts = fields.map((f) => f.value);
        linkNote.hidden = true;
        sectionReady.then((module) => calculate(module, texts), () => showFailure(loading.textContent));
    }

    button.addEventListener('click', click);
    // An announced line belongs to the fields as they were at the click.
    form.addEventListener('input', () => { announcer.textContent = ''; });

    // What is typed and not yet calculated outlives a reload, Back and
    // Forward and a discarded tab: kept in the tab's own storage with the
    // address it was typed over (it never leaves the device).
    function keepTyped() {
        try {
            sessionStorage.setItem('typed', JSON.stringify({ address: location.hash, texts: fields.map((f) => f.value),
                                                             health: byId('health')?.value ?? '' }));
        } catch {
            // Without storage, what is typed lasts as long as the page.
        }
    }
    let typed = null;
    try {
        typed = JSON.parse(sessionStorage.getItem('typed'));
    } catch {
        // Nothing kept.
    }
    addEventListener('input', keepTyped);

    // An address with the fields in its fragment opens with them, calculated,
    // and so does one pasted over it. Values typed over the same address
    // before a reload come back instead where they differ; they are not
    // calculated. An address whose values do not read says so, and leaves
    // no result that the fields would not give.
    const linkNote = byId('link-note');
    function openShared() {
        const shared = textsFromAddress();
        const kept = typed && typed.address === location.hash ? typed : null;
        typed = null;
        linkNote.hidden = shared !== false;
        if (kept)
            fields.forEach((f, n) => { f.value = kept.texts[n] ?? f.value; });
        else if (shared === false && result.value) {
            result.value = '';
            announcer.textContent = '';
        }
        const own = shared && !(kept && kept.texts.some((t, n) => t !== shared[n]));
        if (own)
            fields.forEach((f, n) => { f.value = shared[n]; });
        sectionReady.then(() => {
            if (own || kept)
                byId('health').value = (own ? shared[fields.length] : kept.health) ?? '';
            if (own)
                click();
        }, () => own && click());
    }
    openShared();
    addEventListener('hashchange', openShared);
    document.documentElement.dataset.listening = 'true';
    document.documentElement.dataset.version = VERSION;

    // The window and label colours from the shared rule, for the browser's
    // own text colour (light on dark in a dark scheme), and the result's
    // grey against its field as drawn: the field's own colour, which the
    // browser makes translucent when disabled, over the window.
    function applyColours(module) {
        const channels = (colour) => colour.match(/[\d.]+/g).map(Number);
        const packed = ([r, g, b]) => (r << 16) | (g << 8) | b;
        const systemColour = (id) => packed(channels(getComputedStyle(document.getElementById(id)).color));
        const hex = (v) => '#' + v.toString(16).padStart(6, '0');
        const root = document.documentElement.style;
        const out = module._malloc(8);
        module._pageColours(systemColour('system-text'), out);
        const window = module.getValue(out, 'i32');
        root.setProperty('--window', hex(window));
        root.setProperty('--label-text', hex(module.getValue(out + 4, 'i32')));
        module._free(out);

        // The form's background as drawn: the rule's window colour in the
        // wide layout, the browser's own in one column.
        const under = packed(channels(getComputedStyle(form).backgroundColor));
        const [r, g, b, alpha = 1] = channels(getComputedStyle(result).backgroundColor);
        const over = (c, shift) => Math.round(c * alpha + ((under >> shift) & 0xff) * (1 - alpha));
        const background = packed([over(r, 16), over(g, 8), over(b, 0)]);
        root.setProperty('--result-text', hex(module._resultTextColour(systemColour('system-grey'), background)));
    }
    // The form as designed, or one column. The style sheets choose by the
    // window's width until this runs; from here the page chooses: the form
    // as designed only where it fits the window beside the page's margins,
    // the browser's default text size is the usual 16 px, and every caption
    // and the notice fit their boxes as drawn (a text spacing override or a
    // text-only zoom makes them longer). The (min-width) media rules of the
    // style sheets hold the form as designed, the (max-width) ones the
    // column. In the column, the document's order follows what is seen: the
    // fields in the order a click reads them, then 计算, then the result;
    // Enter moves to the next field and on the last one calculates.
    // (Opened from disk, the rules cannot be read: the width alone chooses.)
    const layoutRules = [...document.styleSheets].flatMap((sheet) => {
        try {
            return [...sheet.cssRules];
        } catch {
            return [];
        }
    }).filter((rule) => rule instanceof CSSMediaRule && /width/.test(rule.conditionText))
        .map((rule) => [rule, /min-width/.test(rule.conditionText)]);
    const resultLabel = form.querySelector(`label[for="${result.id}"]`);
    const afterButton = button.nextElementSibling;
    // The document is written in the form's own order.
    let wide = true;
    document.documentElement.dataset.layout = 'designed';
    // The calculation once loaded: the result's colour follows the layout.
    let loaded = null;
    // A caption fits where its text ends before its field and inside its
    // box; the notice, inside its box (the font's descent may stand up to
    // two pixels below the form's 17-pixel boxes).
    const fits = (e) => {
        const range = document.createRange();
        range.selectNodeContents(e);
        const text = range.getBoundingClientRect(), box = e.getBoundingClientRect();
        const end = e.htmlFor ? Math.min(box.right, byId(e.htmlFor).getBoundingClientRect().left) : box.right;
        return text.right <= end + 0.5 && text.bottom <= box.bottom + 2;
    };
    function chooseLayout() {
        const root = document.documentElement;
        const use = (asDesigned) => layoutRules.forEach(([rule, forWide]) => {
            rule.media.mediaText = forWide === asDesigned ? 'all' : 'not all';
        });
        use(true);
        const designed = root.scrollWidth <= root.clientWidth && parseFloat(getComputedStyle(root).fontSize) <= 16
            && [...form.querySelectorAll('label, div')].every(fits);
        if (!designed)
            use(false);
        if (designed === wide)
            return;
        wide = designed;
        const focused = document.activeElement;
        if (wide) {
            afterButton.before(resultLabel, result, button);
            fields.forEach((f) => f.removeAttribute('enterkeyhint'));
        } else {
            form.append(button, resultLabel, result);
            fields.forEach((f, n) => f.setAttribute('enterkeyhint', n < fields.length - 1 ? 'next' : 'go'));
        }
        focused.focus?.({ preventScroll: true });
        root.dataset.layout = wide ? 'designed' : 'column';
        if (loaded)
            applyColours(loaded);
    }
    chooseLayout();
    addEventListener('resize', chooseLayout);
    // Text spacing, the default text size and fonts arriving change the
    // size of a line of text, and so this one's.
    const probe = document.body.appendChild(Object.assign(document.createElement('span'), {
        id: 'text-probe', textContent: resultLabel.textContent, ariaHidden: 'true' }));
    new ResizeObserver(chooseLayout).observe(probe);
    form.addEventListener('keydown', (e) => {
        const n = fields.indexOf(e.target);
        if (wide || n < 0 || e.key !== 'Enter' || e.isComposing)
            return;
        e.preventDefault();
        if (n + 1 < fields.length)
            fields[n + 1].focus();
        else
            click();
    });

    calculation.then((module) => {
        inputFieldNames(module).forEach((name, n) => {
            byId(name).inputMode = module._inputFieldMayBeNegative(n) ? 'text' : 'decimal';
        });
        loaded = module;
        applyColours(module);
        new ResizeObserver(() => fitResult(module)).observe(result);
        matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => applyColours(module));
        document.documentElement.dataset.ready = 'true';
        performance.mark('ready');
    }, (message) => {
        loading.textContent = message;
        document.documentElement.dataset.ready = 'failed';
    });

    // Served over HTTP(S), the page keeps working offline once visited, and
    // says when a newer version than its own is ready for the next load.
    const workers = navigator.serviceWorker;
    if (workers && location.protocol !== 'file:') {
        workers.addEventListener('message', (e) => { byId('update').hidden = e.data === VERSION; });
        workers.addEventListener('controllerchange', () => workers.controller?.postMessage(''));
        workers.register('offline.js').catch(() => {});
    }
})();
