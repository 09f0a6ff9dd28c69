-- Work-type database "工種.mdb": the 工種 → 種別 → 細別 chains of photo classification. A 種別
-- belongs to a 工種 through code1, a 細別 to both through code1 and code2; type1 and type2 name
-- the work-type set of a delivery edition.
CREATE TABLE tFolder1 (Folder1 TEXT, code1 TEXT, type1 INTEGER, type2 INTEGER);
CREATE TABLE tFolder2 (Folder2 TEXT, code1 TEXT, code2 TEXT);
CREATE TABLE tFolder3 (Folder3 TEXT, code1 TEXT, code2 TEXT);
