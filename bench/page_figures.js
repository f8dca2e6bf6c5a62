'use strict';
// The web page's weight, and its time to first paint and to ready (the
// calculation loaded and the colours applied) over cold loads in headless
// Chromium, served from 127.0.0.1.
//
// usage: node bench/page_figures.js [PAGE_DIR] [LOADS]
//        (after a build with the web preset and npm ci in tests/web)
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch, serve } = require('../tests/web/common');

const [pageDir = 'build-web/web/page', loads = '20'] = process.argv.slice(2);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function main() {
    const folder = path.resolve(pageDir);
    // The browser's own tab and install icons are not part of the page.
    const files = fs.readdirSync(folder).filter((f) => !/^icon-\d+\.png$/.test(f));
    const bytes = files.reduce((sum, f) => sum + fs.statSync(path.join(folder, f)).size, 0);
    const gzipped = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(folder, f)), { level: 9 }).length, 0);

    const server = await serve(folder);
    const url = `http://127.0.0.1:${server.address().port}/site/`;
    const browser = await launch();
    const paint = [], ready = [];
    try {
        for (let i = 0; i <= Number(loads); i++) {
            const context = await browser.newContext();  // cold: no cache
            const page = await context.newPage();
            await page.goto(url);
            await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
            const [p, r] = await page.evaluate(() => [
                performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN,
                performance.getEntriesByName('ready')[0].startTime]);
            if (i > 0) {  // the first load warms the browser itself
                paint.push(p);
                ready.push(r);
            }
            await context.close();
        }
    } finally {
        await browser.close();
        server.close();
    }
    console.log(`page weight: ${(bytes / 1024).toFixed(1)} KiB, ${(gzipped / 1024).toFixed(1)} KiB gzipped (${files.join(', ')})`);
    console.log(`over ${loads} cold loads, medians: first paint ${median(paint).toFixed(0)} ms, ready ${median(ready).toFixed(0)} ms`);
    console.log('goal: ready in at most 200 ms, the page at most 150 KB uncompressed');
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
