-- Reference-drawing master "PICM.mdb" of the program folder's "MAMEZU": one row per main
-- classification and one per registered drawing. 参考図マスタ is the updatable join the
-- library reads and writes: adding through it creates a missing classification, deleting
-- through it removes the drawing's row only.
CREATE TABLE "大分類" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "大分類" VARCHAR(255)
);

CREATE TABLE "工種" (
  "大分類_ID" INTEGER,
  "工種" VARCHAR(255),
  "ファイル名" VARCHAR(255)
);

CREATE VIEW "参考図マスタ" AS
SELECT b."大分類" AS "大分類", k."工種" AS "工種", k."ファイル名" AS "ファイル名"
FROM "大分類" b JOIN "工種" k ON b."ID" = k."大分類_ID";

CREATE TRIGGER "参考図マスタ_insert" INSTEAD OF INSERT ON "参考図マスタ"
BEGIN
  INSERT INTO "大分類" ("大分類") SELECT NEW."大分類"
    WHERE NOT EXISTS (SELECT 1 FROM "大分類" WHERE "大分類" = NEW."大分類");
  INSERT INTO "工種" ("大分類_ID", "工種", "ファイル名")
    VALUES ((SELECT "ID" FROM "大分類" WHERE "大分類" = NEW."大分類" ORDER BY "ID" LIMIT 1), NEW."工種", NEW."ファイル名");
END;

CREATE TRIGGER "参考図マスタ_delete" INSTEAD OF DELETE ON "参考図マスタ"
BEGIN
  DELETE FROM "工種" WHERE rowid = (
    SELECT k.rowid FROM "工種" k JOIN "大分類" b ON b."ID" = k."大分類_ID"
     WHERE b."大分類" IS OLD."大分類" AND k."工種" IS OLD."工種" AND k."ファイル名" IS OLD."ファイル名"
     ORDER BY k.rowid LIMIT 1);
END;
