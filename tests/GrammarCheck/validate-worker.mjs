// One grammar's verdicts on a list of texts, in a thread of its own so that the two grammars, each slow
// to warm up, run side by side: posts, per text, the first error's message or null when it parses.
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parentPort, workerData } from 'node:worker_threads';

const parser = await import(pathToFileURL(join(workerData.modules, 'dt-sql-parser/dist/index.js')).href);
const grammar = workerData.grammar === 'spark' ? new parser.SparkSQL() : new parser.HiveSQL();
parentPort.postMessage(
    workerData.texts.map((text) => {
        const errors = grammar.validate(text);
        return errors.length === 0 ? null : errors[0].message;
    }),
);
