-- Arithmetic in select lists and conditions: the four operations and negation over each number type
-- and across types, DECIMAL scales, date plus and minus days, and concatenation. + - * of two integers
-- are exact BIGINT in the store, as in SQLite, and refused past BIGINT's range (never wrapped, never a
-- rounded double); a quotient of integers is DOUBLE, so SQLite divides over REAL. Division by zero, a
-- date past the last day and a value too wide for its column are refused.
CREATE TABLE ar (id INTEGER, i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, r REAL, m DECIMAL(10,2),
                 n DECIMAL(8,4), v VARCHAR(10), c CHAR(4), dt DATE);
INSERT INTO ar VALUES (1, 7, 3, 10000000000, 2.5, 0.5, 12.34, 1.0005, 'ab', 'xy', '2000-02-28');
INSERT INTO ar VALUES (2, -7, -2, -3, -0.25, -1.5, -0.01, -2.5, '', '', '1999-12-31');
INSERT INTO ar VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ar VALUES (4, 0, 32767, 9007199254740993, 1e300, 3.25, 99999999.99, 9999.9999, 'x y', 'z', '0001-01-01');
INSERT INTO ar VALUES (5, 2147483647, -32768, -9223372036854775807, -1e-300, 0, 0.00, 0.0001, 'long text', 'ab c', '9999-12-30');
--@sqlite SELECT id, i + s, i - s, i * s, CAST(i AS REAL) / s FROM ar;
SELECT id, i + s, i - s, i * s, i / s FROM ar;
--@sqlite SELECT id, i + 1, i - 1, i * 2, CAST(i AS REAL) / 2, -i FROM ar;
SELECT id, i + 1, i - 1, i * 2, i / 2, -i FROM ar;
SELECT id, d + i, d - s, d * r, d / r, -d, -r FROM ar WHERE id <> 5;
SELECT id, d * 2, d / 4, d + 0.5, 1 - d FROM ar;
--@sqlite SELECT id, b + 1, b - 1, b + 0, b * 3, CAST(b AS REAL) / 7 FROM ar WHERE id <> 5;
SELECT id, b + 1, b - 1, b + 0, b * 3, b / 7 FROM ar WHERE id <> 5;
SELECT id FROM ar WHERE b + 0 = 9007199254740992;
SELECT id FROM ar WHERE b - 1 = 9007199254740992;
SELECT id, b * i, b - b, s * s * s FROM ar WHERE id <> 5;
--@error 22003
SELECT b * 3 FROM ar WHERE id = 5;
--@error 22003
SELECT b - 2 FROM ar WHERE id = 5;
SELECT id, m + n, m - n, m * 2, m + 1, -m, -n FROM ar;
-- A negated value is signed, also one typed unsigned: a count, a small literal through NULLIF or CASE.
SELECT -COUNT(i), -COUNT(*), -COUNT(DISTINCT s) FROM ar;
SELECT id, - NULLIF(2, id), - CASE 97 WHEN 46 THEN 33 END, - CASE id WHEN 1 THEN 33 END, -(s + 0) FROM ar;
SELECT id, m * n FROM ar;
SELECT id, m + d, m * r, n - i FROM ar WHERE id <> 4;
SELECT id, (i + s) * 2 - m FROM ar WHERE id <> 4;
SELECT id FROM ar WHERE i + s > 5;
SELECT id FROM ar WHERE m * 2 >= 24.68;
SELECT id FROM ar WHERE -d < 0;
SELECT id FROM ar WHERE d / 2 = 1.25;
--@sqlite SELECT id, date(dt, '+1 days'), date(dt, '-1 days'), date(dt, '+366 days') FROM ar WHERE id < 4;
SELECT id, dt + 1, dt - 1, dt + 366 FROM ar WHERE id < 4;
-- Before 0001-01-01 the store's calendar has no year 0 (the day before is -0001-12-31) where SQLite's
-- has one; the last day moves forward only by a count of 0.
--@sqlite SELECT id, date(dt, '+1 days'), date(dt, '+0 days') FROM ar WHERE id >= 4;
SELECT id, dt + 1, dt - 0 FROM ar WHERE id >= 4;
--@sqlite SELECT id, date(dt, printf('%+d days', i)) FROM ar WHERE id < 5;
SELECT id, dt + i FROM ar WHERE id < 5;
--@sqlite SELECT id, date(dt, printf('%+d days', -s)) FROM ar WHERE id < 4;
SELECT id, dt - s FROM ar WHERE id < 4;
--@sqlite SELECT a.id, b.id, julianday(a.dt) - julianday(b.dt) FROM ar a, ar b;
SELECT a.id, b.id, a.dt - b.dt FROM ar a, ar b;
SELECT id, v || c, c || v, v || 'end', '' || v FROM ar;
SELECT id, v || c || v FROM ar WHERE v || c = 'abxy';
--@error 22012
SELECT d / 0 FROM ar WHERE id = 1;
--@error 22007
SELECT dt + 2 FROM ar WHERE id = 5;
SELECT id, i / 0, d / 0, m / 0 FROM ar WHERE id = 3;
--@error 22012
SELECT i / 0 FROM ar WHERE id = 2;
--@error 22012
SELECT m / (n - n) FROM ar WHERE id = 1;
--@error 22003
INSERT INTO ar (id, s) VALUES (6, 40000);
--@error 22003
INSERT INTO ar (id, m) VALUES (6, 123456789.5);
INSERT INTO ar (id, i, s) VALUES (6, -1, -(-5));
SELECT id, i, s, -i * s FROM ar WHERE id = 6;
DROP TABLE ar;
