-- Rows of "CORINS.mdb": the same orderers as the orderer list of "Code.mdb".
INSERT INTO CorinsCodeList VALUES ('10101001', '国土交通省', '関東地方整備局', '東京国道事務所');
INSERT INTO CorinsCodeList VALUES ('10101002', '国土交通省', '関東地方整備局', '荒川下流河川事務所');
INSERT INTO CorinsCodeList VALUES ('10102001', '国土交通省', '近畿地方整備局', '大阪国道事務所');
INSERT INTO CorinsCodeList VALUES ('31301001', '東京都', '建設局', '第一建設事務所');
INSERT INTO CorinsCodeList VALUES ('31401001', '神奈川県', '県土整備局', '横浜川崎治水事務所');
