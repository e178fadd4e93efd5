-- Values at the edges of their types: negation of the BIGINT minimum fails rather than wrapping, the
-- narrower minimums negate into BIGINT as their subtraction from 0 does,
-- -0.0 equals 0.0, a DECIMAL column meets an INTEGER bound in IN and ANY, a DATE meets a TIMESTAMP
-- at midnight, timestamps move by days and differ by the days of their dates alone.
CREATE TABLE t (id INTEGER, s SMALLINT, i INTEGER, b BIGINT, d DOUBLE, m DECIMAL(10,2), c CHAR(4),
                v VARCHAR(5), dt DATE, ts TIMESTAMP);
INSERT INTO t VALUES (1, -32768, -2147483648, -9223372036854775808, -0.0, 2.00, 'xy', 'ab', '2000-01-01',
                      '2000-01-01 10:20:30');
INSERT INTO t VALUES (2, 32767, 2147483647, 9223372036854775807, 0.0, 21474836.47, 'a', 'a ', '2000-01-02',
                      '2000-01-02 00:00:00');
SELECT id, -s, 0 - s FROM t;
SELECT id, -i, 0 - i FROM t;
--@error 22003
SELECT id, -b FROM t;
SELECT id, -s, -i, -b FROM t WHERE id = 2;
SELECT id FROM t WHERE d = 0;
SELECT id FROM t WHERE NOT (d <> 0);
SELECT id FROM t WHERE d >= 0 AND d <= 0;
SELECT id FROM t WHERE m IN (2147483647, 2);
SELECT id FROM t WHERE m <> 2147483647;
SELECT id FROM t WHERE i IN (2.0, 2147483647.0);
SELECT id FROM t WHERE s BETWEEN -32768.5 AND 0.5;
--@sqlite SELECT id FROM t WHERE m > (SELECT MIN(i) FROM t);
SELECT id FROM t WHERE m > ANY (SELECT i FROM t);
--@sqlite SELECT id FROM t WHERE m < 2147483647;
SELECT id FROM t WHERE m < ALL (SELECT i FROM t WHERE id = 2);
--@sqlite SELECT id FROM t WHERE datetime(dt) < ts;
SELECT id FROM t WHERE dt < ts;
--@sqlite SELECT id FROM t WHERE datetime(dt) = ts;
SELECT id FROM t WHERE dt = ts;
--@sqlite SELECT id, datetime(ts, '+1 days'), datetime(ts, '-1 days') FROM t;
SELECT id, ts + 1, ts - 1 FROM t;
--@sqlite SELECT a.id, b.id, julianday(date(a.ts)) - julianday(date(b.ts)) FROM t a, t b;
SELECT a.id, b.id, a.ts - b.ts FROM t a, t b;
SELECT MIN(b), MAX(b), COUNT(DISTINCT d) FROM t;
DROP TABLE t;
