// web-check, first part: the page's module against the program, byte for
// byte. Each case runs `parabel [options] -- a b c` and the module's pass
// with the same blocks; the report and its blocks, the JSON line, the SVG
// file, the diagnostic of a value beyond the range of a double and the
// refusal of a wrong entry must agree. A table of chosen cases, then
// generated ones from a fixed seed (CASES=n SEED=s to change them). Then
// the picture of kept functions against `parabel --ein-bild --svg=F` fed
// the same functions' passes on standard input.
//
// usage: node web/check/compare.js PROGRAM WEB_DIR
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const [program, webDir] = process.argv.slice(2);
const createParabel = require(path.resolve(webDir, 'parabel.js'));
const blocks = createParabel.blocks;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'parabel-web-check-'));
const svgFile = path.join(scratch, 'bild.svg');

// The option sets of the program and the blocks they ask the module for.
// -g draws for a terminal, which the page has not: it is left out.
const optionSets = [
    { args: [], bits: 0 },
    { args: ['-x'], bits: blocks.exakt },
    { args: ['-r'], bits: blocks.rechenwegPq },
    { args: ['--rechenweg=abc'], bits: blocks.rechenwegAbc },
    { args: ['-x', '-r'], bits: blocks.exakt | blocks.rechenwegPq },
    { args: ['-x', '--rechenweg=abc', `--svg=${svgFile}`],
        bits: blocks.exakt | blocks.rechenwegAbc | blocks.picture },
    { args: [`--svg=${svgFile}`], bits: blocks.picture },
    { args: ['--json'], bits: blocks.json },
    { args: ['--json', '-x', `--svg=${svgFile}`], bits: blocks.json | blocks.exakt | blocks.picture },
];

// Chosen cases: [a, b, c], or { page: [...], program: [...] } where the page
// takes an entry that the program does not (a decimal comma).
const table = [
    ['2', '3', '-1'],                       // the README's example
    ['1', '0', '0'],                        // a double zero at the vertex
    ['1', '0', '-4'],                       // b = 0: the root taken
    ['1', '-3', '0'],                       // c = 0: x factored out
    ['1', '2', '5'],                        // no real zero
    ['-1/2', '3/4', '-5/6'],                // fractions, opening downwards
    ['7/3', '-22/7', '355/113'],
    ['1', '-2', '1'],                       // a double zero off the origin
    ['49', '1', '0'],                       // the zero 0 and its double's note
    ['92', '44e-24', '0'],                  // a 53-bit significand through GMP
    ['1', '1e-20', '-1e-20'],
    ['2.5e3', '-1.25E-2', '.5'],            // exponents, a point without digits before it
    ['5.', '-0.0', '+3'],                   // a point without digits after it, signs
    ['1', '9007199254740993', '0'],         // a zero beyond 2^53
    ['1', '-123456789012345678901234567890', '1'],          // 30-digit entries
    ['123456789012345678901234567890', '1', '-987654321098765432109876543210'],
    ['0.000000000000000000000000000001', '1', '1'],
    ['1', '246913578024679800000', '15241578753237409861314473132020000000000'],
    ['1e-330', '1', '0'],                   // a below the smallest double
    ['1e300', '0', '-1e-300'],
    ['1', '0', '-1e300'],                   // no picture can be drawn
    ['1', '1e200', '1'],
    ['1e400', '1', '1'],                    // beyond the range of a double
    ['1', '1e400', '1'],
    ['1', '0', '-1e400'],
    ['1e-400', '1', '1'],
    ['٣', '٤', '-١'],                       // Arabic-Indic digits
    ['３', '１/２', '-２'],                  // fullwidth digits
    ['१.५', '२', '३'],                      // Devanagari, with a point
    [' 2 ', '\t3', '-1 '],                  // white space around an entry
    ['0', '1', '2'],                        // a = 0
    ['0/5', '1', '2'],
    ['x', '1', '2'],                        // no number
    ['1', '', '2'],
    ['1', '2', '3/0'],                      // a denominator 0
    ['1', '1..5', '2'],
    ['1', '2', '1e'],
    { page: ['1,5', '-2,25', '0,125e2'], program: ['1.5', '-2.25', '0.125e2'] },
    { page: ['٣,٥', '1', '2'], program: ['٣.٥', '1', '2'] },
];

// A fixed stream of pseudo-random numbers (mulberry32).
function random(seed) {
    let s = seed >>> 0;
    return () => {
        s = (s + 0x6D2B79F5) >>> 0;
        let t = s;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const zeros = [0x30, 0x660, 0x6F0, 0x966, 0x9E6, 0xE50, 0xFF10, 0x1D7CE];

function generated(count, seed) {
    const next = random(seed);
    const int = (n) => Math.floor(next() * n);
    const digits = (n) => Array.from({ length: n }, () => int(10)).join('');
    const sign = () => (next() < 0.4 ? '-' : '');
    const entry = () => {
        switch (int(7)) {
            case 0: return sign() + int(21);
            case 1: return sign() + (1 + int(200)) + '/' + (1 + int(1000));
            case 2: return sign() + int(1000) + '.' + digits(1 + int(4));
            case 3: return sign() + (1 + int(9)) + '.' + digits(int(6)) + 'e' + sign() + int(40);
            case 4: return sign() + (1 + int(9)) + digits(10 + int(25));
            case 5: return sign() + '0.' + digits(int(25)) + (1 + int(9));
            default: return sign() + (1 + int(9)) + 'e' + sign() + (int(10) < 1 ? 300 + int(30) : int(25));
        }
    };
    const script = (text, zero) =>
        text.replace(/[0-9]/g, (d) => String.fromCodePoint(zero + Number(d)));
    const cases = [];
    for (let i = 0; i < count; ++i) {
        let entries = [entry(), entry(), entry()];
        if (entries[0].replace(/[-0./e]/g, '') === '') entries[0] = '1';  // a = 0 has a case of its own
        let page = entries;
        const pick = int(10);
        if (pick === 0) {
            const zero = zeros[1 + int(zeros.length - 1)];
            entries = entries.map((e) => script(e, zero));
            page = entries;
        } else if (pick === 1) {
            page = entries.map((e) => e.replace('.', ','));
        }
        cases.push({ page, program: entries, options: optionSets[int(optionSets.length)] });
    }
    return cases;
}

function runProgram(args, entries) {
    fs.rmSync(svgFile, { force: true });
    const run = spawnSync(program, [...args, '--', ...entries], { encoding: 'utf8', timeout: 60000 });
    const svg = fs.existsSync(svgFile) ? fs.readFileSync(svgFile, 'utf8') : null;
    return { status: run.status, out: run.stdout, err: run.stderr, svg };
}

// The module's pass as the program would show it, or why it cannot be.
function expected(answer, options, program) {
    const picture = (options.bits & blocks.picture) !== 0;
    const json = (options.bits & blocks.json) !== 0;
    switch (answer.status) {
        case 0: {
            const note = `Bilddatei „${svgFile}“ nicht geschrieben: der Graph ist nicht darstellbar.\n`;
            const missing = picture && answer.svg === '';
            return {
                status: 0,
                out: answer.out + (missing && !json ? note : ''),
                err: missing && json ? 'parabel: ' + note : '',
                svg: picture && !missing ? answer.svg : null,
            };
        }
        case 3:
            return { status: 1, out: answer.out, err: `parabel: ${answer.failure}\n`, svg: null };
        case 1:
            return { status: 2, named: `Koeffizient ${answer.entry} „${program['abc'.indexOf(answer.entry)]}“ ist keine Zahl` };
        default:
            return { status: 2, named: `Koeffizient a „${program[0]}“ ist 0` };
    }
}

function same(got, want) {
    if (got.status !== want.status) return `status ${got.status}, module: ${want.status}`;
    if (want.named !== undefined) {
        return got.err.startsWith('parabel: ' + want.named) ? null : `stderr ${JSON.stringify(got.err)}, module: ${want.named}`;
    }
    for (const key of ['out', 'err', 'svg']) {
        if (got[key] !== want[key]) {
            const a = got[key] ?? '(none)', b = want[key] ?? '(none)';
            let i = 0;
            while (i < a.length && a[i] === b[i]) ++i;
            return `${key} differs at ${i}: program ${JSON.stringify(a.slice(i, i + 80))}, ` +
                `module ${JSON.stringify(b.slice(i, i + 80))}`;
        }
    }
    return null;
}

// Kept functions and the entered one, the last: each list one picture.
const pictures = [
    [['1', '0', '0'], ['2', '0', '0'], ['1/2', '0', '0']],
    [['2', '3', '-1'], ['-1', '0', '4']],
    [['1', '0', '-1e300'], ['1', '-2', '1']],   // one that cannot be drawn, in the legend
    [['1e-20', '1', '0'], ['1', '0', '0'], ['-3/7', '22/7', '-1'], ['5', '-5', '1']],
];

// The module's picture of the kept functions and the entered one against
// the program's --ein-bild file of the same passes.
function onePicture(pass, functions) {
    const statuses = pass.keep(functions.slice(0, -1));
    if (statuses.some((s) => s !== 0)) return `kept with statuses ${statuses}`;
    const answer = pass(...functions[functions.length - 1], blocks.picture);
    pass.keep([]);
    const dialogue = functions.map((f, i) => f.join('\n') + (i + 1 < functions.length ? '\nn\n' : '\nj\n')).join('');
    fs.rmSync(svgFile, { force: true });
    const run = spawnSync(program, ['--ein-bild', `--svg=${svgFile}`], { input: dialogue, encoding: 'utf8' });
    const svg = fs.existsSync(svgFile) ? fs.readFileSync(svgFile, 'utf8') : null;
    if (run.status !== 0 || svg === null) return `program: status ${run.status}, ${run.stderr}`;
    return same({ status: 0, out: '', err: '', svg }, { status: answer.status, out: '', err: '', svg: answer.svg });
}

async function main() {
    const instance = await createParabel({ wasmBinary: fs.readFileSync(path.join(webDir, 'parabel.wasm')) });
    const pass = createParabel.runner(instance);
    const count = Number(process.env.CASES || 300), seed = Number(process.env.SEED || 20250520);
    const cases = [];
    for (const row of table) {
        const page = Array.isArray(row) ? row : row.page, entries = Array.isArray(row) ? row : row.program;
        for (const options of optionSets) cases.push({ page, program: entries, options });
    }
    cases.push(...generated(count, seed));
    let passed = 0, failed = 0;
    for (const c of cases) {
        const answer = pass(c.page[0], c.page[1], c.page[2], c.options.bits);
        const got = runProgram(c.options.args, c.program);
        const fault = same(got, expected(answer, c.options, c.program));
        if (fault === null) {
            ++passed;
        } else {
            ++failed;
            console.log(`FAIL parabel ${c.options.args.join(' ')} -- ${c.program.map((e) => JSON.stringify(e)).join(' ')}` +
                (c.page !== c.program ? ` (page: ${c.page.map((e) => JSON.stringify(e)).join(' ')})` : '') +
                `\n     ${fault}`);
        }
    }
    for (const functions of pictures) {
        const fault = onePicture(pass, functions);
        if (fault === null) {
            ++passed;
        } else {
            ++failed;
            console.log(`FAIL parabel --ein-bild for ${JSON.stringify(functions)}\n     ${fault}`);
        }
    }
    fs.rmSync(scratch, { recursive: true, force: true });
    console.log(`module against program (${table.length} chosen and ${count} generated entries, seed ${seed}; ` +
        `${pictures.length} pictures of several functions):`);
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
