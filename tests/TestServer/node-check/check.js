// Checks the test server's wire form with an independent HiveServer2 client: starts the server
// program, connects without SASL, with SASL PLAIN and over HTTP with Basic login, runs a query, reads the typed table, the whole
// bench table and the catalog calls. Exits non-zero on any failure.
//
// usage: node check.js PATH-TO-orvex-test-server
'use strict';

const assert = require('assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const hive = require('hive-driver');

const { TCLIService, TCLIService_types: types } = hive.thrift;
const utils = new hive.HiveUtils(types);
const BENCH_ROWS = 1000000;
const TIME_LIMIT_MS = 240000;
// The client decodes a reply again from its start each time more of it arrives, so its time grows with
// the square of the block: small blocks read the bench table fastest.
const BENCH_BLOCK = 1000;

let stopping = false;

function fail(error) {
    console.error(error);
    process.exit(1);
}

function startServer(program, args) {
    return new Promise((resolve, reject) => {
        const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'inherit'] });
        let output = '';
        child.on('error', reject);
        child.on('exit', code => reject(new Error(`server exited with ${code} before listening`)));
        child.stdout.on('data', data => {
            output += data;
            const match = /hs2=(\d+)/.exec(output);
            if (match) {
                child.removeAllListeners('exit');
                // A server that dies under the client fails the check at once: the client would wait.
                child.on('exit', (code, signal) => {
                    if (!stopping) {
                        fail(new Error(`server ${args.join(' ')} ended (${code ?? signal}) during the check`));
                    }
                });
                resolve({ child, port: Number(match[1]) });
            }
        });
    });
}

function connectHttp(client, port, auth) {
    return client.connect(
        { host: '127.0.0.1', port, options: { path: '/cliservice' } },
        new hive.connections.HttpConnection(),
        auth
    );
}

// Over HTTP when `http` is set, else on the bare socket.
async function connect(port, auth, http = false) {
    const client = new hive.HiveClient(TCLIService, types);
    client.on('error', error => {
        throw error;
    });
    if (http) {
        await connectHttp(client, port, auth);
    } else {
        await client.connect({ host: '127.0.0.1', port }, new hive.connections.TcpConnection(), auth);
    }
    const session = await client.openSession({
        client_protocol: types.TProtocolVersion.HIVE_CLI_SERVICE_PROTOCOL_V10,
    });
    return { client, session };
}

// The client reports a refused HTTP request as an error event; the call itself never settles.
async function expectHttpRefused(port, auth) {
    const client = new hive.HiveClient(TCLIService, types);
    const refused = new Promise(resolve => client.on('error', resolve));
    await connectHttp(client, port, auth);
    client.openSession({ client_protocol: types.TProtocolVersion.HIVE_CLI_SERVICE_PROTOCOL_V10 }).catch(() => {});
    const error = await refused;
    assert.match(error.message, /status code: 401/);
}

async function rows(operation) {
    await utils.waitUntilReady(operation, false, () => {});
    await utils.fetchAll(operation);
    const result = utils.getResult(operation).getValue();
    await operation.close();
    return result;
}

async function run(session, sql) {
    const operation = await session.executeStatement(sql);
    await utils.waitUntilReady(operation, false, () => {});
    await operation.close();
}

// The rows and each column's wire type, its precision and scale with it for a DECIMAL.
async function typedRows(session, sql) {
    const operation = await session.executeStatement(sql);
    await utils.waitUntilReady(operation, false, () => {});
    await utils.fetchAll(operation);
    const result = utils.getResult(operation).getValue();
    const columns = operation.getSchema().columns.map(column => {
        const entry = column.typeDesc.types[0].primitiveEntry;
        const name = Object.keys(types.TTypeId).find(key => types.TTypeId[key] === entry.type);
        const qualifiers = entry.typeQualifiers?.qualifiers;
        return qualifiers?.precision ? `${name}(${qualifiers.precision.i32Value},${qualifiers.scale.i32Value})` : name;
    });
    await operation.close();
    return { result, columns };
}

// A user table keeps STRING text as written, and a cast to DOUBLE gives NaN and the infinities.
async function checkUserTable(session) {
    await run(session, 'CREATE TABLE node_texts (id INT, s STRING COMMENT \'as written\')');
    await run(session, 'INSERT INTO node_texts VALUES (1, \'00012\'), (2, \'1.50\'), (3, \'1e10\')');
    const texts = await rows(await session.executeStatement('SELECT s FROM node_texts ORDER BY id'));
    assert.deepEqual(texts.map(row => row.s), ['00012', '1.50', '1e10']);
    const described = await rows(await session.executeStatement('DESC node_texts'));
    assert.equal(described[1].comment, 'as written');
    const special = await typedRows(
        session,
        'SELECT CAST(\'NaN\' AS DOUBLE) AS n, CAST(\'Infinity\' AS DOUBLE) AS i, CAST(\'-inf\' AS DOUBLE) AS m'
    );
    assert.deepEqual(special.columns, ['DOUBLE_TYPE', 'DOUBLE_TYPE', 'DOUBLE_TYPE']);
    assert.ok(Number.isNaN(special.result[0].n));
    assert.equal(special.result[0].i, Infinity);
    assert.equal(special.result[0].m, -Infinity);
}

// With Spark's typing a column is described as Spark describes it, and its values fit that.
async function checkSparkTyping(session) {
    await run(session, 'CREATE TABLE node_typed (d DECIMAL(10,2), x DOUBLE)');
    await run(session, 'INSERT INTO node_typed VALUES (12.34, 2.5)');
    const typed = await typedRows(session, 'SELECT d * 1.5 AS p, x * 1.5 AS q, 5 AS five, d > 5 AS big FROM node_typed');
    assert.deepEqual(typed.columns, ['DECIMAL_TYPE(13,3)', 'DOUBLE_TYPE', 'INT_TYPE', 'BOOLEAN_TYPE']);
    assert.deepEqual(typed.result, [{ p: 18.51, q: 3.75, five: 5, big: true }]);
}

async function checkQueries(session) {
    const selected = await rows(await session.executeStatement('SELECT 1 + 1 AS two, upper(\'x\') AS x', { runAsync: true }));
    assert.deepEqual(selected, [{ two: 2, x: 'X' }]);

    const typed = await rows(await session.executeStatement('SELECT * FROM all_types ORDER BY id'));
    assert.equal(typed.length, 5);
    assert.equal(typed[0].c_int, 3);
    assert.equal(typed[0].c_bigint, 4);
    assert.equal(typed[0].c_double, 2.25);
    assert.equal(typed[0].c_decimal, 1234.5678);
    assert.equal(typed[0].c_date, '2024-02-29');
    assert.equal(typed[0].c_timestamp, '2024-02-29 12:34:56.123456');
    assert.deepEqual(Buffer.from(typed[0].c_binary), Buffer.from([0xde, 0xad, 0xbe, 0xef]));
    assert.equal(typed[1].c_tinyint, -128);
    assert.equal(typed[1].c_int, -2147483648);
    assert.equal(typed[2].c_string, 'Grüße, 世界 🎉');
    assert.equal(typed[2].c_varchar, 'ñandú Ω');
    assert.equal(typed[2].c_boolean, true);
    assert.equal(typed[3].id, 4);
    for (const [name, value] of Object.entries(typed[3])) {
        if (name !== 'id') {
            assert.equal(value, null, `${name} of the NULL row`);
        }
    }
}

async function checkBench(session) {
    const started = process.hrtime.bigint();
    const operation = await session.executeStatement('SELECT id, big, d, s, ts, dec FROM bench');
    await utils.waitUntilReady(operation, false, () => {});
    operation.setMaxRows(BENCH_BLOCK);
    let count = 0;
    let idSum = 0;
    let first = null;
    do {
        await operation.fetch();
        for (const row of utils.getResult(operation).getValue()) {
            if (first === null) {
                first = row;
            }
            idSum += row.id;
            ++count;
        }
        operation.flush();
    } while (operation.hasMoreRows());
    await operation.close();
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    assert.equal(count, BENCH_ROWS);
    assert.equal(idSum, (BENCH_ROWS * (BENCH_ROWS + 1)) / 2);
    assert.equal(first.id, 1);
    assert.equal(first.big, 2654435761);
    assert.equal(first.s, 'row-00000001-c4ca423');
    assert.equal(first.dec, 1234.5678);
    return seconds;
}

async function checkCatalog(session) {
    const catalogs = await rows(await session.getCatalogs());
    assert.ok(Array.isArray(catalogs));
    const schemas = (await rows(await session.getSchemas({ schemaName: '%' }))).map(row => row.TABLE_SCHEM);
    assert.ok(schemas.includes('default'), `schemas: ${schemas}`);
    const tables = (await rows(await session.getTables({ schemaName: 'default', tableName: '%' }))).map(
        row => row.TABLE_NAME
    );
    for (const name of ['all_types', 'bench', 'small', 'small_view']) {
        assert.ok(tables.includes(name), `tables: ${tables}`);
    }
    const tableTypes = (await rows(await session.getTableTypes())).map(row => row.TABLE_TYPE);
    assert.ok(tableTypes.includes('TABLE'), `table types: ${tableTypes}`);
    const columns = await rows(await session.getColumns({ schemaName: 'default', tableName: 'bench' }));
    assert.deepEqual(
        columns.map(row => row.COLUMN_NAME),
        ['id', 'big', 'd', 's', 'ts', 'dec']
    );
    assert.equal(columns[5].TYPE_NAME.toUpperCase(), 'DECIMAL(18,4)');
    const typeNames = (await rows(await session.getTypeInfo())).map(row => row.TYPE_NAME);
    assert.ok(typeNames.includes('TIMESTAMP'), `types: ${typeNames}`);
    await rows(await session.getFunctions({ functionName: '%' }));
    const version = await session.getInfo(types.TGetInfoType.CLI_DBMS_VER);
    assert.ok(version.getValue().length > 0);
}

async function check(name, port, auth, withBench, http = false) {
    const { client, session } = await connect(port, auth, http);
    await checkQueries(session);
    await checkUserTable(session);
    await checkCatalog(session);
    if (withBench) {
        const seconds = await checkBench(session);
        console.log(`${name}: bench read whole, ${BENCH_ROWS} rows in ${seconds.toFixed(1)} s`);
    }
    await session.close();
    await client.close();
    console.log(`${name}: ok`);
}

async function main() {
    const program = process.argv[2];
    if (!program) {
        throw new Error('usage: node check.js PATH-TO-orvex-test-server');
    }
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orvex-node-check-'));
    const users = path.join(folder, 'users');
    fs.writeFileSync(users, 'checker:pa55-word\n', { mode: 0o600 });
    const servers = [];
    try {
        const bare = await startServer(program, ['--hs2-port', '0', '--hs1-port', '0']);
        servers.push(bare.child);
        const plain = await startServer(program, ['--auth', 'plain', '--users', users]);
        servers.push(plain.child);
        const http = await startServer(program, ['--transport', 'http', '--auth', 'plain', '--users', users]);
        servers.push(http.child);
        const spark = await startServer(program, ['--literal-types', 'spark']);
        servers.push(spark.child);

        await check('binary, no SASL', bare.port, new hive.auth.NoSaslAuthentication(), true);
        await check(
            'binary, SASL PLAIN',
            plain.port,
            new hive.auth.PlainTcpAuthentication({ username: 'checker', password: 'pa55-word' }),
            true
        );
        await assert.rejects(
            connect(plain.port, new hive.auth.PlainTcpAuthentication({ username: 'checker', password: 'wrong' })),
            /Authentication error/
        );
        console.log('binary, SASL PLAIN, wrong password: refused');
        await check(
            'HTTP, Basic',
            http.port,
            new hive.auth.PlainHttpAuthentication({ username: 'checker', password: 'pa55-word' }),
            true,
            true
        );
        await expectHttpRefused(
            http.port,
            new hive.auth.PlainHttpAuthentication({ username: 'checker', password: 'wrong' })
        );
        console.log('HTTP, Basic, wrong password: refused');
        const typing = await connect(spark.port, new hive.auth.NoSaslAuthentication());
        await checkSparkTyping(typing.session);
        await typing.session.close();
        await typing.client.close();
        console.log('Spark typing: ok');
    } finally {
        stopping = true;
        for (const child of servers) {
            child.kill('SIGTERM');
        }
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

setTimeout(() => fail(new Error(`the check took longer than ${TIME_LIMIT_MS / 1000} s`)), TIME_LIMIT_MS);
main().then(() => process.exit(0), fail);
