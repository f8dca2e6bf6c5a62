// Numbers that stay whole where a line breaks: a number with its sign,
// digits, point, exponent and percent sign, and a short bracketed note such
// as "（23.1%）" or "（当前）", never break inside; a range breaks only at its
// separator. A number too long for any line (1e300 written out) breaks
// between its digits, inside its own cell, rather than widening the page.

const TOKEN = /[-+]?(?:\d[\d,]*(?:\.\d*)?|\.\d+)(?:e[-+]?\d+)?%?|（[^（）\s]{1,8}）/gi;
// Longer than this, a number breaks between its digits.
export const LONGEST_WHOLE = 24;

// The text in pieces: [text, kind], kind '' for text that breaks as usual,
// 'whole' for a piece that never breaks, 'long' for one that breaks between
// any two characters.
export function numberPieces(text) {
    const pieces = [];
    let at = 0;
    for (const match of text.matchAll(TOKEN)) {
        if (match.index > at)
            pieces.push([text.slice(at, match.index), '']);
        pieces.push([match[0], match[0].length > LONGEST_WHOLE ? 'long' : 'whole']);
        at = match.index + match[0].length;
    }
    if (at < text.length)
        pieces.push([text.slice(at), '']);
    return pieces;
}

// The text as nodes for an element: its numbers in spans that keep them whole.
export function keptWhole(text) {
    return numberPieces(text).map(([piece, kind]) => {
        if (!kind)
            return piece;
        const span = document.createElement('span');
        span.className = kind;
        span.textContent = piece;
        return span;
    });
}
