-- Every column type the scripts use, filled with fixed-seed values (extremes, NULLs, empty and long
-- text), read whole and in a column list, then overwritten and emptied without WHERE.
CREATE TABLE kinds (i INTEGER, b BIGINT, s SMALLINT, d DOUBLE, r REAL, c CHAR(8), v VARCHAR(300),
                    m DECIMAL(12,3), dt DATE);
--@fill kinds 40 7
SELECT * FROM kinds;
SELECT v, i, m FROM kinds;
UPDATE kinds SET v = 'same', i = NULL;
SELECT * FROM kinds;
DELETE FROM kinds;
SELECT * FROM kinds;
DROP TABLE kinds;
