'use strict';
// The page that players keep, in Chromium: a new version that reaches the
// page on the next normal reload, a copy that never holds a file cut short,
// a server that never answers, a module from another build, shared links
// that do not read, typing that outlives a reload, the one-column order and
// keyboards, and text settings that do not fit the form as designed.
//
// usage: node keep.js PAGE_DIR STAGING_DIR OFFLINE_JS STAMP_PY
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { CONTENT_TYPES, SEPARATOR, check, launch, readForm, run, siteFile } = require('./common');

const [pageDir, stagingDir, offlineJs, stampPy] = process.argv.slice(2).map((p) => path.resolve(p));
const form = readForm();
const FIELDS = form.fields;
const DEFAULTS = FIELDS.map((name) => form.controls[name].text);
const SHARED = ['10', '2', '6', '0.06', '5', '1.00'];
const SHARED_RESULT = '9.228' + SEPARATOR + '13.073';
const BAD_LINK = '链接中的数值无法读取。';
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'page-versions-'));

// A build of the page with one byte of page.js changed, as the next
// version would be; every file dated `daysAgo`.
function version(name, daysAgo, change = '') {
    const staging = path.join(scratch, name + '-staging');
    const out = path.join(scratch, name);
    fs.cpSync(stagingDir, staging, { recursive: true });
    fs.appendFileSync(path.join(staging, 'page.js'), change);
    execFileSync('python3', [stampPy, staging, offlineJs, out]);
    const date = new Date(Date.now() - daysAgo * 86400e3);
    for (const file of fs.readdirSync(out))
        fs.utimesSync(path.join(out, file), date, date);
    return out;
}
// The version a built folder was stamped with, as its page names its script.
const stampOf = (folder) => /page\.js\?v=(\w+)/.exec(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'))[1];

// A static host as most are: each file with its date in Last-Modified and
// nothing about caching, so that the browser guesses how long it stays
// fresh; "not modified" to a request that names that date or a later one.
// `host.folder` is what it serves; `host.body[name]` answers instead of a
// file (a function of how often the file was asked for); with `host.hang`
// it takes connections and never answers.
async function staticHost() {
    const host = { folder: null, body: {}, hang: false, asked: {} };
    const server = http.createServer((request, response) => {
        if (host.hang)
            return;
        const file = siteFile(host.folder, request.url);
        if (!file) {
            response.writeHead(404).end();
            return;
        }
        const name = path.basename(file);
        host.asked[name] = (host.asked[name] || 0) + 1;
        const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
        const since = Date.parse(request.headers['if-modified-since'] || '');
        if (!host.body[name] && since >= modified.getTime()) {
            response.writeHead(304).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': CONTENT_TYPES[path.extname(name)], 'Last-Modified': modified.toUTCString() });
        response.end(host.body[name] ? host.body[name](host.asked[name]) : fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    host.base = `http://127.0.0.1:${server.address().port}/site/`;
    host.close = () => {
        server.closeAllConnections();
        server.close();
    };
    return host;
}

const ready = (page, timeout = 10000) =>
    page.waitForFunction(() => document.documentElement.dataset.ready, null, { timeout })
        .then(() => page.evaluate(() => document.documentElement.dataset.ready));
const shownVersion = (page) => page.evaluate(() => document.documentElement.dataset.version);
const fieldValues = (page) => page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), FIELDS);
// A page of a fresh browser profile, opened and then controlled by the
// page's service worker, everything since asked for through it.
async function keptPage(browser, host) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(host.base);
    await ready(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    await page.reload();
    await ready(page);
    return { context, page };
}
const workerUpdate = (page) => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    // Settled: installed and active, or given up.
    for (let i = 0; i < 100 && registration.installing; i++)
        await new Promise((resolve) => setTimeout(resolve, 100));
});

async function updates(browser, host, older, newer) {
    // A version visited, then a newer one put on the server: the next
    // normal reload runs it, and a page still open says it is ready.
    host.folder = older;
    const { context, page } = await keptPage(browser, host);
    const other = await context.newPage();
    await other.goto(host.base);
    await ready(other);
    host.folder = newer;
    await page.reload();
    check(await ready(page) === 'true', 'the new version does not load');
    check(await shownVersion(page) === stampOf(newer), `after a reload the page runs version ${await shownVersion(page)}, `
          + `not the server's ${stampOf(newer)}`);
    await other.waitForSelector('#update:not([hidden])', { timeout: 10000 }).catch(() => null);
    check(await other.isVisible('#update'), 'a page open with the old version does not say a new one is ready');
    check(!await page.isVisible('#update'), 'the page that runs the new version says a new one is ready');
    await context.close();
}

async function cutShort(browser, host, older, newer) {
    // A newer version whose module arrives cut short: the worker keeps the
    // whole older copy, and offline the page runs from it.
    host.folder = older;
    const { context, page } = await keptPage(browser, host);
    const whole = fs.readFileSync(path.join(newer, 'calculation.js'));
    host.folder = newer;
    host.body['calculation.js'] = () => whole.subarray(0, whole.length >> 1);
    await workerUpdate(page);
    await page.reload();
    await ready(page);
    const kept = await page.evaluate(async () => {
        const sizes = [];
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            for (const request of await cache.keys())
                if (request.url.includes('calculation.js'))
                    sizes.push((await (await cache.match(request)).arrayBuffer()).byteLength);
        }
        return sizes;
    });
    const older_ = fs.statSync(path.join(older, 'calculation.js')).size;
    check(kept.length > 0 && kept.every((size) => size === older_ || size === whole.length),
          `the copy holds modules of ${kept} bytes; whole ones are ${older_} or ${whole.length}`);
    delete host.body['calculation.js'];
    await context.setOffline(true);
    await page.reload();
    check(await ready(page) === 'true', 'offline after a cut-short module, the page does not load its copy');
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Text4').value !== '').catch(() => null);
    check(await page.inputValue('#Text4') === '0.943' + SEPARATOR + '0.943', 'offline after a cut-short module, no result');
    await context.close();
}

async function neverAnswers(browser, host, folder) {
    // A connection the server takes and never answers: the page loads from
    // its copy all the same, within 5 s.
    host.folder = folder;
    const { context, page } = await keptPage(browser, host);
    host.hang = true;
    const start = Date.now();
    await page.reload({ waitUntil: 'commit', timeout: 10000 }).catch(() => null);
    const state = await ready(page, 10000).catch(() => 'not ready');
    const took = Date.now() - start;
    check(state === 'true' && took <= 5000, `with a server that never answers, the page was ${state} after ${took} ms`);
    host.hang = false;
    await context.close();
}

async function mismatched(browser, host, older, newer) {
    // page.js of one build and calculation.js of another: said, and the
    // matching module asked for again; where the server has only the other
    // one, the page and a click say so.
    host.folder = older;
    const other = fs.readFileSync(path.join(newer, 'calculation.js'));
    const own = fs.readFileSync(path.join(older, 'calculation.js'));
    for (const [what, body, works] of [['once', (n) => (n === 1 ? other : own), true], ['always', () => other, false]]) {
        host.body['calculation.js'] = body;
        host.asked = {};
        const context = await browser.newContext({ serviceWorkers: 'block' });
        const page = await context.newPage();
        await page.goto(host.base);
        const state = await ready(page);
        const note = await page.evaluate(() => document.getElementById('loading').textContent);
        check(host.asked['calculation.js'] === 2, `another build's module ${what}: asked for ${host.asked['calculation.js']} times`);
        if (works) {
            check(state === 'true' && note === '', `another build's module once: the page is ${state}, "${note}"`);
        } else {
            check(state === 'failed' && note.includes('版本') && await page.isVisible('#loading'),
                  `another build's module always: the page is ${state}, "${note}"`);
            await page.click('#Command1');
            await page.waitForSelector('#failure[open]', { timeout: 5000 }).catch(() => null);
            check(await page.textContent('#failure-message') === note, 'another build\'s module: 计算 does not say so');
        }
        await context.close();
    }
    delete host.body['calculation.js'];
}

async function links(browser, base) {
    const page = await browser.newPage();
    const shown = async () => ({
        fields: await fieldValues(page),
        result: await page.inputValue('#Text4'),
        note: await page.isVisible('#link-note') ? await page.textContent('#link-note') : null,
    });
    const settle = () => ready(page).then(() => page.waitForTimeout(200));
    const shared = SHARED.join(',');
    // What chat programs add after a link reads past; the rest says so.
    const cases = [
        ['#' + shared + ',', true], ['#' + shared + '.', true], ['#' + shared + '%20', true],
        ['#' + shared + '%E3%80%82', true], ['#' + shared + ',100.', true], ['#' + shared + ',,', true],
        ['#10,2,6,0,06,5,1,00', false], ['#10,2,6,0.06,5', false], ['#' + shared + ',100,7', false],
        ['#%E0%A4%A,2,6,0.06,5,1.00', false], ['?' + shared, false], ['#1,2', false],
    ];
    for (const [address, reads] of cases) {
        await page.goto('about:blank');
        await page.goto(base + address);
        await settle();
        const got = await shown();
        const expected = reads ? { fields: SHARED, result: SHARED_RESULT, note: null }
            : { fields: DEFAULTS, result: '', note: BAD_LINK };
        check(JSON.stringify(got) === JSON.stringify(expected), `${address}: ${JSON.stringify(got)}`);
    }
    // Pasted over an open page with a result: the result goes, the line
    // shows; a good one after it calculates and the line goes.
    await page.goto(base + '#' + shared);
    await settle();
    await page.evaluate(() => { location.hash = '10,2,6,0.06'; });
    await page.waitForTimeout(300);
    let got = await shown();
    check(got.result === '' && got.note === BAD_LINK, `a bad link pasted over a result: ${JSON.stringify(got)}`);
    await page.evaluate(() => { location.hash = '100,1,1,0.06,1,1.00'; });
    await page.waitForFunction(() => document.getElementById('Text4').value !== '').catch(() => null);
    got = await shown();
    check(got.result === '95.243' + SEPARATOR + '95.243' && got.note === null, `a good link after a bad one: ${JSON.stringify(got)}`);
    await page.close();
}

async function typing(browser, base) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(base + '#' + SHARED.join(','));
    await ready(page);
    await page.waitForFunction(() => document.getElementById('Text4').value !== '');
    // Typed, not calculated: back after a reload, and after leaving and
    // coming Back, never written into the address, never calculated.
    await page.fill('#Text1', '77');
    await page.fill('#Text6', '-3');
    const typed = ['77', '2', '6', '0.06', '-3', '1.00'];
    for (const how of ['reload', 'back']) {
        if (how === 'reload') {
            await page.reload();
        } else {
            await page.goto(base + 'manifest.webmanifest');
            await page.goBack();
        }
        await ready(page);
        await page.waitForTimeout(200);
        check(JSON.stringify(await fieldValues(page)) === JSON.stringify(typed), `after ${how}: ${await fieldValues(page)}`);
        check(await page.evaluate(() => location.hash) === '#' + SHARED.join(','), `after ${how}: the address changed`);
        check(await page.inputValue('#Text4') === '', `after ${how}: a result for values the fields do not hold`);
    }
    // Another tab starts from the link alone.
    const fresh = await context.newPage();
    await fresh.goto(base + '#' + SHARED.join(','));
    await ready(fresh);
    await fresh.waitForFunction(() => document.getElementById('Text4').value !== '').catch(() => null);
    check(JSON.stringify(await fieldValues(fresh)) === JSON.stringify(SHARED), `a new tab shows ${await fieldValues(fresh)}`);
    await context.close();
}

async function column(browser, base) {
    // Which fields may be negative, as the calculation says.
    const module = await require(path.join(pageDir, 'calculation.js'))();
    const signed = FIELDS.map((name, n) => module._inputFieldMayBeNegative(n) === 1);
    // One column: the document, the view and Tab in the order a click
    // reads the fields, then 计算, then the result; a keyboard with a point,
    // and a minus where a value may be negative; Enter goes on and, on the
    // last field, calculates. In the form as designed Enter does nothing.
    for (const width of [320, 1280]) {
        const page = await browser.newPage({ viewport: { width, height: 640 } });
        await page.goto(base);
        await ready(page);
        const wide = width === 1280;
        const shown = await page.evaluate(() => [...document.querySelectorAll('#Form1 input, #Form1 button')].map((e) => ({
            id: e.id, top: e.getBoundingClientRect().top, mode: e.inputMode, enter: e.getAttribute('enterkeyhint') })));
        const order = shown.map((e) => e.id);
        const expected = wide ? form.readingOrder.filter((name) => form.controls[name].class !== 'QLabel')
            : [...FIELDS, form.button, form.result];
        check(JSON.stringify(order) === JSON.stringify(expected), `${width} px: document order ${order}`);
        if (!wide) {
            check(shown.every((e, i) => i === 0 || e.top > shown[i - 1].top), `${width} px: shown out of order`);
            const last = await page.evaluate((id) => document.getElementById(id).getBoundingClientRect().bottom,
                                             FIELDS.at(-1));
            check(last <= 640, `${width} x 640: the last field ends at ${last} px, below the fold`);
        }
        const modes = Object.fromEntries(shown.map((e) => [e.id, e.mode]));
        check(FIELDS.every((id, n) => modes[id] === (signed[n] ? 'text' : 'decimal')),
              `${width} px: keyboards ${JSON.stringify(modes)}`);
        const hints = FIELDS.map((id) => shown.find((e) => e.id === id).enter);
        check(JSON.stringify(hints) === JSON.stringify(wide ? FIELDS.map(() => null) : ['next', 'next', 'next', 'next', 'next', 'go']),
              `${width} px: Enter keys ${hints}`);
        await page.focus('#' + FIELDS[0]);
        const visited = [];
        for (let i = 0; i < FIELDS.length; i++) {
            await page.keyboard.press('Tab');
            visited.push(await page.evaluate(() => document.activeElement.id));
        }
        const chain = expected.filter((id) => id !== form.result);
        check(JSON.stringify(visited) === JSON.stringify(chain.slice(1)), `${width} px: Tab visits ${visited}`);

        await page.focus('#' + FIELDS[0]);
        await page.keyboard.press('Enter');
        const after = await page.evaluate(() => document.activeElement.id);
        check(after === FIELDS[wide ? 0 : 1], `${width} px: Enter in the first field went to ${after}`);
        await page.focus('#' + FIELDS.at(-1));
        await page.keyboard.press('Enter');
        await page.waitForTimeout(300);
        const result = await page.inputValue('#Text4');
        check(result === (wide ? '' : '0.943' + SEPARATOR + '0.943'), `${width} px: Enter in the last field gave "${result}"`);
        await page.close();
    }
}

async function textSettings(browser, base) {
    // Captions and the notice that do not fit the form as designed put the
    // page in one column, where every caption shows inside its box.
    // (The override comes as a style sheet of the reader's, past the page's
    // own policy, as a browser extension's would.)
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 }, bypassCSP: true });
    const layout = () => page.evaluate(() => document.documentElement.dataset.layout);
    const inside = () => page.evaluate(() => [...document.querySelectorAll('#Form1 label, #Form1 div')].map((e) => {
        const range = document.createRange();
        range.selectNodeContents(e);
        const text = range.getBoundingClientRect(), box = e.getBoundingClientRect();
        const field = e.htmlFor && document.getElementById(e.htmlFor).getBoundingClientRect();
        const end = field && field.top < text.bottom && field.bottom > text.top ? Math.min(box.right, field.left) : box.right;
        return [e.id, text.right - end, text.bottom - box.bottom];
    }).filter(([, right, bottom]) => right > 0.5 || bottom > 2));
    await page.goto(base);
    await ready(page);
    check(await layout() === 'designed', `1280 px: the layout is ${await layout()}`);
    check((await inside()).length === 0, `1280 px as designed: outside their boxes ${JSON.stringify(await inside())}`);
    await page.addStyleTag({ content: '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; '
                                      + 'word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }' });
    await page.waitForFunction(() => document.documentElement.dataset.layout === 'column', null, { timeout: 3000 }).catch(() => null);
    check(await layout() === 'column', `with the text spacing override the layout is ${await layout()}`);
    check((await inside()).length === 0, `with the text spacing override, outside their boxes ${JSON.stringify(await inside())}`);
    await page.close();

    // A larger default text size: one column, in that size.
    const large = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const cdp = await large.context().newCDPSession(large);
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: 24 } });
    await large.goto(base);
    await ready(large);
    const sizes = await large.evaluate(() => [document.documentElement.dataset.layout, ...new Set(
        [...document.querySelectorAll('#Form1 label, #Form1 input')].map((e) => parseFloat(getComputedStyle(e).fontSize)))]);
    check(JSON.stringify(sizes) === JSON.stringify(['column', 24]), `with a 24 px default text size: ${sizes}`);
    await large.close();

    // No sideways scrolling at any width, the form's own width included.
    const widths = [320, 400, 600, 769, 770, 771, 777, 785, 786, 800, 1024, 1280, 1920];
    const sideways = [];
    const any = await browser.newPage();
    for (const width of widths) {
        await any.setViewportSize({ width, height: 720 });
        if (width === widths[0]) {
            await any.goto(base);
            await ready(any);
        }
        await any.waitForTimeout(50);
        const over = await any.evaluate(() => document.scrollingElement.scrollWidth - document.scrollingElement.clientWidth);
        if (over > 0)
            sideways.push(`${width}: ${over}`);
    }
    check(sideways.length === 0, `the page scrolls sideways at ${sideways}`);
    await any.close();
}

async function main() {
    const older = version('older', 30);
    const newer = version('newer', 1, '\n// the next version\n');
    const host = await staticHost();
    const browser = await launch();
    try {
        await updates(browser, host, older, newer);
        await cutShort(browser, host, older, newer);
        await neverAnswers(browser, host, older);
        await mismatched(browser, host, older, newer);
        host.folder = pageDir;
        await links(browser, host.base);
        await typing(browser, host.base);
        await column(browser, host.base);
        await textSettings(browser, host.base);
    } finally {
        await browser.close();
        host.close();
        fs.rmSync(scratch, { recursive: true, force: true });
    }
}

run(main, 'new versions arrive, the copy stays whole, slow servers and bad links are met, typing and layouts hold');
