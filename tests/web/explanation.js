'use strict';
// The explanation under the form, in Debian's Chromium: its rows, the hits
// and effective health as a health is typed, the table and the chart across
// armor, the copy, a failed click, the result line drawn whole, and the
// section for every player (axe in both layouts and schemes, the keyboard,
// the chart's contrast, no sideways scrolling).
//
// usage: node explanation.js PAGE_DIR
const path = require('path');
const { SEPARATOR, check, inBrowser, run, violations, readForm } = require('./common');

const [pageDir] = process.argv.slice(2);
const FIELDS = readForm().fields;

const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
const text = (page, selector) => page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);
const rows = (page, selector) => page.evaluate((s) => [...document.querySelectorAll(`${s} tr`)]
    .map((r) => [...r.cells].map((c) => c.textContent)), selector);

async function calculate(page, texts) {
    for (let i = 0; i < FIELDS.length; i++)
        await page.fill('#' + FIELDS[i], texts[i]);
    const before = await text(page, '#explains');
    await page.click('#Command1');
    await page.waitForFunction((b) => document.getElementById('explains').textContent !== b, before);
}

async function explained(browser, base) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(String(e)));

    // An address with a seventh part fills the health too, and calculates.
    const shared = base + '#10,2,6,0.06,5,1.00,100';
    await page.goto(shared);
    await ready(page);
    await page.waitForFunction(() => document.getElementById('hits').textContent !== '');
    check(await page.inputValue('#health') === '100', 'the address did not fill the health');
    const steps = await rows(page, '#steps');
    const expected = [['最低原始伤害', '12.000'], ['最高原始伤害', '17.000'], ['护甲减伤', '0.231（23.1%）'],
                      ['最低伤害', '9.228'], ['最高伤害', '13.073']];
    check(JSON.stringify(steps.map((r) => [r[0], r[2]])) === JSON.stringify(expected), `rows ${JSON.stringify(steps)}`);
    check(steps[0][1].endsWith('= 10 + 2'), `formula ${steps[0][1]}`);
    check(await text(page, '#explains') === '基础伤害 10，伤害股子数量 2，伤害股子面数 6，护甲减少伤害因子 0.06，护甲值 5，'
                                           + '伤害类型百分比 1.00 → 9.228' + SEPARATOR + '13.073',
          `explains ${await text(page, '#explains')}`);
    check(await text(page, '#hits') === '击杀需要 8 到 11 次攻击', `hits ${await text(page, '#hits')}`);
    const effective = await rows(page, '#effective');
    check(effective[0]?.[0] === '有效生命值' && effective[0]?.[2] === '130.039', `effective ${JSON.stringify(effective)}`);

    // The table across armor, the current armor marked in its place.
    check(await text(page, '#armor-table caption') === '不同护甲下的伤害', 'the table caption');
    const table = await rows(page, '#armor-table');
    check(JSON.stringify(table[0]) === JSON.stringify(['护甲', '护甲减伤', '伤害']), `columns ${table[0]}`);
    check(JSON.stringify(table.slice(1).map((r) => r[0])) === JSON.stringify(['-5', '0', '5（当前）', '10', '20', '50', '100']),
          `armor column ${table.map((r) => r[0])}`);
    check(JSON.stringify(table[3]) === JSON.stringify(['5（当前）', '0.231（23.1%）', '9.228' + SEPARATOR + '13.073']),
          `the current row ${table[3]}`);
    check(await page.evaluate(() => document.querySelector('#armor-table tbody tr:nth-child(3)').className) === 'current',
          'the current row is not marked');

    // The chart: both lines drawn, the current armor marked, and said to be
    // the table in words.
    const chart = await page.evaluate(() => {
        const svg = document.querySelector('#chart svg');
        const labelled = (svg.getAttribute('aria-labelledby') || '').split(' ').map((id) => document.getElementById(id)?.textContent);
        const ticks = (axis) => [...svg.querySelectorAll(`.tick-${axis}`)].map((t) => t.textContent);
        return { paths: [...svg.querySelectorAll('.highest, .lowest')].map((p) => p.getAttribute('d').split(' ').length),
                 marker: !!svg.querySelector('.marker'), labelled, role: svg.getAttribute('role'),
                 x: ticks('x'), y: ticks('y') };
    });
    check(chart.paths.length === 2 && chart.paths.every((n) => n > 100), `chart lines ${chart.paths}`);
    // The same labels as the desktop windows draw (their tests read them too).
    check(JSON.stringify(chart.x) === JSON.stringify(['0', '20', '40', '60', '80', '100'])
          && JSON.stringify(chart.y) === JSON.stringify(['0', '5', '10', '15', '20']), `chart ticks ${chart.x} / ${chart.y}`);
    check(chart.marker, 'the current armor is not marked on the chart');
    check(chart.role === 'img' && chart.labelled.every(Boolean) && chart.labelled.join('').includes('不同护甲下的伤害'),
          `the chart's text alternative ${chart.labelled}`);

    // A health typed changes the hits at once, no click needed, and goes
    // into the address with the values it explains.
    await page.fill('#health', '5');
    await page.waitForFunction(() => document.getElementById('hits').textContent === '击杀需要 1 次攻击');
    check(await page.evaluate(() => location.hash) === '#10,2,6,0.06,5,1.00,5', `fragment ${await page.evaluate(() => location.hash)}`);
    await page.fill('#health', '');
    await page.waitForFunction(() => document.getElementById('hits').textContent === '');

    // The copy: the labels with the values as typed and the line, then the
    // address.
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const address = await page.evaluate(() => location.href);
    const line = '基础伤害 10，伤害股子数量 2，伤害股子面数 6，护甲减少伤害因子 0.06，护甲值 5，伤害类型百分比 1.00 → 9.228'
                 + SEPARATOR + '13.073';
    check(copied === line + '\n' + address, `copied ${JSON.stringify(copied)}`);
    // With a health, its hits too, as the desktop windows copy them.
    await page.fill('#health', '100');
    await page.waitForFunction(() => document.getElementById('hits').textContent !== '');
    await page.evaluate(() => { document.getElementById('copy-status').textContent = ''; });
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
    const withHealth = await page.evaluate(() => navigator.clipboard.readText());
    check(withHealth === line + '\n目标生命值 100：击杀需要 8 到 11 次攻击\n' + await page.evaluate(() => location.href),
          `copied with a health ${JSON.stringify(withHealth)}`);
    // "Copied" belongs to the health it copied.
    await page.fill('#health', '0');
    await page.waitForFunction(() => document.getElementById('hits').textContent === '目标生命值不大于 0，不计算击杀次数');
    check(await text(page, '#copy-status') === '', `the copy's status stays: ${await text(page, '#copy-status')}`);
    await page.fill('#health', '');
    await page.waitForFunction(() => document.getElementById('hits').textContent === '');

    // Typing in the form changes nothing until the next click.
    await page.fill('#Text1', '99');
    check(await text(page, '#explains') === '基础伤害 10，伤害股子数量 2，伤害股子面数 6，护甲减少伤害因子 0.06，护甲值 5，'
                                           + '伤害类型百分比 1.00 → 9.228' + SEPARATOR + '13.073', 'typing changed the section');

    // How each field was read, where it was not read whole or is below 1.
    await calculate(page, ['12 点', '2', '', '0.06', '1,5', '1.00']);
    const readings = await page.evaluate(() => [...document.querySelectorAll('#readings li')].map((l) => l.textContent));
    for (const line of ['基础伤害：“12 点” 按 12 计算', '伤害股子面数：“” 按 0 计算，小于提示要求的 1', '护甲值：“1,5” 按 1 计算'])
        check(readings.includes(line), `no reading ${line} in ${JSON.stringify(readings)}`);
    check((await text(page, '#range-note')).startsWith('最高伤害'), `range note ${await text(page, '#range-note')}`);

    // A failed click: the failure explained, no rows from before, the result
    // field empty and the address still naming the last values that gave one.
    await calculate(page, ['10', '2', '6', '0.06', '5', '1.00']);
    const lastGood = await page.evaluate(() => location.hash);
    await calculate(page, ['0', '1', '1', '0.5', '-2', '1.00']);
    await page.waitForSelector('#failure[open]');
    await page.click('#failure button');
    check(await text(page, '#explanation-failure') === '护甲减伤这一步除数为零：除数 1 + 护甲减少伤害因子 × 护甲值 = 1 + 0.5 × (-2) = 0。',
          `failure ${await text(page, '#explanation-failure')}`);
    check(await page.evaluate(() => document.getElementById('steps').hidden), 'the rows of the last click still show');
    check(await page.evaluate(() => document.getElementById('hits').textContent) === '', 'hits shown for a failed click');
    check(await page.inputValue('#Text4') === '', `the result field reads ${await page.inputValue('#Text4')}`);
    check(await page.evaluate(() => location.hash) === lastGood, `the failed values went into the address`);
    check(await page.evaluate(() => document.getElementById('copy').disabled), 'copy offered for a failed click');

    // The whole line shows in the 137-pixel field: set smaller until it
    // fits; past the floor it is cut and marked.
    for (const [base_, whole] of [['1225', true], ['1000000', true], ['1000000000000', false]]) {
        await calculate(page, [base_, '1', '1', '0.06', '1', '1.00']);
        const shown = await page.evaluate(() => {
            const field = document.getElementById('Text4');
            const style = getComputedStyle(field);
            return { fits: field.scrollWidth <= field.clientWidth, size: parseFloat(style.fontSize),
                     ellipsis: style.textOverflow === 'ellipsis' && field.classList.contains('cut') };
        });
        check(shown.fits === whole && shown.ellipsis === !whole && shown.size >= 9,
              `${base_}: ${JSON.stringify(shown)}`);
    }
    check(problems.length === 0, `errors on the page: ${problems}`);
    if (process.env.SCREENSHOTS) {
        await calculate(page, ['10', '2', '6', '0.06', '5', '1.00']);
        await page.fill('#health', '100');
        await page.screenshot({ path: path.join(process.env.SCREENSHOTS, 'explanation-web.png'), fullPage: true });
    }
    await context.close();
}

// Everyone reaches it: axe in both layouts and schemes with everything
// showing, the keyboard, the chart's lines against the page, and no
// sideways scrolling on the smallest phone.
async function reach(browser, base) {
    for (const [width, wide] of [[1280, true], [320, false]]) {
        const page = await browser.newPage({ viewport: { width, height: 800 } });
        await page.goto(base + '#10,2,6,0.2,5,1.00,100');
        await ready(page);
        await page.waitForFunction(() => document.getElementById('hits').textContent !== '');
        for (const [scheme, forcedColors] of [['light', 'none'], ['dark', 'none'], ['dark', 'active']]) {
            await page.emulateMedia({ colorScheme: scheme, forcedColors });
            await page.waitForTimeout(100);
            // The form as designed is one piece: its fields on the panel's side.
            if (wide) {
                const [panel, field] = await page.evaluate(() => ['Form1', 'Text1'].map(
                    (id) => getComputedStyle(document.getElementById(id)).backgroundColor));
                const light = (c) => c.match(/[\d.]+/g).slice(0, 3).reduce((sum, v) => sum + Number(v), 0) > 3 * 128;
                check(light(panel) === light(field), `${scheme}, forced colours ${forcedColors}: the form's panel ${panel}, `
                      + `its fields ${field}`);
            }
            const found = await violations(page, { wide });
            check(found.length === 0, `axe, ${width} px, ${scheme}, forced colours ${forcedColors}: ${found.join('; ')}`);
            const lines = await page.evaluate(() => {
                const channels = (c) => c.match(/[\d.]+/g).slice(0, 3).map(Number);
                const luminance = (rgb) => rgb.map((v) => v / 255)
                    .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
                    .reduce((sum, v, k) => sum + v * [0.2126, 0.7152, 0.0722][k], 0);
                const contrast = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);
                const background = getComputedStyle(document.getElementById('explanation')).backgroundColor;
                return ['.highest', '.lowest'].map((c) => contrast(channels(getComputedStyle(document.querySelector(`#chart ${c}`)).stroke),
                                                                   channels(background)));
            });
            check(lines.every((r) => r >= 3),
                  `chart lines at ${lines.map((r) => r.toFixed(2))}:1 (${width} px, ${scheme}, forced colours ${forcedColors})`);
        }
        const sideways = await page.evaluate(() => document.scrollingElement.scrollWidth - window.innerWidth);
        check(sideways <= 0, `${width} px: the page scrolls ${sideways} px sideways`);
        // The health and the copy are reached with Tab from the form's last
        // field, past 计算 where it stands after the fields (one column).
        await page.focus('#Text7');
        const column = await page.evaluate(() => document.documentElement.dataset.layout === 'column');
        const expected = column ? ['Command1', 'to-explanation', 'health', 'interval', 'attackers', 'copy']
            : ['health', 'interval', 'attackers', 'copy'];
        const visited = [];
        for (let i = 0; i < expected.length; i++) {
            await page.keyboard.press('Tab');
            visited.push(await page.evaluate(() => document.activeElement.id));
        }
        check(JSON.stringify(visited) === JSON.stringify(expected), `${width} px: Tab after the form visits ${visited}`);
        // On a phone, the explanation is one step from the result, and the
        // address keeps the fields.
        if (column) {
            const address = await page.evaluate(() => location.hash);
            await page.click('#to-explanation');
            const landed = await page.evaluate(() => [document.activeElement.id,
                document.getElementById('explanation-heading').getBoundingClientRect().top, location.hash]);
            check(landed[0] === 'explanation-heading' && Math.abs(landed[1]) < 100 && landed[2] === address,
                  `the way to the explanation lands on ${JSON.stringify(landed)}`);
        }
        await page.close();
    }
}

// On a 360-pixel phone with the browser's text at 200%, no number breaks
// across lines (each measured with a range over its characters: a number
// with its point, sign, exponent and percent, and a bracketed note such as
// "（当前）"), and base damage 1e300 widens nothing.
async function numbersWhole(browser, base) {
    const context = await browser.newContext({ viewport: { width: 360, height: 740 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: 32 } });
    for (const values of ['5.5,2,3,0.06,2,1.25,100', '10,2,6,0.06,-16.666666666666667,1.00,1e15', '1e300,2,6,0.06,5,1.00,1e305']) {
        await page.goto(base + '#' + values);
        await ready(page);
        await page.waitForFunction(() => document.getElementById('hits').textContent !== '');
        const split = await page.evaluate(() => {
            const broken = [];
            for (const e of document.querySelectorAll('#explanation p, #explanation td, #explanation th, #explanation li')) {
                const walker = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
                const nodes = [];
                let all = '';
                for (let n; (n = walker.nextNode());) {
                    nodes.push([n, all.length]);
                    all += n.data;
                }
                const at = (offset) => {
                    const [node, start] = nodes.findLast(([, s]) => s <= offset);
                    return [node, offset - start];
                };
                for (const m of all.matchAll(/[-+]?(?:\d[\d,]*(?:\.\d*)?|\.\d+)(?:e[-+]?\d+)?%?|（[^（）\s]{1,8}）/gi)) {
                    if (m[0].length > 24)
                        continue;
                    const range = document.createRange();
                    range.setStart(...at(m.index));
                    const end = at(m.index + m[0].length - 1);
                    range.setEnd(end[0], end[1] + 1);
                    const tops = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
                    if (tops.size > 1)
                        broken.push(m[0]);
                }
            }
            return broken;
        });
        check(split.length === 0, `${values} at 360 px and 200% text: split across lines: ${split.slice(0, 5).join(' | ')}`);
        const sideways = await page.evaluate(() => document.scrollingElement.scrollWidth - window.innerWidth);
        check(sideways <= 0, `${values} at 360 px and 200% text: the page scrolls ${sideways} px sideways`);
        // The chart's labels are drawn at the size of the text around them.
        const [label, around] = await page.evaluate(() => [
            document.querySelector('#chart .tick-x')?.getBoundingClientRect().height ?? 0,
            parseFloat(getComputedStyle(document.getElementById('explanation')).fontSize)]);
        check(label >= 0.75 * around, `${values}: chart labels ${label.toFixed(1)} px high beside ${around} px text`);
        if (process.env.SCREENSHOTS && values.startsWith('5.5'))
            await page.screenshot({ path: path.join(process.env.SCREENSHOTS, 'phone-200-percent.png'), fullPage: true });
    }
    await context.close();
}

// A new page at 1280 px, opened on an address that carries `values` and
// calculated (its result and explanation shown).
async function calculatedAt(browser, base, values) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.goto(base + '#' + values);
    await ready(page);
    await page.waitForFunction(() => document.getElementById('Text4').value !== '');
    return page;
}

// A field changed since the click marks the line as an earlier result (in
// italics, and in its title, which is its description); typed back, the mark
// goes. A link whose values do not read clears the line and the explanation.
async function staleAndCleared(browser, base) {
    const page = await calculatedAt(browser, base, '10,2,6,0.06,5,1.00');
    const mark = () => page.evaluate(() => {
        const r = document.getElementById('Text4');
        return { value: r.value, italic: getComputedStyle(r).fontStyle === 'italic', title: r.title };
    });
    check(!(await mark()).italic, 'a fresh result is marked as earlier');
    await page.focus('#Text1');
    await page.keyboard.press('End');
    await page.keyboard.type('5');
    let m = await mark();
    check(m.value === `9.228${SEPARATOR}13.073` && m.italic && /^9\.228.*\n输入已更改，这是更改前的结果；点击“计算”重新计算。$/s.test(m.title),
          `after an edit the line reads ${JSON.stringify(m)}`);
    await page.keyboard.press('Backspace');
    m = await mark();
    check(!m.italic && m.title === m.value, `typed back, the line is still marked: ${JSON.stringify(m)}`);
    await page.evaluate(() => { location.hash = '#1,2,3'; });
    await page.waitForFunction(() => document.getElementById('Text4').value === '');
    await page.waitForFunction(() => document.getElementById('steps').hidden);
    check(await text(page, '#hits') === '' && await page.evaluate(() => document.getElementById('chart').hidden),
          'a bad link left the explanation of a line it cleared');
    await page.close();
}

// What a player plans by, typed under the health: no click needed; the
// lines in the one live region with the hits line.
async function plans(browser, base) {
    const page = await calculatedAt(browser, base, '10,2,6,0.06,5,1.00,100');
    await page.fill('#interval', '1.5');
    await page.fill('#attackers', '3');
    const lines = await page.evaluate(() => [...document.querySelectorAll('#said p:not([hidden])')].map((p) => p.textContent));
    const expected = ['击杀需要 8 到 11 次攻击', '每秒伤害：18.456 到 26.146', '击杀用时：3.000 到 4.500 秒',
                      '3 名攻击者：需要 3 到 4 轮攻击', '伤害临界点：基础伤害 +2 时击杀需要 7 到 10 次攻击',
                      '护甲临界点：护甲值 +1 时击杀需要 9 到 12 次攻击'];
    check(JSON.stringify(lines) === JSON.stringify(expected), `the plans read ${JSON.stringify(lines)}`);
    check(await page.evaluate(() => document.querySelectorAll('[role=status] [role=status], #said ~ [role=status]').length) === 0,
          'a second live region beside the plans');
    await page.fill('#attackers', '2.5');
    const readings = await page.evaluate(() => [...document.querySelectorAll('#readings li')].map((li) => li.textContent));
    check(readings.includes('攻击者数量：“2.5” 按 1 计算'), `readings ${JSON.stringify(readings)}`);
    check(!(await text(page, '#said')).includes('名攻击者'), 'a rounds line for one attacker');
    await page.close();
}

run(() => inBrowser(pageDir, [explained, reach, numbersWhole, staleAndCleared, plans]), 'the explanation was read, typed into, copied and checked in Chromium, in both layouts and schemes');
