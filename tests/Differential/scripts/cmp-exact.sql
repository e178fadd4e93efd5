-- Comparisons decide by the values themselves: two exact numbers whose common type passes 38 digits,
-- REAL and DOUBLE exactly as IEEE orders them (-0.0 = 0.0), and a value that is no value of the other
-- side's type (a fraction against INTEGER, DECIMAL(10,2) or BIT, a timestamp against a DATE, a number
-- past SMALLINT or REAL, a DOUBLE against a REAL), in plain comparisons, IN lists, joins, grouping and
-- DISTINCT. The indexes make the comparisons seeks and indexed joins under the settings that use them:
-- the rows must not change.
CREATE TABLE ex (id INTEGER, m DECIMAL(12,3), big DECIMAL(38,0), a INTEGER, s SMALLINT, dm DECIMAL(10,2),
                 dt DATE, d DOUBLE, r REAL, bt BIT);
INSERT INTO ex VALUES (1, 1.5, 1, 2, 2, 1.00, '2020-01-01', 1.0, 1.0, 0);
INSERT INTO ex VALUES (2, 1.000, 1, 3, -3, 1.01, '2020-01-02', 1.0000000000000002, 2.5, 1);
INSERT INTO ex VALUES (3, -0.125, 99999999999999999999999999999999999999, -2, 32767, -1.00, '2019-12-31',
                       1.0000000000000004, -1.5, 0);
INSERT INTO ex VALUES (4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ex VALUES (5, 2.5, -99999999999999999999999999999999999999, 2, -32768, 0.00, '2020-01-01',
                       -0.0, 0.0, 1);
INSERT INTO ex VALUES (6, 0.001, 9999999999999999999999999999999999999, 0, 0, 2.50, '2000-02-29', 0.0, -0.0, 0);
INSERT INTO ex VALUES (7, 99.999, 2, 1, 1, 1.00, '2020-01-01', 2.0, 1e38, 1);
INSERT INTO ex VALUES (8, 1.0, 1, 1, 1, 1.00, '2020-01-01', 2.0, 1.0, 1);
CREATE INDEX exa ON ex (a);
CREATE INDEX exs ON ex (s);
CREATE INDEX exdm ON ex (dm);
CREATE INDEX exdt ON ex (dt);
CREATE INDEX exd ON ex (d);
CREATE INDEX exr ON ex (r);
CREATE INDEX exbt ON ex (bt);
CREATE INDEX exbig ON ex (big);
SELECT id FROM ex WHERE big = m;
SELECT id FROM ex WHERE big <> m;
SELECT id FROM ex WHERE big < m;
SELECT id FROM ex WHERE m >= big;
SELECT id FROM ex WHERE m IN (1, 99999999999999999999);
SELECT id FROM ex WHERE m NOT IN (1, 99999999999999999999);
SELECT id FROM ex WHERE (m - 0) = 1;
SELECT id FROM ex WHERE m - 0 > 1;
-- Past 15 digits SQLite compares doubles, so it is given the exact answer's text.
--@sqlite SELECT id FROM ex WHERE 0 = 1;
SELECT id FROM ex WHERE big = 9999999999999999999999999999999999999.5;
--@sqlite SELECT id FROM ex WHERE big IS NOT NULL AND id <> 3;
SELECT id FROM ex WHERE big < 9999999999999999999999999999999999999.5;
--@sqlite SELECT id FROM ex WHERE big IS NOT NULL AND id <> 5;
SELECT id FROM ex WHERE big > -9999999999999999999999999999999999999.5;
--@sqlite SELECT id FROM ex WHERE id = 3;
SELECT id FROM ex WHERE big >= 9999999999999999999999999999999999999.5;
SELECT id FROM ex WHERE m = 0.0015;
SELECT id FROM ex WHERE m > 0.0005;
SELECT id FROM ex WHERE a = 0.5 OR a = d;
SELECT id FROM ex WHERE d > 1;
SELECT id FROM ex WHERE NOT (d > 1);
SELECT id FROM ex WHERE d = 1;
SELECT id FROM ex WHERE d <= 1;
SELECT id FROM ex WHERE d >= 1.0000000000000002;
SELECT id FROM ex WHERE d = 0;
SELECT id FROM ex WHERE d < 0;
SELECT x.id, y.id FROM ex x JOIN ex y ON x.d = y.d;
SELECT x.id, y.id FROM ex x JOIN ex y ON x.r = y.r;
SELECT x.id, y.id FROM ex x JOIN ex y ON x.m = y.big;
SELECT x.id, y.id FROM ex x LEFT JOIN ex y ON x.d < y.d AND y.d < 1.5;
SELECT COUNT(*) FROM ex x JOIN ex y ON x.d = y.d;
SELECT d, COUNT(*) FROM ex GROUP BY d;
SELECT COUNT(DISTINCT d) FROM ex;
SELECT COUNT(DISTINCT r) FROM ex;
SELECT id FROM ex WHERE a = '2.5';
SELECT id FROM ex WHERE a <> '2.5';
SELECT id FROM ex WHERE a < '2.5';
SELECT id FROM ex WHERE a <= '2.5';
SELECT id FROM ex WHERE a > '2.5';
SELECT id FROM ex WHERE a >= '-2.5';
SELECT id FROM ex WHERE a = 2.5;
SELECT id FROM ex WHERE a < 2.5;
SELECT id FROM ex WHERE a > -2.5;
SELECT id FROM ex WHERE a = '2';
SELECT id FROM ex WHERE dm = '1.005';
SELECT id FROM ex WHERE dm < '1.005';
SELECT id FROM ex WHERE dm > '1.005';
SELECT id FROM ex WHERE dm = 1.005;
SELECT id FROM ex WHERE dm >= 1.005;
SELECT id FROM ex WHERE dt = '2020-01-01 10:00:00';
SELECT id FROM ex WHERE dt < '2020-01-01 10:00:00';
SELECT id FROM ex WHERE dt > '2020-01-01 10:00:00';
SELECT id FROM ex WHERE dt <= '2020-01-01 10:00:00';
SELECT id FROM ex WHERE s < '40000';
SELECT id FROM ex WHERE s > '40000';
SELECT id FROM ex WHERE s > '-40000';
SELECT id FROM ex WHERE s = '40000';
SELECT id FROM ex WHERE s < 40000;
SELECT id FROM ex WHERE s >= -40000;
SELECT id FROM ex WHERE r < 1e39;
SELECT id FROM ex WHERE r > -1e39;
SELECT id FROM ex WHERE r = 1e39;
SELECT id FROM ex WHERE r < 2.5;
SELECT id FROM ex WHERE r = 2.5;
SELECT id FROM ex WHERE r = 0;
SELECT id FROM ex WHERE bt < 0.5;
SELECT id FROM ex WHERE bt > 0.5;
SELECT id FROM ex WHERE bt <= 0.5;
SELECT id FROM ex WHERE bt >= 0.5;
SELECT id FROM ex WHERE bt = 0.5;
SELECT id FROM ex WHERE bt < 1.5;
SELECT id FROM ex WHERE bt > -0.5;
SELECT x.id, y.id FROM ex x JOIN ex y ON x.r = y.r;
SELECT x.id, y.id FROM ex x JOIN ex y ON x.d = y.r;
SELECT x.id, y.id FROM ex x JOIN ex y ON x.a = y.dm;
SELECT id FROM ex WHERE a IN (0.5, d * 1e300);
SELECT id FROM ex WHERE a = 0.5 OR a = d * 1e300;
SELECT id FROM ex WHERE a IN (2.5, 1e300, 3);
SELECT id FROM ex WHERE a NOT IN (2.5, 1e300);
SELECT id FROM ex WHERE a IN ('2.5', 2, NULL);
SELECT id FROM ex WHERE m IN (1.5, big, d);
