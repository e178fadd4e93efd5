-- Comma joins of eight tables chained by equalities beside scalar subqueries: each equality joins two
-- tables whatever subquery stands beside it. Without the optimizer they are cross products.
--@needs-optimizer
CREATE TABLE js0 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js0 VALUES (0, 0, 0), (1, 1, 1), (2, 2, 2), (3, NULL, 3), (4, 4, 0), (5, 5, 1), (6, 6, 2), (NULL, 7, 3), (8, 8, 0), (9, 9, 1);
CREATE TABLE js1 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js1 VALUES (0, 1, 0), (1, 2, 1), (2, 3, 2), (3, NULL, 3), (4, 5, 0), (5, 6, 1), (6, 7, 2), (NULL, 8, 3), (8, 9, 0), (9, 0, 1);
CREATE TABLE js2 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js2 VALUES (0, 2, 0), (1, 3, 1), (2, 4, 2), (3, NULL, 3), (4, 6, 0), (5, 7, 1), (6, 8, 2), (NULL, 9, 3), (8, 0, 0), (9, 1, 1);
CREATE TABLE js3 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js3 VALUES (0, 3, 0), (1, 4, 1), (2, 5, 2), (3, NULL, 3), (4, 7, 0), (5, 8, 1), (6, 9, 2), (NULL, 0, 3), (8, 1, 0), (9, 2, 1);
CREATE TABLE js4 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js4 VALUES (0, 4, 0), (1, 5, 1), (2, 6, 2), (3, NULL, 3), (4, 8, 0), (5, 9, 1), (6, 0, 2), (NULL, 1, 3), (8, 2, 0), (9, 3, 1);
CREATE TABLE js5 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js5 VALUES (0, 5, 0), (1, 6, 1), (2, 7, 2), (3, NULL, 3), (4, 9, 0), (5, 0, 1), (6, 1, 2), (NULL, 2, 3), (8, 3, 0), (9, 4, 1);
CREATE TABLE js6 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js6 VALUES (0, 6, 0), (1, 7, 1), (2, 8, 2), (3, NULL, 3), (4, 0, 0), (5, 1, 1), (6, 2, 2), (NULL, 3, 3), (8, 4, 0), (9, 5, 1);
CREATE TABLE js7 (k INTEGER, v INTEGER, w INTEGER);
INSERT INTO js7 VALUES (0, 7, 0), (1, 8, 1), (2, 9, 2), (3, NULL, 3), (4, 1, 0), (5, 2, 1), (6, 3, 2), (NULL, 4, 3), (8, 5, 0), (9, 6, 1);
SELECT js0.k, js7.w FROM js3, js0, js6, js1, js7, js2, js5, js4 WHERE js0.v = js1.k AND js1.v = js2.k AND js2.v = js3.k AND js3.v = js4.k AND js4.v = js5.k AND js5.v = js6.k AND js6.v = js7.k AND js0.w = (SELECT MAX(js1.w) FROM js1);
SELECT js0.k, js7.w FROM js3, js0, js6, js1, js7, js2, js5, js4 WHERE js0.w < (SELECT MAX(js1.w) FROM js1 WHERE js1.k > 2) AND js0.v = js1.k AND js1.v = js2.k AND js2.v = js3.k AND js3.v = js4.k AND js4.v = js5.k AND js5.v = js6.k AND js6.v = js7.k;
SELECT js0.k, js3.v FROM js0, js1, js2, js3 WHERE js0.v = js1.k AND js1.v = js2.k AND js2.v = js3.k AND js3.w = (SELECT MIN(x.w) FROM js4 x WHERE x.k = js0.k);
SELECT js0.k, js2.k FROM js0, js1, js2 WHERE js0.v = js1.k AND js1.v = js2.k AND (js2.w = (SELECT 3) OR js0.k IS NULL);
SELECT js0.w, COUNT(*) FROM js0, js1 WHERE js0.v = js1.k AND js1.w = (SELECT 2) GROUP BY js0.w HAVING COUNT(*) > (SELECT MIN(js2.w) FROM js2);
SELECT js0.k, js1.k FROM js0, js1 WHERE js0.k = js1.v AND js1.w IN (SELECT js2.w FROM js2 WHERE js2.k = (SELECT MAX(js3.k) FROM js3));
DROP TABLE js0;
DROP TABLE js1;
DROP TABLE js2;
DROP TABLE js3;
DROP TABLE js4;
DROP TABLE js5;
DROP TABLE js6;
DROP TABLE js7;
