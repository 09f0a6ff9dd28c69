// KMPhotomdb4: one album of the building-repair editions into the photo database. Frames with
// a photo information file only choose the hierarchy item; every frame without one becomes a
// 写真ファイル情報 row whose メディア番号 is that item, so it lands in the item's folder.
#include "construction/photodb/pdb_internal.h"
#include "construction/photodb/errlist_rows.h"
#include "construction/photodb/zedirphoto_hierarchy.h"
#include "platform/Corvell/image_checks.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

namespace {

// The album's own classification from "kphotoInf.ini" [ALBUMXML].
void ReadAlbumClassification(const wchar_t *pszAlbumDir, PHOTO_INF &inf)
{
    std::wstring ini = std::wstring(pszAlbumDir) + L"\\kphotoInf.ini";
    wchar_t *levels[] = {inf.写真_大分類, inf.写真区分, inf.工種, inf.種別, inf.細別};
    for (int i = 0; i < 5; ++i)
        GetPrivateProfileStringW(L"ALBUMXML", std::to_wstring(i).c_str(), L"", levels[i], 129, ini.c_str());
}

int HierarchyItem(const PHOTO_INF &inf, JETDAO::CDaoRecordset *rs)
{
    int id = 0;
    wchar_t name[256] = {};
    FindZevezEdarazItem(inf, rs, &id, name);
    return id;
}

// One frame in a transaction level of its own; false after a database error (reported,
// rolled back).
bool WriteRepairFrame(JETDAO::CDaoDatabase &db, const ALBUM_FRAME_VIEW &fr, uint32_t serialNo, int item,
                      const wchar_t *pszAlbumDir, int nPlanFlag, const wchar_t *pszBksLabel)
{
    BrisovaTransaction frame(db);
    try {
        frame.Begin();
        {
            JETDAO::CDaoRecordset files(&db), errors(&db);
            OpenAppendSet(files, L"写真ファイル情報");
            OpenAppendSet(errors, L"エラーリスト");
            std::wstring serial = SerialText(serialNo);
            files.AddNew();
            files.SetFieldValue(L"シリアル番号", serial.c_str());
            files.SetFieldValue(L"メディア番号", std::to_wstring(item).c_str());
            // The folder-tree delivery names every photo this way; its copy step relies on it.
            files.SetFieldValue(L"写真ファイル名", (L"P" + serial + L".JPG").c_str());
            files.SetFieldValue(L"写真ファイル日本語名", fr.fullPath.c_str());
            wchar_t info[546] = {};
            SetFileInfoColumns(&files, fr.fullPath.c_str(), info);
            const wchar_t *path = info + PDB_FILE_PATH_AT;
            PDB_ERROR_CTX err{&errors, fr.albumName, pszAlbumDir, pszBksLabel};
            DWORD mask = 0;
            if (CheckPhotoFile(path, nPlanFlag, FALSE, &mask)) {
                AddPdbErrorRow(err, fr.fullPath.c_str(), L"予約フレームのままでは出力できません。画像を取り込んでください。");
            } else if (mask) {
                AddPhotoCheckErrors(mask, &errors, fr.fullPath.c_str(), fr.albumName, pszAlbumDir, nPlanFlag,
                                    pszBksLabel);
            }
            files.Update();
        }
        frame.Commit();
        return true;
    } catch (JETDAO::CDaoException *e) {
        frame.RollbackQuietly();
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
}

} // namespace

namespace {

int FillRepairDatabase(const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem, int bLocked, int nPlanFlag,
                       const wchar_t *pszBksLabel, HWND hProgress);

} // namespace

CALDRIX_API int KMPhotomdb4(const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem, int bLocked, int nReserved,
                            int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress)
{
    (void)nReserved;
    PdbUnreadFileFacts unread;
    const int serial = FillRepairDatabase(pszAlbumDir, nSerial, pszAlbumItem, bLocked, nPlanFlag, pszBksLabel, hProgress);
    unread.Tell();
    return serial;
}

namespace {

int FillRepairDatabase(const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem, int bLocked, int nPlanFlag,
                       const wchar_t *pszBksLabel, HWND hProgress)
{
    std::wstring dbPath = TempFolderFile(L"G_PHOTO.mdb");
    std::wstring work = TempFolderFile(L"ZEVEZEDARAZ.MDB");
    std::wstring albumDir = pszAlbumDir;
    std::wstring shelf = albumDir.substr(0, albumDir.find_last_of(L'\\')) + L"\\ZEVEZEDARAZ.MDB";
    if (dbPath.empty() || work.empty() || !CopyFileW(shelf.c_str(), work.c_str(), FALSE)) {
        KZMessage(L"写真情報の読み込みに失敗しました");
        return 0;
    }
    JETDAO::CDaoDatabase db, zevez;
    BrisovaTransaction outer(db);
    try {
        db.Open(dbPath.c_str(), FALSE, FALSE, L"");
        zevez.Open(work.c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset lookup(&zevez);
        PHOTO_INF inf{};
        ReadAlbumClassification(pszAlbumDir, inf);
        int item = HierarchyItem(inf, &lookup);
        PrepareFillConnection(db);
        // The frames go into the fill's own transaction, each a nested level (as the photos
        // of KMPhotomdb).
        outer.Begin();
        int batch = 0;
        JETDAO::CDaoException *stopped = nullptr;
        WalkAlbumFrames(pszAlbumDir, pszAlbumItem, hProgress, [&](const ALBUM_FRAME_VIEW &fr) {
            if (!fr.stored[0]) return true;
            std::wstring info;
            if (fr.FindInfoFile(info)) {
                // A classified frame is a divider: it only chooses the item of the frames after it.
                PHOTO_INF classified{};
                if (KXPhotoInfGet(info.c_str(), &classified)) item = HierarchyItem(classified, &lookup);
                return true;
            }
            if (bLocked) return true;
            ++nSerial;
            bool written = WriteRepairFrame(db, fr, uint32_t(nSerial), item, pszAlbumDir, nPlanFlag, pszBksLabel);
            if (!written) --nSerial;
            // The walk goes on after a failed frame, but only once the frames before it are
            // committed: had the engine given up the whole transaction with the frame, the
            // fill stops here instead of going on outside any transaction.
            if (written && ++batch < kPdbPhotosPerCommit) return true;
            batch = 0;
            return NextFillBatch(outer, stopped);
        });
        if (stopped) throw stopped;
        outer.Commit();
        zevez.Close();
        db.Close();
        return nSerial;
    } catch (JETDAO::CDaoException *e) {
        outer.RollbackQuietly();
        e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
}

} // namespace
