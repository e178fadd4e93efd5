-- Edges of keys and conditions: long keys that share their first 256 bytes, empty text beside NULL,
-- join conditions that read one side only or nothing, HAVING without GROUP BY, ordinals in ORDER BY.
CREATE TABLE ka (id INTEGER, v VARCHAR(300), c CHAR(4));
CREATE TABLE kb (v VARCHAR(300), n INTEGER, c CHAR(4));
CREATE TABLE ke (v VARCHAR(300), n INTEGER);
INSERT INTO ka VALUES (1, 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', 'p'), (2, 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 'r'), (3, 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', 'q'), (4, '', ''),
                      (5, NULL, NULL), (6, '', 'q'), (7, 'short', 'pq');
INSERT INTO kb VALUES ('kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 1, 'q'), ('kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 2, 'p'), ('', 3, NULL), (NULL, 4, 'pq'),
                      ('kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', 5, '');
SELECT DISTINCT v FROM ka;
SELECT v, COUNT(*) FROM ka GROUP BY v;
SELECT v FROM ka UNION ALL SELECT v FROM kb;
-- Sorted long values are read back at fetch through bookmarks into the union's inputs.
SELECT v FROM ka UNION ALL SELECT v FROM kb ORDER BY 1;
-- A union's duplicates meet only where the sort orders long values by the whole value.
SELECT v FROM ka UNION SELECT v FROM ka;
SELECT v FROM ka UNION SELECT v FROM kb;
--@ordered 1
SELECT v FROM ka UNION ALL SELECT v FROM kb ORDER BY 1 DESC;
SELECT ka.id, kb.n FROM ka JOIN kb ON ka.v = kb.v;
SELECT ka.id, kb.n FROM ka LEFT JOIN kb ON ka.v = kb.v;
SELECT ka.id, kb.n FROM ka JOIN kb ON ka.c = kb.c;
SELECT ka.id, kb.n FROM ka RIGHT JOIN kb ON ka.c = kb.c AND ka.v = kb.v;
SELECT id FROM ka WHERE v IN (SELECT v FROM kb);
SELECT id FROM ka WHERE EXISTS (SELECT * FROM kb WHERE kb.v = ka.v AND kb.n > 1);
--@ordered 1
SELECT v, id FROM ka ORDER BY v DESC, id;
--@ordered 2
SELECT id, v FROM ka ORDER BY 2, 1;
SELECT DISTINCT c FROM ka;
SELECT ka.id, kb.n FROM ka LEFT JOIN kb ON ka.id = 2;
SELECT ka.id, kb.n FROM ka LEFT JOIN kb ON kb.n = 3;
SELECT ka.id, kb.n FROM ka LEFT JOIN kb ON 1 = 0;
SELECT ka.id, kb.n FROM ka FULL JOIN kb ON 1 = 0;
SELECT ka.id, ke.n FROM ka FULL JOIN ke ON ka.id = ke.n;
SELECT ke.n, kb.n FROM ke FULL JOIN kb ON ke.n = kb.n;
SELECT ka.id FROM ka CROSS JOIN ke WHERE ka.id > 0;
SELECT COUNT(*) FROM ka HAVING COUNT(*) > 3;
SELECT COUNT(*) FROM ke HAVING COUNT(*) > 0;
SELECT c, COUNT(*) FROM ka GROUP BY c HAVING EXISTS (SELECT * FROM kb WHERE kb.c = ka.c);
SELECT d.v, d.m FROM (SELECT v, MAX(id) AS m FROM ka GROUP BY v) d JOIN (SELECT v, MIN(n) AS m FROM kb GROUP BY v) e ON d.v = e.v;
DROP TABLE ka;
DROP TABLE kb;
DROP TABLE ke;
