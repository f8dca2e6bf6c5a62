'use strict';
// The page's side of the calculator: reads the fields as typed, hands them
// to the calculation (WebAssembly, calculation.js) and shows what it says.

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

    // The calculation is loaded from here, so that a failure to load it (a
    // missing or cut-short file, a module that does not compile) is seen.
    // A click made meanwhile is answered once it has loaded.
    const calculation = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'calculation.js';
        script.addEventListener('error', () => reject(new Error('calculation.js did not load')));
        script.addEventListener('load', () => {
            if (typeof createCalculation === 'function')
                createCalculation().then(resolve, reject);
            else
                reject(new Error('calculation.js defines no calculation'));
        });
        document.head.append(script);
    });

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
    // with the desktop windows); reading it back is the page's own.
    function textsFromFragment() {
        const parts = location.hash.slice(1).split(',');
        if (parts.length !== fields.length && parts.length !== fields.length + 1)
            return null;
        try {
            return parts.map(decodeURIComponent);
        } catch {
            return null;
        }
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
        return module;
    }

    const byId = (id) => document.getElementById(id);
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
        byId('hits').textContent = explained.failed ? '' : text.hits;
        byId('health-note').textContent = text.note;
        byId('health-note').hidden = !text.note;
        const effective = byId('effective');
        effective.replaceChildren(rowOf(text.effective));
        effective.hidden = explained.failed || !text.effective[2];
        explained.fragment = text.fragment;
        if (typed && !explained.failed)
            history.replaceState(null, '', text.fragment);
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
    function showChart() {
        const figure = byId('chart');
        const points = explained.chart;
        figure.hidden = !points.length;
        if (!points.length)
            return;
        const svgNs = 'http://www.w3.org/2000/svg';
        const svg = (tag, attributes = {}, text = '') => {
            const e = document.createElementNS(svgNs, tag);
            for (const [k, v] of Object.entries(attributes))
                e.setAttribute(k, v);
            e.textContent = text;
            return e;
        };
        const [width, height, left, right, top, bottom] = [600, 260, 64, 16, 12, 40];
        const [x0, x1, y0, y1] = explained.box;
        const x = (v) => left + (v - x0) / (x1 - x0) * (width - left - right);
        const y = (v) => height - bottom - (v - y0) / (y1 - y0) * (height - top - bottom);
        const path = (end) => {
            let d = '', pen = 'M';
            for (const p of points) {
                if (p.length < 3) {
                    pen = 'M';
                    continue;
                }
                d += `${pen}${x(p[0]).toFixed(1)} ${y(p[end]).toFixed(1)}`;
                pen = 'L';
            }
            return d;
        };
        const title = svg('title', { id: 'chart-title' }, words.chartTitle);
        const chart = svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', 'aria-labelledby': 'chart-title chart-note' });
        const marker = x(explained.current);
        chart.append(title,
            svg('line', { class: 'axis', x1: left, y1: height - bottom, x2: width - right, y2: height - bottom }),
            svg('line', { class: 'axis', x1: left, y1: top, x2: left, y2: height - bottom }),
            svg('text', { x: left - 4, y: top + 10, 'text-anchor': 'end' }, String(+y1.toPrecision(4))),
            svg('text', { x: left - 4, y: height - bottom, 'text-anchor': 'end' }, String(+y0.toPrecision(4))),
            svg('text', { x: left, y: height - bottom + 16, 'text-anchor': 'start' }, String(+x0.toPrecision(4))),
            svg('text', { x: width - right, y: height - bottom + 16, 'text-anchor': 'end' }, String(+x1.toPrecision(4))),
            svg('text', { x: (left + width - right) / 2, y: height - 4, 'text-anchor': 'middle' }, words.columns[0]),
            svg('text', { x: 12, y: (top + height - bottom) / 2, 'text-anchor': 'middle',
                          transform: `rotate(-90 12 ${(top + height - bottom) / 2})` }, words.columns[2]),
            svg('path', { class: 'highest', d: path(2) }),
            svg('path', { class: 'lowest', d: path(1) }),
            svg('line', { class: 'marker', x1: marker, y1: top, x2: marker, y2: height - bottom }),
            svg('text', { x: marker + 4, y: top + 10 }, words.columns[0] + ' ' + explained.table.find((r) => r[3])[0]));
        figure.replaceChildren(chart, element('figcaption', { id: 'chart-note' }, [
            element('span', { className: 'key-highest', textContent: '── ' }), words.highest, '　',
            element('span', { className: 'key-lowest', textContent: '- - ' }), words.lowest, '。',
            words.chartNote]));
    }

    async function copy() {
        const status = byId('copy-status');
        const text = explained.copy + '\n' + location.href.split('#')[0] + explained.fragment;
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
        if (explained)
            history.replaceState(null, '', explained.fragment);
        announcer.textContent = answer;
    }

    function click() {
        const texts = fields.map((f) => f.value);
        sectionReady.then((module) => calculate(module, texts), () => showFailure(loading.dataset.failed));
    }

    button.addEventListener('click', click);
    // An announced line belongs to the fields as they were at the click.
    form.addEventListener('input', () => { announcer.textContent = ''; });
    // An address with the fields in its fragment opens with them, calculated,
    // and so does one pasted over it.
    function openShared() {
        const shared = textsFromFragment();
        if (shared) {
            fields.forEach((f, n) => { f.value = shared[n]; });
            sectionReady.then(() => {
                byId('health').value = shared[fields.length] ?? '';
                click();
            }, click);
        }
    }
    openShared();
    addEventListener('hashchange', openShared);
    document.documentElement.dataset.listening = 'true';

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

        const result = document.getElementById(module.UTF8ToString(module._resultFieldName()));
        const [r, g, b, alpha = 1] = channels(getComputedStyle(result).backgroundColor);
        const over = (c, shift) => Math.round(c * alpha + ((window >> shift) & 0xff) * (1 - alpha));
        const background = packed([over(r, 16), over(g, 8), over(b, 0)]);
        root.setProperty('--result-text', hex(module._resultTextColour(systemColour('system-grey'), background)));
    }
    calculation.then((module) => {
        applyColours(module);
        new ResizeObserver(() => fitResult(module)).observe(result);
        matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => applyColours(module));
        document.documentElement.dataset.ready = 'true';
        performance.mark('ready');
    }, () => {
        loading.textContent = loading.dataset.failed;
        document.documentElement.dataset.ready = 'failed';
    });

    // Served over HTTP(S), the page keeps working offline once visited.
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
        navigator.serviceWorker.register('offline.js').catch(() => {});
})();
