// A whole roster at once: a table pasted, chosen or dropped, calculated by
// the same module row by row, shown here (its first rows), copied in tabs
// for a spreadsheet or downloaded as the command line writes it.
import { byId, element } from './dom.mjs';

const MOST_SHOWN = 1000;

// The first `most` records of a tab-separated table, and how many there are.
export function tableRows(text, most) {
    const rows = [];
    let row = [], cell = '', quoted = false, total = 0;
    for (let i = 0; i < text.length; i++) {
        const c = text[i];
        if (quoted) {
            if (c !== '"')
                cell += c;
            else if (text[i + 1] === '"')
                cell += text[i++];
            else
                quoted = false;
        } else if (c === '"') {
            quoted = true;
        } else if (c === '\t') {
            row.push(cell);
            cell = '';
        } else if (c === '\n' || (c === '\r' && text[i + 1] === '\n' && ++i)) {
            row.push(cell);
            if (total++ < most)
                rows.push(row);
            row = [];
            cell = '';
        } else {
            cell += c;
        }
    }
    return { rows, total };
}

export class BatchSection {
    #calculation;
    #words;
    // The last table calculated, in tabs, for the clipboard.
    #tabbed = '';

    constructor(calculation, container) {
        this.#calculation = calculation;
        const w = this.#words = calculation.tableWords();
        const input = element('textarea', { id: 'batch-input', rows: 6, spellcheck: false, autocomplete: 'off' });
        const file = element('input', { id: 'batch-file', type: 'file',
                                        accept: '.csv,.tsv,.txt,text/csv,text/tab-separated-values,text/plain' });
        const action = (id, text) => element('button', { id, type: 'button', textContent: text, disabled: id !== 'batch-run' });
        container.replaceChildren(
            element('h2', { id: 'batch-heading', textContent: w.heading }),
            element('p', { textContent: w.intro }),
            element('label', { id: 'batch-input-label', htmlFor: 'batch-input', textContent: w.inputLabel }), input,
            element('p', {}, [element('label', { id: 'batch-file-label', htmlFor: 'batch-file', textContent: w.fileLabel }), file]),
            element('p', {}, [action('batch-run', w.run), ' ', action('batch-copy', w.copy), ' ',
                              action('batch-download', w.download)]),
            element('p', { id: 'batch-status', role: 'status' }),
            element('div', { id: 'batch-scroll', tabIndex: 0, role: 'region', ariaLabel: w.results, hidden: true },
                    [element('table', { id: 'batch-table' })]));
        container.hidden = false;
        const bytesOf = async (f) => new Uint8Array(await f.arrayBuffer());
        byId('batch-run').addEventListener('click', () => this.#run(new TextEncoder().encode(input.value)));
        file.addEventListener('change', async () => file.files[0] && this.#run(await bytesOf(file.files[0])));
        input.addEventListener('dragover', (e) => e.preventDefault());
        input.addEventListener('drop', async (e) => {
            const dropped = e.dataTransfer.files[0];
            if (dropped) {
                e.preventDefault();
                this.#run(await bytesOf(dropped));
            }
        });
        byId('batch-copy').addEventListener('click', async () => {
            try {
                await navigator.clipboard.writeText(this.#tabbed);
                byId('batch-status').textContent = w.copied;
            } catch {
                byId('batch-status').textContent = w.copyFailed;
            }
        });
        byId('batch-download').addEventListener('click', () => {
            const { bytes } = calculation.calculateTable(false);
            const link = element('a', { download: 'damage-table.csv',
                                        href: URL.createObjectURL(new Blob([bytes], { type: 'text/csv' })) });
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        });
    }

    #run(bytes) {
        const w = this.#words;
        const given = this.#calculation.setTable(bytes);
        const table = given ? this.#calculation.calculateTable(true) : { failed: true, bytes: new Uint8Array() };
        const text = new TextDecoder().decode(table.bytes);
        const failed = table.failed;
        this.#tabbed = failed ? '' : text;
        byId('batch-copy').disabled = byId('batch-download').disabled = failed;
        byId('batch-scroll').hidden = failed;
        const status = byId('batch-status');
        status.textContent = failed ? text : '';
        if (failed)
            return;
        const headed = table.header ? 1 : 0;
        const { rows, total } = tableRows(text, headed + MOST_SHOWN);
        const header = headed ? rows.shift() : null;
        const results = table.health ? 6 : 3;  // from the end, the result line's column
        const count = total - headed;
        status.textContent = (count > rows.length ? w.shown : w.done)
            .replace('{total}', count.toLocaleString('en')).replace('{shown}', rows.length.toLocaleString('en'));
        const cells = (tag, texts) => texts.map((t) => element(tag, { textContent: t }));
        byId('batch-table').replaceChildren(
            ...header ? [element('thead', {}, [element('tr', {}, cells('th', [w.row, ...header])
                .map((c) => Object.assign(c, { scope: 'col' })))])] : [],
            element('tbody', {}, rows.map((r, n) => {
                const none = r.length > results && !r[r.length - results] && r.some((c) => c);
                return element('tr', { className: none ? 'failed' : '' }, [
                    element('th', { scope: 'row', textContent: n + 1 + (none ? w.noResult : '') }),
                    ...cells('td', r)]);
            })));
    }
}
