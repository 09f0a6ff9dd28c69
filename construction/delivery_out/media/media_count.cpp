// The size of a delivery and the medium of every photo.
#include "shared/caldrix/delivery_media.h"
#include "construction/delivery_out/common/cals_file.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/delivery_out/media/media_common.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/media_size.h"
#include "shared/phase_clock.h"
#include <windows.h>
#include <string>
#include <unordered_map>
#include <vector>

using namespace media_out;

namespace {

// Fixed kilobytes of every medium: the photo file and the edition's DTDs, stylesheets and
// index file, each counted without the extra kilobyte of a photo.
int64_t MediumOverheadKB(int nPlanFlag, uint32_t cluster)
{
    int64_t h = SizeOnMediumKB(FileBytes(TempFilePath(L"Photo.xml")), cluster);
    wchar_t indexDtd[kEditionNameCapacity], tempIndex[kEditionNameCapacity], indexXsl[kEditionNameCapacity],
        photoDtd[kEditionNameCapacity], photoXsl[kEditionNameCapacity];
    GetEditionDtdPaths(nPlanFlag, indexDtd, tempIndex, indexXsl, photoDtd, photoXsl);
    for (const wchar_t *p : {indexDtd, tempIndex, photoDtd}) h += SizeOnMediumKB(FileBytes(p), cluster);
    if (ReadOutputInt(L"OPTION", L"sheet", 0) != 0)
        for (const wchar_t *p : {indexXsl, photoXsl}) h += SizeOnMediumKB(FileBytes(p), cluster);
    return h;
}

struct DrawingSize {
    std::wstring path;
    uint64_t bytes;
};

// Every drawing's file and size by the serial text it is stored under, each photo's in id
// order: one read instead of one query per photo. A drawing without a serial belongs to no photo.
std::unordered_map<std::wstring, std::vector<DrawingSize>> DrawingsBySerial(JETDAO::CDaoDatabase &db)
{
    std::unordered_map<std::wstring, std::vector<DrawingSize>> out;
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, L"select シリアル番号, FILEPATH, FILESIZE from 付加情報 order by シリアル番号, id",
            JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (JETDAO::IsEmptyText(rs.GetFieldValue(L"シリアル番号"))) continue;
        out[FieldText(rs, L"シリアル番号")].push_back(
            {FieldText(rs, L"FILEPATH"), uint64_t(std::max(0LL, FieldNumber(rs, L"FILESIZE")))});
    }
    return out;
}

// The drawing file already went onto this medium with an earlier photo. The medium is read
// from the column the count writes, so plan flag 4 (whose メディア番号 holds a hierarchy item)
// compares media too.
bool DrawingAlreadyOnMedium(JETDAO::CDaoDatabase &db, const wchar_t *column, const std::wstring &stored,
                            const std::wstring &serial, const std::wstring &drawingPath)
{
    std::wstring sql = std::wstring(L"select count(*) from 写真ファイル情報 f join 付加情報 a on a.シリアル番号 = "
                                    L"f.シリアル番号 where f.") + column +
                       L" = ? and f.シリアル番号 < ? and a.FILEPATH = ?";
    JETDAO::CDaoRecordset rs(&db);
    JETDAO::CDaoParam mediumValue = wcscmp(column, L"メディア番号") == 0 ? JETDAO::CDaoParam(_wtoi(stored.c_str()))
                                                                      : JETDAO::CDaoParam(stored);
    rs.Open(JETDAO::dbOpenSnapshot, sql.c_str(), JETDAO::dbReadOnly, {mediumValue, serial, drawingPath});
    return !rs.IsEOF() && FieldNumber(rs, L"count(*)") > 0;
}

// The medium numbers the count gives, written by one statement for a run of photos with the
// same number instead of one update per photo.
struct MediumNumberWrites {
    JETDAO::CDaoDatabase &db;
    const wchar_t *column;
    std::wstring value;
    std::vector<long long> rowids;
    static constexpr size_t kMaxRows = 500;

    void Add(long long rowid, const std::wstring &stored)
    {
        if (!rowids.empty() && (stored != value || rowids.size() >= kMaxRows)) Flush();
        value = stored;
        rowids.push_back(rowid);
    }
    void Flush()
    {
        if (rowids.empty()) return;
        PhaseClock clock("media count: number writes");
        std::wstring sql = std::wstring(L"update 写真ファイル情報 set ") + column + L" = ? where rowid in (";
        JETDAO::CDaoParams params{value};
        for (size_t i = 0; i < rowids.size(); ++i) {
            sql += i ? L", ?" : L"?";
            params.push_back(rowids[i]);
        }
        sql += L")";
        rowids.clear();
        db.Execute(sql.c_str(), JETDAO::dbFailOnError, params);
    }
};

} // namespace

CALDRIX_API unsigned int KMDFileSizeGet(wchar_t *pszFolder, int nCapacity)
{
    BeginDeliverySession();
    PhaseClock clock("size");
    if (pszFolder && nCapacity > 0) AppendPathPart(pszFolder, size_t(nCapacity), L"CALS.mdb");
    try {
        uint64_t total = 0;
        {
            JETDAO::CDaoDatabase db;
            db.Open(PhotoDbPath().c_str());
            total += SumBytes(db, L"select SUM(FILESIZE) from 写真ファイル情報");
            total += SumBytes(db, L"select SUM(FILESIZE) from 付加情報");
            db.Close();
        }
        // The support tool's own file cannot be read here and delivers nothing: the photos'
        // size stands (the other-deliverable copy tells the user about the file).
        if (pszFolder && ProbeCalsFile(pszFolder) == CalsFile::Database) {
            JETDAO::CDaoDatabase cals;
            cals.Open(pszFolder);
            total += SumBytes(cals, L"select SUM(InPutFileSize) from CopyFiles");
            cals.Close();
        }
        uint64_t mb = total / 1048576 + (total % 1048576 ? 1 : 0);
        return static_cast<unsigned int>(mb);
    } catch (JETDAO::CDaoException *e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
}

CALDRIX_API int KXMediaCount(int nMediaSizeMB, int nPlanFlag, int nOutputType)
{
    CurrentDeliverySession().mediaCountedLessOne = true;
    // Every count looks at the photos afresh (a reserved frame may have had its picture since).
    CurrentDeliverySession().placeholders.clear();
    PhaseClock clock("media count");
    const std::wstring outputFolder = ReadOutputText(L"XMLOUT", L"folder", L"");
    const int firstMedium = ReadOutputInt(L"OPTION", L"media", 1);
    const uint32_t cluster = GetClusterSize(outputFolder.c_str());
    const int64_t H = MediumOverheadKB(nPlanFlag, cluster);
    const int64_t C = int64_t(uint32_t(nMediaSizeMB) * 1024u);

    int64_t m = firstMedium - 1;
    int64_t T = 0;
    const bool fixed = nPlanFlag == 4 && nOutputType == KXMEDIA_OUTPUT_FOLDER;
    const bool hierarchyEdition = nPlanFlag == 4;
    const wchar_t *column = hierarchyEdition ? L"写真ファイル情報予備" : L"メディア番号";
    // Plan flag 4 stores the medium number itself, which the folder-tree copy selects by
    // (1 for the one folder output); the other editions store the number minus one.
    auto storedNumber = [&](int64_t medium) {
        return std::to_wstring(fixed ? 1 : hierarchyEdition ? medium + 1 : medium);
    };

    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        db.m_pWorkspace->BeginTrans();
        try {
            const auto drawingsBySerial = DrawingsBySerial(db);
            const std::vector<DrawingSize> none;
            MediumNumberWrites writes{db, column};
            JETDAO::CDaoRecordset rs(&db);
            rs.Open(JETDAO::dbOpenSnapshot, L"select rowid as kxRowId, * from 写真ファイル情報 order by シリアル番号",
                    JETDAO::dbReadOnly);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const std::wstring serial = FieldText(rs, L"シリアル番号");
                const uint64_t bytes = uint64_t(std::max(0LL, FieldNumber(rs, L"FILESIZE")));
                PhaseClock check("media count: placeholder checks");
                const bool reserved = IsPlaceholderPhoto(FieldText(rs, L"FILEPATH"));
                check.Stop();
                const auto found = drawingsBySerial.find(serial);
                const std::vector<DrawingSize> &drawings = found == drawingsBySerial.end() ? none : found->second;
                for (;;) {
                    int64_t G = reserved ? 0 : int64_t(FileOnMediumKB(bytes, cluster));
                    for (const DrawingSize &d : drawings) {
                        if (C <= H + G) {
                            db.m_pWorkspace->Rollback();
                            return KXMEDIACOUNT_TOO_LARGE;
                        }
                        if (C < H + G + T) break;
                        writes.Flush();  // the check reads the numbers given so far
                        if (!DrawingAlreadyOnMedium(db, column, storedNumber(m), serial, d.path))
                            G += FileOnMediumKB(d.bytes, cluster);
                    }
                    if (H + G + T <= C) {
                        T += G;
                        writes.Add(FieldNumber(rs, L"kxRowId"), storedNumber(m));
                        break;
                    }
                    ++m;
                    T = -1;  // a later medium begins one kilobyte below zero
                    if (H + G >= C) {
                        db.m_pWorkspace->Rollback();
                        return KXMEDIACOUNT_TOO_LARGE;
                    }
                }
            }
            rs.Close();
            writes.Flush();
            db.m_pWorkspace->CommitTrans();
        } catch (...) {
            db.m_pWorkspace->Rollback();
            throw;
        }
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return KXMEDIACOUNT_DB_ERROR;
    }
    return fixed ? 1 : int(m + 1);
}
