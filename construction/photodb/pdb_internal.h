// Inside the photo-database fills: the recordsets of one photo's transaction, error rows,
// file information and the steps shared by the general and the 2016 writers.
#pragma once
#include "platform/Brisova/brisova.h"
#include "platform/scoped_handles.h"
#include "shared/photo_inf.h"
#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// The recordsets a photo is written through, opened in the writer's order, and a spare one
// for the drawing-name queries.
struct PDB_PHOTO_SETS {
    JETDAO::CDaoRecordset *pFiles;      // 写真ファイル情報
    JETDAO::CDaoRecordset *pDrawings;   // 付加情報
    JETDAO::CDaoRecordset *pClasses;    // 撮影工種区分
    JETDAO::CDaoRecordset *pShooting;   // 撮影情報
    JETDAO::CDaoRecordset *pValues;     // 施工管理値
    JETDAO::CDaoRecordset *pOthers;     // その他
    JETDAO::CDaoRecordset *pErrors;     // エラーリスト
    JETDAO::CDaoRecordset *pMarks;      // 代表写真
    JETDAO::CDaoRecordset *pSpare;
};

// What every error row of one photo carries besides its file and message.
struct PDB_ERROR_CTX {
    JETDAO::CDaoRecordset *pErrors;
    const wchar_t *pszAlbumName;
    const wchar_t *pszAlbumPath;
    const wchar_t *pszBksLabel;
};

// Adds one エラーリスト row; `pszShow` is the 表示 text or null (not set).
void AddPdbErrorRow(const PDB_ERROR_CTX &ctx, const wchar_t *pszFile, const std::wstring &message,
                    const wchar_t *pszShow = nullptr);

// The prohibited characters of a text: found (listed in `found`), clean, no text to check, or
// not checked because the allowed-character list could not be read.
enum : int { PDB_CHARS_UNCHECKED = -2, PDB_CHARS_NO_TEXT = -1, PDB_CHARS_CLEAN = 0, PDB_CHARS_FOUND = 1 };
int FindProhibitedChars(const wchar_t *pszText, int nPlanFlag, std::wstring &found);
// The error row of an item's character check: the characters found in the "…'%s'…" format, or
// the item named as not checked; true when a row was added.
bool AddCharCheckRow(const PDB_ERROR_CTX &ctx, const wchar_t *pszFile, const wchar_t *pszFormat, int nResult,
                     const std::wstring &found);
// The row of a file name that could not be checked (its Japanese name stays unset).
void AddUncheckedNameRow(const PDB_ERROR_CTX &ctx, const wchar_t *pszName);
// "…'%s'…" with the characters in place of %s.
std::wstring FormatCharMessage(const wchar_t *pszFormat, const std::wstring &chars);
// Sets a text column only when the text is given.
void SetTextIfGiven(JETDAO::CDaoRecordset *rs, const wchar_t *pszColumn, const wchar_t *pszText);
// A recordset that adds rows to a table without reading its rows.
void OpenAppendSet(JETDAO::CDaoRecordset &rs, const wchar_t *pszTable);

// The tables of a photo's rows and the set of PDB_PHOTO_SETS each goes through (all but the
// spare), in the writer's order.
struct PDB_PHOTO_TABLE {
    JETDAO::CDaoRecordset *PDB_PHOTO_SETS::*set;
    const wchar_t *name;
};
extern const PDB_PHOTO_TABLE kPdbPhotoTables[8];
// Opens the append set of every table of kPdbPhotoTables.
void OpenPhotoSets(const PDB_PHOTO_SETS &sets);

// The three file fields of a PHOTO_INF that follow a 256-unit reserve text.
constexpr size_t PDB_FILE_PATH_AT = 256, PDB_FILE_PATH_UNITS = 260;
constexpr size_t PDB_FILE_TIME_AT = 516, PDB_FILE_TIME_UNITS = 20;
constexpr size_t PDB_FILE_SIZE_AT = 536, PDB_FILE_SIZE_UNITS = 10;
static_assert(PDB_FILE_SIZE_AT + PDB_FILE_SIZE_UNITS == sizeof(PHOTO_INF::写真ファイル情報予備) / 2);
static_assert(sizeof(PHOTO_INF::付加情報予備) == sizeof(PHOTO_INF::写真ファイル情報予備));

// Full path, "%Y/%m/%d %H:%M:%S" local last-write time and size of a file, false when it cannot
// be opened for reading. pbTimeFault, when given, tells a last-write time the system could not
// convert (shown to the user by whoever writes the facts; the readers run on worker threads).
bool ReadPhotoFileInfo(const wchar_t *pszPath, wchar_t *pszFullPath, wchar_t *pszTime, wchar_t *pszSize,
                       size_t nSizeUnits, bool *pbTimeFault = nullptr);
// The same from the file's attributes as already read.
bool PhotoFileInfoFrom(const wchar_t *pszPath, const WIN32_FILE_ATTRIBUTE_DATA &fi, wchar_t *pszFullPath,
                       wchar_t *pszTime, wchar_t *pszSize, size_t nSizeUnits, bool *pbTimeFault = nullptr);
// Reads the file information into a reserve field's tail and sets FILEPATH, FILEDATE and
// FILESIZE from it; an unreadable file empties the three fields: a time that cannot be
// converted is told in a message box with the file's path, and any other file that is there but
// whose facts could not be read is noted for the fill's notice (PdbUnreadFileFacts).
void SetFileInfoColumns(JETDAO::CDaoRecordset *rs, const wchar_t *pszPath, wchar_t *pReserveField);

// The files of one fill that are there but whose facts could not be read (one that cannot be
// opened, a size past what the database keeps, a folder in a picture's place):
// they are stored without them, and the user hears of them once, when the fill ends (Tell),
// instead of once per file or not at all. Scopes on one thread nest; the innermost collects.
class PdbUnreadFileFacts {
public:
    PdbUnreadFileFacts();
    ~PdbUnreadFileFacts();
    PdbUnreadFileFacts(const PdbUnreadFileFacts &) = delete;
    PdbUnreadFileFacts &operator=(const PdbUnreadFileFacts &) = delete;
    // One message naming the files (the first ten, then how many more); nothing when none.
    void Tell();
    const std::vector<std::wstring> &Files() const { return m_files; }

private:
    std::vector<std::wstring> m_files;
    PdbUnreadFileFacts *m_prev;
    friend void NoteUnreadFileFacts(const wchar_t *pszPath);
};
void NoteUnreadFileFacts(const wchar_t *pszPath);

// "P" + serial + extension: jpg/jpeg become "JPG", everything else upper-cased.
std::wstring PhotoDeliveryName(const wchar_t *pszSerial, const wchar_t *pszFileName);
std::wstring SerialText(uint32_t nSerial);

enum class PdbWriterKind { General, Edition2016 };

// The 付加情報 rows of the photo's drawings; returns their number (0 when the information
// file cannot be read). Database errors pass to the caller.
int WriteDrawingRows(const wchar_t *pszInfPath, const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName,
                     const wchar_t *pszAlbumName, int nPlanFlag, const wchar_t *pszBksLabel, const wchar_t *pszSerial,
                     const PDB_PHOTO_SETS &sets, PdbWriterKind kind);

// The classification checks of the general writer, at the points the writer runs them.
struct PDB_CHECK_CTX {
    const PDB_ERROR_CTX *err;
    const wchar_t *pszPhotoName;
    int nPlanFlag;
};
void RunClassificationChecks(const PDB_CHECK_CTX &c, const PHOTO_INF &inf);
void RunRequiredClassChecks(const PDB_CHECK_CTX &c, const PHOTO_INF &inf);
// Character check of one text of the shooting, value and other rows (and R7 for the date).
void RunTextCheck(const PDB_CHECK_CTX &c, const wchar_t *pszItem, const wchar_t *pszText);

// One photo, in its own transaction. False after a database error (reported, rolled back).
bool WritePhotoRecords(const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName, const wchar_t *pszInfPath,
                       JETDAO::CDaoDatabase *pDb, PHOTO_INF *pInf, uint32_t nSerial, int nPlanFlag,
                       const wchar_t *pszAlbumName, bool bRebuild, const wchar_t *pszBksLabel);
bool WritePhotoRecords2016(const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName, const wchar_t *pszInfPath,
                           JETDAO::CDaoDatabase *pDb, PHOTO_INF *pInf, uint32_t nSerial, int nPlanFlag,
                           const wchar_t *pszAlbumName, bool bRebuild, const wchar_t *pszBksLabel);

// The fills on a database at `pszDbPath` (the exports use the temporary folder's copy).
int FillPhotoDatabase(const wchar_t *pszDbPath, const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem,
                      int bLocked, int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress);

// Pieces of the per-photo writers (pdb_writer.cpp).
void WritePhotoFileRow(const PDB_PHOTO_SETS &sets, const PDB_ERROR_CTX &err, const wchar_t *pszPhotoFolder,
                       const wchar_t *pszPhotoName, PHOTO_INF *pInf, const std::wstring &serial, int nPlanFlag,
                       const wchar_t *pszAlbumName);
void WriteMarkRow(JETDAO::CDaoRecordset *rs, const PHOTO_INF &inf, const std::wstring &serial);
void WriteTempRow(JETDAO::CDaoDatabase *pDb, const PHOTO_INF &inf, const std::wstring &serial,
                  const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName, const wchar_t *pszInfPath,
                  const wchar_t *pszAlbumName);
// Writes every photo of the database again in shooting-date order after an album whose first
// pass gave the serials after nStart. False when a photo's writer failed (it has reported the
// error); database errors of the rebuild itself pass to the caller. Either way the caller
// rolls the album back.
bool RebuildPhotoDatabaseByDate(JETDAO::CDaoDatabase *pDb, uint32_t nStart, const wchar_t *pszBksLabel);

// While it lives, the photo writers on its database use recordsets opened once (at the first
// photo) instead of opening their own for every photo.
struct PDB_KEPT_SETS;
class PdbKeptSets {
public:
    explicit PdbKeptSets(JETDAO::CDaoDatabase *pDb);
    ~PdbKeptSets();
    PdbKeptSets(const PdbKeptSets &) = delete;
    PdbKeptSets &operator=(const PdbKeptSets &) = delete;

private:
    PDB_KEPT_SETS *m_prev, *m_sets;
};
// The kept sets of the database, or null when no fill keeps any for it.
const PDB_PHOTO_SETS *KeptPhotoSets(JETDAO::CDaoDatabase *pDb);
JETDAO::CDaoRecordset *KeptTempSet(JETDAO::CDaoDatabase *pDb);

// A fill writes its photos inside a transaction of its own, each photo a nested level: a
// photo that fails is undone alone, and the file is written once per batch instead of once
// per photo. The journal stays the engine's rollback journal, which works
// on network shares too; after a crash or a killed process the engine undoes the unfinished
// batch when the file is next opened, so the database holds whole photos only.
constexpr int kPdbPhotosPerCommit = 500;
// Commits the fill's transaction and begins the next.
// False after a database error, handed over in `failure`: the caller stops its walk (whose
// visits must not throw) and throws it after.
bool NextFillBatch(BrisovaTransaction &fill, JETDAO::CDaoException *&failure);
// Before the fill's transaction begins: the undo pages of the photos' nested levels stay in
// memory, and a commit empties the journal without flushing (see there).
void PrepareFillConnection(JETDAO::CDaoDatabase &db);

// Runs `body` with the eight recordsets in one transaction (a nested level inside the fill's
// own); false after a database error, which is reported and leaves nothing of the photo.
template <class Body> bool RunPhotoTransaction(JETDAO::CDaoDatabase *pDb, Body body)
{
    BrisovaTransaction photo(*pDb);
    try {
        photo.Begin();
        if (const PDB_PHOTO_SETS *kept = KeptPhotoSets(pDb)) {
            body(*kept);
        } else {
            JETDAO::CDaoRecordset files(pDb), drawings(pDb), classes(pDb), shooting(pDb), values(pDb), others(pDb),
                errors(pDb), marks(pDb), spare(pDb);
            PDB_PHOTO_SETS sets{&files, &drawings, &classes, &shooting, &values, &others, &errors, &marks, &spare};
            OpenPhotoSets(sets);
            body(sets);
        }
        photo.Commit();
        return true;
    } catch (JETDAO::CDaoException *e) {
        photo.RollbackQuietly();
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
}


// folder + "\\" + name, without doubling the backslash of a folder that ends in one (a
// linked photo's folder keeps its trailing backslash).
inline std::wstring JoinPdbPath(const std::wstring &folder, const std::wstring &name)
{
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder + name;
    return folder + L"\\" + name;
}

// One frame of an album walk: the stored name, the folder and name the writers take (a
// linked photo's own folder with its trailing backslash), and the full picture path.
struct ALBUM_WALK_STATE;
struct ALBUM_FRAME_VIEW {
    ALBUM_WALK_STATE *walk;
    const wchar_t *stored;
    const wchar_t *albumName;
    std::wstring folder, name, fullPath;
    // The photo information file beside the picture, whatever the case of its name.
    bool FindInfoFile(std::wstring &out) const;
    // The picture's own entry in the listing of its folder that FindInfoFile read (false when
    // it has read none, or the picture is not in it).
    bool FindListedPicture(WIN32_FILE_ATTRIBUTE_DATA &out) const;
};
// Walks the frames of the album's profile in album order, copying the album name into
// pszAlbumItem (260 units) and moving the progress bar; `visit` returns false to stop.
// False when the profile cannot be opened.
bool WalkAlbumFrames(const wchar_t *pszAlbumDir, wchar_t *pszAlbumItem, HWND hProgress,
                     const std::function<bool(const ALBUM_FRAME_VIEW &)> &visit);

// The fills' progress bar: its range is the profile's frame count, and it moves one step
// per frame after the first.
void PdbProgressStart(HWND h, uint32_t frames);
void PdbProgressStep(HWND h);

// A file of the user's temporary folder; empty when the path would not fit.
std::wstring TempFolderFile(const wchar_t *pszName);
