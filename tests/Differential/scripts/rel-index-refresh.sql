-- Seek values and screening conditions that read another relation's row are computed again whenever
-- that row changes: when an indexed join's probe finds its inner row, and when an outer join pads a
-- row, so that the padded side reads NULL there and not the row matched before.
CREATE TABLE rp (k INTEGER, a INTEGER);
CREATE TABLE rt (a INTEGER, b INTEGER, c INTEGER);
CREATE TABLE rs (a INTEGER, b INTEGER, c INTEGER);
INSERT INTO rp VALUES (1, 1), (2, 2), (3, 3), (4, NULL), (5, 9), (6, 1);
INSERT INTO rt VALUES (1, 50, 7), (2, 6, 1), (3, 1, 9), (1, 200, 1);
INSERT INTO rs VALUES (1, 3, 10), (9, 4, 20), (7, 100, 30), (7, 5, 40), (1, 8, 50);
CREATE INDEX rsa ON rs (a);
CREATE INDEX rsb ON rs (b);
CREATE INDEX rsac ON rs (a, c);
SELECT rp.k, rs.a FROM rp JOIN rt ON rp.a = rt.a JOIN rs ON rs.a = rt.c;
SELECT rp.k, rs.b FROM rp JOIN rt ON rp.a = rt.a JOIN rs ON rs.a = rt.c AND rs.b < rt.b;
SELECT rp.k, rs.c FROM rp JOIN rt ON rp.a = rt.a JOIN rs ON rs.a = rt.c AND rs.c <> rt.b;
SELECT x.k, x.a FROM (SELECT DISTINCT rp.k, rs.a FROM rp JOIN rt ON rp.a = rt.a JOIN rs ON rs.a = rt.c) x;
SELECT x.k, rs.b FROM (SELECT DISTINCT rp.k, rt.c FROM rp JOIN rt ON rp.a = rt.a) x JOIN rs ON rs.a = x.c;
SELECT rp.k, (SELECT COUNT(*) FROM rs WHERE rs.b < rt.b) FROM rp LEFT JOIN rt ON rp.a = rt.a;
SELECT rp.k, (SELECT MAX(rs.c) FROM rs WHERE rs.a = rt.c) FROM rp LEFT JOIN rt ON rp.a = rt.a;
SELECT rp.k, rt.a, rs.b FROM rp LEFT JOIN rt ON rt.a = rp.a LEFT JOIN rs ON rs.a = rt.c;
SELECT rp.k, rt.a, rs.b FROM rp LEFT JOIN rt ON rt.a = rp.a LEFT JOIN rs ON rs.a = rt.c AND rs.c <> rt.b;
SELECT rp.k, rt.b, rs.c FROM rs RIGHT JOIN (rp LEFT JOIN rt ON rt.a = rp.a) ON rs.b < rt.b;
SELECT rp.k FROM rp LEFT JOIN rt ON rp.a = rt.a WHERE NOT EXISTS (SELECT 1 FROM rs WHERE rs.a = rt.c);
SELECT rp.k FROM rp LEFT JOIN rt ON rp.a = rt.a WHERE EXISTS (SELECT 1 FROM rs WHERE rs.b < rt.b);
SELECT rp.k FROM rp LEFT JOIN rt ON rp.a = rt.a WHERE rp.a NOT IN (SELECT rs.a FROM rs WHERE rs.a = rt.c);
SELECT rp.k FROM rp LEFT JOIN rt ON rp.a = rt.a WHERE 1 NOT IN (SELECT rs.a FROM rs WHERE rs.b < rt.b);
-- The inner input of an indexed join can be a join itself: a seek value reading one of its tables
-- follows the probes too.
CREATE TABLE qa (k INTEGER, a INTEGER, b INTEGER);
CREATE TABLE qb (k INTEGER, a INTEGER, b INTEGER);
CREATE TABLE qc (k INTEGER, a INTEGER, b INTEGER);
CREATE TABLE qd (k INTEGER, a INTEGER, b INTEGER);
INSERT INTO qa VALUES (0, 2, 0), (NULL, NULL, 1), (2, 0, 2), (1, 3, 3), (4, 1, 4), (2, 4, 5);
INSERT INTO qb VALUES (2, 2, 0), (0, 2, 1), (3, 2, 7);
INSERT INTO qc VALUES (2, 1, 0), (3, 1, 5);
INSERT INTO qd VALUES (4, 0, 0), (1, 2, 1), (0, NULL, 2), (4, 4, 3), (2, 3, 4), (3, 3, 3);
CREATE INDEX qck ON qc (k);
CREATE INDEX qckb ON qc (k, b);
SELECT qd.k, qd.b, qb.k FROM qd JOIN (qb FULL JOIN qa ON qb.a = qa.a AND qa.b <> qb.b) ON qd.k = qb.k WHERE NOT EXISTS (SELECT 1 FROM qc WHERE qc.k = qb.k);
SELECT qd.k, qd.b, qb.k FROM qd JOIN (qb FULL JOIN qa ON qb.a = qa.a AND qa.b <> qb.b) ON qd.k = qb.k WHERE NOT EXISTS (SELECT 1 FROM qc WHERE qc.k = qb.k AND qc.b <> qb.b);
SELECT qd.k, qb.b, qa.b FROM qd JOIN (qb JOIN qa ON qb.a = qa.k) ON qd.k = qb.k WHERE EXISTS (SELECT 1 FROM qc WHERE qc.k = qb.k AND qc.b <> qa.b);
SELECT qd.k, qb.b, qa.b FROM qd JOIN (qb JOIN qa ON qb.a = qa.k) ON qd.k = qb.k WHERE EXISTS (SELECT 1 FROM qc WHERE qc.k = qa.a AND qc.b <> qb.b);
DROP TABLE qa;
DROP TABLE qb;
DROP TABLE qc;
DROP TABLE qd;
DROP TABLE rp;
DROP TABLE rt;
DROP TABLE rs;
