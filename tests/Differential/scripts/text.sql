-- Text at its edges: empty, blanks, TAB, LF and backslash, padding of CHAR, and values as long as the
-- column.
CREATE TABLE texts (id INTEGER, fixed CHAR(12), free VARCHAR(4000));
INSERT INTO texts VALUES (1, '', '');
INSERT INTO texts VALUES (2, 'ab', 'ab  ');
INSERT INTO texts VALUES (3, NULL, NULL);
INSERT INTO texts (free, id) VALUES ('only free', 4);
--@fill texts 25 11
SELECT * FROM texts;
SELECT free FROM texts;
UPDATE texts SET fixed = 'x';
SELECT fixed, id FROM texts;
DROP TABLE texts;
