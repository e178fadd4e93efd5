-- Text orders by code point whether the application calls narrow or wide: a character past U+FFFF
-- (a UTF-16 surrogate pair) sorts after U+E000-U+FFFF, as UTF-8 bytes and SQLite's binary order have
-- it, in comparisons, sorts, MIN/MAX, grouping and index seeks alike.
CREATE TABLE cp (id INTEGER, v VARCHAR(8));
INSERT INTO cp VALUES (1, 'Ａ');
INSERT INTO cp VALUES (2, '😀');
INSERT INTO cp VALUES (3, '');
INSERT INTO cp VALUES (4, 'ﬀ');
INSERT INTO cp VALUES (5, '𝄞x');
INSERT INTO cp VALUES (6, 'a');
INSERT INTO cp VALUES (7, 'é');
INSERT INTO cp VALUES (8, 'Ａ😀');
INSERT INTO cp VALUES (9, '�');
SELECT id FROM cp WHERE 'Ａ' < '😀';
SELECT id FROM cp WHERE v < '😀';
SELECT id FROM cp WHERE v > 'ﬀ';
SELECT a.id, b.id FROM cp a, cp b WHERE a.v < b.v;
--@ordered 2
SELECT v, id FROM cp ORDER BY v, id;
--@ordered 2
SELECT v, id FROM cp ORDER BY v DESC, id;
SELECT MIN(v), MAX(v) FROM cp;
SELECT MAX(v) FROM cp WHERE v < '😀';
SELECT v, COUNT(*) FROM cp GROUP BY v;
CREATE INDEX cpv ON cp (v);
SELECT id FROM cp WHERE v > 'ﬀ';
SELECT id FROM cp WHERE v >= 'Ａ' AND v < '𝄞';
SELECT a.id, b.id FROM cp a, cp b WHERE a.v = b.v;
DROP TABLE cp;
