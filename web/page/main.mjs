// The page's side of the calculator: reads the fields as typed, hands them
// to the calculation (WebAssembly, calculation.js) and shows what it says.
import { KeptTyping, textsFromAddress } from './address.mjs';
import { BatchSection } from './batch.mjs';
import { applyColours } from './colours.mjs';
import { byId } from './dom.mjs';
import { ExplanationSection } from './explanation.mjs';
import { FormLayout, fitResult } from './layout.mjs';
import { loadCalculation } from './loader.mjs';

// The build's version, in this script and in the calculation's (stamp.py).
const VERSION = '@VERSION@';

const form = byId('Form1');
const button = form.querySelector('button');
const fields = [...form.querySelectorAll('input:not(:disabled)')];
const result = form.querySelector('input:disabled');
const announcer = byId('announcer');
const loading = byId('loading');
const linkNote = byId('link-note');

// Under the result on a phone, once there is an explanation to go to.
let toExplanation = null;

// A click made while the calculation loads is answered once it has loaded.
const calculation = loadCalculation(VERSION, loading);
// The sections under the form, built once the first calculation can run,
// before anything else that waits on it.
const sections = calculation.then((c) => new Promise((resolve) => setTimeout(() => {
    const explanation = new ExplanationSection(c, byId('explanation'));
    toExplanation = explanation.linkAfter(result);
    new BatchSection(c, byId('batch'));
    resolve({ calculation: c, explanation });
})));

function showFailure(message) {
    // No earlier line is left to be read as this click's.
    announcer.textContent = '';
    byId('failure-message').textContent = message;
    byId('failure').showModal();
}

const kept = new KeptTyping(() => sessionStorage);
const keepTyped = () => kept.save(location.hash, fields.map((f) => f.value), byId('health')?.value ?? '');

// Computes from the fields as they were at the click, in the order the
// calculation reads them. A failed click leaves
// no line in the result field and no values in the address that did not
// give one.
// The fields' texts in the order the calculation reads them.
function readingOrder(c, typed) {
    const typedBy = Object.fromEntries(fields.map((f, n) => [f.id, typed[n]]));
    return c.fieldNames().map((id) => typedBy[id]);
}

// A line whose fields have changed since its click stays for the player to
// compare, marked as an earlier result: in italics, with the note in its
// tool tip, which is also its description for a screen reader.
function markResult(s) {
    const stale = result.value !== '' && !s.calculation.answers(readingOrder(s.calculation, fields.map((f) => f.value)));
    result.classList.toggle('stale', stale);
    result.title = stale ? `${result.value}\n${s.explanation.staleNote}` : result.value;
}

function calculate({ calculation: c, explanation }, typed) {
    const texts = readingOrder(c, typed);
    const { answer, failed } = c.calculate(texts);
    result.value = failed ? '' : answer;
    // However long the line, its start shows; the whole is its tool tip.
    result.scrollLeft = 0;
    result.title = result.value;
    result.classList.remove('stale');
    fitResult(c, result);
    explanation.show(texts);
    toExplanation.hidden = false;
    if (failed) {
        showFailure(answer);
        return;
    }
    if (explanation.fragment) {
        history.replaceState(null, '', explanation.fragment);
        keepTyped();
    }
    announcer.textContent = answer;
    // In one column (a phone, its keyboard up), the line is brought into view.
    if (document.documentElement.dataset.layout === 'column')
        result.scrollIntoView({ block: 'nearest' });
}

function click() {
    const texts = fields.map((f) => f.value);
    linkNote.hidden = true;
    sections.then((s) => calculate(s, texts), () => showFailure(loading.textContent));
}

button.addEventListener('click', click);
// An announced line belongs to the fields as they were at the click.
form.addEventListener('input', () => {
    announcer.textContent = '';
    sections.then(markResult, () => {});
});
addEventListener('input', keepTyped);

// An address with the fields in its fragment opens with them, calculated,
// and so does one pasted over it. Values typed over the same address before
// a reload come back instead where they differ; they are not calculated. An
// address whose values do not read says so, and leaves no result that the
// fields would not give.
function openShared() {
    const shared = textsFromAddress(location.hash, location.search, fields.length);
    const typed = kept.take(location.hash);
    linkNote.hidden = shared !== false;
    if (typed)
        fields.forEach((f, n) => { f.value = typed.texts[n] ?? f.value; });
    else if (shared === false && result.value) {
        // The explanation follows the result field.
        result.value = result.title = '';
        result.classList.remove('stale');
        announcer.textContent = '';
        sections.then(({ explanation }) => explanation.clear(), () => {});
    }
    const own = shared && !(typed && typed.texts.some((t, n) => t !== shared[n]));
    if (own)
        fields.forEach((f, n) => { f.value = shared[n]; });
    sections.then(({ explanation }) => {
        if (own || typed)
            explanation.health = (own ? shared[fields.length] : typed.health) ?? '';
        if (own)
            click();
    }, () => own && click());
}
openShared();
addEventListener('hashchange', openShared);
document.documentElement.dataset.listening = 'true';
document.documentElement.dataset.version = VERSION;

// The calculation once loaded: the result's colour follows the layout.
let loaded = null;
new FormLayout(form, fields, button, result, () => loaded && applyColours(loaded, form, result), click);

calculation.then((c) => {
    c.fieldNames().forEach((name, n) => {
        byId(name).inputMode = c.mayBeNegative(n) ? 'text' : 'decimal';
    });
    loaded = c;
    applyColours(c, form, result);
    new ResizeObserver(() => fitResult(c, result)).observe(result);
    matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => applyColours(c, form, result));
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
