// The damage range against armor, drawn from the calculation's own points;
// a failed point is a gap in both lines. The chart is laid out by the
// calculation, as the desktop windows' are, for the page's own text; this
// only draws it.
import { element, svgElement as svg } from './dom.mjs';

// As designed for the section's 14-pixel text: 600 × 260 with 12-pixel
// labels. It grows with the reader's text and narrows to the section, so
// that its labels are drawn at the size of the text around them.
const [DESIGNED_WIDTH, DESIGNED_HEIGHT, DESIGNED_SIZE, DESIGNED_TEXT] = [600, 260, 12, 14];

// The chart of the last click, for `section` (its font and width), as the
// figure's children; `clipped` says what of it is not drawn, if anything.
export function drawChart(calculation, words, section, clipped) {
    const style = getComputedStyle(section);
    const grown = Math.max(1, parseFloat(style.fontSize) / DESIGNED_TEXT);
    const SIZE = Math.round(DESIGNED_SIZE * grown);
    const room = section.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const WIDTH = Math.round(Math.min(DESIGNED_WIDTH * grown, Math.max(room, 240)));
    const HEIGHT = Math.round(DESIGNED_HEIGHT * grown);
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = `${SIZE}px ${style.fontFamily}`;
    const f = calculation.chartLayout(WIDTH, HEIGHT, SIZE * 1.25, measure.measureText('0').width,
                                      measure.measureText('护').width);
    if (!f)
        return [];
    const [left, top, right, bottom] = f.box;
    const text = (x, y, anchor, content, kind = '') => svg('text', { x, y: y + SIZE, 'text-anchor': anchor, class: kind }, content);
    const path = (runs) => runs.map((r) => 'M' + r.join(' ')).join('');
    const chart = svg('svg', { viewBox: `0 0 ${WIDTH} ${HEIGHT}`, role: 'img', 'aria-labelledby': 'chart-title chart-note' });
    // Set through the style object: the page's policy refuses style attributes.
    Object.assign(chart.style, { maxWidth: `${WIDTH}px`, fontSize: `${SIZE}px` });
    chart.append(svg('title', { id: 'chart-title' }, words.chartTitle),
        svg('path', { class: 'axis', d: `M${left} ${top}V${bottom}H${right}`
            + (f.zero === undefined ? '' : `M${left} ${f.zero}H${right}`)
            + f.y.map(([at]) => `M${left - 3} ${at}H${left}`).join('')
            + f.x.map(([at]) => `M${at} ${bottom}v3`).join('') }),
        ...f.y.map(([at, label]) => text(left - 6, at - SIZE * 0.625, 'end', label, 'tick-y')),
        ...f.x.map(([at, label]) => text(at, f.xLabelsTop, 'middle', label, 'tick-x')),
        text((left + right) / 2, f.xTitleTop, 'middle', f.xTitle),
        text(0, 0, 'start', f.yTitle),
        svg('path', { class: 'highest', d: path(f.highest) }),
        svg('path', { class: 'lowest', d: path(f.lowest) }),
        svg('line', { class: 'marker', x1: f.marker, y1: top, x2: f.marker, y2: bottom }),
        text(f.markerLabelLeft, 0, 'start', f.markerLabel));
    return [chart, element('figcaption', { id: 'chart-note' }, [
        element('span', { className: 'key-highest', textContent: '── ' }), words.highest, '　',
        element('span', { className: 'key-lowest', textContent: '- - ' }), words.lowest, '。',
        words.chartNote, clipped])];
}
