-- The {fn} scalar functions SQLite can mirror, with NULL arguments, over numbers, ASCII text and fixed
-- dates; SQLite runs each under its own name (LENGTH is the length without trailing blanks there, LOG
-- the natural logarithm, LTRIM and RTRIM take blanks only).
CREATE TABLE f (id INTEGER, i INTEGER, d DOUBLE, m DECIMAL(8,3), v VARCHAR(20), c CHAR(6), dt DATE,
                ts TIMESTAMP);
INSERT INTO f VALUES (1, -7, -2.5, -1.005, 'Hello World', 'ab', '2000-02-29', '2000-02-29 13:14:15');
INSERT INTO f VALUES (2, 7, 2.5, 12.345, '  padded  ', 'x', '1999-12-31', '1999-12-31 23:59:59');
INSERT INTO f VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO f VALUES (4, 0, 0.0, 0.000, '', '', '0001-01-01', '0001-01-01 00:00:00');
INSERT INTO f VALUES (5, 2147483647, 1e10, 99999.999, 'aXbXc', 'AbC', '9999-12-31', '9999-12-31 12:30:45');
INSERT INTO f VALUES (6, -3, 0.125, 0.5, 'mississippi', 'ss', '2024-03-01', '2024-03-01 06:07:08');
--@sqlite SELECT id, abs(i), abs(d), abs(m), sign(i), sign(d) FROM f;
SELECT id, {fn ABS(i)}, {fn ABS(d)}, {fn ABS(m)}, {fn SIGN(i)}, {fn SIGN(d)} FROM f;
--@sqlite SELECT id, ceiling(d), floor(d), ceiling(m), floor(m) FROM f;
SELECT id, {fn CEILING(d)}, {fn FLOOR(d)}, {fn CEILING(m)}, {fn FLOOR(m)} FROM f;
--@sqlite SELECT id, i % 3, i % -4, mod(d, 2) FROM f WHERE id <> 4;
SELECT id, {fn MOD(i, 3)}, {fn MOD(i, -4)}, {fn MOD(d, 2)} FROM f WHERE id <> 4;
-- ROUND takes halves away from zero (-2.5 is -3), of a floating value as of an exact one.
--@sqlite SELECT id, round(d), round(d, 1), round(m, 2) FROM f;
SELECT id, {fn ROUND(d, 0)}, {fn ROUND(d, 1)}, {fn ROUND(m, 2)} FROM f;
-- SQLite's log10 is ln(x) / ln(10), a unit in the last place off the store's base-10 logarithm: only
-- powers of ten are compared.
--@sqlite SELECT id, sqrt(abs(d)), exp(d), ln(abs(d) + 1), log10(100), power(d, 2) FROM f WHERE id <> 5;
SELECT id, {fn SQRT({fn ABS(d)})}, {fn EXP(d)}, {fn LOG({fn ABS(d)} + 1)}, {fn LOG10(100)}, {fn POWER(d, 2)}
FROM f WHERE id <> 5;
-- e to the 1e10 is past the largest double: an overflow, where SQLite gives infinity.
--@error 22003
SELECT id, {fn EXP(d)} FROM f WHERE id = 5;
--@sqlite SELECT id, sin(d), cos(d), tan(d), atan(d), atan2(d, 3), degrees(d), radians(d), pi() FROM f;
SELECT id, {fn SIN(d)}, {fn COS(d)}, {fn TAN(d)}, {fn ATAN(d)}, {fn ATAN2(d, 3)}, {fn DEGREES(d)},
       {fn RADIANS(d)}, {fn PI()} FROM f;
--@sqlite SELECT id, length(rtrim(v)), length(rtrim(c)), upper(v), lower(v), upper(c) FROM f;
SELECT id, {fn LENGTH(v)}, {fn LENGTH(c)}, {fn UCASE(v)}, {fn LCASE(v)}, {fn UCASE(c)} FROM f;
--@sqlite SELECT id, ltrim(v, ' '), rtrim(v, ' '), ltrim(rtrim(v, ' '), ' ') FROM f;
SELECT id, {fn LTRIM(v)}, {fn RTRIM(v)}, {fn LTRIM({fn RTRIM(v)})} FROM f;
--@sqlite SELECT id, substr(v, 2, 3), substr(v, 1, 1), substr(v, 5, 100), substr(v, 1, 0) FROM f;
SELECT id, {fn SUBSTRING(v, 2, 3)}, {fn SUBSTRING(v, 1, 1)}, {fn SUBSTRING(v, 5, 100)},
       {fn SUBSTRING(v, 1, 0)} FROM f;
--@sqlite SELECT id, substr(v, 1, 3), substr(v, -2), substr(v, 1, 50) FROM f WHERE id <> 4;
SELECT id, {fn LEFT(v, 3)}, {fn RIGHT(v, 2)}, {fn LEFT(v, 50)} FROM f WHERE id <> 4;
--@sqlite SELECT id, v || c, v || 'z', 'z' || v FROM f;
SELECT id, {fn CONCAT(v, c)}, {fn CONCAT(v, 'z')}, {fn CONCAT('z', v)} FROM f;
--@sqlite SELECT id, replace(v, 'X', '--'), replace(v, 'ss', 's'), replace(v, 'zz', 'y'), replace(v, 'i', '') FROM f;
SELECT id, {fn REPLACE(v, 'X', '--')}, {fn REPLACE(v, 'ss', 's')}, {fn REPLACE(v, 'zz', 'y')},
       {fn REPLACE(v, 'i', '')} FROM f;
--@sqlite SELECT id, instr(v, 'ss'), instr(v, 'o'), instr(v, 'q'), instr(v, '') FROM f WHERE id <> 4;
SELECT id, {fn LOCATE('ss', v)}, {fn LOCATE('o', v)}, {fn LOCATE('q', v)}, {fn LOCATE('', v)} FROM f WHERE id <> 4;
--@sqlite SELECT id, instr(substr(v, 4), 'ss') + CASE WHEN instr(substr(v, 4), 'ss') > 0 THEN 3 ELSE 0 END FROM f;
SELECT id, {fn LOCATE('ss', v, 4)} FROM f;
--@sqlite SELECT id, unicode(v), CASE WHEN i IS NOT NULL THEN char(i + 72) END FROM f WHERE id <> 4 AND id <> 5;
SELECT id, {fn ASCII(v)}, {fn CHAR(i + 72)} FROM f WHERE id <> 4 AND id <> 5;
--@sqlite SELECT id, ifnull(i, -1), ifnull(v, 'none'), ifnull(d, 0.5) FROM f;
SELECT id, {fn IFNULL(i, -1)}, {fn IFNULL(v, 'none')}, {fn IFNULL(d, 0.5)} FROM f;
--@sqlite SELECT id, CAST(strftime('%Y', dt) AS INTEGER), CAST(strftime('%m', dt) AS INTEGER),
--@sqlite   CAST(strftime('%d', dt) AS INTEGER), CAST(strftime('%j', dt) AS INTEGER),
--@sqlite   CAST(strftime('%w', dt) AS INTEGER) + 1, (CAST(strftime('%m', dt) AS INTEGER) + 2) / 3 FROM f;
SELECT id, {fn YEAR(dt)}, {fn MONTH(dt)}, {fn DAYOFMONTH(dt)}, {fn DAYOFYEAR(dt)}, {fn DAYOFWEEK(dt)},
       {fn QUARTER(dt)} FROM f;
--@sqlite SELECT id, CAST(strftime('%H', ts) AS INTEGER), CAST(strftime('%M', ts) AS INTEGER),
--@sqlite   CAST(strftime('%S', ts) AS INTEGER), CAST(strftime('%Y', ts) AS INTEGER) FROM f;
SELECT id, {fn HOUR(ts)}, {fn MINUTE(ts)}, {fn SECOND(ts)}, {fn YEAR(ts)} FROM f;
--@sqlite SELECT id FROM f WHERE upper(v) = 'HELLO WORLD' OR abs(i) = 3;
SELECT id FROM f WHERE {fn UCASE(v)} = 'HELLO WORLD' OR {fn ABS(i)} = 3;
--@sqlite SELECT id, soundex(v) FROM f WHERE id IN (1, 6);
SELECT id, {fn SOUNDEX(v)} FROM f WHERE id IN (1, 6);
DROP TABLE f;
