'use strict';
// The page's side of the calculator: reads the fields as typed, hands them
// to the calculation (WebAssembly, calculation.js) and shows what it says.

// Computes from the fields' texts, read by `textOf(id)` in the order the
// calculation asks for them. Returns the result line, or the failure box's
// message with `failed` set, and the id of the result field.
function calculateTexts(module, textOf) {
    const text = (pointer) => module.UTF8ToString(pointer);
    const names = [];
    for (let n = 0, name; (name = module._inputFieldName(n)); n++)
        names.push(text(name));
    const texts = names.map(textOf);
    // The UTF-16 texts, their addresses and lengths, and the failure flag.
    const pointers = module._malloc(4 * texts.length);
    const lengths = module._malloc(4 * texts.length);
    const flag = module._malloc(4);
    const buffers = texts.map((t, n) => {
        const bytes = 2 * t.length + 2;
        const buffer = module._malloc(bytes);
        module.stringToUTF16(t, buffer, bytes);
        module.setValue(pointers + 4 * n, buffer, 'i32');
        module.setValue(lengths + 4 * n, t.length, 'i32');
        return buffer;
    });
    const answer = text(module._calculate(pointers, lengths, flag));
    const failed = module.getValue(flag, 'i32') !== 0;
    buffers.concat([pointers, lengths, flag]).forEach((p) => module._free(p));
    return { answer, failed, resultField: text(module._resultFieldName()) };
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

    // The fields in reading order, as the address's fragment carries them:
    // each text encoded, separated by commas.
    const fragmentOf = (texts) => '#' + texts.map(encodeURIComponent).join(',');
    function textsFromFragment() {
        const parts = location.hash.slice(1).split(',');
        if (parts.length !== fields.length)
            return null;
        try {
            return parts.map(decodeURIComponent);
        } catch {
            return null;
        }
    }

    // Computes from the fields as they were at the click.
    function calculate(module, texts) {
        const byId = Object.fromEntries(fields.map((f, n) => [f.id, texts[n]]));
        const { answer, failed, resultField } = calculateTexts(module, (id) => byId[id]);
        history.replaceState(null, '', fragmentOf(texts));
        if (failed) {
            showFailure(answer);
            return;
        }
        const result = document.getElementById(resultField);
        result.value = answer;
        // However long the line, its start shows; the whole is its tool tip.
        result.scrollLeft = 0;
        result.title = answer;
        announcer.textContent = answer;
    }

    function click() {
        const texts = fields.map((f) => f.value);
        calculation.then((module) => calculate(module, texts), () => showFailure(loading.dataset.failed));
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
            click();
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
