'use strict';
// What the page's tests in Chromium share: the checks, a server for the
// page's folder on 127.0.0.1, the browser, and reading pixels.
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const SEPARATOR = '\u3000-\u3000';

// The form as the generator describes it (form.json, named by FORM_JSON in
// the environment): its controls, texts, places, Tab order and the order a
// click reads the fields.
let described = null;
function readForm() {
    described = described || JSON.parse(fs.readFileSync(process.env.FORM_JSON, 'utf8'));
    return described;
}
// The rule book's rows the end-to-end tests type: [texts, lowest, highest].
function readRows() {
    return JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'rows.json'), 'utf8')).rows
        .map((r) => [r.texts, r.lowest, r.highest]);
}

// Debian's Chromium as every test and benchmark starts it (chromium.json,
// which the screen reader's test reads too).
const { executable: CHROMIUM, flags: CHROMIUM_FLAGS } = JSON.parse(
    fs.readFileSync(path.join(__dirname, 'chromium.json'), 'utf8'));
const failures = [];
function check(ok, message) {
    if (!ok) {
        failures.push(message);
        console.log(`FAIL: ${message}`);
    }
}

// The browser; with `profile`, a persistent context in that folder.
function launch(profile) {
    const options = { executablePath: CHROMIUM, args: CHROMIUM_FLAGS };
    return profile ? chromium.launchPersistentContext(profile, options) : chromium.launch(options);
}

const CONTENT_TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                        '.jpg': 'image/jpeg', '.png': 'image/png', '.svg': 'image/svg+xml',
                        '.webmanifest': 'application/manifest+json' };
// The file of `folder` that a request for `url` under /site/ names (the
// query left out), or null.
function siteFile(folder, url) {
    const { pathname } = new URL(url, 'http://x');
    const file = path.join(folder, decodeURIComponent(pathname).replace(/^\/site\//, '') || 'index.html');
    return pathname.startsWith('/site/') && file.startsWith(folder) && fs.existsSync(file) ? file : null;
}

// Serves `folder` under /site/. `delays[name]` holds a file back so many
// milliseconds; `broken[name]` is 'missing' (404) or 'cut' (its first half).
function serve(folder, delays = {}, broken = {}) {
    const server = http.createServer((request, response) => {
        const file = siteFile(folder, request.url);
        if (!file || broken[path.basename(file)] === 'missing') {
            response.writeHead(404).end();
            return;
        }
        setTimeout(() => {
            response.writeHead(200, { 'Content-Type': CONTENT_TYPES[path.extname(file)] || 'application/octet-stream' });
            const body = fs.readFileSync(file);
            response.end(broken[path.basename(file)] === 'cut' ? body.subarray(0, body.length >> 1) : body);
        }, delays[path.basename(file)] || 0);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// How far the strongest ink inside a field's screenshot stands out from
// its commonest colour, its background; the frame is left out. Decoded in a
// blank page of the same browser.
async function inkContrast(browser, png) {
    const scratch = await browser.newPage();
    try {
        return await scratch.evaluate(async (data) => {
            const image = new Image();
            image.src = 'data:image/png;base64,' + data;
            await image.decode();
            const canvas = document.createElement('canvas');
            [canvas.width, canvas.height] = [image.width, image.height];
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            const pixels = context.getImageData(0, 0, image.width, image.height).data;
            const counts = new Map();
            for (let y = 4; y < image.height - 4; y++)
                for (let x = 4; x < image.width - 4; x++) {
                    const i = 4 * (y * image.width + x);
                    const colour = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
                    counts.set(colour, (counts.get(colour) || 0) + 1);
                }
            const luminance = (c) => [16, 8, 0].map((s) => ((c >> s) & 0xff) / 255)
                .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
                .reduce((sum, v, k) => sum + v * [0.2126, 0.7152, 0.0722][k], 0);
            const contrast = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05)
                / (Math.min(luminance(a), luminance(b)) + 0.05);
            const background = [...counts].sort((a, b) => b[1] - a[1])[0][0];
            const ratio = Math.max(...[...counts.keys()].map((c) => contrast(c, background)));
            return { ratio, background: '#' + background.toString(16).padStart(6, '0') };
        }, png.toString('base64'));
    } finally {
        await scratch.close();
    }
}

// axe-core's violations, WCAG 2.0 to 2.2 A and AA and best practice; in
// the form's own geometry target sizes are the form's, not judged.
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
async function violations(page, { wide }) {
    await page.evaluate(axeSource);
    return page.evaluate(async (wide) => {
        const result = await axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa',
                                             'best-practice'] },
            rules: wide ? { 'target-size': { enabled: false } } : {},
        });
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    }, wide);
}

// Serves `folder` (with `delays` and `broken` as serve() takes them), starts
// the browser, and runs each of `steps` with the browser and the page's
// address in turn; then closes both, whatever happened.
async function inBrowser(folder, steps, delays = {}, broken = {}) {
    const server = await serve(path.resolve(folder), delays, broken);
    const base = `http://127.0.0.1:${server.address().port}/site/`;
    const browser = await launch();
    try {
        for (const step of steps)
            await step(browser, base);
    } finally {
        await browser.close();
        server.close();
    }
}

// Runs a test's `checks`: a failed check or a throw exits with 1; otherwise
// the test says what `passed`.
function run(checks, passed) {
    checks().then(() => {
        if (failures.length)
            process.exit(1);
        console.log(passed);
    }, (e) => {
        console.error(e);
        process.exit(1);
    });
}

module.exports = { CHROMIUM, CHROMIUM_FLAGS, CONTENT_TYPES, SEPARATOR, check, failures, inBrowser, inkContrast, launch, readForm, readRows, run,
                   serve, siteFile, violations };
