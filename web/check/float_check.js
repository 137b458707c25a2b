// web-check: the page's digits of doubles (web/float_digits.cpp, from
// JavaScript's conversions) against std::to_chars, for every form the
// program uses: the shortest, the scientific and the fixed with 0, 2 and 6
// decimals. The doubles: the edges where the plain form gives way to the
// exponent, ties of the fixed forms (which JavaScript rounds away from zero
// and to_chars to even), whole numbers beyond 2^53 and 1e21, subnormals, and
// random bit patterns.
//
// usage: node web/check/float_check.js NATIVE_FLOAT_CHECK WASM_FLOAT_CHECK_JS
'use strict';

const path = require('path');
const fs = require('fs');
const { spawnSync } = require('child_process');

const [native, wasmScript] = process.argv.slice(2);

function doubles() {
    const list = [0, -0, 1, -1, 0.1, 0.5, 1.5, 2.5, 0.125, 0.375, -0.625, 1.0000005, 2.0000025,
        1e-4, 9.99e-5, 1.23e-4, 1e-5, 1.5e-5, 1e15, 1e16, 1e17, 123456, 100000, 1e21, 1e22, 1e23,
        2 ** 53, 2 ** 53 + 2, 2 ** 60, 2 ** 70 + 2 ** 30, 123456789012345680000, 5e-324, 2.2250738585072014e-308,
        1.7976931348623157e308, 4503599627370497.5, 0.1 + 0.2, 1 / 3, Math.PI, 480.625, 498.625];
    // Halves, quarters, eighths and 2^-7ths: the ties of 0, 2 and 6 decimals.
    for (let m = 1; m < 200; m += 2) {
        for (const scale of [2, 8, 128]) list.push(m / scale, -m / scale, (m + 1e6) / scale);
    }
    // Powers of ten and their neighbours.
    for (let k = -30; k <= 30; ++k) {
        const p = Number('1e' + k);
        list.push(p, p * (1 + Number.EPSILON), p * (1 - Number.EPSILON / 2), 1.5 * p, 9.5 * p);
    }
    // Random bit patterns over the whole range, and random doubles of
    // everyday size.
    let s = 12345;
    const next = () => {
        s = (Math.imul(s, 1103515245) + 12345) >>> 0;
        return s;
    };
    const view = new DataView(new ArrayBuffer(8));
    for (let i = 0; i < 2000; ++i) {
        view.setUint32(0, next());
        view.setUint32(4, next());
        const x = view.getFloat64(0);
        if (Number.isFinite(x)) list.push(x);
        list.push((next() / 2 ** 32 - 0.5) * 10 ** ((next() % 24) - 6));
    }
    return list;
}

function hex(x) {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    return view.getBigUint64(0).toString(16).padStart(16, '0');
}

async function main() {
    const createFloatCheck = require(path.resolve(wasmScript));
    const wasm = wasmScript.replace(/\.js$/, '.wasm');
    const instance = await createFloatCheck({ wasmBinary: fs.readFileSync(wasm) });
    const list = doubles();
    const run = spawnSync(native, { input: list.map(hex).join('\n') + '\n', encoding: 'utf8' });
    const expected = run.stdout.split('\n');
    const out = instance._malloc(2000);
    let passed = 0, failed = 0;
    list.forEach((x, i) => {
        instance._float_forms(x, out);
        const got = instance.UTF8ToString(out);
        if (got === expected[i]) {
            ++passed;
        } else {
            ++failed;
            if (failed <= 20) console.log(`FAIL ${x} (${hex(x)}):\n  to_chars: ${expected[i]}\n  page:     ${got}`);
        }
    });
    console.log(`digits of doubles, page against std::to_chars (${list.length} doubles):`);
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed === 0 && run.status === 0 ? 0 : 1;
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
