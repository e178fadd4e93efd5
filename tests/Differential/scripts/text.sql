-- Text at its edges: empty, blanks, TAB, LF and backslash, padding of CHAR, values as long as the
-- column, and LIKE over trailing blanks.
CREATE TABLE texts (id INTEGER, fixed CHAR(12), free VARCHAR(4000));
INSERT INTO texts VALUES (1, '', '');
INSERT INTO texts VALUES (2, 'ab', 'ab  ');
INSERT INTO texts VALUES (3, NULL, NULL);
INSERT INTO texts (free, id) VALUES ('only free', 4);
--@fill texts 25 11
SELECT * FROM texts;
SELECT free FROM texts;
-- LIKE matches a value as it stands: the trailing blanks of 'ab  ' are characters of it.
SELECT id FROM texts WHERE free LIKE 'ab';
SELECT id FROM texts WHERE free LIKE 'ab%';
SELECT id FROM texts WHERE free LIKE 'ab__';
SELECT id FROM texts WHERE free NOT LIKE 'ab';
UPDATE texts SET fixed = 'x';
SELECT fixed, id FROM texts;
DROP TABLE texts;
