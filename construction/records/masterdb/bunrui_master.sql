-- "分類.mdb": the photo classification master (master class, photo classification, photo
-- class). The hierarchy tools select the master class of a delivery standard by code1, type1
-- and type2 together (the standard's selector): code1 1 for the older national editions and
-- every standard not named otherwise, 3 for the national editions of 2008 and later (and the
-- agricultural and expressway standards grouped with them), 2 and 4 for the expressway photo
-- standards (type1 8; type2 1 for 2006 and 2012, 2 for the standard 111, 3 for 2016 and
-- 2017). Below each master class the photo classifications of the standard's photo
-- management rules, below those their photo classes.
CREATE TABLE tMaster1 (code1 INTEGER, name1 TEXT, type1 INTEGER, type2 INTEGER);
CREATE TABLE tMaster2 (code1 INTEGER, code2 INTEGER, name2 TEXT);
CREATE TABLE tMaster3 (code1 INTEGER, code2 INTEGER, code3 INTEGER, name3 TEXT);
INSERT INTO tMaster1 VALUES (1, '工事', 0, 0), (2, '工事', 8, 1), (2, '工事', 8, 2), (3, '工事', 0, 0),
  (4, '工事', 8, 3);
-- The national photo management rules: the same classifications in the older editions (1)
-- and the current ones (3).
INSERT INTO tMaster2 VALUES (1, 1, '着手前及び完成写真'), (1, 2, '施工状況写真'), (1, 3, '安全管理写真'),
  (1, 4, '使用材料写真'), (1, 5, '品質管理写真'), (1, 6, '出来形管理写真'), (1, 7, '災害写真'),
  (1, 8, '事故写真'), (1, 9, 'その他');
INSERT INTO tMaster2 VALUES (3, 1, '着手前及び完成写真'), (3, 2, '施工状況写真'), (3, 3, '安全管理写真'),
  (3, 4, '使用材料写真'), (3, 5, '品質管理写真'), (3, 6, '出来形管理写真'), (3, 7, '災害写真'),
  (3, 8, '事故写真'), (3, 9, 'その他');
-- The expressway photo standards.
INSERT INTO tMaster2 VALUES (2, 1, '着手前写真'), (2, 2, '施工状況写真'), (2, 3, '出来形管理写真'),
  (2, 4, '品質管理写真'), (2, 5, '安全管理写真'), (2, 6, '使用材料写真'), (2, 7, '完成写真'), (2, 8, 'その他');
INSERT INTO tMaster2 VALUES (4, 1, '着手前写真'), (4, 2, '施工状況写真'), (4, 3, '出来形管理写真'),
  (4, 4, '品質管理写真'), (4, 5, '安全管理写真'), (4, 6, '使用材料写真'), (4, 7, '災害写真'), (4, 8, '完成写真'),
  (4, 9, 'その他');
INSERT INTO tMaster3 VALUES (1, 1, 1, '着手前'), (1, 1, 2, '完成'), (1, 2, 1, '施工中'),
  (1, 5, 1, '試験'), (1, 6, 1, '出来形');
INSERT INTO tMaster3 VALUES (3, 1, 1, '着手前'), (3, 1, 2, '完成'), (3, 2, 1, '施工中'), (3, 3, 1, '安全施設'),
  (3, 4, 1, '材料検収'), (3, 5, 1, '試験'), (3, 6, 1, '出来形');
INSERT INTO tMaster3 VALUES (2, 2, 1, '施工中'), (2, 3, 1, '出来形'), (2, 4, 1, '試験'),
  (4, 2, 1, '施工中'), (4, 3, 1, '出来形'), (4, 4, 1, '試験');
