-- Subqueries inside joins and joins inside subqueries: correlation across levels, EXISTS in an ON
-- condition, derived tables with GROUP BY, UNION under IN, ORDER BY on columns not selected.
CREATE TABLE na (id INTEGER, k INTEGER, s VARCHAR(10));
CREATE TABLE nb (k INTEGER, t VARCHAR(10), q INTEGER);
CREATE TABLE nc (q INTEGER, u VARCHAR(10));
INSERT INTO na VALUES (1, 1, 'a'), (2, 2, 'b'), (3, NULL, 'c'), (4, 4, NULL), (5, 2, 'e'), (6, 7, 'f');
INSERT INTO nb VALUES (2, 'x', 1), (2, 'y', 2), (4, 'z', NULL), (NULL, 'w', 3), (9, 'v', 1);
INSERT INTO nc VALUES (1, 'one'), (1, 'uno'), (3, 'three'), (NULL, 'nothing');
SELECT na.id, nb.t FROM na LEFT JOIN nb ON na.k = nb.k AND EXISTS (SELECT * FROM nc WHERE nc.q = nb.q);
SELECT na.id, nb.t FROM na JOIN nb ON na.k = nb.k OR nb.k IS NULL;
SELECT na.id, nb.t FROM na LEFT JOIN nb ON na.k = nb.k OR na.s = 'f';
SELECT id FROM na WHERE EXISTS (SELECT * FROM nb WHERE nb.k = na.k AND EXISTS (SELECT * FROM nc WHERE nc.q = nb.q AND nc.u <> na.s));
SELECT id FROM na WHERE NOT EXISTS (SELECT * FROM nb WHERE nb.k = na.k AND NOT EXISTS (SELECT * FROM nc WHERE nc.q = nb.q));
SELECT id FROM na WHERE EXISTS (SELECT * FROM nb JOIN nc ON nb.q = nc.q WHERE nb.k = na.k);
SELECT id FROM na WHERE EXISTS (SELECT * FROM nb LEFT JOIN nc ON nb.q = nc.q WHERE nb.k = na.k AND nc.u IS NULL);
SELECT id FROM na WHERE k IN (SELECT k FROM nb UNION SELECT q FROM nc);
SELECT id FROM na WHERE k IN (SELECT k FROM nb WHERE q IN (SELECT q FROM nc));
SELECT id FROM na WHERE k NOT IN (SELECT nb.k FROM nb JOIN nc ON nb.q = nc.q);
SELECT na.id, d.n FROM na JOIN (SELECT k, COUNT(*) AS n FROM nb GROUP BY k) d ON na.k = d.k;
SELECT na.id, d.n FROM na LEFT JOIN (SELECT q, COUNT(*) AS n FROM nc GROUP BY q) d ON na.k = d.q;
SELECT d.k, d.t, nc.u FROM (SELECT nb.k, nb.t, nb.q FROM nb JOIN na ON nb.k = na.k) d LEFT JOIN nc ON d.q = nc.q;
SELECT id, (SELECT MAX(t) FROM nb WHERE nb.k = na.k) FROM na;
SELECT id, (SELECT COUNT(*) FROM nb WHERE nb.k = na.k) FROM na;
SELECT id FROM na WHERE (SELECT COUNT(*) FROM nb WHERE nb.k = na.k) = 2;
SELECT id, CASE WHEN k IN (SELECT k FROM nb) THEN (SELECT MIN(t) FROM nb WHERE nb.k = na.k) ELSE 'none' END FROM na;
--@ordered 1
SELECT s, id FROM na ORDER BY k DESC, id;
--@ordered 1
SELECT DISTINCT s FROM na WHERE s IS NOT NULL ORDER BY s DESC;
--@ordered 1
SELECT id FROM na ORDER BY s;
--@ordered 2
SELECT na.k, nb.t FROM na JOIN nb ON na.k = nb.k ORDER BY na.k, nb.t DESC;
--@sqlite SELECT id FROM na WHERE id IN (SELECT id FROM na ORDER BY k DESC, id LIMIT 2)
SELECT id FROM na WHERE id IN (SELECT TOP 2 id FROM na ORDER BY k DESC, id);
--@sqlite SELECT d.id FROM (SELECT id, s FROM na ORDER BY id DESC LIMIT 3) d WHERE d.s IS NOT NULL
SELECT d.id FROM (SELECT TOP 3 id, s FROM na ORDER BY id DESC) d WHERE d.s IS NOT NULL;
DROP TABLE na;
DROP TABLE nb;
DROP TABLE nc;
