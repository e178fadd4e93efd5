-- A column length counts characters, whatever their UTF-8 or UTF-16 size, and a value longer than the
-- column only by trailing blanks loses them without error; any other excess is refused. SQLite keeps
-- every value as given, so it is given the values the store keeps.
--@sqlite CREATE TABLE tl (id INTEGER, c CHAR(6) COLLATE RTRIM, w VARCHAR(3) COLLATE RTRIM);
CREATE TABLE tl (id INTEGER, c CHAR(6), w VARCHAR(3));
INSERT INTO tl VALUES (1, 'ＡＡＡＡＡＡ', 'ＡＡＡ');
INSERT INTO tl VALUES (2, '😀😀😀😀😀😀', '😀é😀');
--@sqlite INSERT INTO tl VALUES (3, 'ab', 'c  ');
INSERT INTO tl VALUES (3, 'ab       ', 'c     ');
--@sqlite INSERT INTO tl VALUES (4, 'ＡＡＡＡＡＡ', 'xyz');
INSERT INTO tl VALUES (4, 'ＡＡＡＡＡＡ   ', 'xyz ');
INSERT INTO tl VALUES (5, 'ab', 'Ａ');
SELECT id, c, w FROM tl;
--@sqlite UPDATE tl SET w = '😀😀 ' WHERE id = 5;
UPDATE tl SET w = '😀😀  ' WHERE id = 5;
SELECT id, c, w FROM tl WHERE c = 'ab' OR w = '😀😀';
--@error 22001
INSERT INTO tl VALUES (6, 'ＡＡＡＡＡＡＡ', 'a');
--@error 22001
INSERT INTO tl VALUES (6, 'abcdef g', 'a');
--@error 22001
INSERT INTO tl VALUES (6, 'a', '😀😀😀😀');
--@error 22001
UPDATE tl SET w = 'ab c' WHERE id = 1;
SELECT id, c, w FROM tl;
DROP TABLE tl;
