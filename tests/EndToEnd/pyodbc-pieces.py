"""Long text read through unixODBC with pyodbc, which reads a long value in pieces and takes every piece
that comes with 01004 as the buffer less its terminator: a driver piece that ends short of that shows as
a value with a U+0000 or a broken UTF-8 sequence in it. Narrow and wide reads; one row per phase at
which pyodbc's first cut falls inside the 2-, 3- and 4-byte characters and the surrogate pairs, a row
of emoji alone and a row longer than the chunks the driver converts.

usage: pyodbc-pieces.py CONNECTION-STRING engine|server
On the server road the table is made through a native connection (the connection string with
UseNativeQuery=1) and the server's UCASE maps ASCII letters only.
"""
import sys

import pyodbc

# 13 UTF-8 bytes and 7 UTF-16 units, both prime: the prefixes below move the first cut through every
# byte of the unit's characters.
UNIT = "ab\u00e9\u00e9\u20ac\U0001F600"
UNITS = 400
EMOJI = "\U0001F600" * 1500


def rows():
    values = {k: "p" * k + UNIT * UNITS for k in range(13)}
    values[100] = EMOJI
    # Longer than the driver's 65,532-byte chunks of a value it converts: the first chunk ends inside
    # the emoji of the unit at byte 65,520.
    values[200] = UNIT * 5100
    return values


def ascii_upper(text):
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in text)


def make_table(connection_string, road):
    if road == "server":
        connection = pyodbc.connect(connection_string + "UseNativeQuery=1;", autocommit=True)
        cursor = connection.cursor()
        cursor.execute("DROP TABLE IF EXISTS pyodbc_pieces")
        cursor.execute("CREATE TABLE pyodbc_pieces (id INT, v STRING)")
    else:
        connection = pyodbc.connect(connection_string, autocommit=True)
        cursor = connection.cursor()
        cursor.execute("CREATE TABLE pyodbc_pieces (id INTEGER, v VARCHAR(40000))")
    for key, value in rows().items():
        cursor.execute("INSERT INTO pyodbc_pieces VALUES (%d, '%s')" % (key, value))
    return connection


def main(connection_string, road):
    # The engine-backed store keeps a table for the connection that made it only.
    kept = make_table(connection_string, road)
    connection = kept if road == "engine" else pyodbc.connect(connection_string, autocommit=True)
    upper = ascii_upper if road == "server" else str.upper
    queries = [
        ("SELECT id, v FROM pyodbc_pieces ORDER BY id", lambda v: v),
        ("SELECT id, {fn UCASE(v)} FROM pyodbc_pieces ORDER BY id", upper),
        ("SELECT id, {fn CONCAT(v, 'z')} FROM pyodbc_pieces ORDER BY id", lambda v: v + "z"),
    ]
    if road == "engine":
        queries.append(("SELECT DISTINCT id, v FROM pyodbc_pieces ORDER BY id", lambda v: v))
    expected = rows()
    problems = []
    for ctype, encoding, name in ((pyodbc.SQL_CHAR, "utf-8", "narrow"), (pyodbc.SQL_WCHAR, "utf-16le", "wide")):
        for sql_type in (pyodbc.SQL_CHAR, pyodbc.SQL_WCHAR):
            connection.setdecoding(sql_type, encoding=encoding, ctype=ctype)
        cursor = connection.cursor()
        for sql, function in queries:
            try:
                got = {row[0]: row[1] for row in cursor.execute(sql).fetchall()}
            except Exception as error:  # a broken UTF-8 sequence fails pyodbc's decoding
                problems.append("%s %s: %s" % (name, sql, str(error)[:200]))
                continue
            for key, value in expected.items():
                want = function(value)
                if got.get(key) != want:
                    text = got.get(key) or ""
                    problems.append("%s %s, row %d: %d characters for %d, %d U+0000" %
                                    (name, sql, key, len(text), len(want), text.count("\0")))
    if problems:
        print("\n".join(problems[:20]))
        return 1
    print("pyodbc pieces: %d rows, %d queries, narrow and wide" % (len(expected), len(queries)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
