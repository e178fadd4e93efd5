-- Joins answered through an index inside the NULL-supplied side of an outer join read NULL where the
-- outer join pads the row: not the last row the inner join gave, and not an error when no row ever
-- reached the indexed join (the statements at the end).
CREATE TABLE pa (k INTEGER, v VARCHAR(5));
CREATE TABLE pb (k INTEGER, v VARCHAR(5));
CREATE TABLE pc (k INTEGER);
CREATE TABLE pe (k INTEGER);
CREATE TABLE ta (k INTEGER, a INTEGER);
CREATE TABLE tb (k INTEGER, b INTEGER);
CREATE TABLE td (k INTEGER, d INTEGER);
INSERT INTO pa VALUES (1, 'a1'), (2, 'a2'), (3, 'a3');
INSERT INTO pb VALUES (1, 'x'), (2, 'y'), (2, 'z'), (4, 'w');
INSERT INTO pc VALUES (1), (5), (0), (2), (NULL);
INSERT INTO ta VALUES (1, 10), (4, 40), (2, 20);
INSERT INTO tb VALUES (1, 100), (2, 600), (3, 150);
INSERT INTO td VALUES (1, 1000), (2, 2000), (3, 3000);
CREATE TABLE fb (k INTEGER, a INTEGER, b INTEGER);
CREATE TABLE fc (k INTEGER, a INTEGER, b INTEGER);
CREATE TABLE fd (k INTEGER, a INTEGER, b INTEGER);
INSERT INTO fb VALUES (NULL, 2, 0), (1, 3, 1), (4, 1, 2), (1, 4, 3);
INSERT INTO fc VALUES (NULL, 4, 0), (NULL, 2, 1), (3, 3, 2), (4, 1, 3), (0, NULL, 4), (2, 3, 5);
INSERT INTO fd VALUES (3, 4, 0), (4, 2, 1), (0, 4, 2);
SELECT pc.k, pb.v FROM pc LEFT JOIN (pa JOIN pb ON pa.k = pb.k) ON pc.k = pb.k OR pc.k = 0;
SELECT pc.k, pb.v FROM pc LEFT JOIN (pa JOIN pb ON pa.k = pb.k) ON pc.k = pb.k OR pc.k = 0 WHERE pb.v IS NULL;
SELECT pc.k, pa.v, pb.v FROM pc LEFT JOIN (pa JOIN pb ON pa.k = pb.k) ON pc.k = pa.k + 3 OR pc.k = pb.k;
SELECT pc.k, pa.v, pb.v FROM (pa JOIN pb ON pa.k = pb.k) RIGHT JOIN pc ON pc.k = pb.k OR pc.k = 0;
SELECT pc.k, pa.v, pb.v FROM pc LEFT JOIN (pa LEFT JOIN pb ON pa.k = pb.k) ON pc.k < pa.k;
SELECT tb.b, td.d, ta.a FROM (td JOIN tb ON td.k = tb.k) FULL JOIN ta ON td.k = ta.k WHERE 1 = 1;
SELECT tb.b, td.d, ta.a FROM ta FULL JOIN (td JOIN tb ON td.k = tb.k) ON td.k = ta.k + 1;
SELECT td.d, tb.b, ta.a FROM td JOIN tb ON td.k = tb.k AND tb.b < 200 FULL JOIN ta ON tb.k = ta.k;
-- A FULL join counts the rows of its second input by position, pass after pass: an indexed range join
-- there gives them in one order on every pass, the first, answered while copying, included.
SELECT fb.k, fc.b, fd.k FROM fd FULL JOIN (fb LEFT JOIN fc ON fb.k < fc.a) ON fd.k >= fc.k AND fc.b <> fd.b;
SELECT fb.k, fc.b, fd.k FROM fd FULL JOIN (fb JOIN fc ON fb.k <= fc.a) ON fd.k >= fc.k;
SELECT pb.k + 1 FROM pa LEFT JOIN (pe LEFT JOIN pb ON pe.k = pb.k) ON 1 = 1;
SELECT pa.k, pb.v FROM pa LEFT JOIN (pe JOIN pb ON pe.k = pb.k) ON pa.k = pb.k OR pa.k = 1;
SELECT pa.k, pb.v FROM pa LEFT JOIN (pe RIGHT JOIN pb ON pe.k = pb.k) ON pa.k = pb.k + 10 OR pa.k = 9;
SELECT td.d, tb.b, ta.a FROM td JOIN tb ON td.k = tb.k AND tb.b < 100 FULL JOIN ta ON tb.k = ta.k WHERE ta.k = td.k AND ta.k = tb.k;
DROP TABLE pa;
DROP TABLE pb;
DROP TABLE pc;
DROP TABLE pe;
DROP TABLE ta;
DROP TABLE tb;
DROP TABLE td;
DROP TABLE fb;
DROP TABLE fc;
DROP TABLE fd;
