-- Grouping finds equal what "=" finds equal: values that differ only by trailing blanks (or tabs) are
-- one value to DISTINCT, GROUP BY, UNION and COUNT(DISTINCT), in VARCHAR and CHAR columns alike.
-- SQLite compares such values equal under its RTRIM collation. Which of the equal values a group
-- shows is free, so VARCHAR groups are compared by their counts.
--@sqlite CREATE TABLE tg (id INTEGER, v VARCHAR(4) COLLATE RTRIM, c CHAR(4) COLLATE RTRIM);
CREATE TABLE tg (id INTEGER, v VARCHAR(4), c CHAR(4));
INSERT INTO tg VALUES (1, 'a', 'a');
INSERT INTO tg VALUES (2, 'a ', 'a ');
INSERT INTO tg VALUES (3, 'a  ', 'a  ');
INSERT INTO tg VALUES (4, 'b', 'b');
INSERT INTO tg VALUES (5, ' a', ' a');
INSERT INTO tg VALUES (6, '', '');
INSERT INTO tg VALUES (7, ' ', ' ');
INSERT INTO tg VALUES (8, NULL, NULL);
SELECT COUNT(*) FROM tg x, tg y WHERE x.v = y.v;
SELECT COUNT(*) FROM (SELECT DISTINCT v FROM tg) d;
SELECT COUNT(*) FROM tg GROUP BY v;
SELECT COUNT(DISTINCT v), COUNT(DISTINCT c) FROM tg;
SELECT COUNT(*) FROM (SELECT v FROM tg UNION SELECT v FROM tg WHERE id < 3) u;
SELECT DISTINCT c FROM tg;
SELECT c, COUNT(*), MIN(id) FROM tg GROUP BY c;
SELECT c FROM tg WHERE id < 4 UNION SELECT c FROM tg WHERE id > 2;
CREATE INDEX tgv ON tg (v);
SELECT COUNT(*) FROM tg x, tg y WHERE x.v = y.v;
SELECT COUNT(*) FROM (SELECT DISTINCT v FROM tg) d;
DROP TABLE tg;
