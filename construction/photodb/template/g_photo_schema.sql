-- Photo database "G_PHOTO.mdb": the working store of one delivery output. One group of rows
-- per photo, tied by the seven-digit serial text; no writer sets a key, so the tables have
-- none. Text columns take zero-length values; FILEDATE converts to a date, FILESIZE and
-- メディア番号 are long integers (the readers sum and count them in SQL).
CREATE TABLE "写真ファイル情報" (
  "シリアル番号" VARCHAR(7),
  "写真ファイル名" VARCHAR(255),
  "写真ファイル日本語名" VARCHAR(255),
  "FILEPATH" VARCHAR(255),
  "FILEDATE" DATETIME,
  "FILESIZE" INTEGER,
  "写真整理フラグ" VARCHAR(1),
  "写真ファイル情報予備" VARCHAR(255),
  "ALBUMNAME" VARCHAR(255),
  "メディア番号" INTEGER,
  "TEMPPATH" VARCHAR(255),
  "縮小フラグ" VARCHAR(1)
);

CREATE TABLE "付加情報" (
  "シリアル番号" VARCHAR(7),
  "id" INTEGER,
  "参考図ファイル名" VARCHAR(255),
  "参考図ファイル日本語名" VARCHAR(255),
  "参考図タイトル" VARCHAR(255),
  "付加情報予備" VARCHAR(255),
  "FILEPATH" VARCHAR(255),
  "FILEDATE" DATETIME,
  "FILESIZE" INTEGER,
  "TEMPPATH" VARCHAR(255),
  "縮小フラグ" VARCHAR(1)
);

CREATE TABLE "撮影工種区分" (
  "シリアル番号" VARCHAR(7),
  "写真-大分類" VARCHAR(255),
  "写真区分" VARCHAR(255),
  "工種" VARCHAR(255),
  "種別" VARCHAR(255),
  "細別" VARCHAR(255),
  "写真タイトル" VARCHAR(255),
  "工種区分予備" VARCHAR(255),
  "付加情報" VARCHAR(10)
);

CREATE TABLE "撮影情報" (
  "シリアル番号" VARCHAR(7),
  "撮影箇所" VARCHAR(255),
  "撮影年月日" VARCHAR(10),
  "フィルム番号" VARCHAR(8),
  "コマ番号" VARCHAR(8),
  "撮影情報予備" VARCHAR(255)
);

CREATE TABLE "施工管理値" (
  "シリアル番号" VARCHAR(7),
  "施工管理値" VARCHAR(255),
  "施工管理値予備" VARCHAR(255)
);

CREATE TABLE "その他" (
  "シリアル番号" VARCHAR(7),
  "状況説明予備" VARCHAR(255),
  "請負者説明文" VARCHAR(255),
  "発注者説明文" VARCHAR(255),
  "写真情報予備" VARCHAR(255)
);

CREATE TABLE "代表写真" (
  "シリアル番号" VARCHAR(7),
  "代表写真" VARCHAR(10),
  "提出頻度写真" VARCHAR(10)
);

-- 詳細 quotes the characters found, so it is a memo column.
CREATE TABLE "エラーリスト" (
  "写真ファイル日本語名" VARCHAR(255),
  "詳細" TEXT,
  "ALBUMNAME" VARCHAR(255),
  "ALBUMPATH" VARCHAR(255),
  "表示" VARCHAR(1),
  "BKSNO" VARCHAR(6),
  "BKSNAME" VARCHAR(255)
);

-- Pictures of the chosen albums that carry no photo information the fill could read: they are
-- not delivered, and the export wizard names them before anything is written.
CREATE TABLE "写真情報なし" (
  "ALBUMNAME" VARCHAR(255),
  "ALBUMPATH" VARCHAR(255),
  "コマ番号" INTEGER,
  "写真ファイル名" VARCHAR(255),
  "BKSNAME" VARCHAR(255),
  "FILEPATH" VARCHAR(255)
);

-- Work table of the date-order numbering: one row per photo of the first pass.
CREATE TABLE "写真情報Temp" (
  "シリアル番号" VARCHAR(7),
  "撮影年月日" VARCHAR(10),
  "albumpath" VARCHAR(255),
  "photofilename" VARCHAR(255),
  "xmlPath" VARCHAR(255),
  "szAlbumName" VARCHAR(255)
);

-- Per-photo lookups and the renumbering go by serial; the drawing names by name and file.
CREATE INDEX "写真ファイル情報_serial" ON "写真ファイル情報" ("シリアル番号");
CREATE INDEX "付加情報_serial" ON "付加情報" ("シリアル番号", "id");
CREATE INDEX "付加情報_name" ON "付加情報" ("参考図ファイル名");
CREATE INDEX "付加情報_path" ON "付加情報" ("FILEPATH");
CREATE INDEX "撮影工種区分_serial" ON "撮影工種区分" ("シリアル番号");
CREATE INDEX "撮影情報_serial" ON "撮影情報" ("シリアル番号");
CREATE INDEX "施工管理値_serial" ON "施工管理値" ("シリアル番号");
CREATE INDEX "その他_serial" ON "その他" ("シリアル番号");
CREATE INDEX "代表写真_serial" ON "代表写真" ("シリアル番号");
CREATE INDEX "写真情報Temp_date" ON "写真情報Temp" ("撮影年月日", "シリアル番号");
