-- WHERE with AND, OR and NOT over unknowns, IS NULL, EXISTS and IN with subqueries, correlated or not,
-- and their NOT forms; scalar subqueries of no, one and two rows; CASE; derived tables.
CREATE TABLE pa (id INTEGER, k INTEGER, s VARCHAR(10), x DOUBLE);
CREATE TABLE pb (k INTEGER, t VARCHAR(10));
CREATE TABLE pe (k INTEGER, t VARCHAR(10));
INSERT INTO pa VALUES (1, 1, 'one', 1.5), (2, 2, 'two', NULL), (3, NULL, 'none', -2.0), (4, 4, NULL, 0.0),
                      (5, 2, 'two', 7.25), (6, 6, '', 3.0);
INSERT INTO pb VALUES (2, 'B2'), (2, 'B2b'), (4, 'B4'), (NULL, 'Bn'), (7, 'B7');
SELECT id FROM pa WHERE k = 2 AND s = 'two';
SELECT id FROM pa WHERE k = 2 OR s IS NULL;
SELECT id FROM pa WHERE NOT (k = 2);
SELECT id FROM pa WHERE NOT (k = 2 OR x > 1);
SELECT id FROM pa WHERE NOT (k = 2 AND x > 1);
SELECT id FROM pa WHERE (k > 1 OR x < 0) AND NOT s = 'two';
SELECT id FROM pa WHERE k IS NULL OR x IS NULL;
SELECT id FROM pa WHERE k IS NOT NULL AND s IS NOT NULL;
SELECT id FROM pa WHERE NOT (s IS NULL);
SELECT id FROM pa WHERE s = '';
SELECT id FROM pa WHERE 1 = 0;
SELECT id FROM pa WHERE 1 = 1 OR k = NULL;
-- EXISTS and NOT EXISTS, plain and correlated.
SELECT id FROM pa WHERE EXISTS (SELECT * FROM pb);
SELECT id FROM pa WHERE EXISTS (SELECT * FROM pe);
SELECT id FROM pa WHERE NOT EXISTS (SELECT * FROM pe);
SELECT id FROM pa WHERE EXISTS (SELECT * FROM pb WHERE pb.k = pa.k);
SELECT id FROM pa WHERE NOT EXISTS (SELECT * FROM pb WHERE pb.k = pa.k);
SELECT id FROM pa WHERE EXISTS (SELECT * FROM pb WHERE pb.k = pa.k AND pb.t = 'B2b') OR x < 0;
SELECT id FROM pa WHERE EXISTS (SELECT * FROM pb WHERE pb.k > pa.k) AND NOT EXISTS (SELECT * FROM pb WHERE pb.k = pa.k);
SELECT id FROM pa WHERE EXISTS (SELECT * FROM (SELECT k FROM pb WHERE pb.k = pa.k) d);
SELECT id FROM pa WHERE EXISTS (SELECT * FROM (SELECT k, t FROM pb WHERE pb.k >= pa.k) d WHERE d.t <> 'B7');
-- IN and NOT IN over subqueries, with NULLs on either side.
SELECT id FROM pa WHERE k IN (SELECT k FROM pb);
SELECT id FROM pa WHERE k NOT IN (SELECT k FROM pb WHERE k IS NOT NULL);
SELECT id FROM pa WHERE k NOT IN (SELECT k FROM pb);
SELECT id FROM pa WHERE k IN (SELECT k FROM pe);
SELECT id FROM pa WHERE k NOT IN (SELECT k FROM pe);
SELECT id FROM pa WHERE k IN (SELECT k FROM pb WHERE pb.t <> pa.s);
SELECT id FROM pa WHERE NOT (k IN (SELECT k FROM pb WHERE k > 2));
SELECT id FROM pa WHERE s IN (SELECT s FROM pa WHERE id > 4);
-- Scalar subqueries of no row and one row; more than one row is an error on the store's side only.
SELECT id, (SELECT t FROM pb WHERE pb.k = 4) FROM pa;
SELECT id, (SELECT t FROM pb WHERE pb.k = 9) FROM pa;
SELECT id, (SELECT t FROM pb WHERE pb.k = pa.k AND pb.t <> 'B2b') FROM pa;
SELECT id FROM pa WHERE k = (SELECT k FROM pb WHERE t = 'B4');
SELECT id FROM pa WHERE k < (SELECT k FROM pb WHERE t = 'none');
SELECT id FROM pa WHERE x > (SELECT x FROM pa p2 WHERE p2.id = pa.id - 1);
--@error 21000
SELECT id, (SELECT t FROM pb WHERE pb.k = 2) FROM pa;
--@error 21000
SELECT id FROM pa WHERE k = (SELECT k FROM pb WHERE pb.k = pa.k);
-- CASE, searched and simple, with NULLs and no ELSE.
SELECT id, CASE WHEN k IS NULL THEN 'nk' WHEN k > 2 THEN 'big' ELSE 'small' END FROM pa;
SELECT id, CASE k WHEN 2 THEN 'two' WHEN 4 THEN 'four' END FROM pa;
SELECT id, CASE s WHEN NULL THEN 'null' WHEN '' THEN 'empty' ELSE s END FROM pa;
SELECT id FROM pa WHERE CASE WHEN x > 1 THEN 1 ELSE 0 END = 1;
SELECT id, CASE WHEN EXISTS (SELECT * FROM pb WHERE pb.k = pa.k) THEN 'yes' ELSE 'no' END FROM pa;
-- Derived tables.
SELECT d.s FROM (SELECT s, k FROM pa WHERE k > 1) d WHERE d.k < 5;
SELECT d.kk, pb.t FROM (SELECT k AS kk FROM pa) d JOIN pb ON d.kk = pb.k;
SELECT e.id FROM (SELECT * FROM (SELECT id, x FROM pa) d WHERE d.x IS NOT NULL) e WHERE e.x <> 0;
SELECT d.k, d.t FROM (SELECT k, t FROM pb UNION ALL SELECT k, t FROM pe) d WHERE d.k IS NOT NULL;
DROP TABLE pa;
DROP TABLE pb;
DROP TABLE pe;
