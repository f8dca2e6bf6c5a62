// The explanation of the last click, in the section under the form: its
// steps, readings, health lines, armor table and chart, and its copy.
import { drawChart } from './chart.mjs';
import { byId, element } from './dom.mjs';
import { keptWhole } from './numbers.mjs';

// A text whose numbers stay whole where its line breaks.
const show = (e, text) => e.replaceChildren(...keptWhole(text));

// The lines of what a player plans by, in their order under the hits line.
const PLAN_LINES = ['perSecond', 'timeToKill', 'rounds', 'damageBreakpoint', 'armorBreakpoint'];

const rowOf = ([label, formula, value]) => element('tr', {}, [
    element('th', { scope: 'row', textContent: label }),
    element('td', {}, keptWhole(formula)),
    element('td', { className: 'value' }, keptWhole(value))]);

export class ExplanationSection {
    #calculation;
    #section;
    #words;
    // What the calculation said of the last click; null before one.
    #explained = null;

    constructor(calculation, section) {
        this.#calculation = calculation;
        this.#section = section;
        const words = this.#words = calculation.words();
        const field = (id, inputMode) => element('input', { id, type: 'text', inputMode, autocomplete: 'off', spellcheck: false });
        const health = field('health', 'decimal');
        const interval = field('interval', 'decimal');
        const attackers = field('attackers', 'numeric');
        section.replaceChildren(
            element('h2', { id: 'explanation-heading', textContent: words.heading }),
            element('p', { id: 'explains', textContent: words.nothingYet }),
            element('p', { id: 'explanation-failure', hidden: true }),
            element('table', { id: 'steps', hidden: true }),
            element('ul', { id: 'readings', hidden: true }),
            element('p', { id: 'range-note', hidden: true }),
            element('p', {}, [element('label', { id: 'health-label', htmlFor: 'health', textContent: words.healthLabel }), health]),
            element('p', {}, [element('label', { id: 'interval-label', htmlFor: 'interval', textContent: words.intervalLabel }), interval]),
            element('p', {}, [element('label', { id: 'attackers-label', htmlFor: 'attackers', textContent: words.attackersLabel }), attackers]),
            element('p', { id: 'health-note', hidden: true }),
            // The lines that change as these are typed, heard as one.
            element('div', { id: 'said', role: 'status' }, [
                element('p', { id: 'hits' }),
                ...PLAN_LINES.map((id) => element('p', { id, hidden: true }))]),
            element('table', { id: 'effective', hidden: true }),
            // The table scrolls in its own box where it is wider than the
            // page (big text on a phone, long numbers), never the page.
            element('div', { id: 'armor-scroll', className: 'scroll', role: 'region', ariaLabel: words.tableCaption,
                             hidden: true }, [element('table', { id: 'armor-table' })]),
            element('figure', { id: 'chart', hidden: true }),
            element('p', {}, [element('button', { id: 'copy', type: 'button', textContent: words.copy, disabled: true }),
                              ' ', element('span', { id: 'copy-status', role: 'status' })]));
        section.hidden = false;
        // A keyboard reaches the box only where there is something to scroll.
        const scroll = byId('armor-scroll');
        const reachable = new ResizeObserver(() => { scroll.tabIndex = scroll.scrollWidth > scroll.clientWidth ? 0 : -1; });
        reachable.observe(scroll);
        reachable.observe(byId('armor-table'));
        health.addEventListener('input', () => this.showHealth(true));
        for (const planned of [interval, attackers])
            planned.addEventListener('input', () => this.#showPlans());
        byId('copy').addEventListener('click', () => this.#copy());
    }

    // The way down to the section from under the result, where the page is
    // one column (a phone): hidden until there is something to read.
    linkAfter(result) {
        const link = element('a', { id: 'to-explanation', href: '#explanation', textContent: this.#words.toExplanation,
                                    hidden: true });
        link.dataset.followsResult = '';
        link.addEventListener('click', (e) => {
            // Not through the address, which carries the fields.
            e.preventDefault();
            const heading = byId('explanation-heading');
            heading.tabIndex = -1;
            heading.focus();
            heading.scrollIntoView({ block: 'start' });
        });
        result.after(link);
        return link;
    }

    // What marks a result line whose fields changed since its click.
    get staleNote() {
        return this.#words.staleResult;
    }

    get health() {
        return byId('health').value;
    }

    set health(text) {
        byId('health').value = text;
    }

    // The address fragment that carries the last click and its health;
    // null before a click.
    get fragment() {
        return this.#explained?.fragment ?? null;
    }

    // Shows no click, as before the first: for a result field emptied by an
    // address whose values do not read.
    clear() {
        this.#explained = null;
        byId('explains').textContent = this.#words.nothingYet;
        for (const id of ['explanation-failure', 'steps', 'readings', 'range-note', 'health-note', 'effective',
                          'armor-scroll', 'chart'])
            byId(id).hidden = true;
        byId('hits').textContent = '';
        PLAN_LINES.forEach((id) => { byId(id).hidden = true; });
        byId('copy').disabled = true;
        byId('copy-status').textContent = '';
    }

    // Explains the click on `texts`.
    show(texts) {
        const explained = this.#explained = this.#calculation.explain(texts);
        if (!explained)
            return;
        show(byId('explains'), explained.explains);
        const failure = byId('explanation-failure');
        failure.textContent = explained.failure;
        failure.hidden = !explained.failed;
        const steps = byId('steps');
        steps.replaceChildren(...explained.rows.map(rowOf));
        steps.hidden = explained.failed;
        const readings = byId('readings');
        readings.replaceChildren(...explained.readings.map((r) => element('li', { textContent: r })));
        readings.hidden = !explained.readings.length;
        byId('range-note').textContent = explained.rangeNote;
        byId('range-note').hidden = !explained.rangeNote;
        this.#showTable();
        const figure = byId('chart');
        figure.replaceChildren(...explained.chart ? drawChart(this.#calculation, this.#words, this.#section,
                                                             explained.chartClipped) : []);
        figure.hidden = !explained.chart;
        byId('copy').disabled = explained.failed;
        byId('copy-status').textContent = '';
        this.showHealth(false);
    }

    // The health is explained against the last click as it is typed.
    showHealth(typed) {
        const explained = this.#explained;
        if (!explained)
            return;
        const text = this.#calculation.explainHealth(this.health);
        if (!text)
            return;
        show(byId('hits'), text.hits);
        byId('health-note').textContent = text.note;
        byId('health-note').hidden = !text.note;
        const effective = byId('effective');
        effective.replaceChildren(rowOf(text.effective));
        effective.hidden = explained.failed || !text.effective[2];
        explained.fragment = text.fragment;
        this.#showPlans();
        if (typed) {
            // What was copied no longer holds this health.
            byId('copy-status').textContent = '';
            if (!explained.failed)
                history.replaceState(null, '', text.fragment);
        }
    }

    // The plans, as the health, the interval and the attackers are typed;
    // their readings after the click's own.
    #showPlans() {
        const explained = this.#explained;
        if (!explained)
            return;
        const plans = this.#calculation.explainPlans(this.health, byId('interval').value, byId('attackers').value);
        if (!plans)
            return;
        for (const id of PLAN_LINES) {
            show(byId(id), plans[id]);
            byId(id).hidden = !plans[id];
        }
        const readings = byId('readings');
        readings.replaceChildren(...[...explained.readings, ...plans.readings].map((r) => element('li', { textContent: r })));
        readings.hidden = !readings.children.length;
    }

    #showTable() {
        const words = this.#words;
        const table = byId('armor-table');
        table.replaceChildren(
            element('caption', { textContent: words.tableCaption }),
            element('thead', {}, [element('tr', {}, words.columns.map((c) => element('th', { scope: 'col', textContent: c })))]),
            element('tbody', {}, this.#explained.table.map(([armor, reduction, damage, current]) =>
                element('tr', { className: current ? 'current' : '' }, [
                    element('th', { scope: 'row' }, keptWhole(armor)),
                    element('td', { className: 'value' }, keptWhole(reduction)),
                    element('td', { className: 'damage' }, keptWhole(damage))]))));
        byId('armor-scroll').hidden = !this.#explained.table.length;
    }

    async #copy() {
        const status = byId('copy-status');
        const text = this.#calculation.copyOfClick(location.href.split('#')[0]);
        try {
            await navigator.clipboard.writeText(text);
            status.textContent = this.#words.copied;
        } catch {
            status.textContent = this.#words.copyFailed;
        }
    }
}
