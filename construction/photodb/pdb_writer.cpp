// The per-photo writer of the photo database: one 写真ファイル情報 row, the drawing rows,
// the per-photo rows and the error rows of one photo, in one transaction.
#include "construction/photodb/pdb_internal.h"
#include "construction/photodb/errlist_rows.h"
#include "shared/editions/editions.h"
#include "construction/photodb/pdb_read_ahead.h"
#include "platform/Corvell/image_checks.h"
#include <cwchar>

namespace {

// Turns one photo's information into rows of the photo database, with error rows beside them for
// what the checks find; a finding does not keep the photo's own rows from being written.
// WritePhotoRecords passes the 2016 editions to their own writer and otherwise works inside
// RunPhotoTransaction: file row, drawing rows, classification row, text tables, marks, temporary
// row. The drawings come before the classification row because that row stores their count. Tables
// of ROW_ITEM pair columns with PHOTO_INF members, so one loop can handle a table's texts. The
// file, mark and temporary row functions serve both writers.
struct ROW_ITEM {
    const wchar_t *column;
    size_t offset;
};
#define PDB_ITEM(col, member) {col, offsetof(PHOTO_INF, member)}

// The offset counts bytes, hence the step through uint8_t. The member must be a null-terminated
// wchar_t array inside PHOTO_INF itself; the cast would accept a pointer or a number without
// complaint and read it as text.
const wchar_t *ItemText(const PHOTO_INF &inf, const ROW_ITEM &it)
{
    return reinterpret_cast<const wchar_t *>(reinterpret_cast<const uint8_t *>(&inf) + it.offset);
}

// The per-photo tables after the classification row, with their texts in check order.
constexpr ROW_ITEM kShootingItems[] = {
    PDB_ITEM(L"撮影箇所", 撮影箇所), PDB_ITEM(L"撮影年月日", 撮影年月日), PDB_ITEM(L"フィルム番号", フィルム番号),
    PDB_ITEM(L"コマ番号", コマ番号), PDB_ITEM(L"撮影情報予備", 撮影情報予備),
};
constexpr ROW_ITEM kValueItems[] = {
    PDB_ITEM(L"施工管理値", 施工管理値), PDB_ITEM(L"施工管理値予備", 施工管理値予備),
};
constexpr ROW_ITEM kOtherItems[] = {
    PDB_ITEM(L"状況説明予備", 状況説明予備), PDB_ITEM(L"請負者説明文", 請負者説明文),
    PDB_ITEM(L"発注者説明文", 発注者説明文), PDB_ITEM(L"写真情報予備", 写真情報予備),
};
// Not passed to WriteItemRow: this row also carries the drawing count, and its checks look at the
// whole record instead of one text at a time.
constexpr ROW_ITEM kClassItems[] = {
    PDB_ITEM(L"写真-大分類", 写真_大分類), PDB_ITEM(L"写真区分", 写真区分), PDB_ITEM(L"工種", 工種),
    PDB_ITEM(L"種別", 種別), PDB_ITEM(L"細別", 細別), PDB_ITEM(L"写真タイトル", 写真タイトル),
    PDB_ITEM(L"工種区分予備", 工種区分予備),
};

// Adds a row of one per-photo table when one of its texts is given, checking each text.
template <size_t N>
void WriteItemRow(JETDAO::CDaoRecordset *rs, const ROW_ITEM (&items)[N], const PHOTO_INF &inf,
                  const PDB_CHECK_CTX &checks, const std::wstring &serial)
{
    // The row is begun before it is known to be needed, so texts can be set during the one pass
    // over the items; a row that stays without text is cancelled.
    rs->AddNew();
    bool any = false;
    for (const ROW_ITEM &it : items) {
        const wchar_t *text = ItemText(inf, it);
        if (*text) {
            rs->SetFieldValue(it.column, text);
            any = true;
        }
        // Runs for empty texts too, and its findings stand even when the row itself is cancelled
        // below.
        RunTextCheck(checks, it.column, text);
    }
    if (!any) {
        rs->CancelUpdate();
        return;
    }
    // Set only on a row that is kept, and not counted in `any`: a serial alone does not make a
    // row.
    rs->SetFieldValue(L"シリアル番号", serial.c_str());
    rs->Update();
}

} // namespace

// The file row's steps common to both writers: names, existence, file information, image tests.
void WritePhotoFileRow(const PDB_PHOTO_SETS &sets, const PDB_ERROR_CTX &err, const wchar_t *pszPhotoFolder,
                       const wchar_t *pszPhotoName, PHOTO_INF *pInf, const std::wstring &serial, int nPlanFlag,
                       const wchar_t *pszAlbumName)
{
    JETDAO::CDaoRecordset *rs = sets.pFiles;
    rs->AddNew();
    rs->SetFieldValue(L"シリアル番号", serial.c_str());
    rs->SetFieldValue(L"写真ファイル名", PhotoDeliveryName(serial.c_str(), pszPhotoName).c_str());
    std::wstring found;
    // The 2016 editions are checked with plan 0, as in W2016::Chars. Prohibited characters give an
    // error row and an empty Japanese name; a name that could not be checked gives a row of its
    // own and leaves the column unset.
    switch (FindProhibitedChars(pszPhotoName, EditionIsKind(nPlanFlag, EditionKind::Edition2016) ? 0 : nPlanFlag, found)) {
    case PDB_CHARS_FOUND:
        AddPdbErrorRow(err, pszPhotoName, L"使用禁止文字が含まれているため、日本語ファイル名を出力できません。", L"1");
        rs->SetFieldValue(L"写真ファイル日本語名", L"");
        break;
    case PDB_CHARS_CLEAN: rs->SetFieldValue(L"写真ファイル日本語名", pszPhotoName); break;
    case PDB_CHARS_UNCHECKED: AddUncheckedNameRow(err, pszPhotoName); break;
    default: break;
    }
    // Joined by the same function as in PdbReadAhead::ReadFrame: PathExistsKept compares the paths
    // as text, and a different spelling would ask the file system again.
    std::wstring file = JoinPdbPath(pszPhotoFolder, pszPhotoName);
    // Existence, file information and the picture tests: a fill's reader thread has usually
    // found them already.
    if (!PathExistsKept(file)) AddPdbErrorRow(err, pszPhotoName, L"画像ファイルが存在しません。");
    SetFileInfoColumns(rs, file.c_str(), pInf->写真ファイル情報予備);

    // Points into the buffer just handed to SetFileInfoColumns, so it must be read after that
    // call.
    const wchar_t *path = pInf->写真ファイル情報予備 + PDB_FILE_PATH_AT;
    // One read of the file answers the placeholder test and the standard items (with the
    // file size and GPS position for the editions that judge them).
    DWORD mask = 0;
    // The third argument has to agree with the one PdbReadAhead derives from the same trait, or
    // the reader's answer is not used and the picture is opened again. A placeholder gets this one
    // error row and its mask is not reported.
    if (CheckPhotoFileKept(path, nPlanFlag, EditionHas(nPlanFlag, kTraitJhModern), &mask)) {
        AddPdbErrorRow(err, pszPhotoName, L"予約フレームのままでは出力できません。画像を取り込んでください。");
    } else if (mask) {
        AddPhotoCheckErrors(mask, err.pErrors, pszPhotoName, pszAlbumName, pszPhotoFolder, nPlanFlag, err.pszBksLabel);
    }
    // The flag is a single character, so it needs a terminator to be stored as text; zero leaves
    // the column unset.
    if (pInf->写真整理フラグ) {
        wchar_t flag[2] = {pInf->写真整理フラグ, 0};
        rs->SetFieldValue(L"写真整理フラグ", flag);
    }
    // The length is capped at 256 units, so the copy ends there even when no null comes earlier.
    SetTextIfGiven(rs, L"写真ファイル情報予備", std::wstring(pInf->写真ファイル情報予備, wcsnlen(pInf->写真ファイル情報予備, 256)).c_str());
    SetTextIfGiven(rs, L"ALBUMNAME", pszAlbumName);
    rs->Update();
}

void WriteMarkRow(JETDAO::CDaoRecordset *rs, const PHOTO_INF &inf, const std::wstring &serial)
{
    // Zero means "not marked". With one mark at 1 and the other at 0, a row is written with "1" in
    // the first column and the second unset.
    if (inf.代表写真 == 0 && inf.提出頻度写真 == 0) return;
    rs->AddNew();
    if (inf.代表写真) rs->SetFieldValue(L"代表写真", std::to_wstring(inf.代表写真).c_str());
    if (inf.提出頻度写真) rs->SetFieldValue(L"提出頻度写真", std::to_wstring(inf.提出頻度写真).c_str());
    rs->SetFieldValue(L"シリアル番号", serial.c_str());
    rs->Update();
}

void WriteTempRow(JETDAO::CDaoDatabase *pDb, const PHOTO_INF &inf, const std::wstring &serial,
                  const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName, const wchar_t *pszInfPath,
                  const wchar_t *pszAlbumName)
{
    // Declared at function level because `rs` may point to it until Update; it is opened only when
    // no kept set is at hand.
    JETDAO::CDaoRecordset own(pDb);
    JETDAO::CDaoRecordset *rs = KeptTempSet(pDb);
    if (!rs) {
        OpenAppendSet(own, L"写真情報Temp");
        rs = &own;
    }
    rs->AddNew();
    rs->SetFieldValue(L"シリアル番号", serial.c_str());
    // RenumberPhotosByDate sorts by this text together with the serial, so it is written even when
    // empty.
    rs->SetFieldValue(L"撮影年月日", inf.撮影年月日);
    rs->SetFieldValue(L"albumpath", pszPhotoFolder);
    rs->SetFieldValue(L"photofilename", pszPhotoName);
    rs->SetFieldValue(L"xmlPath", pszInfPath);
    rs->SetFieldValue(L"szAlbumName", pszAlbumName ? pszAlbumName : L"");
    rs->Update();
}

bool WritePhotoRecords(const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName, const wchar_t *pszInfPath,
                       JETDAO::CDaoDatabase *pDb, PHOTO_INF *pInf, uint32_t nSerial, int nPlanFlag,
                       const wchar_t *pszAlbumName, bool bRebuild, const wchar_t *pszBksLabel)
{
    if (EditionIsKind(nPlanFlag, EditionKind::Edition2016))
        return WritePhotoRecords2016(pszPhotoFolder, pszPhotoName, pszInfPath, pDb, pInf, nSerial, nPlanFlag,
                                     pszAlbumName, bRebuild, pszBksLabel);
    std::wstring serial = SerialText(nSerial);
    return RunPhotoTransaction(pDb, [&](const PDB_PHOTO_SETS &sets) {
        PDB_ERROR_CTX err{sets.pErrors, pszAlbumName, pszPhotoFolder, pszBksLabel};
        PDB_CHECK_CTX checks{&err, pszPhotoName, nPlanFlag};
        WritePhotoFileRow(sets, err, pszPhotoFolder, pszPhotoName, pInf, serial, nPlanFlag, pszAlbumName);
        int drawings = WriteDrawingRows(pszInfPath, pszPhotoFolder, pszPhotoName, pszAlbumName, nPlanFlag,
                                        pszBksLabel, serial.c_str(), sets, PdbWriterKind::General);

        JETDAO::CDaoRecordset *rs = sets.pClasses;
        rs->AddNew();
        bool any = false;
        for (const ROW_ITEM &it : kClassItems) {
            const wchar_t *text = ItemText(*pInf, it);
            if (*text) {
                rs->SetFieldValue(it.column, text);
                any = true;
            }
        }
        // The checks run whether or not the row is kept, so a photo without any classification is
        // still judged.
        RunClassificationChecks(checks, *pInf);
        // The drawing count does not keep a row alive: with 2 drawings and all seven texts empty,
        // the row is cancelled and the 2 is not stored here.
        if (any) {
            rs->SetFieldValue(L"付加情報", std::to_wstring(drawings).c_str());
            rs->SetFieldValue(L"シリアル番号", serial.c_str());
            rs->Update();
        } else {
            rs->CancelUpdate();
        }
        RunRequiredClassChecks(checks, *pInf);
        WriteItemRow(sets.pShooting, kShootingItems, *pInf, checks, serial);
        WriteItemRow(sets.pValues, kValueItems, *pInf, checks, serial);
        WriteItemRow(sets.pOthers, kOtherItems, *pInf, checks, serial);
        WriteMarkRow(sets.pMarks, *pInf, serial);
        if (!bRebuild) WriteTempRow(pDb, *pInf, serial, pszPhotoFolder, pszPhotoName, pszInfPath, pszAlbumName);
    });
}
