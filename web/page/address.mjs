// The address that carries a calculation, and what is typed over it.

// The fields in reading order, as an address's fragment carries them: each
// text encoded, separated by commas, and the target's health as one more
// where one is typed. The calculation writes it (it is shared with the
// desktop windows); reading it back is the page's own. Null where the
// address carries no values, false where they do not read. Chat programs
// end a link with the sentence's comma, full stop or a blank; those are
// read past.
export function textsFromAddress(hash, search, fieldCount) {
    const read = (text) => {
        const parts = text.split(',');
        try {
            return (parts.length === fieldCount || parts.length === fieldCount + 1) && parts.map(decodeURIComponent);
        } catch {
            return false;
        }
    };
    const values = hash.replace(/^#/, '');
    if (!values)
        return /,|%2C/i.test(search) ? false : null;
    const trimmed = values.replace(/(?:[\s,.]|%20|%E3%80%82|%EF%BC%8C|%EF%BC%8E)+$/i, '');
    return (trimmed !== values && read(trimmed)) || read(values);
}

// What is typed and not yet calculated, kept in the tab's own storage with
// the address it was typed over (it never leaves the device), so that it
// outlives a reload, Back and Forward and a discarded tab. `storage` gives
// the storage, or throws where there is none: then what is typed lasts as
// long as the page.
export class KeptTyping {
    #storage;
    #kept;

    constructor(storage) {
        this.#storage = storage;
        try {
            this.#kept = JSON.parse(storage().getItem('typed'));
        } catch {
            this.#kept = null;
        }
    }

    save(address, texts, health) {
        try {
            this.#storage().setItem('typed', JSON.stringify({ address, texts, health }));
        } catch {
            // Nothing is kept.
        }
    }

    // What was kept over `address`, once: the texts and the health. Null
    // where nothing was, or it was typed over another address.
    take(address) {
        const kept = this.#kept;
        this.#kept = null;
        return kept && kept.address === address && Array.isArray(kept.texts) ? kept : null;
    }
}
