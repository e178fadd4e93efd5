// Validates HiveQL texts with the Spark SQL and Hive grammars of dt-sql-parser.
//   node check.mjs --forms FORMS.json LOG...   the distinct texts of the statement logs (JSON lines
//       {"text": ...} the test server wrote); fails when either grammar refuses a text that no listed
//       form covers.
//   node check.mjs --forms FORMS.json --cases CASES.json   the checker's own test: each case's text
//       must be refused or accepted as the case says ("refused": true or false).
// A listed form is {"pattern": regular expression, "grammars": ["spark", "hive"], "reason": ...}: a
// text it matches may be refused by the grammars it names.
import { existsSync, readFileSync } from 'node:fs';
import { Worker } from 'node:worker_threads';

// Installed in a build folder (see run), named by GRAMMAR_CHECK_MODULES.
const modules = process.env.GRAMMAR_CHECK_MODULES ?? 'node_modules';
const grammarNames = ['spark', 'hive'];

// For each grammar, each text's first error message, or null where it parses.
async function verdicts(texts) {
    const lists = await Promise.all(
        grammarNames.map(
            (grammar) =>
                new Promise((resolve, reject) => {
                    const worker = new Worker(new URL('./validate-worker.mjs', import.meta.url), {
                        workerData: { grammar, texts, modules },
                    });
                    worker.once('message', resolve);
                    worker.once('error', reject);
                }),
        ),
    );
    return Object.fromEntries(grammarNames.map((grammar, i) => [grammar, lists[i]]));
}

function readArguments(argv) {
    const options = { forms: null, cases: null, logs: [] };
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--forms') {
            options.forms = argv[++i];
        } else if (argv[i] === '--cases') {
            options.cases = argv[++i];
        } else {
            options.logs.push(argv[i]);
        }
    }
    if (options.forms === null || (options.cases === null) === (options.logs.length === 0)) {
        console.error('usage: check.mjs --forms FORMS.json (--cases CASES.json | LOG...)');
        process.exit(2);
    }
    return options;
}

function readForms(path) {
    return JSON.parse(readFileSync(path, 'utf8')).map((form) => ({
        ...form,
        regex: new RegExp(form.pattern, 'is'),
        uses: 0,
    }));
}

// The grammars that refuse the i-th text, each with its first message, and those a listed form excuses
// (its pattern read without regard to case).
function refusals(text, i, messages, forms) {
    const found = [];
    for (const name of grammarNames) {
        const message = messages[name][i];
        if (message === null) {
            continue;
        }
        const form = forms.find((f) => f.grammars.includes(name) && f.regex.test(text));
        if (form !== undefined) {
            form.uses += 1;
        }
        found.push({ grammar: name, message, excused: form !== undefined });
    }
    return found;
}

function readLogs(paths) {
    const texts = new Set();
    let lines = 0;
    for (const path of paths) {
        if (!existsSync(path)) {
            console.error(`no statement log ${path}: did the recording tests start the test server?`);
            process.exit(1);
        }
        for (const line of readFileSync(path, 'utf8').split('\n')) {
            if (line.trim() !== '') {
                texts.add(JSON.parse(line).text.trim());
                ++lines;
            }
        }
    }
    return { texts: [...texts].sort(), lines };
}

function shorten(text) {
    return text.length > 400 ? `${text.slice(0, 400)}... (${text.length} characters)` : text;
}

const options = readArguments(process.argv.slice(2));
const forms = readForms(options.forms);
const started = Date.now();
if (options.cases !== null) {
    let passed = 0;
    let failed = 0;
    const cases = JSON.parse(readFileSync(options.cases, 'utf8'));
    const messages = await verdicts(cases.map((c) => c.text));
    for (const [i, c] of cases.entries()) {
        const refused = refusals(c.text, i, messages, forms).some((r) => !r.excused);
        if (refused === c.refused) {
            ++passed;
        } else {
            ++failed;
            console.log(`FAILED: ${c.refused ? 'accepted' : 'refused'}: ${c.text} (${c.why})`);
        }
    }
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}
const { texts, lines } = readLogs(options.logs);
let refused = 0;
let excused = 0;
const messages = await verdicts(texts);
for (const [i, text] of texts.entries()) {
    const found = refusals(text, i, messages, forms);
    if (found.some((r) => !r.excused)) {
        ++refused;
        console.log(`REFUSED: ${shorten(text)}`);
        for (const r of found) {
            console.log(`    ${r.grammar}${r.excused ? ' (a listed form)' : ''}: ${r.message}`);
        }
    } else if (found.length > 0) {
        ++excused;
    }
}
for (const form of forms.filter((f) => f.uses === 0)) {
    console.log(`note: no text needed the listed form ${form.pattern}`);
}
const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(`${texts.length} distinct texts of ${lines} sent, ${excused} refused in listed forms only, ` +
            `${refused} refused otherwise (${seconds} s)`);
process.exit(refused === 0 ? 0 : 1);
