-- A correlated subquery whose body is read whole at open (DISTINCT, GROUP BY, UNION), nested in another
-- subquery or in a derived table: it is read only once the outer row it correlates with is current,
-- also when that outer query is itself read once into a cache, and when it has no rows at all.
CREATE TABLE ca (k INTEGER, b INTEGER);
CREATE TABLE ce (k INTEGER, b INTEGER);
CREATE TABLE cs (k INTEGER, b INTEGER);
INSERT INTO ca VALUES (1, 1), (2, 2), (3, 1), (4, NULL);
INSERT INTO cs VALUES (1, 1), (2, 1), (2, 2), (3, 3), (NULL, 2);
SELECT ca.k FROM ca WHERE NOT EXISTS (SELECT 1 FROM ce WHERE ce.k IN (SELECT DISTINCT cs.k FROM cs WHERE cs.b = ce.b));
SELECT ca.k FROM ca WHERE ca.k NOT IN (SELECT ce.k FROM ce WHERE ce.k IN (SELECT cs.k FROM cs WHERE cs.b = ce.b GROUP BY cs.k));
INSERT INTO ce VALUES (1, 1), (2, 2), (5, 1), (3, NULL);
SELECT ca.k FROM ca WHERE NOT EXISTS (SELECT 1 FROM ce WHERE ce.k IN (SELECT DISTINCT cs.k FROM cs WHERE cs.b = ce.b));
SELECT ca.k FROM ca WHERE EXISTS (SELECT 1 FROM ce WHERE ce.k = ca.k AND ce.k IN (SELECT cs.k FROM cs WHERE cs.b = ce.b GROUP BY cs.k HAVING COUNT(*) > 0));
SELECT ca.k FROM ca WHERE EXISTS (SELECT 1 FROM ce WHERE ce.k = ca.k AND ce.k IN (SELECT cs.k FROM cs WHERE cs.b = ce.b UNION SELECT cs.b FROM cs WHERE cs.k = ce.b));
SELECT ca.k, (SELECT COUNT(*) FROM ce WHERE ce.k IN (SELECT DISTINCT cs.k FROM cs WHERE cs.b = ce.b AND cs.k <= ca.k)) FROM ca;
SELECT d.k FROM (SELECT ce.k FROM ce WHERE ce.k IN (SELECT DISTINCT cs.k FROM cs WHERE cs.b = ce.b)) d;
SELECT d.k, d.n FROM (SELECT ce.k, (SELECT COUNT(*) FROM (SELECT cs.k FROM cs WHERE cs.b = ce.b UNION SELECT cs.b FROM cs WHERE cs.k = ce.k) u) AS n FROM ce) d;
DROP TABLE ca;
DROP TABLE ce;
DROP TABLE cs;
