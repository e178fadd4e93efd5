-- Tables of a join nested on an outer join's padded side read as NULL above the outer join.
CREATE TABLE nest_t (a INTEGER, b INTEGER);
CREATE TABLE nest_u (a INTEGER, c INTEGER);
CREATE TABLE nest_v (a INTEGER, d INTEGER);
INSERT INTO nest_t VALUES (1, 10), (2, 20), (2, 21), (NULL, 30);
INSERT INTO nest_u VALUES (2, 5), (2, 6), (3, 7), (NULL, 8);
INSERT INTO nest_v VALUES (2, 100), (3, 300);
SELECT nest_t.b FROM nest_t LEFT JOIN (nest_u JOIN nest_v ON nest_u.a = nest_v.a) ON nest_t.a = nest_u.a WHERE nest_v.d IS NULL;
SELECT nest_t.b, nest_u.c FROM nest_t LEFT JOIN (nest_u JOIN nest_v ON nest_u.a = nest_v.a) ON nest_t.a = nest_u.a WHERE nest_u.c IS NULL OR nest_v.d < 200;
SELECT nest_u.c FROM (nest_t JOIN nest_v ON nest_t.a = nest_v.a) RIGHT JOIN nest_u ON nest_t.a = nest_u.a WHERE nest_t.b IS NULL;
DROP TABLE nest_t;
DROP TABLE nest_u;
DROP TABLE nest_v;
