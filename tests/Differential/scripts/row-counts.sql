-- Row counts of INSERT, UPDATE and DELETE without WHERE, on full and empty tables.
CREATE TABLE counted (n INTEGER, label VARCHAR(20));
SELECT * FROM counted;
UPDATE counted SET label = 'none';
DELETE FROM counted;
INSERT INTO counted VALUES (1, 'one');
INSERT INTO counted VALUES (2, 'two'), (3, 'three'), (4, NULL);
--@fill counted 30 3
UPDATE counted SET label = 'all';
UPDATE counted SET n = 5, label = NULL;
SELECT * FROM counted;
DELETE FROM counted;
DELETE FROM counted;
SELECT * FROM counted;
DROP TABLE counted;
