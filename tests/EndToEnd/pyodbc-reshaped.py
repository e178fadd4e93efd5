"""A statement pyodbc prepared and ran once, run again after its table was made again with other
columns: the run fails as changed, where the rows would otherwise come under the old names and types."""
import sys

import pyodbc


def run(connection, sql):
    connection.cursor().execute(sql)


def main(hs2, hs1):
    native = pyodbc.connect(hs2 + ";UseNativeQuery=1", autocommit=True)
    for name, string in (("HiveServer2", hs2), ("HiveServer1", hs1)):
        run(native, "DROP TABLE IF EXISTS pr")
        run(native, "CREATE TABLE pr (id INT, name STRING, amount DOUBLE)")
        run(native, "INSERT INTO pr VALUES (1, 'alpha', 10.5), (3, 'gamma', 30.75)")
        connection = pyodbc.connect(string, autocommit=True)
        connection.setdecoding(pyodbc.SQL_WCHAR, encoding="utf-16le")
        connection.setencoding(encoding="utf-16le")
        cursor = connection.cursor()
        # pyodbc prepares a text once and executes it again while the text stays the same.
        for _ in range(2):
            rows = [tuple(row) for row in cursor.execute("SELECT * FROM pr WHERE id > ?", 0).fetchall()]
            assert rows == [(1, "alpha", 10.5), (3, "gamma", 30.75)], (name, rows)
        run(native, "DROP TABLE pr")
        run(native, "CREATE TABLE pr (name STRING, id INT, amount STRING)")
        run(native, "INSERT INTO pr VALUES ('gamma', 3, '30.75 EUR')")
        try:
            rows = cursor.execute("SELECT * FROM pr WHERE id > ?", 0).fetchall()
        except pyodbc.Error as error:
            assert "prepare the statement again" in str(error), (name, error)
        else:
            raise AssertionError(f"{name}: the changed table's rows came under the old columns: {rows}")
        connection.close()
    native.close()
    print("pyodbc: a prepared statement run again over a changed table fails as changed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
