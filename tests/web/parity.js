'use strict';
// The page's digits are the desktop's digits: a seeded generator writes rows
// of six field texts of every kind players type; the native calculation and
// the page's own WebAssembly, called through the page's own wrapper, answer
// each row, and the answers must be the same to the byte.
//
// usage: node parity.js PAGE_DIR NATIVE_PARITY_ROWS [ROWS] [SEED]
const { spawnSync } = require('child_process');
const path = require('path');

const [pageDir, native, rowCount = '25000', seed = '20261213'] = process.argv.slice(2);
const createCalculation = require(path.resolve(pageDir, 'calculation.js'));
const { pathToFileURL } = require('url');

// mulberry32: small, seeded, the same on every machine.
let state = Number(seed) >>> 0;
function random() {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (items) => items[Math.floor(random() * items.length)];
const integer = (max) => Math.floor(random() * max);
const digits = (n) => Array.from({ length: n }, () => integer(10)).join('');
const fullWidth = (t) => t.replace(/[0-9+\-.]/g, (c) => String.fromCharCode(c.charCodeAt(0) + 0xfee0));

const kinds = [
    () => String(integer(1000)),
    () => `${integer(100)}.${digits(1 + integer(4))}`,
    () => `-${integer(50)}.${digits(integer(3))}`,
    () => `${digits(1 + integer(3))}e${pick(['', '+', '-'])}${integer(30)}`,
    () => `${integer(9)}.${digits(integer(3))}e${pick(['3', '-3', '300', '308', '-320', '400', '-400'])}`,
    () => fullWidth(`${integer(500)}.${digits(integer(3))}`),
    () => `${integer(100)}${pick([' 点', 'abc', 'x', ',5', '..1', 'e', 'e+', '　'])}`,
    () => pick(['', ' ', '　', '-', '+', '.', 'abc', '护甲', 'inf', 'nan', '0x10', '1,000']),
    () => pick(['1.0005', '0.0005', '2.0004999', '0.0625', '9.9995', '-0.0005', '1e308', '1.7976931348623157e308']),
    () => `${pick(['', ' ', '\u3000', '\u00a0'])}${pick(['+', '-', '＋', '－', ''])}${integer(20)}`,
];
// Rows that reach the edges of the calculation on purpose: exact ties,
// division by zero, overflow.
const shapes = [
    () => Array.from({ length: 6 }, () => pick(kinds)()),
    () => ['', '1', '1', '0.06', '0', pick(['0.0625', '0.0005', '1.0005', '0.3125'])],
    () => [String(integer(10)), '1', '1', '0.5', '-2', '1.00'],
    () => [pick(['1e308', '1.7e308', '-1e308']), pick(['1e308', '1', '-1e308']), '1', '0.06', '1', pick(['10', '1e10', '1'])],
    () => [pick(kinds)(), '1', pick(kinds)(), '0.06', pick(kinds)(), '1.00'],
];
const rows = Array.from({ length: Number(rowCount) }, () => pick(shapes)());

Promise.all([createCalculation(), import(pathToFileURL(path.join(__dirname, '..', '..', 'web', 'page', 'calculation.mjs')))])
    .then(([module, { Calculation }]) => {
    const calculation = new Calculation(module);
    const input = rows.map((r) => r.join('\t')).join('\n') + '\n';
    const run = spawnSync(native, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
    if (run.status !== 0) {
        console.error(`FAIL: ${native} ended with ${run.status}: ${run.stderr}`);
        process.exit(1);
    }
    const expected = run.stdout.split('\n');
    let differences = 0, failures = 0;
    rows.forEach((row, n) => {
        // The page hands the fields over in reading order, the row's order.
        const { answer, failed } = calculation.calculate(row);
        if (failed) failures++;
        const got = `${failed ? 'fail' : 'ok'}\t${answer}`;
        if (got !== expected[n] && differences++ < 10)
            console.log(`FAIL: row ${n} ${JSON.stringify(row)}: page ${JSON.stringify(got)}, native ${JSON.stringify(expected[n])}`);
    });
    console.log(`${rows.length} rows (${failures} failing calculations), ${differences} differences`);
    process.exit(differences === 0 ? 0 : 1);
});
