// Loading the calculation, so that a failure to load it (a missing or
// cut-short file, a module that does not compile, a module from another
// build) is seen: it fails with the line that says so, which the `loading`
// paragraph carries in its data.
import { Calculation } from './calculation.mjs';

// The script at `address`, once it has defined the calculation's factory.
const loadScript = (address, loading) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = address;
    script.addEventListener('error', () => reject(loading.dataset.failed));
    script.addEventListener('load', () => {
        if (typeof createCalculation === 'function')
            resolve(createCalculation);
        else
            reject(loading.dataset.failed);
    });
    document.head.append(script);
});

// The calculation of this build's `version`. An older or newer copy kept
// somewhere on the way is asked of the server once more, under an address
// no cache has seen.
export async function loadCalculation(version, loading) {
    let create = await loadScript('calculation.js?v=' + version, loading);
    if (create.version !== version) {
        loading.textContent = loading.dataset.mismatch;
        create = await loadScript(`calculation.js?v=${version}&t=${Date.now()}`, loading);
        if (create.version !== version)
            throw loading.dataset.mismatched;
        loading.textContent = '';
    }
    return new Calculation(await create().catch(() => { throw loading.dataset.failed; }));
}
