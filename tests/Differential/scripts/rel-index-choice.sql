-- A covering index that keeps no bookmarks answers a query alone, even where an index that keeps
-- bookmarks could also seek: its entries cannot be intersected with another index's.
CREATE TABLE ic (id INTEGER, a INTEGER, b VARCHAR(5), c INTEGER);
INSERT INTO ic VALUES (1, 3, 'b2', 1), (2, 3, 'b1', 2), (3, 4, 'b2', 3), (4, 3, 'b2', 4), (5, NULL, 'b2', 5);
--@sqlite CREATE INDEX icab ON ic (a, b);
CREATE NOBOOKMARKS INDEX icab ON ic (a, b);
CREATE INDEX icb ON ic (b);
CREATE INDEX icc ON ic (c);
SELECT a, b FROM ic WHERE a = 3 AND b = 'b2';
SELECT a FROM ic WHERE a = 3 AND b > 'b1';
SELECT b FROM ic WHERE a IS NULL AND b = 'b2';
SELECT id FROM ic WHERE a = 3 AND b = 'b2';
SELECT id FROM ic WHERE a = 3 AND c = 4;
DROP TABLE ic;
