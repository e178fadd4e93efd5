-- A WHERE that keeps padded rows (COALESCE, CASE, IS NULL) reads an inner join, or a derived table,
-- on the NULL-supplied side of an outer join: under indexed joins its columns read the indexed copy
-- of that side, and the condition's copies taken while the plan is made keep their types.
CREATE TABLE pa (id INTEGER, c INTEGER);
CREATE TABLE pb (id INTEGER, a INTEGER);
CREATE TABLE pc (id INTEGER, d INTEGER);
INSERT INTO pa VALUES (1, 10), (2, 20), (3, 30), (4, 40);
INSERT INTO pb VALUES (1, 1), (2, 2), (3, 9);
INSERT INTO pc VALUES (1, 1), (2, 5);
SELECT pa.c FROM pa LEFT JOIN (pb JOIN pc ON pb.a = pc.id) ON pb.id = pa.id WHERE COALESCE(pc.d, 0) < 2;
SELECT pa.c, pc.d FROM pa LEFT JOIN (pb JOIN pc ON pb.a = pc.id) ON pb.id = pa.id WHERE CASE WHEN pc.d IS NULL THEN 1 ELSE pc.d END < 2;
SELECT pa.c FROM pa LEFT JOIN (pb JOIN (SELECT id, d FROM pc WHERE d > 0) x ON pb.a = x.id) ON pb.id = pa.id WHERE COALESCE(x.d, 0) < 2;
SELECT pa.c FROM (pb JOIN pc ON pb.a = pc.id) RIGHT JOIN pa ON pb.id = pa.id WHERE pc.d IS NULL OR pb.a = 1;
SELECT pa.c FROM pa LEFT JOIN ((SELECT id, a FROM pb) y JOIN pc ON y.a = pc.id) ON y.id = pa.id WHERE COALESCE(pc.d, 0) < 2;
SELECT pa.c, x.e FROM pa LEFT JOIN (pb JOIN (SELECT id, d + 1 AS e FROM pc) x ON pb.a = x.id) ON pb.id = pa.id WHERE COALESCE(x.e, 0) < 3;
SELECT pa.c FROM pa LEFT JOIN (pb JOIN (SELECT DISTINCT id, d FROM pc) x ON pb.a = x.id) ON pb.id = pa.id WHERE CASE WHEN x.d IS NULL THEN 0 ELSE x.d END < 2;
SELECT pa.c, y.n FROM pa LEFT JOIN ((SELECT a, COUNT(*) AS n FROM pb GROUP BY a) y JOIN pc ON y.a = pc.id) ON y.a = pa.id WHERE COALESCE(y.n, 0) + COALESCE(pc.d, 0) < 3;
DROP TABLE pa;
DROP TABLE pb;
DROP TABLE pc;
