-- ORDER BY over ties and NULLs in both directions and several keys, DISTINCT over NULLs and duplicates,
-- UNION and UNION ALL, TOP, and GROUP BY with HAVING.
CREATE TABLE oa (id INTEGER, g INTEGER, s VARCHAR(10), x DOUBLE);
CREATE TABLE ob (g INTEGER, s VARCHAR(10));
CREATE TABLE oe (g INTEGER, s VARCHAR(10));
INSERT INTO oa VALUES (1, 3, 'c', 1.0), (2, 1, 'a', NULL), (3, NULL, 'b', 2.5), (4, 3, 'a', -1.0),
                      (5, 1, NULL, 2.5), (6, NULL, NULL, 0.0), (7, 2, 'b', 9.0), (8, 3, 'c', 1.0);
INSERT INTO ob VALUES (1, 'a'), (1, 'a'), (NULL, NULL), (9, 'z'), (3, 'c');
--@ordered 1
SELECT id, s FROM oa ORDER BY id DESC;
--@ordered 1
SELECT g, id FROM oa ORDER BY g;
--@ordered 1
SELECT g, id FROM oa ORDER BY g DESC;
--@ordered 2
SELECT g, s, id FROM oa ORDER BY g ASC, s DESC;
--@ordered 3
SELECT s, x, id FROM oa ORDER BY s, x DESC, id;
--@ordered 1
SELECT x, id FROM oa WHERE x > 0 ORDER BY x;
--@ordered 1
SELECT oa.s, ob.g FROM oa JOIN ob ON oa.g = ob.g ORDER BY oa.s DESC;
--@ordered 1
SELECT id FROM oe, oa ORDER BY id;
-- DISTINCT.
SELECT DISTINCT g FROM oa;
SELECT DISTINCT s FROM oa;
SELECT DISTINCT g, s FROM oa;
SELECT DISTINCT s, x FROM oa;
SELECT DISTINCT g FROM oe;
SELECT DISTINCT * FROM ob;
--@ordered 1
SELECT DISTINCT g FROM oa ORDER BY g DESC;
-- UNION and UNION ALL.
SELECT g, s FROM oa UNION SELECT g, s FROM ob;
SELECT g, s FROM oa UNION ALL SELECT g, s FROM ob;
SELECT g FROM oa UNION SELECT g FROM oe;
SELECT g FROM oe UNION ALL SELECT g FROM oe;
SELECT s FROM ob UNION SELECT s FROM ob;
SELECT g FROM oa UNION ALL SELECT g FROM ob UNION SELECT g FROM oe;
SELECT g FROM oa WHERE g > 1 UNION ALL SELECT g FROM ob WHERE g IS NULL;
--@ordered 1
SELECT g FROM oa UNION SELECT g FROM ob ORDER BY 1;
-- TOP, with a distinct order so that its rows are fixed.
--@sqlite SELECT id, s FROM oa ORDER BY id LIMIT 3
--@ordered 1
SELECT TOP 3 id, s FROM oa ORDER BY id;
--@sqlite SELECT id FROM oa ORDER BY id DESC LIMIT 0
SELECT TOP 0 id FROM oa ORDER BY id DESC;
--@sqlite SELECT id FROM oa ORDER BY id LIMIT 20
SELECT TOP 20 id FROM oa ORDER BY id;
--@ordered 1
SELECT id, g FROM oa ORDER BY id DESC LIMIT 3;
--@ordered 2
SELECT g, id FROM oa ORDER BY g, id LIMIT 5;
SELECT id FROM oa ORDER BY id LIMIT 0;
--@sqlite SELECT id FROM oa ORDER BY x DESC, id LIMIT 4
SELECT TOP 4 id FROM oa ORDER BY x DESC, id;
--@sqlite SELECT COUNT(*) FROM (SELECT id FROM oa LIMIT 5)
SELECT COUNT(*) FROM (SELECT TOP 5 id FROM oa) d;
-- GROUP BY with HAVING.
SELECT g, COUNT(*) FROM oa GROUP BY g;
SELECT g, COUNT(s), MIN(s), MAX(x) FROM oa GROUP BY g;
SELECT g, s, COUNT(*) FROM oa GROUP BY g, s;
SELECT g, COUNT(*) FROM oa GROUP BY g HAVING COUNT(*) > 1;
SELECT g FROM oa GROUP BY g HAVING MAX(x) > 1;
SELECT g, COUNT(*) FROM oe GROUP BY g;
SELECT COUNT(*), MAX(g) FROM oe;
--@ordered 1
SELECT g, COUNT(*) FROM oa WHERE id > 1 GROUP BY g HAVING g IS NOT NULL ORDER BY g DESC;
SELECT oa.g, COUNT(*) FROM oa JOIN ob ON oa.g = ob.g GROUP BY oa.g;
DROP TABLE oa;
DROP TABLE ob;
DROP TABLE oe;
