-- A covering index read under a DISTINCT derived table, whose column a correlated DISTINCT subquery
-- reads: the subquery reads it only once the index stands on an entry.
CREATE TABLE vt (a INTEGER, b INTEGER);
CREATE TABLE ve (id INTEGER, b INTEGER);
INSERT INTO vt VALUES (1, 1), (2, 1), (3, 2), (4, NULL), (5, 3);
INSERT INTO ve VALUES (1, 1), (3, 3), (5, 2);
CREATE INDEX vtba ON vt (b, a);
SELECT vt.a FROM vt JOIN (SELECT DISTINCT a AS id, b FROM vt) d ON vt.b = d.b WHERE d.id NOT IN (SELECT DISTINCT ve.id FROM ve WHERE ve.b = d.b);
SELECT vt.a, d.id FROM vt JOIN (SELECT DISTINCT b AS id FROM vt WHERE b > 0) d ON vt.b = d.id WHERE EXISTS (SELECT ve.b FROM ve WHERE ve.id >= d.id GROUP BY ve.b);
SELECT d.id FROM (SELECT DISTINCT a AS id, b FROM vt WHERE b >= 1) d WHERE d.b = 1;
DROP TABLE vt;
DROP TABLE ve;
