-- INSERT from a query and DELETE by conditions over other tables: the rows a statement changes are
-- chosen by the same relational execution as a SELECT's.
CREATE TABLE ma (id INTEGER, k INTEGER, s VARCHAR(10));
CREATE TABLE mb (k INTEGER, t VARCHAR(10));
CREATE TABLE mc (id INTEGER, t VARCHAR(10));
INSERT INTO ma VALUES (1, 1, 'a'), (2, 2, 'b'), (3, NULL, 'c'), (4, 4, NULL), (5, 2, 'e'), (6, 7, 'f');
INSERT INTO mb VALUES (2, 'x'), (2, 'y'), (4, 'z'), (NULL, 'w');
INSERT INTO mc SELECT ma.id, mb.t FROM ma JOIN mb ON ma.k = mb.k;
INSERT INTO mc SELECT id, s FROM ma WHERE NOT EXISTS (SELECT * FROM mb WHERE mb.k = ma.k);
INSERT INTO mc (t, id) SELECT DISTINCT t, 0 FROM mb WHERE k IS NOT NULL;
INSERT INTO mc SELECT id, s FROM ma WHERE id > 100;
SELECT * FROM mc;
DELETE FROM mc WHERE id IN (SELECT id FROM ma WHERE k = 2);
SELECT * FROM mc;
DELETE FROM mc WHERE NOT EXISTS (SELECT * FROM ma WHERE ma.id = mc.id) OR t IS NULL;
SELECT * FROM mc;
INSERT INTO ma VALUES (7, 2, 'g'), (8, 4, 'h');
-- Each row is judged against the table as it was before the statement, not as it is being emptied.
DELETE FROM ma WHERE EXISTS (SELECT * FROM ma m2 WHERE m2.k = ma.k AND m2.id <> ma.id);
SELECT * FROM ma;
DELETE FROM ma WHERE id > (SELECT MIN(id) FROM ma m2 WHERE m2.s IS NOT NULL) + 3;
SELECT * FROM ma;
DELETE FROM ma WHERE k NOT IN (SELECT k FROM mb WHERE k IS NOT NULL) AND s <> 'a';
SELECT * FROM ma;
DELETE FROM ma WHERE k IS NULL;
DELETE FROM ma WHERE 1 = 0;
SELECT * FROM ma;
-- UPDATE by conditions over other tables and over the target itself.
INSERT INTO mb VALUES (1, 'v'), (6, 'u');
INSERT INTO ma VALUES (10, 1, 'j'), (11, 6, 'k'), (12, 6, 'l'), (13, NULL, 'm');
UPDATE ma SET s = 'in-b' WHERE k IN (SELECT k FROM mb);
SELECT * FROM ma;
UPDATE ma SET s = NULL WHERE NOT EXISTS (SELECT * FROM mb WHERE mb.k = ma.k AND mb.t = 'u') AND id > 10;
SELECT * FROM ma;
-- Each row is judged against the table as it was before the statement. SQLite updates in place, so it
-- is given the same choice of rows as a list it reads whole first.
--@sqlite UPDATE ma SET k = 99 WHERE rowid IN (SELECT ma.rowid FROM ma WHERE EXISTS (SELECT * FROM ma m2 WHERE m2.k = ma.k AND m2.id <> ma.id) OR k IS NULL)
UPDATE ma SET k = 99 WHERE EXISTS (SELECT * FROM ma m2 WHERE m2.k = ma.k AND m2.id <> ma.id) OR k IS NULL;
SELECT * FROM ma;
UPDATE ma SET s = 'none' WHERE 1 = 0;
-- Also where the condition reads rows updated before it.
--@sqlite UPDATE ma SET k = k + 100 WHERE rowid IN (SELECT ma.rowid FROM ma WHERE EXISTS (SELECT * FROM ma y WHERE y.id < ma.id AND y.k < 100))
UPDATE ma SET k = k + 100 WHERE EXISTS (SELECT * FROM ma y WHERE y.id < ma.id AND y.k < 100);
SELECT * FROM ma;
-- An INSERT reads its whole source before it writes, so its new rows are never read again as source.
INSERT INTO ma SELECT id + 1000, k, s FROM ma WHERE k = 99;
SELECT * FROM ma;
INSERT INTO ma SELECT id + 2000, k, s FROM ma;
SELECT * FROM ma;
-- The source reads the target under another name, or only inside a subquery, and still sees none of
-- the new rows.
INSERT INTO ma SELECT x.id + 3000, x.k, x.s FROM ma x WHERE x.k = 99;
INSERT INTO ma SELECT x.id + 4000, x.k, x.s FROM ma x WHERE EXISTS (SELECT * FROM ma y WHERE y.id = x.id + 1);
--@sqlite INSERT INTO ma SELECT x.id + 5000, x.k, x.s FROM ma x WHERE x.id IN (SELECT y.id FROM ma y WHERE y.id < 3000) AND x.k >= (SELECT MAX(z.k) FROM ma z)
INSERT INTO ma SELECT x.id + 5000, x.k, x.s FROM ma x WHERE x.id = ANY (SELECT y.id FROM ma y WHERE y.id < 3000) AND x.k >= ALL (SELECT z.k FROM ma z WHERE z.k IS NOT NULL);
SELECT * FROM ma;
DROP TABLE ma;
DROP TABLE mb;
DROP TABLE mc;
