-- A TOP derived table ordered on columns it does not select carries them only to sort: a join over it
-- reads its other input's columns where they are.
CREATE TABLE tu (k INTEGER, z INTEGER, y VARCHAR(5));
CREATE TABLE tt (id INTEGER, a INTEGER);
INSERT INTO tu VALUES (1, 30, 'p'), (2, 20, 'q'), (3, 10, 'r'), (4, 5, 's');
INSERT INTO tt VALUES (100, 1), (200, 2), (300, 3), (400, 4);
--@sqlite SELECT x.k, tt.id FROM (SELECT k FROM tu ORDER BY z LIMIT 3) x JOIN tt ON tt.a = x.k
SELECT x.k, tt.id FROM (SELECT TOP 3 k FROM tu ORDER BY z) x JOIN tt ON tt.a = x.k;
--@sqlite SELECT tt.id, x.k FROM tt LEFT JOIN (SELECT k FROM tu ORDER BY y DESC, z LIMIT 2) x ON tt.a = x.k
SELECT tt.id, x.k FROM tt LEFT JOIN (SELECT TOP 2 k FROM tu ORDER BY y DESC, z) x ON tt.a = x.k;
--@sqlite SELECT x.k, tt.id, tt.a FROM (SELECT k FROM tu ORDER BY z DESC LIMIT 2) x, tt WHERE tt.a > x.k
SELECT x.k, tt.id, tt.a FROM (SELECT TOP 2 k FROM tu ORDER BY z DESC) x, tt WHERE tt.a > x.k;
--@sqlite SELECT x.k, x.y, tt.id FROM (SELECT k, y FROM tu ORDER BY z LIMIT 3) x FULL JOIN tt ON tt.a = x.k
SELECT x.k, x.y, tt.id FROM (SELECT TOP 3 k, y FROM tu ORDER BY z) x FULL JOIN tt ON tt.a = x.k;
DROP TABLE tu;
DROP TABLE tt;
