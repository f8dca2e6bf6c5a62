'use strict';
// The page as a player meets it, in Debian's Chromium: served from a folder
// on 127.0.0.1, typed into and clicked, and read back, against the form's
// description (form.json, FORM_JSON in the environment).
//
// usage: node browser.js PAGE_DIR
const path = require('path');
const { SEPARATOR, check, inkContrast, launch, readForm, readRows, run, serve } = require('./common');

const [pageDir] = process.argv.slice(2);

async function main() {
    const form = readForm();
    const delays = {};
    const server = await serve(path.resolve(pageDir), delays);
    const base = `http://127.0.0.1:${server.address().port}/site/`;
    const browser = await launch();
    try {
        const page = await browser.newPage();
        const requests = [];
        page.on('request', (r) => requests.push(r.url()));
        const problems = [];
        page.on('pageerror', (e) => problems.push(String(e)));
        page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));

        // A click before the calculation has loaded is answered once it has.
        delays['calculation.js'] = 1000;
        await page.goto(base, { waitUntil: 'domcontentloaded' });
        await page.waitForFunction(() => document.documentElement.dataset.listening === 'true');
        check(await page.evaluate(() => document.documentElement.dataset.ready) !== 'true', 'loaded before the click');
        await page.click('#Command1');
        await page.waitForFunction(() => document.getElementById('Text4').value !== '', null, { timeout: 10000 });
        check(await page.inputValue('#Text4') === '0.943' + SEPARATOR + '0.943', 'the early click');
        delays['calculation.js'] = 0;
        await page.goto(base);
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');

        // Every control where the form puts it, with its text and state.
        const expected = {
            title: form.title, size: form.size, tabstops: form.tabstops,
            controls: Object.entries(form.controls).map(([name, c]) => ({
                name, kind: c.class, rect: c.rect, text: c.text, enabled: c.enabled })),
        };
        check(await page.title() === expected.title, `title ${await page.title()}`);
        const box = await page.locator('#Form1').boundingBox();
        check(box.width === expected.size[0] && box.height === expected.size[1], `Form1 is ${box.width} x ${box.height}`);
        const tags = { QLabel: ['LABEL', 'DIV'], QLineEdit: ['INPUT'], QPushButton: ['BUTTON'] };
        for (const c of expected.controls) {
            const shown = await page.evaluate(([id, origin]) => {
                const e = document.getElementById(id);
                const r = e.getBoundingClientRect();
                return { tag: e.tagName, rect: [r.x - origin.x, r.y - origin.y, r.width, r.height],
                         text: e.tagName === 'INPUT' ? e.value : e.textContent, enabled: !e.disabled };
            }, [c.name, box]);
            check(tags[c.kind].includes(shown.tag), `${c.name} is a ${shown.tag}`);
            check(JSON.stringify(shown.rect) === JSON.stringify(c.rect), `${c.name} at ${shown.rect}, expected ${c.rect}`);
            check(shown.text === c.text, `${c.name} shows ${JSON.stringify(shown.text)}`);
            check(shown.enabled === c.enabled, `${c.name} enabled ${shown.enabled}`);
        }
        // Each field is named by the label beside it.
        const names = await page.evaluate(() => [...document.querySelectorAll('input')].map((i) => [i.id, i.labels[0]?.id]));
        check(names.every(([, label]) => label), `fields without a label: ${JSON.stringify(names)}`);

        // The Tab chain from the field that has the focus when the page opens.
        const focused = () => page.evaluate(() => document.activeElement.id);
        check(await focused() === expected.tabstops[0], `${await focused()} has the focus at the start`);
        const visited = [];
        for (let i = 1; i < expected.tabstops.length; i++) {
            await page.keyboard.press('Tab');
            visited.push(await focused());
        }
        check(JSON.stringify(visited) === JSON.stringify(expected.tabstops.slice(1)), `Tab visits ${visited}`);

        const fields = form.fields;
        const fill = async (texts) => {
            for (let i = 0; i < fields.length; i++)
                await page.fill('#' + fields[i], texts[i]);
        };
        const calculate = async (texts) => {
            await fill(texts);
            const before = await page.locator('#announcer').textContent();
            await page.click('#Command1');
            await page.waitForFunction((b) => document.getElementById('announcer').textContent !== b || b !== '', before);
            return page.inputValue('#Text4');
        };

        // The rows of the rule book, typed and clicked, and full-width digits.
        const rows = readRows();
        for (const [texts, low, high] of rows) {
            const got = await calculate(texts);
            check(got === low + SEPARATOR + high, `${texts} gives ${got}`);
            check(await page.locator('#announcer').textContent() === got, 'the live region does not say the line');
        }

        // The result is readable as drawn, in a light and in a dark scheme.
        for (const scheme of ['light', 'dark']) {
            await page.emulateMedia({ colorScheme: scheme });
            await page.waitForTimeout(100);
            const { ratio, background } = await inkContrast(browser, await page.locator('#Text4').screenshot());
            console.log(`the result reads at ${ratio.toFixed(2)}:1 on ${background} (${scheme})`);
            check(ratio >= 4.5, `the result contrasts at ${ratio.toFixed(2)}:1 with ${background} (${scheme})`);
        }
        await page.emulateMedia({ colorScheme: 'light' });

        // The line belongs to the fields as they were: a change takes it out
        // of the live region, though the field still shows it.
        const shown = await page.inputValue('#Text4');
        await page.type('#Text1', '5');
        check(await page.locator('#announcer').textContent() === '', 'the live region kept a stale line');
        check(await page.inputValue('#Text4') === shown, 'typing changed the result field');
        // Enter on the focused button presses it.
        await page.fill('#Text1', '100');
        await page.focus('#Command1');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.getElementById('announcer').textContent !== '');
        check(await page.inputValue('#Text4') === '95.243' + SEPARATOR + '95.243', 'Enter on the button');

        // A long line shows its start; the whole of it is the tool tip.
        const long = await calculate(['500000000000', '1', '1', '0.06', '1', '1.00']);
        check(long.startsWith('471500000000.943'), `long line ${long}`);
        check(await page.evaluate(() => document.getElementById('Text4').scrollLeft) === 0, 'the long line is scrolled');
        check(await page.getAttribute('#Text4', 'title') === long, 'no tool tip with the whole line');

        // Failures: a modal dialog titled like the window, every field kept.
        for (const [texts, message] of [[['0', '1', '1', '0.5', '-2', '1.00'], '除数为零'],
                                        [['0', '1', '1', '0.06', '1', '1e400'], '溢出']]) {
            const address = await page.evaluate(() => location.hash);
            await fill(texts);
            await page.click('#Command1');
            await page.waitForSelector('#failure[open]');
            check(await page.evaluate(() => document.getElementById('failure').matches(':modal')), 'the dialog is not modal');
            check(await page.textContent('#failure-title') === expected.title, 'the dialog title');
            check(await page.textContent('#failure-message') === message, `the dialog says ${await page.textContent('#failure-message')}`);
            check(await page.textContent('#failure button') === '确定', 'the dialog button');
            await page.click('#failure button');
            await page.waitForFunction(() => !document.getElementById('failure').open);
            const kept = [];
            for (const f of fields)
                kept.push(await page.inputValue('#' + f));
            check(JSON.stringify(kept) === JSON.stringify(texts), `fields after ${message}: ${kept}`);
            // The window goes on after a failure: no old line is left to
            // answer the new values, and the address keeps the last that did.
            check(await page.inputValue('#Text4') === '', `the result field kept a line after ${message}`);
            check(await page.evaluate(() => location.hash) === address, `the failed values went into the address`);
            check(await page.locator('#announcer').textContent() === '', `the live region kept a line after ${message}`);
        }

        // Enter in a field runs nothing.
        await fill(['7', '1', '1', '0.06', '1', '1.00']);
        const result = await page.inputValue('#Text4');
        await page.focus('#Text1');
        await page.keyboard.press('Enter');
        await page.waitForTimeout(200);
        check(await page.inputValue('#Text4') === result, 'Enter calculated');
        check(!(await page.evaluate(() => document.getElementById('failure').open)), 'Enter opened the dialog');

        // Nothing was asked of anywhere but the page's own folder.
        const outside = requests.filter((u) => !u.startsWith(base));
        check(outside.length === 0, `requests outside the page's folder: ${outside}`);
        check(problems.length === 0, `errors on the page: ${problems}`);
        if (process.env.SCREENSHOT)
            await page.locator('#Form1').screenshot({ path: process.env.SCREENSHOT });
    } finally {
        await browser.close();
        server.close();
    }
}

run(main, 'the page was read, typed into, calculated and checked in Chromium');
