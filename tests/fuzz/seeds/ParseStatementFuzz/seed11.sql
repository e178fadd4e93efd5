SELECT a FROM t WHERE ? IN (SELECT b FROM u) AND NOT b NOT LIKE 'x' {escape '!'} -- to the end
AND NOT (NOT a BETWEEN 1 AND 2)