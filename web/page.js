// The page around the module: reads the entries and the choices, runs the
// pass in the module, shows its text and picture, and keeps the state in the
// page's address so that a link shows the same task. Appended to the
// module's loader (emcc --extern-post-js): createParabel is the loader.

// The calls into the module for one session of passes.
createParabel.runner = function (instance) {
    const session = instance._parabel_session();
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    // A JavaScript string as UTF-8 in the module's memory, for the time of f.
    function withText(text, f) {
        const room = 3 * text.length + 1;  // UTF-8 takes at most 3 bytes a UTF-16 unit
        const at = instance._malloc(room);
        const written = encoder.encodeInto(text, instance.HEAPU8.subarray(at, at + room - 1)).written;
        instance.HEAPU8[at + written] = 0;
        try {
            return f(at);
        } finally {
            instance._free(at);
        }
    }
    function read(at, size) {
        return decoder.decode(instance.HEAPU8.subarray(at, at + size));
    }
    // One pass: status 0 (done: out, svg), 1 (the entry `entry` is no
    // number), 2 (a = 0) or 3 (failure: a value beyond the range of a double).
    // With kept functions, the picture is theirs and this pass's together.
    function pass(a, b, c, blocks) {
        const status = withText(a, (pa) => withText(b, (pb) => withText(c, (pc) =>
            instance._parabel_pass(session, pa, pb, pc, blocks))));
        const done = status === 0 || status === 3;
        return {
            status,
            out: done ? read(instance._parabel_out(session), instance._parabel_out_size(session)) : '',
            svg: done ? read(instance._parabel_svg(session), instance._parabel_svg_size(session)) : '',
            failure: status === 3 ? instance.UTF8ToString(instance._parabel_failure(session)) : '',
            entry: status === 1 ? String.fromCharCode(instance._parabel_entry(session)) : '',
        };
    }
    // Keeps the functions of list, [[a, b, c], …], in its order for the
    // picture of the passes after, in place of those kept before. Returns
    // the status of each, as a pass's: only those with status 0 are kept.
    pass.keep = function (list) {
        instance._parabel_keep_clear(session);
        return list.map(([a, b, c]) => withText(a, (pa) => withText(b, (pb) => withText(c, (pc) =>
            instance._parabel_keep(session, pa, pb, pc)))));
    };
    return pass;
};

// The blocks as the module reads them.
createParabel.blocks = { exakt: 1, rechenwegPq: 2, rechenwegAbc: 4, picture: 8, json: 16 };

if (typeof document === 'object' && document.getElementById('parabel-form')) {
    (function () {
        'use strict';
        const form = document.getElementById('parabel-form');
        const fields = { a: form.elements.a, b: form.elements.b, c: form.elements.c };
        const exakt = form.elements.exakt;
        const rechenweg = form.elements.rechenweg;
        const formel = form.elements.formel;  // the radio buttons pq and abc
        const bild = form.elements.bild;
        const status = document.getElementById('status');
        const failure = document.getElementById('fehler');
        const result = document.getElementById('ergebnis');
        const texts = document.getElementById('texte');
        const picture = document.getElementById('bild-teil');
        const image = document.getElementById('bild-svg');
        const download = document.getElementById('bild-laden');
        const noPicture = document.getElementById('kein-bild');
        const link = document.getElementById('link');
        const add = document.getElementById('hinzufuegen');
        const comparison = document.getElementById('vergleich');
        const list = document.getElementById('liste');
        const kept = [];  // the kept functions' entries, [a, b, c] each, in their order
        let drawnKept = 0;  // how many kept functions the module draws besides the entered one
        let pass = null;  // the module's pass, once it has loaded
        let pictureUrl = null;

        const hint = 'Erlaubt sind ganze Zahlen (12), Dezimalzahlen (1.5 oder 1,5), ' +
            'Brüche (3/4) und Zehnerpotenzen (2.5e-3).';

        // The choices on the form, from the address and to it.
        function readAddress() {
            const query = new URLSearchParams(window.location.search);
            for (const name of ['a', 'b', 'c']) {
                if (query.has(name)) fields[name].value = query.get(name);
            }
            exakt.checked = query.get('x') === '1';
            const r = query.get('r');
            rechenweg.checked = r === 'pq' || r === 'abc';
            formel.value = r === 'abc' ? 'abc' : 'pq';
            bild.checked = query.get('bild') === '1';
            // Each kept function as f=a;b;c (no entry holds a semicolon).
            for (const value of query.getAll('f')) {
                const entries = value.split(';');
                if (entries.length === 3) kept.push(entries);
            }
            return ['a', 'b', 'c'].every((name) => query.has(name));
        }

        function address() {
            const query = new URLSearchParams();
            for (const name of ['a', 'b', 'c']) query.set(name, fields[name].value);
            if (exakt.checked) query.set('x', '1');
            if (rechenweg.checked) query.set('r', formel.value);
            if (bild.checked) query.set('bild', '1');
            for (const entries of kept) query.append('f', entries.join(';'));
            return '?' + query.toString();
        }

        function updateChoices() {
            for (const radio of form.querySelectorAll('input[name="formel"]')) {
                radio.disabled = !rechenweg.checked;
            }
        }

        function clearMessages() {
            for (const name of ['a', 'b', 'c']) {
                fields[name].removeAttribute('aria-invalid');
                const message = document.getElementById(name + '-fehler');
                message.textContent = '';
                message.hidden = true;
            }
            failure.textContent = '';
            failure.hidden = true;
        }

        function entryMessage(name, text) {
            result.hidden = true;
            const field = fields[name];
            const message = document.getElementById(name + '-fehler');
            message.textContent = text;
            message.hidden = false;
            field.setAttribute('aria-invalid', 'true');
            field.focus();
            status.textContent = 'Eingabe prüfen: ' + text;
        }

        // The report and its blocks, one <pre> a block, each under a heading
        // for a screen reader's list of headings: the texts joined are the
        // program's text byte for byte.
        function showTexts(out) {
            texts.replaceChildren();
            const starts = [];
            const lines = out.split('\n');
            let offset = 0;
            for (const line of lines) {
                if (/^(Eigenschaften|Rechenweg|Exakte Formen):$/.test(line)) starts.push(offset);
                offset += line.length + 1;
            }
            if (starts.length === 0 || starts[0] !== 0) starts.unshift(0);
            starts.forEach((start, i) => {
                const part = out.slice(start, i + 1 < starts.length ? starts[i + 1] : out.length);
                const heading = document.createElement('h3');
                heading.className = 'nur-vorlesen';
                heading.textContent = part.split('\n')[0].replace(/:$/, '');
                const pre = document.createElement('pre');
                pre.tabIndex = 0;
                pre.textContent = part;
                texts.append(heading, pre);
            });
        }

        // An SVG length ("20.1cm", "760") in CSS pixels, 96 an inch: the
        // picture's size on screen is the size it prints at.
        function cssPixels(length) {
            const units = { cm: 96 / 2.54, mm: 96 / 25.4, in: 96, pt: 96 / 72, px: 1, '': 1 };
            const [, number, unit] = /^\s*([0-9.eE+-]+)\s*([a-z]*)\s*$/.exec(length || '') || [];
            return number === undefined ? 0 : parseFloat(number) * (units[unit] ?? 1);
        }

        function showPicture(wanted, svg) {
            if (pictureUrl) URL.revokeObjectURL(pictureUrl);
            pictureUrl = null;
            picture.hidden = !wanted;
            image.hidden = svg === '';
            download.hidden = svg === '';
            noPicture.hidden = svg !== '';
            if (svg === '') return;
            // The picture as an image, never as part of the page: its text
            // cannot act on the page. Its title names the function.
            pictureUrl = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
            const title = new DOMParser().parseFromString(svg, 'image/svg+xml').querySelector('title');
            image.alt = drawnKept > 0
                ? 'Graphen der ' + (drawnKept + 1) + ' Parabeln ' + (title ? title.textContent : '') +
                  ' in einem Bild; die Legende unter dem Bild nennt ihre Gleichungen.'
                : 'Graph der Parabel ' + (title ? title.textContent : '') +
                  ' mit Scheitelpunkt S und den Nullstellen N; ihre Werte stehen im Text oben.';
            const root = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
            image.width = Math.round(cssPixels(root.getAttribute('width')));
            image.height = Math.round(cssPixels(root.getAttribute('height')));
            image.src = pictureUrl;
            download.href = pictureUrl;
        }

        const subscripts = (n) => String(n).replace(/[0-9]/g, (d) => '₀₁₂₃₄₅₆₇₈₉'[d]);

        // The kept functions, each with a button that removes it.
        function showList() {
            list.replaceChildren();
            kept.forEach((entries, i) => {
                const item = document.createElement('li');
                const name = 'f' + subscripts(i + 1);
                item.textContent = name + ': a = ' + entries[0] + ', b = ' + entries[1] +
                    ', c = ' + entries[2];
                const remove = document.createElement('button');
                remove.type = 'button';
                remove.textContent = 'Entfernen';
                remove.setAttribute('aria-label', name + ' entfernen');
                remove.addEventListener('click', () => {
                    kept.splice(i, 1);
                    showList();
                    add.focus();
                    run();
                });
                item.append(remove);
                list.append(item);
            });
            comparison.hidden = kept.length === 0;
        }

        const same = (x, y) => x.every((entry, i) => entry === y[i]);

        // Hands the kept functions to the module: the picture draws them and
        // the entered one, which, equal to the last kept, is drawn once. A
        // kept function from an address that the program refuses is
        // dropped; returns what the status says of it.
        function keepInModule(values) {
            const entered = [values.a, values.b, values.c];
            const last = kept.length > 0 && same(kept[kept.length - 1], entered);
            const drawn = last ? kept.slice(0, -1) : kept.slice();
            const statuses = pass.keep(drawn);
            const refused = drawn.filter((entries, i) => statuses[i] !== 0);
            drawnKept = drawn.length - refused.length;
            if (refused.length === 0) return '';
            for (const entries of refused) kept.splice(kept.indexOf(entries), 1);
            pass.keep(kept.filter((entries) => drawn.includes(entries)));
            showList();
            return ' Nicht behalten, da keine gültige Funktion: ' +
                refused.map((e) => 'a = ' + e[0] + ', b = ' + e[1] + ', c = ' + e[2]).join('; ') + '.';
        }

        // Runs the pass; true when it shows a result.
        function run() {
            clearMessages();
            const values = {};
            for (const name of ['a', 'b', 'c']) {
                values[name] = fields[name].value;
                if (values[name].trim() === '') {
                    entryMessage(name, name + ': Bitte eine Zahl eingeben. ' + hint);
                    return false;
                }
            }
            const dropped = keepInModule(values);
            const blocks = createParabel.blocks;
            let bits = 0;
            if (exakt.checked) bits |= blocks.exakt;
            if (rechenweg.checked) bits |= formel.value === 'abc' ? blocks.rechenwegAbc : blocks.rechenwegPq;
            if (bild.checked) bits |= blocks.picture;
            const answer = pass(values.a, values.b, values.c, bits);
            window.history.replaceState(null, '', address());
            link.href = window.location.href;
            if (answer.status === 1) {
                entryMessage(answer.entry, answer.entry + ': „' + values[answer.entry] +
                    '“ ist keine Zahl. ' + hint);
                return false;
            }
            if (answer.status === 2) {
                entryMessage('a', 'a: Für eine quadratische Funktion muss a ungleich 0 sein.');
                return false;
            }
            if (answer.status === 3) {
                result.hidden = true;
                failure.textContent = answer.failure + '.';
                failure.hidden = false;
                status.textContent = answer.failure + '.';
                return false;
            }
            showTexts(answer.out);
            showPicture(bild.checked, answer.svg);
            result.hidden = false;
            status.textContent = 'Berechnet für a = ' + values.a + ', b = ' + values.b +
                ', c = ' + values.c + '.' + dropped;
            // The time from opening the page to its first result, for web-check.
            if (performance.getEntriesByName('parabel-ergebnis').length === 0) {
                performance.mark('parabel-ergebnis');
            }
            return true;
        }

        // Keeps the entered function when its pass shows a result, and
        // shows the picture of all kept ones.
        function keepEntered() {
            const entered = [fields.a.value, fields.b.value, fields.c.value];
            const last = kept.length > 0 && same(kept[kept.length - 1], entered);
            if (!run() || last) return;
            kept.push(entered);
            bild.checked = true;
            showList();
            run();
        }

        form.addEventListener('submit', (event) => {
            event.preventDefault();
            if (pass) run();
        });
        rechenweg.addEventListener('change', updateChoices);
        add.addEventListener('click', () => {
            if (pass) keepEntered();
        });

        const complete = readAddress();
        updateChoices();
        showList();
        const submit = form.querySelector('button[type="submit"]');
        submit.disabled = true;
        add.disabled = true;
        status.textContent = 'Die Rechnung wird geladen …';
        createParabel().then((instance) => {
            pass = createParabel.runner(instance);
            submit.disabled = false;
            add.disabled = false;
            status.textContent = 'Bereit.';
            if (complete) run();
        }, (error) => {
            status.textContent = 'Die Rechnung konnte nicht geladen werden: ' + error;
        });
    })();
}
