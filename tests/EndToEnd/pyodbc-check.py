"""Reads every table of the test data store through unixODBC with pyodbc and checks what comes back."""
import datetime
import decimal
import sys

import pyodbc


def main(connection_string):
    connection = pyodbc.connect(connection_string, autocommit=True)
    # The driver manager's wide calls carry UTF-16, as unixODBC does.
    connection.setdecoding(pyodbc.SQL_WCHAR, encoding="utf-16le")
    connection.setencoding(encoding="utf-16le")
    cursor = connection.cursor()

    people = cursor.execute("SELECT * FROM people").fetchall()
    assert [column[0] for column in cursor.description] == ["id", "name", "born", "score"], cursor.description
    assert len(people) == 5, people
    assert tuple(people[0]) == (1, "Ada", datetime.date(1815, 12, 10), decimal.Decimal("99.50")), people[0]
    assert people[2].name == "Chen; {braces} = 'quotes'" and people[2].born is None, people[2]
    assert people[3].name is None and people[3].score is None, people[3]
    assert people[4].name == "\u00c9mile", people[4]

    # pyodbc has no type of its own for intervals: their text is taken as it comes.
    for interval_type in (107, 110):
        connection.add_output_converter(interval_type, lambda raw: raw if raw is None else raw.decode("utf-16le"))
    types = cursor.execute("SELECT * FROM types").fetchall()
    assert len(types) == 3, types
    assert types[0].c_integer == 123456789 and types[0].c_bigint == -9223372036854775808, types[0]
    assert types[0].c_wvarchar == "gr\u00fc\u00dfe \u4e16\u754c \U0001F600", types[0].c_wvarchar
    assert types[0].c_binary == b"\xde\xad\xbe\xef", types[0].c_binary
    assert types[0].c_timestamp == datetime.datetime(2024, 2, 29, 12, 34, 56, 789012), types[0].c_timestamp
    assert types[0].c_interval_ym is not None and types[0].c_interval_ds is not None, types[0]
    assert all(value is None for value in types[2]), types[2]

    bench = cursor.execute("SELECT id, big, d, s, ts, dec FROM bench LIMIT 1000").fetchall()
    assert len(bench) == 1000, len(bench)
    first = bench[0]
    assert (first.id, first.big, first.s) == (1, 2654435761, "row-00000001-c4ca423"), first
    assert first.dec == decimal.Decimal("1234.5678"), first.dec

    tables = sorted(row.table_name for row in cursor.tables())
    assert tables == ["bench", "people", "types"], tables
    columns = [row.column_name for row in cursor.columns(table="people")]
    assert columns == ["id", "name", "born", "score"], columns
    connection.close()
    print("pyodbc: every table read")


if __name__ == "__main__":
    main(sys.argv[1])
