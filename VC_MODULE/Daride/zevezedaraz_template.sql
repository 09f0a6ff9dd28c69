-- "ZEVEZEDARAZ": the empty hierarchy database that the main program copies into a new
-- bookshelf's data folder as "ZEVEZEDARAZ.MDB".
CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 VARCHAR(127), 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER,
  予定 INTEGER DEFAULT 0);
