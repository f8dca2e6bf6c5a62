// The window and label colours from the shared rule, for the browser's own
// text colour (light on dark in a dark scheme), and the result's grey
// against its field as drawn.

// A CSS colour's channels: red, green, blue and, where given, alpha.
export const channels = (colour) => colour.match(/[\d.]+/g).map(Number);
const packed = ([r, g, b]) => (r << 16) | (g << 8) | b;
const hex = (v) => '#' + v.toString(16).padStart(6, '0');

// `over` (channels, alpha last) drawn over the opaque `under` (0xRRGGBB).
export function composite([r, g, b, alpha = 1], under) {
    const mix = (c, shift) => Math.round(c * alpha + ((under >> shift) & 0xff) * (1 - alpha));
    return packed([mix(r, 16), mix(g, 8), mix(b, 0)]);
}

// Sets the page's colour properties. The result field's own colour, which
// the browser makes translucent when disabled, is drawn over the form's
// background: the rule's window colour in the wide layout, the browser's
// own in one column.
export function applyColours(calculation, form, result) {
    const systemColour = (id) => packed(channels(getComputedStyle(document.getElementById(id)).color));
    const root = document.documentElement.style;
    const { window, labelText, lightPanel } = calculation.colours(systemColour('system-text'));
    root.setProperty('--window', hex(window));
    root.setProperty('--label-text', hex(labelText));
    // The fields and the button take the panel's polarity, so that the form
    // as designed is one piece: light on the design's white panel that a
    // dark scheme falls back to, dark on a dark one.
    root.setProperty('--form-scheme', lightPanel ? 'light' : 'dark');
    const under = packed(channels(getComputedStyle(form).backgroundColor));
    const background = composite(channels(getComputedStyle(result).backgroundColor), under);
    root.setProperty('--result-text', hex(calculation.resultTextColour(systemColour('system-grey'), background)));
}
