// The page's modules under node, without a browser: the address and what is
// typed over it, the table reader, the colour blend, and the calculation's
// wrapper over the built module (PAGE_DIR names the built page).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { describe, it } from 'node:test';

import { KeptTyping, textsFromAddress } from '../../web/page/address.mjs';
import { tableRows } from '../../web/page/batch.mjs';
import { channels, composite } from '../../web/page/colours.mjs';
import { Calculation } from '../../web/page/calculation.mjs';

const { rows } = JSON.parse(readFileSync(new URL('../rows.json', import.meta.url), 'utf8'));

describe('an address that carries the fields', () => {
    const cases = [
        ['no fragment, no commas', '', '', null],
        ['no fragment, values in the query', '', '?10,2,6,0.06,5,1', false],
        ['six values', '#10,2,6,0.06,5,1.00', '', ['10', '2', '6', '0.06', '5', '1.00']],
        ['with the health', '#10,2,6,0.06,5,1.00,100', '', ['10', '2', '6', '0.06', '5', '1.00', '100']],
        ['encoded text', '#%E5%8D%81,2,6,0.06,-5,1', '', ['十', '2', '6', '0.06', '-5', '1']],
        ['empty values', '#,,,,,', '', ['', '', '', '', '', '']],
        ['a chat sentence\'s full stop', '#10,2,6,0.06,5,1.00%E3%80%82', '', ['10', '2', '6', '0.06', '5', '1.00']],
        ['a trailing comma and blank', '#10,2,6,0.06,5,1.00,%20', '', ['10', '2', '6', '0.06', '5', '1.00']],
        ['too few', '#10,2,6', '', false],
        ['too many', '#1,2,3,4,5,6,7,8', '', false],
        ['broken encoding', '#10,2,6,0.06,5,%E5', '', false],
    ];
    for (const [name, hash, search, expected] of cases)
        it(name, () => assert.deepEqual(textsFromAddress(hash, search, 6), expected));
});

describe('typing kept over an address', () => {
    const storageOf = (items = {}) => ({ getItem: (k) => items[k] ?? null, setItem: (k, v) => { items[k] = v; } });

    it('comes back once, over the same address only', () => {
        const items = {};
        new KeptTyping(() => storageOf(items)).save('#a', ['1', '2'], '50');
        const other = new KeptTyping(() => storageOf(items));
        assert.equal(other.take('#b'), null);
        const again = new KeptTyping(() => storageOf(items));
        assert.deepEqual(again.take('#a'), { address: '#a', texts: ['1', '2'], health: '50' });
        assert.equal(again.take('#a'), null);
    });

    it('lasts as long as the page without storage, or with what storage holds unreadable', () => {
        const none = new KeptTyping(() => { throw new Error('SecurityError'); });
        assert.doesNotThrow(() => none.save('#a', ['1'], ''));
        assert.equal(none.take('#a'), null);
        assert.equal(new KeptTyping(() => storageOf({ typed: '{not json' })).take(''), null);
        assert.equal(new KeptTyping(() => storageOf({ typed: '{"address":""}' })).take(''), null);
    });
});

describe('the calculated table as the page reads it', () => {
    const cases = [
        ['plain rows', 'a\tb\nc\td\n', 10, [['a', 'b'], ['c', 'd']], 2],
        ['line ends CR LF', 'a\tb\r\nc\r\n', 10, [['a', 'b'], ['c']], 2],
        ['quotes around tabs, line breaks and quotes', '"x\ty"\t"1\n2"\t"say ""hi"""\n', 10,
         [['x\ty', '1\n2', 'say "hi"']], 1],
        ['empty cells', '\t\t\n', 10, [['', '', '']], 1],
        ['only the first rows kept, all counted', '1\n2\n3\n', 2, [['1'], ['2']], 3],
    ];
    for (const [name, text, most, expected, total] of cases)
        it(name, () => assert.deepEqual(tableRows(text, most), { rows: expected, total }));
});

describe('a translucent colour over the window', () => {
    const cases = [
        ['opaque', 'rgb(16, 32, 48)', 0xffffff, 0x102030],
        ['transparent', 'rgba(0, 0, 0, 0)', 0x123456, 0x123456],
        ['half over white', 'rgba(0, 0, 0, 0.5)', 0xffffff, 0x808080],
    ];
    for (const [name, colour, under, expected] of cases)
        it(name, () => assert.equal(composite(channels(colour), under), expected));
});

describe('the calculation as the page calls it', async () => {
    const require = createRequire(import.meta.url);
    const calculation = new Calculation(await require(resolve(process.env.PAGE_DIR, 'calculation.js'))());

    it('answers the rule book\'s rows', () => {
        for (const { texts, lowest, highest } of rows)
            assert.deepEqual(calculation.calculate(texts), { failed: false, answer: `${lowest}\u3000-\u3000${highest}` });
    });

    it('answers a failure with its message', () => {
        const { failed, answer } = calculation.calculate(['0', '1', '1', '0.5', '-2', '1.00']);
        assert.ok(failed);
        assert.match(answer, /除数为零/);
    });

    it('hands over texts that are not whole UTF-16', () => {
        assert.deepEqual(calculation.calculate(['10\ud800', '2', '6', '0.06', '5', '1.00']),
                         { failed: false, answer: '9.228\u3000-\u300013.073' });
    });

    it('explains the health only after a click, and copies that click', () => {
        const explained = calculation.explain(['10', '2', '6', '0.06', '5', '1.00']);
        assert.equal(explained.failed, false);
        const health = calculation.explainHealth('100');
        assert.match(health.hits, /8 到 11/);
        assert.match(health.fragment, /^#10,2,6,0\.06,5,1\.00,100$/);
        assert.match(calculation.copyOfClick('https://example.org/'), /9\.228　-　13\.073/);
    });

    it('gives colours and fits as values', () => {
        const { window, labelText, lightPanel } = calculation.colours(0x000000);
        assert.ok(Number.isInteger(window) && Number.isInteger(labelText));
        assert.equal(lightPanel, true);
        assert.deepEqual(calculation.fitResult(100, 200, 12), { size: 12, cut: false });
    });

    it('calculates a table and says what it has', () => {
        assert.ok(calculation.setTable(new TextEncoder().encode('10,2,6,0.06,5,1.00,100\n')));
        const table = calculation.calculateTable(true);
        assert.equal(table.failed, false);
        assert.equal(table.health, true);
        assert.match(new TextDecoder().decode(table.bytes), /^10\t2\t6\t0\.06\t5\t1\.00\t100\t12\.000/);
        assert.ok(calculation.setTable(new Uint8Array([0xff, 0xfe, 0x00])));
        assert.equal(calculation.calculateTable(false).failed, true);
    });
});
