// KMPhotomdb: one album into the photo database. The frames are walked in album order;
// each frame with a readable photo information file becomes one photo under the next serial.
#include "construction/photodb/pdb_internal.h"
#include "construction/photodb/photoinf_file.h"
#include "construction/photodb/pdb_read_ahead.h"
#include "construction/records/prohib_chars_hold.h"
#include "shared/caldrix/photodb.h"
#include "shared/editions/editions.h"
#include "shared/le_bytes.h"
#include "shared/phase_clock.h"
#include <cwchar>
#include <optional>
#include <vector>

namespace {

// One frame of the album: a photo under the next serial when its information file was read;
// false when its rows failed (reported; the fill stops there).
bool WriteFramePhoto(const PDB_FRAME_JOB &job, PDB_FRAME_READ &read, JETDAO::CDaoDatabase *pDb, int &nSerial,
                     int bLocked, int nPlanFlag, const wchar_t *pszBksLabel, const wchar_t *pszAlbumName)
{
    if (!read.parsed || bLocked) return true;
    PhaseClock rows("fill: photo rows written");
    KeepPhotoInfText(job.info.c_str(), std::move(read.text));
    KeepFrameRead(read);
    ++nSerial;
    bool ok = WritePhotoRecords(job.folder.c_str(), job.name.c_str(), job.info.c_str(), pDb, read.inf.get(),
                                uint32_t(nSerial), nPlanFlag, pszAlbumName, false, pszBksLabel);
    ForgetFrameRead();
    if (!ok) --nSerial;
    return ok;
}

// The pictures of the album that carry no photo information the readers could read: they are
// not delivered, and the table names them for the export wizard, which asks the user first.
// The file path is the full one, as the drawing rows have it: a picture another photo takes
// along as its reference drawing is not left out of the delivery (q_LeftOut).
void AddLeftOutRows(JETDAO::CDaoDatabase &db, const std::vector<const PDB_FRAME_JOB *> &frames,
                    const std::vector<PDB_FRAME_JOB> &jobs, const wchar_t *pszAlbumDir, const wchar_t *pszAlbumName,
                    const wchar_t *pszBksLabel)
{
    const std::wstring label = pszBksLabel ? pszBksLabel : L"";
    for (const PDB_FRAME_JOB *job : frames) {
        wchar_t full[MAX_PATH] = L"";
        const std::wstring path = JoinPdbPath(job->folder, job->name);
        if (!GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr)) wcsncpy(full, path.c_str(), MAX_PATH - 1);
        db.Execute(L"INSERT INTO 写真情報なし (ALBUMNAME, ALBUMPATH, コマ番号, 写真ファイル名, BKSNAME, FILEPATH) "
                   L"VALUES (?, ?, ?, ?, ?, ?)",
                   JETDAO::dbFailOnError,
                   {pszAlbumName, pszAlbumDir, int(job - jobs.data()) + 1, job->name,
                    label.size() > 6 ? label.substr(6) : std::wstring(), full});
    }
}

} // namespace

int FillPhotoDatabase(const wchar_t *pszDbPath, const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem,
                      int bLocked, int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress)
{
    const int nStart = nSerial;
    // The frames are listed and the readers set to work before the database is opened, so
    // that they read while it opens.
    PDB_ALBUM_FRAMES album;
    wchar_t albumItem[260] = {};
    PhaseClock listing("fill: profile and folder listing");
    const bool walked = ReadAlbumFrameJobs(pszAlbumDir, albumItem, album);
    listing.Stop();
    std::optional<PdbReadAhead> ahead;
    if (walked) ahead.emplace(album.jobs, nPlanFlag, !bLocked);
    JETDAO::CDaoDatabase db;
    // Date order: the album and its rebuild stand or fall together (one batch), so a failure
    // leaves the database as the previous album left it.
    bool dated = nPlanFlag == 8;
    BrisovaTransaction outer(db);
    try {
        PhaseClock opening("fill: database opened");
        db.Open(pszDbPath, FALSE, FALSE, L"");
        PrepareFillConnection(db);
        ProhibitionListHold chars;
        PhotoInfReadHold infos;
        PdbKeptSets kept(&db);
        outer.Begin();
        opening.Stop();
        int batch = 0;
        JETDAO::CDaoException *stopped = nullptr;
        std::vector<const PDB_FRAME_JOB *> leftOut;
        // A building-repair frame without information is a photo the repair fill delivers.
        const bool building = InEditionGroups(nPlanFlag, kGroupBuilding);
        if (walked) {
            if (pszAlbumItem) wcscpy(pszAlbumItem, albumItem);
            const std::vector<PDB_FRAME_JOB> &jobs = album.jobs;
            PdbProgressStart(hProgress, album.headerFrames);
            for (size_t i = 0; i < jobs.size(); ++i) {
                if (i) PdbProgressStep(hProgress);
                PhaseClock waiting("fill: waiting for the readers");
                PDB_FRAME_READ &read = ahead->Take(i);
                waiting.Stop();
                if (!read.parsed && !bLocked && !building && !jobs[i].name.empty())
                    leftOut.push_back(&jobs[i]);
                if (!WriteFramePhoto(jobs[i], read, &db, nSerial, bLocked, nPlanFlag, pszBksLabel,
                                     album.albumName.c_str())) {
                    ahead->Release(i);
                    break;
                }
                ahead->Release(i);
                if (dated || ++batch < kPdbPhotosPerCommit) continue;
                batch = 0;
                PhaseClock commit("fill: batch commits");
                if (!NextFillBatch(outer, stopped)) break;
            }
        }
        if (stopped) throw stopped;
        AddLeftOutRows(db, leftOut, album.jobs, pszAlbumDir, album.albumName.c_str(), pszBksLabel);
        if (dated && !RebuildPhotoDatabaseByDate(&db, uint32_t(nStart), pszBksLabel)) {
            // A photo the rebuild could not write again (its error is reported): the album is
            // not added, the database stays as the previous album left it.
            outer.Rollback();
            db.Close();
            return nStart;
        }
        // Also where a photo failed: the photos before it are kept, unless the engine gave up
        // the whole transaction with it, which fails here and is reported.
        PhaseClock closing("fill: last commit and close");
        outer.Commit();
        db.Close();
        return nSerial;
    } catch (JETDAO::CDaoException *e) {
        // Once the fill's transaction was open, the user hears of it and the fill reports failure.
        if (outer.RollbackQuietly()) e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
}

CALDRIX_API int KMPhotomdb(const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem, int bLocked, int nReserved,
                           int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress)
{
    (void)nReserved;
    std::wstring db = TempFolderFile(L"G_PHOTO.mdb");
    if (db.empty()) return 0;
    PdbUnreadFileFacts unread;
    const int serial = FillPhotoDatabase(db.c_str(), pszAlbumDir, nSerial, pszAlbumItem, bLocked, nPlanFlag,
                                         pszBksLabel, hProgress);
    unread.Tell();
    return serial;
}

std::wstring TempFolderFile(const wchar_t *pszName)
{
    wchar_t temp[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, temp);
    if (n == 0 || n + wcslen(pszName) >= MAX_PATH) return L"";
    return std::wstring(temp) + pszName;
}
