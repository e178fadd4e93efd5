-- Aggregates plain and DISTINCT over every number type, text and dates; GROUP BY one and two keys with
-- NULL keys and keys not selected; HAVING; empty input with and without GROUP BY; all-NULL groups.
-- SUM and AVG of integers are DOUBLE in the store; the values keep every sum exact in a double.
CREATE TABLE g (k INTEGER, j VARCHAR(5), i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, m DECIMAL(9,2),
                v VARCHAR(10), dt DATE);
INSERT INTO g VALUES (1, 'a', 5, 1, 100, 0.5, 1.25, 'pear', '2000-01-01');
INSERT INTO g VALUES (1, 'a', 3, 2, 200, 0.25, 2.50, 'apple', '1999-05-05');
INSERT INTO g VALUES (1, 'b', 5, NULL, -300, 2.0, -1.25, 'fig', NULL);
INSERT INTO g VALUES (1, 'b', NULL, 2, NULL, NULL, NULL, NULL, '2010-10-10');
INSERT INTO g VALUES (1, NULL, 3, 1, 100, 0.5, 2.50, 'pear', '2000-01-01');
INSERT INTO g VALUES (1, NULL, 5, 3, 400, -4.0, 0.01, 'kiwi', '0001-01-01');
INSERT INTO g VALUES (2, 'a', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO g VALUES (2, 'a', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO g VALUES (NULL, 'c', -7, -32768, 9007199254740992, 1.5, 9999999.99, 'zz', '9999-12-31');
INSERT INTO g VALUES (NULL, 'c', 7, 32767, -9007199254740992, 1.5, -9999999.99, 'a', '9999-12-30');
INSERT INTO g VALUES (3, 'a', 2147483647, 7, 1, 1e300, 0.00, '', '2000-02-29');
INSERT INTO g VALUES (3, 'b', 2147483647, 7, 1, 1e300, 0.00, ' ', '2000-02-29');
SELECT COUNT(*), COUNT(i), COUNT(1), COUNT(v), COUNT(dt) FROM g;
SELECT SUM(i), SUM(s), SUM(b), SUM(d), SUM(m) FROM g;
SELECT AVG(i), AVG(s), AVG(d), AVG(m) FROM g WHERE k = 1;
SELECT MIN(i), MAX(i), MIN(s), MAX(b), MIN(d), MAX(d), MIN(m), MAX(m) FROM g;
SELECT MIN(v), MAX(v), MIN(dt), MAX(dt) FROM g;
-- '' and ' ' are one value to DISTINCT, as to "=".
--@sqlite SELECT COUNT(DISTINCT i), COUNT(DISTINCT v COLLATE RTRIM), COUNT(DISTINCT dt), COUNT(DISTINCT m) FROM g;
SELECT COUNT(DISTINCT i), COUNT(DISTINCT v), COUNT(DISTINCT dt), COUNT(DISTINCT m) FROM g;
SELECT SUM(DISTINCT i), SUM(DISTINCT b), SUM(DISTINCT m), AVG(DISTINCT i), AVG(DISTINCT s) FROM g WHERE k = 1;
SELECT MIN(DISTINCT v), MAX(DISTINCT d) FROM g;
SELECT k, COUNT(*), COUNT(i), SUM(i), MIN(v), MAX(dt) FROM g GROUP BY k;
SELECT k, j, COUNT(*), SUM(s), MAX(m) FROM g GROUP BY k, j;
SELECT j, COUNT(DISTINCT i), SUM(DISTINCT s) FROM g GROUP BY j;
SELECT COUNT(*), SUM(d) FROM g GROUP BY j, k;
SELECT k, AVG(m), SUM(m) FROM g GROUP BY k;
SELECT k, SUM(i) FROM g GROUP BY k HAVING SUM(i) > 10;
SELECT k, COUNT(*) FROM g GROUP BY k HAVING COUNT(i) = 0;
SELECT j FROM g GROUP BY j HAVING MIN(s) < 2 OR MAX(v) = 'zz';
SELECT k, SUM(i * s), SUM(i) + 1, MAX(m) - MIN(m), COUNT(*) * 2 FROM g GROUP BY k;
SELECT SUM(d * 2), AVG(i + s), MAX(v || j) FROM g;
SELECT k, SUM(i), AVG(d), MIN(v), COUNT(i) FROM g WHERE k = 2 GROUP BY k;
SELECT COUNT(*), COUNT(i), SUM(i), AVG(d), MIN(v), MAX(dt), SUM(DISTINCT m) FROM g WHERE k = 99;
SELECT k, COUNT(*), SUM(i) FROM g WHERE k = 99 GROUP BY k;
SELECT k FROM g GROUP BY k;
SELECT DISTINCT k, j FROM g;
CREATE TABLE empty (i INTEGER, d DOUBLE, v VARCHAR(5));
SELECT COUNT(*), COUNT(i), SUM(i), AVG(d), MIN(v), MAX(v), COUNT(DISTINCT v) FROM empty;
SELECT i, COUNT(*) FROM empty GROUP BY i;
DROP TABLE empty;
DROP TABLE g;
-- Seeded rows (extremes first, every fifth NULL) grouped by a computed key.
CREATE TABLE seeded (k SMALLINT, i INTEGER, m DECIMAL(12,3), dt DATE);
--@fill seeded 300 17
--@sqlite SELECT k % 7, COUNT(*), COUNT(i), SUM(i), AVG(i), MIN(i), MAX(m), SUM(m), MIN(dt), MAX(dt) FROM seeded GROUP BY k % 7;
SELECT {fn MOD(k, 7)}, COUNT(*), COUNT(i), SUM(i), AVG(i), MIN(i), MAX(m), SUM(m), MIN(dt), MAX(dt) FROM seeded
GROUP BY {fn MOD(k, 7)};
--@sqlite SELECT COUNT(DISTINCT k % 3), SUM(DISTINCT k % 5), AVG(DISTINCT k % 4) FROM seeded;
SELECT COUNT(DISTINCT {fn MOD(k, 3)}), SUM(DISTINCT {fn MOD(k, 5)}), AVG(DISTINCT {fn MOD(k, 4)}) FROM seeded;
SELECT k, COUNT(*), SUM(i) FROM seeded GROUP BY k HAVING COUNT(*) > 1;
DROP TABLE seeded;
