-- Stored queries of "G_PHOTO.mdb", opened by name by the delivery writers, the reports and the
-- import's classification reader.

-- Every photo with its per-photo rows, in serial order (the delivery order).
CREATE VIEW "q_XmlCreate" AS
SELECT f."シリアル番号", f."写真ファイル名", f."写真ファイル日本語名", f."メディア番号",
       f."写真整理フラグ", f."写真ファイル情報予備", f."ALBUMNAME", f."FILEPATH",
       k."写真-大分類", k."写真区分", k."工種", k."種別", k."細別", k."写真タイトル", k."工種区分予備",
       k."付加情報",
       s."撮影箇所", s."撮影年月日", s."フィルム番号", s."コマ番号", s."撮影情報予備",
       m."施工管理値", m."施工管理値予備",
       o."状況説明予備", o."請負者説明文", o."発注者説明文", o."写真情報予備",
       d."代表写真", d."提出頻度写真"
FROM "写真ファイル情報" f
LEFT JOIN "撮影工種区分" k ON k."シリアル番号" = f."シリアル番号"
LEFT JOIN "撮影情報" s ON s."シリアル番号" = f."シリアル番号"
LEFT JOIN "施工管理値" m ON m."シリアル番号" = f."シリアル番号"
LEFT JOIN "その他" o ON o."シリアル番号" = f."シリアル番号"
LEFT JOIN "代表写真" d ON d."シリアル番号" = f."シリアル番号"
ORDER BY f."シリアル番号";

-- One row per drawing of a photo, with the photo's delivery name to filter on.
CREATE VIEW "q_FileCopy" AS
SELECT f."写真ファイル名", a."シリアル番号", a."id", a."参考図ファイル名", a."参考図ファイル日本語名",
       a."FILEPATH", a."FILESIZE", a."TEMPPATH", a."縮小フラグ", f."メディア番号"
FROM "付加情報" a
JOIN "写真ファイル情報" f ON f."シリアル番号" = a."シリアル番号"
ORDER BY a."シリアル番号", a."id";

-- Error rows with the delivery name of their photo: the photo whose file lies at the row's
-- folder and name, else the photo of that album with that own name.
CREATE VIEW "q_error" AS
SELECT e."ALBUMPATH", e."ALBUMNAME", e."写真ファイル日本語名", e."詳細", e."表示", e."BKSNO", e."BKSNAME",
       COALESCE(
         (SELECT f."写真ファイル名" FROM "写真ファイル情報" f
           WHERE f."FILEPATH" = rtrim(e."ALBUMPATH", '\') || '\' || e."写真ファイル日本語名" COLLATE NOCASE
           ORDER BY f."シリアル番号" LIMIT 1),
         (SELECT f."写真ファイル名" FROM "写真ファイル情報" f
           WHERE f."写真ファイル日本語名" = e."写真ファイル日本語名" AND f."ALBUMNAME" = e."ALBUMNAME"
           ORDER BY f."シリアル番号" LIMIT 1)) AS "写真ファイル名"
FROM "エラーリスト" e
ORDER BY e.rowid;

-- The pictures left out of the delivery for want of photo information, apart from those another
-- photo takes along as its reference drawing.
CREATE VIEW "q_LeftOut" AS
SELECT n."ALBUMNAME", n."ALBUMPATH", n."コマ番号", n."写真ファイル名", n."BKSNAME"
FROM "写真情報なし" n
WHERE NOT EXISTS (SELECT 1 FROM "付加情報" d WHERE d."FILEPATH" = n."FILEPATH" COLLATE NOCASE)
ORDER BY n.rowid;

-- The building-repair report lists its rows by bookshelf, then album, in the order found.
CREATE VIEW "q_error_営繕" AS
SELECT e."ALBUMPATH", e."ALBUMNAME", e."写真ファイル日本語名", e."詳細", e."表示", e."BKSNO", e."BKSNAME",
       COALESCE(
         (SELECT f."写真ファイル名" FROM "写真ファイル情報" f
           WHERE f."写真ファイル日本語名" = e."写真ファイル日本語名" COLLATE NOCASE
           ORDER BY f."シリアル番号" LIMIT 1),
         (SELECT f."写真ファイル名" FROM "写真ファイル情報" f
           WHERE f."FILEPATH" = rtrim(e."ALBUMPATH", '\') || '\' || e."写真ファイル日本語名" COLLATE NOCASE
           ORDER BY f."シリアル番号" LIMIT 1)) AS "写真ファイル名"
FROM "エラーリスト" e
ORDER BY e."BKSNO", e."ALBUMPATH", e.rowid;

-- Every photo with its classification (null columns for a photo without one), and what the
-- export wizard's photo list shows of it before the delivery is written: the title, the
-- number of drawings, the place, the management value and the two flags.
CREATE VIEW "写真情報" AS
SELECT f."シリアル番号", f."写真ファイル名", f."写真ファイル日本語名", f."メディア番号",
       k."写真-大分類", k."写真区分", k."工種", k."種別", k."細別", k."写真タイトル", k."付加情報",
       s."撮影箇所", m."施工管理値", d."代表写真", d."提出頻度写真"
FROM "写真ファイル情報" f
LEFT JOIN "撮影工種区分" k ON k."シリアル番号" = f."シリアル番号"
LEFT JOIN "撮影情報" s ON s."シリアル番号" = f."シリアル番号"
LEFT JOIN "施工管理値" m ON m."シリアル番号" = f."シリアル番号"
LEFT JOIN "代表写真" d ON d."シリアル番号" = f."シリアル番号"
ORDER BY f."シリアル番号";
