-- "建築.mdb": the building-work masters, each a hierarchy table like a bookshelf's
-- construction hierarchy (first child, next sibling and parent by id; 0 for none).
CREATE TABLE 建築 (項目ＩＤ INTEGER PRIMARY KEY, 名称 TEXT, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER);
CREATE TABLE 営繕撮影対象 (項目ＩＤ INTEGER PRIMARY KEY, 名称 TEXT, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER);
CREATE TABLE 一般建築 (項目ＩＤ INTEGER PRIMARY KEY, 名称 TEXT, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER, 工種区分 TEXT);
INSERT INTO 建築 VALUES (1, '建築工事', 2, 0, 0), (2, '仮設工事', 0, 3, 1), (3, '土工事', 0, 4, 1),
  (4, '躯体工事', 5, 0, 1), (5, '（各階毎）', 0, 0, 4);
INSERT INTO 営繕撮影対象 VALUES (1, '工事着手前', 0, 2, 0), (2, '工事施工中', 3, 4, 0), (3, '配筋', 0, 0, 2),
  (4, '工事完成', 0, 0, 0);
INSERT INTO 一般建築 VALUES (1, '一般建築工事', 2, 0, 0, ''), (2, '仮設工事', 0, 3, 1, '建築'),
  (3, '防水工事', 0, 0, 1, '建築');
