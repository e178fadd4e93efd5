-- Joins, subqueries and set operations over fixed-seed rows (extremes, NULLs, empty and long text):
-- twin tables filled alike match row for row, a table filled twice alike matches many-to-many.
CREATE TABLE fa (i INTEGER, s SMALLINT, c CHAR(6), v VARCHAR(40), d DOUBLE);
CREATE TABLE fb (i INTEGER, s SMALLINT, c CHAR(6), v VARCHAR(40), d DOUBLE);
CREATE TABLE fm (i INTEGER, s SMALLINT, c CHAR(6), v VARCHAR(40), d DOUBLE);
--@fill fa 30 5
--@fill fb 30 5
--@fill fb 12 9
--@fill fm 20 5
--@fill fm 20 5
SELECT fa.i, fb.v FROM fa JOIN fb ON fa.i = fb.i;
SELECT fa.v, fb.i FROM fa JOIN fb ON fa.v = fb.v;
SELECT fa.c, fb.c FROM fa JOIN fb ON fa.c = fb.c;
SELECT fa.s, fb.d FROM fa JOIN fb ON fa.s = fb.s AND fa.d = fb.d;
SELECT fa.i, fm.i FROM fa JOIN fm ON fa.i = fm.i;
SELECT fa.v, fm.v FROM fa LEFT JOIN fm ON fa.v = fm.v;
SELECT fm.c, fb.c FROM fm RIGHT JOIN fb ON fm.c = fb.c;
SELECT fa.i, fb.i FROM fa FULL JOIN fb ON fa.i = fb.i AND fb.s > 0;
SELECT fa.s, fb.s FROM fa JOIN fb ON fa.s < fb.s WHERE fa.i = fb.i;
SELECT a.i, b.i, c.i FROM fa a JOIN fm b ON a.v = b.v LEFT JOIN fb c ON b.c = c.c WHERE c.d IS NOT NULL;
SELECT i FROM fa WHERE EXISTS (SELECT * FROM fm WHERE fm.v = fa.v AND fm.s = fa.s);
SELECT i FROM fb WHERE NOT EXISTS (SELECT * FROM fa WHERE fa.i = fb.i);
SELECT v FROM fb WHERE v IN (SELECT v FROM fm);
SELECT v FROM fb WHERE v NOT IN (SELECT v FROM fm WHERE v IS NOT NULL);
SELECT DISTINCT c FROM fm;
SELECT DISTINCT v, s FROM fm;
SELECT i, v FROM fa UNION SELECT i, v FROM fm;
SELECT c FROM fa UNION ALL SELECT c FROM fb;
--@ordered 2
SELECT v, i FROM fb ORDER BY v, i DESC;
--@ordered 1
SELECT d, s FROM fm ORDER BY d DESC;
SELECT s, COUNT(*), MAX(v) FROM fm GROUP BY s HAVING COUNT(*) > 1;
DROP TABLE fa;
DROP TABLE fb;
DROP TABLE fm;
