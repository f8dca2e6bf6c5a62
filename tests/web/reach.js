'use strict';
// The page for every player, in Debian's Chromium: phones, assistive
// technology (axe-core's verdict and the document's order), labels shown
// whole, a load that fails or is slow, offline use and installing, and an
// address that carries the calculation.
//
// usage: node reach.js PAGE_DIR
const fs = require('fs');
const path = require('path');
const { SEPARATOR, check, inBrowser, launch, readForm, run, violations } = require('./common');

const [pageDir] = process.argv.slice(2);
const folder = path.resolve(pageDir);
const form = readForm();
// The fields and the button as a reader meets them in the form as designed.
const READING_ORDER = form.readingOrder.filter((name) => form.controls[name].class !== 'QLabel');
const FIELDS = form.fields;
// In one column: the fields in the order a click reads them, then 计算,
// then the result.
const COLUMN_ORDER = [...FIELDS, form.button, form.result];

const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'true');

async function phones(browser, base) {
    for (const width of [320, 360, 414, 600, 769]) {
        const page = await browser.newPage({ viewport: { width, height: 640 } });
        await page.goto(base);
        await ready(page);
        const shown = await page.evaluate((order) => {
            const box = (id) => document.getElementById(id).getBoundingClientRect();
            return {
                scrollWidth: document.scrollingElement.scrollWidth,
                scrollY: window.scrollY,
                tops: order.map((id) => box(id).top),
                order: [...document.querySelectorAll('#Form1 input, #Form1 button')].map((e) => e.id),
                labelsAbove: [...document.querySelectorAll('label')].every(
                    (l) => l.getBoundingClientRect().bottom <= box(l.htmlFor).top),
                small: [...document.querySelectorAll('#Form1 input, #Form1 button')]
                    .map((e) => [e.id, e.getBoundingClientRect()])
                    .filter(([, r]) => r.width < 24 || r.height < 24).map(([id]) => id),
                fontSizes: [...document.querySelectorAll('#Form1 > *')].map(
                    (e) => parseFloat(getComputedStyle(e).fontSize)),
                title: document.getElementById('title').getBoundingClientRect().height,
            };
        }, COLUMN_ORDER);
        check(shown.scrollWidth <= width, `${width} px: the page is ${shown.scrollWidth} px wide`);
        check(shown.scrollY === 0, `${width} px: the view opens scrolled by ${shown.scrollY} px`);
        check(shown.tops.every((t, i) => i === 0 || t > shown.tops[i - 1]),
              `${width} px: the fields do not stand in reading order: ${shown.tops}`);
        check(JSON.stringify(shown.order) === JSON.stringify(COLUMN_ORDER), `${width} px: document order ${shown.order}`);
        check(shown.labelsAbove, `${width} px: a label does not stand above its field`);
        check(shown.small.length === 0, `${width} px: smaller than 24 x 24: ${shown.small}`);
        check(Math.min(...shown.fontSizes) >= 12, `${width} px: text smaller than the form's: ${shown.fontSizes}`);
        check(shown.title > 1, `${width} px: the title is hidden`);
        if (width === 360) {
            for (const scheme of ['light', 'dark']) {
                await page.emulateMedia({ colorScheme: scheme });
                await page.waitForTimeout(100);
                const found = await violations(page, { wide: false });
                check(found.length === 0, `axe on a phone, ${scheme}: ${found.join('; ')}`);
                if (process.env.SCREENSHOTS)
                    await page.screenshot({ path: path.join(process.env.SCREENSHOTS, `phone-${scheme}.png`),
                                            fullPage: true });
            }
        }
        await page.close();
    }
}

async function document_(browser, base) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(base);
    await ready(page);
    const shown = await page.evaluate(() => ({
        order: [...document.querySelectorAll('input, button')].map((e) => e.id).filter((id) => /^(Text|Command)/.test(id)),
        positive: [...document.querySelectorAll('[tabindex]')].filter((e) => e.tabIndex > 0).map((e) => e.id),
        labelsBesideFields: [...document.querySelectorAll('label')].every((l) => l.nextElementSibling?.id === l.htmlFor),
        main: document.querySelectorAll('main').length,
        headings: [...document.querySelectorAll('h1, h2, h3, h4, h5, h6')].map((h) => [h.tagName, h.textContent]),
        titleBox: document.getElementById('title').getBoundingClientRect().width,
        form: [document.getElementById('Form1').offsetWidth, document.getElementById('Form1').offsetHeight],
    }));
    check(JSON.stringify(shown.order) === JSON.stringify(READING_ORDER), `document order ${shown.order}`);
    check(shown.positive.length === 0, `positive tabindex on ${shown.positive}`);
    check(shown.labelsBesideFields, 'a label does not stand right before its field');
    check(shown.main === 1, `${shown.main} main landmarks`);
    check(JSON.stringify(shown.headings) === JSON.stringify([['H1', await page.title()], ['H2', '计算过程'], ['H2', '批量计算']]),
          `headings ${shown.headings}`);
    check(shown.titleBox <= 1, 'the title shows in the wide layout');
    check(shown.form.join('x') === '770x178', `the form is ${shown.form.join(' x ')} wide`);

    // Every caption shows whole beside its field: its text ends where the
    // field begins, or before.
    const overlaps = await page.evaluate(() => [...document.querySelectorAll('#Form1 label')].map((l) => {
        const range = document.createRange();
        range.selectNodeContents(l);
        const text = range.getBoundingClientRect();
        const field = document.getElementById(l.htmlFor).getBoundingClientRect();
        return [l.id, text.right - field.left];
    }).filter(([, over]) => over > 0.5));
    check(overlaps.length === 0, `captions run under their fields: ${JSON.stringify(overlaps)}`);

    for (const scheme of ['light', 'dark']) {
        await page.emulateMedia({ colorScheme: scheme });
        await page.waitForTimeout(100);
        const found = await violations(page, { wide: true });
        check(found.length === 0, `axe, wide, ${scheme}: ${found.join('; ')}`);
    }
    await page.emulateMedia({ colorScheme: 'light' });
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Text4').value !== '');
    let found = await violations(page, { wide: true });
    check(found.length === 0, `axe after a click: ${found.join('; ')}`);
    await page.fill('#Text5', '0.5');
    await page.fill('#Text6', '-2');
    await page.click('#Command1');
    await page.waitForSelector('#failure[open]');
    found = await violations(page, { wide: true });
    check(found.length === 0, `axe with the failure box open: ${found.join('; ')}`);
    await page.close();
}

async function loading(browser, folderUrl, delays, broken) {
    // A click while the calculation is still on its way: computed with the
    // fields as they were at the click.
    delays['calculation.js'] = 1500;
    let page = await browser.newPage();
    await page.goto(folderUrl);
    await page.waitForFunction(() => document.documentElement.dataset.listening === 'true');
    await page.fill('#Text1', '100');
    await page.click('#Command1');
    await page.fill('#Text1', '10');
    await page.waitForFunction(() => document.getElementById('Text4').value !== '', null, { timeout: 10000 });
    check(await page.inputValue('#Text4') === '95.243' + SEPARATOR + '95.243',
          `a click during the load gave ${await page.inputValue('#Text4')}`);
    delete delays['calculation.js'];
    await page.close();

    // A calculation that does not arrive, or arrives cut short: the page
    // says so, and 计算 says so again.
    for (const how of ['missing', 'cut']) {
        broken['calculation.js'] = how;
        page = await browser.newPage();
        await page.goto(folderUrl);
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'failed');
        const told = await page.evaluate(() => {
            const note = document.getElementById('loading');
            const r = note.getBoundingClientRect();
            return { text: note.textContent, shown: r.width > 1 && r.height > 1 };
        });
        check(told.text !== '' && told.shown, `${how} calculation: the page does not say so (${JSON.stringify(told)})`);
        await page.click('#Command1');
        await page.waitForSelector('#failure[open]', { timeout: 5000 }).catch(() => null);
        check(await page.textContent('#failure-message') === told.text, `${how} calculation: 计算 opened no box`);
        await page.close();
        delete broken['calculation.js'];
    }

    // Without JavaScript, a line says what the page needs.
    const context = await browser.newContext({ javaScriptEnabled: false });
    page = await context.newPage();
    await page.goto(folderUrl);
    const line = await page.evaluate(() => {
        const p = document.querySelector('noscript p');
        return p ? [p.textContent, p.getBoundingClientRect().height] : null;
    });
    check(line && line[0].includes('JavaScript') && line[1] > 0, `without JavaScript: ${JSON.stringify(line)}`);
    await context.close();
}

async function offline(browser, base) {
    // A profile of its own: a browser's private windows install nothing.
    const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'page-profile-'));
    const context = await launch(profile);
    const page = context.pages()[0] || await context.newPage();
    await page.goto(base);
    await ready(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || location.reload() || false,
                               null, { timeout: 10000 }).catch(() => null);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);

    await context.setOffline(true);
    await page.reload();
    await ready(page);
    await page.fill('#Text1', '100');
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Text4').value !== '');
    check(await page.inputValue('#Text4') === '95.243' + SEPARATOR + '95.243', 'offline, the page does not calculate');
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });

    // From disk, as before: no worker, and it calculates.
    const fromDisk = await browser.newPage();
    await fromDisk.goto('file://' + path.join(folder, 'index.html'));
    await ready(fromDisk);
    await fromDisk.click('#Command1');
    await fromDisk.waitForFunction(() => document.getElementById('Text4').value !== '');
    check(await fromDisk.inputValue('#Text4') === '0.943' + SEPARATOR + '0.943', 'from disk, the page does not calculate');
    await fromDisk.close();
}

async function addresses(browser, base) {
    const page = await browser.newPage();
    const dialogs = [];
    page.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss(); });
    const fields = () => page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), FIELDS);

    // An address handed on opens with its fields and its result.
    await page.goto(base + '#10,2,6,0.06,5,1.00');
    await ready(page);
    await page.waitForFunction(() => document.getElementById('Text4').value !== '');
    check(JSON.stringify(await fields()) === JSON.stringify(['10', '2', '6', '0.06', '5', '1.00']),
          `the shared address filled ${await fields()}`);
    check(await page.inputValue('#Text4') === '9.228' + SEPARATOR + '13.073', 'the shared address shows no result');

    // Each calculation writes the fields into the address, in place.
    const entries = await page.evaluate(() => history.length);
    await page.fill('#Text1', '１００ 点');
    await page.fill('#Text7', '1,5');
    await page.click('#Command1');
    await page.waitForFunction(() => location.hash.startsWith('#%EF'));
    const hash = await page.evaluate(() => location.hash);
    check(hash === '#' + ['１００ 点', '2', '6', '0.06', '5', '1,5'].map(encodeURIComponent).join(','), `fragment ${hash}`);
    check(await page.evaluate(() => history.length) === entries, 'a calculation added a history entry');
    await page.reload();
    await ready(page);
    check(JSON.stringify(await fields()) === JSON.stringify(['１００ 点', '2', '6', '0.06', '5', '1,5']),
          `after a reload the fields are ${await fields()}`);

    // A fragment that does not parse is ignored; none is ever run or
    // written as markup.
    for (const fragment of ['#1,2', '#%E0%A4%A,1,1,0.06,1,1.00', '#', '#,,,,,,,']) {
        const fresh = await browser.newPage();
        await fresh.goto(base + fragment);
        await ready(fresh);
        const values = await fresh.evaluate((ids) => ids.map((id) => document.getElementById(id).value), FIELDS);
        check(JSON.stringify(values) === JSON.stringify(['', '1', '1', '0.06', '1', '1.00']),
              `fragment ${fragment} changed the fields to ${values}`);
        check(await fresh.inputValue('#Text4') === '', `fragment ${fragment} calculated`);
        await fresh.close();
    }
    // Pasted over the open page's address, as a player would.
    const markup = '<img src=x onerror=alert(1)>';
    await page.evaluate((f) => { location.hash = f; },
                        '#' + [markup, '1', '1', '0.06', '1', '1.00'].map(encodeURIComponent).join(','));
    await page.waitForFunction((m) => document.getElementById('Text1').value === m, markup).catch(() => null);
    await page.waitForTimeout(300);
    check(await page.inputValue('#Text1') === markup, 'the fragment\'s text did not arrive as text');
    check(await page.evaluate(() => document.querySelectorAll('img').length) === 1, 'the fragment made markup');
    check(dialogs.length === 0, `the fragment ran code: ${dialogs}`);
    await page.close();
}

async function main() {
    const delays = {}, broken = {};
    await inBrowser(folder, [phones, document_, (browser, base) => loading(browser, base, delays, broken), offline,
                             addresses], delays, broken);
}

run(main, 'the page reflows on phones, passes axe, loads and fails visibly, works offline and from an address');
