'use strict';
// The page's "批量计算" section in Debian's Chromium: a roster chosen as a
// file and one pasted give, downloaded, the bytes the command line gives
// (the same expected files its own test holds them to), the copy is the
// table in tabs, rows that give no result say so in words, a table that
// cannot be read says where, a long one is shown in part and downloaded
// whole, and the section passes axe and never widens the page.
//
// usage: node table.js PAGE_DIR ROSTER_DIR
const fs = require('fs');
const path = require('path');
const { SEPARATOR, check, inBrowser, run, violations } = require('./common');

const [pageDir, rosterDir] = process.argv.slice(2);
const roster = (name) => fs.readFileSync(path.join(rosterDir, name));

const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'true'
                                                   && !document.getElementById('batch').hidden);
const status = (page) => page.textContent('#batch-status');
const shown = (page) => page.evaluate(() => [...document.querySelectorAll('#batch-table tr')]
    .map((r) => [...r.cells].map((c) => c.textContent)));

// Runs a table through the section and waits until its status changes.
async function calculate(page, act) {
    await page.evaluate(() => { document.getElementById('batch-status').textContent = ''; });
    await act();
    await page.waitForFunction(() => document.getElementById('batch-status').textContent !== '');
}

async function downloaded(page) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#batch-download')]);
    return fs.readFileSync(await download.path());
}

async function tables(browser, base) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(String(e)));
    await page.goto(base);
    await ready(page);
    check(await page.isDisabled('#batch-download') && await page.isDisabled('#batch-copy'),
          'copy and download are offered before any table');

    // A file with a byte-order mark, CR LF, a header, quotes, a health and
    // failing and short rows.
    await calculate(page, () => page.setInputFiles('#batch-file', path.join(rosterDir, 'roster.csv')));
    check(await status(page) === '共 11 行，已全部计算。', `status ${await status(page)}`);
    const rows = await shown(page);
    check(rows[0]?.[0] === '行' && rows[0]?.[1] === '基础伤害' && rows[0]?.at(-1) === '说明', `header ${rows[0]}`);
    const total = rows[0]?.indexOf('总结伤害');
    check(rows[1]?.[total] === '9.228' + SEPARATOR + '13.073', `first row ${rows[1]}`);
    check(rows[2]?.[9] === '第一行\r\n第二行', `a cell with a line break ${JSON.stringify(rows[2]?.[9])}`);
    const marked = rows.slice(1).filter((r) => r[0].endsWith('（无结果）')).map((r) => r[0]);
    check(JSON.stringify(marked) === JSON.stringify(['5（无结果）', '6（无结果）', '10（无结果）']), `rows marked ${marked}`);
    check((await downloaded(page)).equals(roster('roster.expected.csv')), 'the download of roster.csv differs from the command line');

    // Pasted from a spreadsheet: tabs.
    await calculate(page, async () => {
        await page.fill('#batch-input', roster('roster.tsv').toString('utf8'));
        await page.click('#batch-run');
    });
    check((await downloaded(page)).equals(roster('roster.expected.tsv')), 'the download of roster.tsv differs from the command line');
    await page.click('#batch-copy');
    await page.waitForFunction(() => document.getElementById('batch-status').textContent === '已复制到剪贴板。');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(copied === roster('roster.expected.tsv').toString('utf8'), 'the copy is not the table in tabs');

    // A table that cannot be read names the line, and leaves nothing to take.
    await calculate(page, async () => {
        await page.fill('#batch-input', '10,2,6,0.06,5,1.00\n1,"2\n');
        await page.click('#batch-run');
    });
    check(await status(page) === '第 2 行：引号没有结束', `unterminated quote: ${await status(page)}`);
    check(await page.isHidden('#batch-scroll') && await page.isDisabled('#batch-download'),
          'a table that cannot be read still offers a result');

    // A long roster: the first thousand rows shown, all downloaded.
    const long = Array.from({ length: 1500 }, (_, n) => `${n},1,1,0.06,1,1.00`).join('\n') + '\n';
    await calculate(page, async () => {
        await page.fill('#batch-input', long);
        await page.click('#batch-run');
    });
    check(await status(page) === '共 1,500 行，这里显示前 1,000 行；复制或下载可得到全部结果。', `long: ${await status(page)}`);
    check((await shown(page)).length === 1000, `long: ${(await shown(page)).length} rows shown`);
    const lines = (await downloaded(page)).toString('utf8').split('\n');
    check(lines.length === 1501 && lines[1499].startsWith('1499,1,1,0.06,1,1.00,1500.000'), `long download ${lines[1499]}`);
    check(problems.length === 0, `errors on the page: ${problems}`);
    await context.close();
}

// Everyone reaches it: axe in both layouts and schemes with a wide table
// showing, no sideways scrolling on the smallest phone, and the table's box
// reached with Tab so that it scrolls from the keyboard.
async function reach(browser, base) {
    for (const [width, wide] of [[1280, true], [320, false]]) {
        const page = await browser.newPage({ viewport: { width, height: 800 } });
        await page.goto(base);
        await ready(page);
        await calculate(page, () => page.setInputFiles('#batch-file', path.join(rosterDir, 'roster.csv')));
        for (const [scheme, forcedColors] of [['light', 'none'], ['dark', 'none'], ['dark', 'active']]) {
            await page.emulateMedia({ colorScheme: scheme, forcedColors });
            await page.waitForTimeout(100);
            const found = await violations(page, { wide });
            check(found.length === 0, `axe, ${width} px, ${scheme}, forced colours ${forcedColors}: ${found.join('; ')}`);
        }
        const sideways = await page.evaluate(() => document.scrollingElement.scrollWidth - window.innerWidth);
        check(sideways <= 0, `${width} px: the page scrolls ${sideways} px sideways`);
        await page.focus('#batch-download');
        await page.keyboard.press('Tab');
        check(await page.evaluate(() => document.activeElement.id) === 'batch-scroll', `${width} px: Tab does not reach the table`);
        await page.close();
    }
}

run(() => inBrowser(pageDir, [tables, reach]), 'the table section calculated files and pasted tables as the command line does, in both layouts and schemes');
