-- Support-tool database "CALS.mdb": the non-photo deliverables an outside tool registers for a
-- bookshelf. The delivery writers read several tables by column position, so the order of the
-- columns below is part of the format: the first column of every table the writers read is its row ID, and the
-- columns that the index documents take by position come next in the order they are written.
-- Columns read only by name are appended after those, so no position moves.
-- Every statement ends with ";" at a line end (the test fixture runs them one by one).

-- The tool's data version: the newest row by 更新日付 is the version of the whole database.
CREATE TABLE "Version履歴" (
  "バージョン" VARCHAR(32),
  "更新日付" VARCHAR(32)
);

-- Errors the tool recorded itself, listed by No in the delivery check.
CREATE TABLE "Errors" (
  "No" INTEGER,
  "Message" VARCHAR(255)
);

-- One row per kind: ResultType "10" DRAWINGS, "20" MEET, "30" PLAN, "40" DRAWINGF, "90" OTHRS;
-- OutPutFile "1" = delivered; XML = the document text the tool stored.
CREATE TABLE "XML" (
  "ID" INTEGER,
  "ResultType" VARCHAR(2),
  "OutPutFile" VARCHAR(1),
  "XML" TEXT
);

-- Byte size of every registered file; their sum sizes the delivery.
CREATE TABLE "CopyFiles" (
  "ID" INTEGER,
  "InPutFile" VARCHAR(255),
  "InPutFileSize" INTEGER
);

-- Order drawings: the common block, work types, drawings and their child rows.
CREATE TABLE "DRAWINGS" (
  "ID" INTEGER,
  "適用要領基準" VARCHAR(255)
);
CREATE TABLE "DRAWINGS10" (
  "ID" INTEGER,
  "対象工種-数値" VARCHAR(10)
);
CREATE TABLE "DRAWINGS11" (
  "追加対象工種-数値" VARCHAR(10),
  "追加対象工種-概要" VARCHAR(255)
);
CREATE TABLE "DRAWINGS20" (
  "ID" INTEGER,
  "図面名" VARCHAR(255),
  "図面ファイル名" VARCHAR(255),
  "作成者名" VARCHAR(255),
  "図面ファイル作成ソフトウェア名" VARCHAR(255),
  "縮尺" VARCHAR(255),
  "図面番号" VARCHAR(255),
  "対象工種-数値" VARCHAR(10),
  "追加図面種類-略語" VARCHAR(255),
  "追加図面種類-概要" VARCHAR(255),
  "測地系" VARCHAR(10),
  "SXFバージョン" VARCHAR(10),
  "SAFファイル名" VARCHAR(255),
  "ラスタファイル数" INTEGER,
  "InPutFile" VARCHAR(255),
  "InPutFile2" VARCHAR(255),
  "受注者説明文" VARCHAR(255),
  "発注者説明文" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER,
  "InPutFile2Date" VARCHAR(32),
  "InPutFile2Size" INTEGER
);
-- New layers; ParentsID is the drawing's file name.
CREATE TABLE "DRAWINGS21" (
  "ID" INTEGER,
  "ParentsID" VARCHAR(255),
  "新規レイヤ-略語" VARCHAR(255),
  "新規レイヤ-概要" VARCHAR(255)
);
CREATE TABLE "DRAWINGS22" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "基準点情報緯度" VARCHAR(32),
  "基準点情報経度" VARCHAR(32)
);
CREATE TABLE "DRAWINGS23" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "基準点情報平面直角座標系番号" VARCHAR(10),
  "基準点情報平面直角座標X座標" VARCHAR(32),
  "基準点情報平面直角座標Y座標" VARCHAR(32)
);
CREATE TABLE "DRAWINGS24" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "ラスタファイル名" VARCHAR(255),
  "InPutFile" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER
);
CREATE TABLE "DRAWINGS30" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "予備" VARCHAR(255)
);
-- Special specifications of the order drawings.
CREATE TABLE "SPEC" (
  "ID" INTEGER,
  "オリジナルファイル名" VARCHAR(255),
  "InPutFile" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER
);

-- Completion drawings: as the order drawings, but the standard is the first column.
CREATE TABLE "DRAWINGF" (
  "適用要領基準" VARCHAR(255),
  "ID" INTEGER
);
CREATE TABLE "DRAWINGF10" (
  "ID" INTEGER,
  "対象工種-数値" VARCHAR(10)
);
CREATE TABLE "DRAWINGF11" (
  "追加対象工種-数値" VARCHAR(10),
  "追加対象工種-概要" VARCHAR(255)
);
CREATE TABLE "DRAWINGF20" (
  "ID" INTEGER,
  "図面名" VARCHAR(255),
  "図面ファイル名" VARCHAR(255),
  "作成者名" VARCHAR(255),
  "図面ファイル作成ソフトウェア名" VARCHAR(255),
  "縮尺" VARCHAR(255),
  "図面番号" VARCHAR(255),
  "対象工種-数値" VARCHAR(10),
  "追加図面種類-略語" VARCHAR(255),
  "追加図面種類-概要" VARCHAR(255),
  "測地系" VARCHAR(10),
  "SXFバージョン" VARCHAR(10),
  "SAFファイル名" VARCHAR(255),
  "ラスタファイル数" INTEGER,
  "InPutFile" VARCHAR(255),
  "InPutFile2" VARCHAR(255),
  "受注者説明文" VARCHAR(255),
  "発注者説明文" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER,
  "InPutFile2Date" VARCHAR(32),
  "InPutFile2Size" INTEGER
);
CREATE TABLE "DRAWINGF21" (
  "ID" INTEGER,
  "ParentsID" VARCHAR(255),
  "新規レイヤ-略語" VARCHAR(255),
  "新規レイヤ-概要" VARCHAR(255)
);
CREATE TABLE "DRAWINGF22" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "基準点情報緯度" VARCHAR(32),
  "基準点情報経度" VARCHAR(32)
);
CREATE TABLE "DRAWINGF23" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "基準点情報平面直角座標系番号" VARCHAR(10),
  "基準点情報平面直角座標X座標" VARCHAR(32),
  "基準点情報平面直角座標Y座標" VARCHAR(32)
);
CREATE TABLE "DRAWINGF24" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "ラスタファイル名" VARCHAR(255),
  "InPutFile" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER
);
CREATE TABLE "DRAWINGF30" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "予備" VARCHAR(255)
);

-- Meeting records; dates are text as the tool stores them ("2024/04/01" or "2024-04-01").
CREATE TABLE "MEET1" (
  "ID" INTEGER,
  "シリアル番号" VARCHAR(10),
  "上位打合せ簿シリアル番号" VARCHAR(10),
  "下位打合せ簿シリアル番号" VARCHAR(10),
  "打合せ簿種類" VARCHAR(255),
  "打合せ簿名称" VARCHAR(255),
  "管理区分" VARCHAR(255),
  "作成者" VARCHAR(255),
  "提出先" VARCHAR(255),
  "発行日付" VARCHAR(32),
  "受理日付" VARCHAR(32),
  "完了日付" VARCHAR(32),
  "請負者説明文" VARCHAR(255),
  "発注者説明文" VARCHAR(255)
);
-- Related items: kind "01" a drawing file name, "02" a photo of the album AlbumTitle. Type,
-- Content, FileDate and FileSize are what the delivery check compares a related photo by.
CREATE TABLE "MEET2" (
  "ID" INTEGER,
  "ParentsID" VARCHAR(10),
  "関連資料種類" VARCHAR(2),
  "関連資料" VARCHAR(255),
  "AlbumTitle" VARCHAR(255),
  "Type" VARCHAR(2),
  "Content" VARCHAR(255),
  "FileDate" VARCHAR(32),
  "FileSize" INTEGER
);
CREATE TABLE "MEET3" (
  "ID" INTEGER,
  "ParentsID" VARCHAR(10),
  "打合せ簿オリジナルファイル名" VARCHAR(255),
  "打合せ簿オリジナルファイル日本語名" VARCHAR(255),
  "打合せ簿オリジナルファイル作成ソフトバージョン情報" VARCHAR(255),
  "オリジナルファイル内容" VARCHAR(255),
  "InPutFile" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER
);
-- Spare items; ParentsID is the serial number plus 6.
CREATE TABLE "MEET4" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "予備" VARCHAR(255)
);

-- Construction plans.
CREATE TABLE "PLAN1" (
  "ID" INTEGER,
  "シリアル番号" VARCHAR(10),
  "施工計画書名称" VARCHAR(255),
  "請負者説明文" VARCHAR(255),
  "発注者説明文" VARCHAR(255)
);
CREATE TABLE "PLAN2" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "施工計画書オリジナルファイル名" VARCHAR(255),
  "施工計画書オリジナルファイル日本語名" VARCHAR(255),
  "施工計画書オリジナルファイル作成ソフトバージョン情報" VARCHAR(255),
  "オリジナルファイル内容" VARCHAR(255),
  "InPutFile" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER
);
CREATE TABLE "PLAN3" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "予備" VARCHAR(255)
);

-- Other documents: sub-folders, documents, their files, spare items and whole folder trees.
CREATE TABLE "OTHRS1" (
  "ID" INTEGER,
  "その他サブフォルダ名" VARCHAR(255),
  "その他サブフォルダ日本語名" VARCHAR(255)
);
CREATE TABLE "OTHRS2" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "資料名" VARCHAR(255),
  "請負者説明文" VARCHAR(255),
  "発注者説明文" VARCHAR(255)
);
CREATE TABLE "OTHRS3" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "シリアル番号" VARCHAR(10),
  "オリジナルファイル名" VARCHAR(255),
  "オリジナルファイル日本語名" VARCHAR(255),
  "オリジナルファイル作成ソフトバージョン情報" VARCHAR(255),
  "オリジナルファイル内容" VARCHAR(255),
  "InPutFile" VARCHAR(255),
  "InPutFileDate" VARCHAR(32),
  "InPutFileSize" INTEGER
);
CREATE TABLE "OTHRS4" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "予備" VARCHAR(255)
);
CREATE TABLE "OTHRS5" (
  "ID" INTEGER,
  "ParentsID" INTEGER,
  "InPutFolder" VARCHAR(255),
  "Folder" VARCHAR(255)
);
