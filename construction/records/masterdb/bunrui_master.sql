-- "分類.mdb": the photo classification master (major class, photo classification, photo
-- class). type1 and type2 select the rows of a delivery standard; 0 means every standard.
CREATE TABLE tMaster1 (code1 INTEGER, name1 TEXT, type1 INTEGER, type2 INTEGER);
CREATE TABLE tMaster2 (code1 INTEGER, code2 INTEGER, name2 TEXT);
CREATE TABLE tMaster3 (code1 INTEGER, code2 INTEGER, code3 INTEGER, name3 TEXT);
INSERT INTO tMaster1 VALUES (1, '工事', 0, 0), (2, '測量', 0, 0), (3, '調査', 0, 0), (4, '地質', 0, 0),
  (5, '広報', 0, 0), (6, '設計', 0, 0), (7, 'その他', 0, 0);
INSERT INTO tMaster2 VALUES (1, 1, '着手前及び完成写真'), (1, 2, '施工状況写真'), (1, 3, '安全管理写真'),
  (1, 4, '使用材料写真'), (1, 5, '品質管理写真'), (1, 6, '出来形管理写真'), (1, 7, '災害写真'),
  (1, 8, '事故写真'), (1, 9, 'その他');
INSERT INTO tMaster3 VALUES (1, 1, 1, '着手前'), (1, 1, 2, '完成'), (1, 2, 1, '施工中'),
  (1, 5, 1, '試験'), (1, 6, 1, '出来形');
