-- Comparisons within and across the number types, text (trailing blanks ignored, as SQLite's RTRIM
-- collation does), dates and timestamps, with NULL on either side; BETWEEN and its negation.
--@sqlite CREATE TABLE cmp (id INTEGER, i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, m DECIMAL(10,2),
--@sqlite   v VARCHAR(20) COLLATE RTRIM, c CHAR(6) COLLATE RTRIM, dt DATE, ts TIMESTAMP);
CREATE TABLE cmp (id INTEGER, i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, m DECIMAL(10,2), v VARCHAR(20),
                  c CHAR(6), dt DATE, ts TIMESTAMP);
INSERT INTO cmp VALUES (1, 2, 2, 2, 2.0, 2.00, 'ab', 'ab', '2000-01-01', '2000-01-01 10:20:30');
INSERT INTO cmp VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO cmp VALUES (3, -5, 7, 9000000000, 2.5, -5.00, 'ab  ', 'abc', '1999-12-31', '2000-01-01 00:00:00');
INSERT INTO cmp VALUES (4, 0, -32768, -9223372036854775807, -0.5, 0.50, '', '', '0001-01-01', '1970-01-01 00:00:01');
INSERT INTO cmp VALUES (5, 2147483647, 32767, 2147483647, 2147483647.0, 99999999.99, 'B', 'a', '9999-12-31', '9999-12-31 23:59:59');
INSERT INTO cmp VALUES (6, 7, 7, 7, 7.25, 7.25, 'a b', ' ab', '2000-02-29', '2000-02-29 12:00:00');
INSERT INTO cmp VALUES (7, -1, NULL, 3, 0.0, 0.00, 'AB', NULL, '2000-01-02', NULL);
SELECT id FROM cmp WHERE i = s;
SELECT id FROM cmp WHERE i <> s;
SELECT id FROM cmp WHERE i < b;
SELECT id FROM cmp WHERE b >= i;
SELECT id FROM cmp WHERE s <= d;
SELECT id FROM cmp WHERE i = d;
SELECT id FROM cmp WHERE d > i;
SELECT id FROM cmp WHERE m = i;
SELECT id FROM cmp WHERE m < d;
SELECT id FROM cmp WHERE m <> d;
SELECT id FROM cmp WHERE m >= 2;
SELECT id FROM cmp WHERE m > 0.5;
SELECT id FROM cmp WHERE b > 2147483647;
SELECT id FROM cmp WHERE b < -2147483648;
SELECT id FROM cmp WHERE d = 0;
SELECT id FROM cmp WHERE d >= -0.5 AND d < 2.5;
SELECT id FROM cmp WHERE NOT (i = s);
SELECT id FROM cmp WHERE NOT (i <> s);
SELECT id FROM cmp WHERE i = s OR d > 5;
SELECT id FROM cmp WHERE i IS NULL OR i < 0;
SELECT id FROM cmp WHERE v = 'ab';
SELECT id FROM cmp WHERE v = c;
SELECT id FROM cmp WHERE v < c;
SELECT id FROM cmp WHERE v > 'a';
SELECT id FROM cmp WHERE v <= 'AB';
SELECT id FROM cmp WHERE c = 'ab   ';
SELECT id FROM cmp WHERE c <> 'ab';
SELECT id FROM cmp WHERE v = '';
SELECT id FROM cmp WHERE c >= ' a';
SELECT id FROM cmp WHERE dt = '2000-01-01';
SELECT id FROM cmp WHERE dt < '2000-01-01';
SELECT id FROM cmp WHERE dt >= '2000-01-02';
SELECT id FROM cmp WHERE dt <> '2000-02-29';
SELECT id FROM cmp WHERE ts > '2000-01-01 00:00:00';
SELECT id FROM cmp WHERE ts <= '1970-01-01 00:00:01';
SELECT id FROM cmp WHERE i BETWEEN -1 AND 2;
SELECT id FROM cmp WHERE i NOT BETWEEN -1 AND 2;
SELECT id FROM cmp WHERE d BETWEEN s AND b;
SELECT id FROM cmp WHERE m BETWEEN 0 AND 7.25;
SELECT id FROM cmp WHERE v BETWEEN 'a' AND 'b';
SELECT id FROM cmp WHERE dt BETWEEN '1999-12-31' AND '2000-01-02';
SELECT id FROM cmp WHERE dt NOT BETWEEN '1999-12-31' AND '2000-01-02';
SELECT id FROM cmp WHERE i BETWEEN 3 AND 1;
SELECT id FROM cmp WHERE i BETWEEN NULL AND 5;
SELECT id FROM cmp WHERE NOT (i BETWEEN NULL AND 5);
SELECT a.id, b.id FROM cmp a, cmp b WHERE a.d < b.m;
-- SQLite 3.40 loses trailing-blank matches through an automatic index under RTRIM: it joins in the
-- order that builds none.
--@sqlite SELECT a.id, b.id FROM cmp b CROSS JOIN cmp a WHERE a.v = b.c;
SELECT a.id, b.id FROM cmp a, cmp b WHERE a.v = b.c;
SELECT a.id, b.id FROM cmp a, cmp b WHERE a.dt > b.dt AND a.i <= b.s;
DROP TABLE cmp;
-- Seeded rows (extremes first, every fifth NULL) compared across columns and against constants.
--@sqlite CREATE TABLE sc (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, m DECIMAL(9,2), v VARCHAR(8) COLLATE RTRIM,
--@sqlite   dt DATE);
CREATE TABLE sc (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, m DECIMAL(9,2), v VARCHAR(8), dt DATE);
--@fill sc 200 29
SELECT i, s FROM sc WHERE i < s OR s IS NULL;
SELECT b, d FROM sc WHERE b > d;
SELECT m, d FROM sc WHERE m >= d AND NOT (m = d);
SELECT i, m FROM sc WHERE m <> i;
SELECT v FROM sc WHERE v > 'M' AND v <= 'm';
SELECT dt FROM sc WHERE dt BETWEEN '1000-01-01' AND '5000-12-31';
SELECT i FROM sc WHERE i IN (0, -1, 2147483647, NULL) OR s NOT IN (0, 32767);
DROP TABLE sc;
