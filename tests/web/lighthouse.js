'use strict';
// Lighthouse (the version pinned in package.json) on the built page, in
// Debian's Chromium, as a phone and as a desktop: accessibility, best
// practices and search engines in full, performance at least 95 on the
// phone. On the desktop the form keeps its own 18-px fields, so the target
// size audit alone may fail there (as the axe checks allow). An audit that
// cannot run in this browser is named and not counted.
//
// usage: node lighthouse.js PAGE_DIR
const path = require('path');
const { CHROMIUM, CHROMIUM_FLAGS, check, run, serve } = require('./common');

const [pageDir] = process.argv.slice(2);

async function main() {
    const { default: lighthouse } = await import('lighthouse');
    const { default: desktop } = await import('lighthouse/core/config/desktop-config.js');
    const chromeLauncher = await import('chrome-launcher');
    const server = await serve(path.resolve(pageDir));
    const url = `http://127.0.0.1:${server.address().port}/site/`;
    const chrome = await chromeLauncher.launch({ chromePath: CHROMIUM, chromeFlags: ['--headless=new', ...CHROMIUM_FLAGS] });
    try {
        for (const [form, config, allowed] of [['phone', undefined, []], ['desktop', desktop, ['target-size']]]) {
            const { lhr } = await lighthouse(url, {
                port: chrome.port, output: 'json', logLevel: 'error',
                onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
            }, config);
            const scores = Object.fromEntries(Object.values(lhr.categories).map((c) => [c.id, c.score]));
            console.log(`${form}: ${JSON.stringify(scores)} (Lighthouse ${lhr.lighthouseVersion}, ${lhr.environment.hostUserAgent})`);
            const broken = Object.values(lhr.audits).filter((a) => a.scoreDisplayMode === 'error');
            if (broken.length)
                console.log(`${form}: not run here: ${broken.map((a) => `${a.id} (${a.errorMessage})`).join('; ')}`);
            for (const id of ['accessibility', 'best-practices', 'seo']) {
                const failed = lhr.categories[id].auditRefs
                    .filter((ref) => ref.weight > 0 && !allowed.includes(ref.id))
                    .map((ref) => lhr.audits[ref.id])
                    .filter((a) => a.scoreDisplayMode !== 'error' && a.score !== null && a.score < 1);
                check(failed.length === 0, `${form}, ${id}: ${failed.map((a) => `${a.id} (${a.title}: ${a.explanation ?? a.displayValue ?? ''})`).join('; ')}`);
            }
            if (form === 'phone')
                check(scores.performance >= 0.95, `phone: performance ${scores.performance}`);
        }
    } finally {
        await chrome.kill();
        server.close();
    }
}

run(main, 'Lighthouse: accessibility, best practices and search engines in full, a fast page on a phone');
