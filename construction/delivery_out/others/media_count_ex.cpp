// KXMediaCountEx: the medium of every photo when the other deliverables come first on the media.
#include "shared/caldrix/delivery_others.h"
#include "shared/caldrix/delivery_media.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/others/other_estimate.h"
#include "construction/delivery_out/others/others_internal.h"
#include "construction/delivery_out/photoxml/photo_xml_options.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/media_size.h"
#include <windows.h>
#include <string>
#include <vector>

using namespace others_out;

namespace {

struct PhotoDrawing {
    std::wstring path;
    uint64_t bytes;
};

// A negative size counts as 0. It could otherwise lower the total of a medium, or become a huge
// value when the drawings turn it into an unsigned number.
int64_t RowBytes(const JETDAO::CDaoRecordset &rs)
{
    const long long v = CalsNumber(CalsField(rs, L"FILESIZE"));
    return v < 0 ? 0 : v;
}

// True when a photo with a lower serial, already counted on the given medium, uses the same
// drawing file. It relies on the caller storing each photo's number before it goes on to the next.
// The column name is put into the SQL text, so it has to be one of the two fixed names.
bool DrawingOnMediumBefore(JETDAO::CDaoDatabase &db, const wchar_t *column, const std::wstring &medium,
                           const std::wstring &serial, const std::wstring &path)
{
    const std::wstring sql = std::wstring(L"SELECT count(*) AS n FROM 写真ファイル情報 f JOIN 付加情報 a ON a.シリアル番号 = "
                                          L"f.シリアル番号 WHERE f.") +
                             column + L" = ? AND f.シリアル番号 < ? AND a.FILEPATH = ?";
    // The medium column is compared as a number and the other column as text, so the parameter
    // takes the matching type.
    JETDAO::CDaoParam mediumValue = wcscmp(column, L"メディア番号") == 0 ? JETDAO::CDaoParam(_wtoi(medium.c_str()))
                                                                     : JETDAO::CDaoParam(medium);
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, sql.c_str(), JETDAO::dbReadOnly, {mediumValue, serial, path});
    return !rs.IsEOF() && CalsNumber(CalsField(rs, L"n")) > 0;
}

} // namespace

// Returns the number of the last medium used, -1 when something does not fit even on an otherwise
// empty medium, and 0 on a database error. Sizes are in KB: O is the overhead of each medium, A
// what is used on the current one, P what the current photo needs and M the capacity.
CALDRIX_API int KXMediaCountEx(int nMediaSizeMB, int nPlanFlag, int nOutputType, const wchar_t *pszCalsMdb)
{
    const int othrsData = ReadOutputInt(L"OPTION", L"othrsData", 1);
    const int folder = ReadOutputInt(L"OPTION", L"folder", 1);
    const std::wstring switches = ReadOutputText(L"OPTION", L"othrsDataCreateFlag", L"00000").substr(0, 5);
    const std::wstring outputFolder = ReadOutputText(L"XMLOUT", L"folder", L"");
    const int firstMedium = ReadOutputInt(L"OPTION", L"media", 1);
    const bool sheet = ReadOutputInt(L"OPTION", L"sheet", 0) != 0;
    const uint32_t cluster = GetClusterSize(outputFolder.c_str());

    // A support-tool file we cannot read holds nothing to deliver: the photos alone are counted.
    if (ProbeCalsFile(pszCalsMdb) != CalsFile::Database) return KXMediaCount(nMediaSizeMB, nPlanFlag, nOutputType);

    // The per-medium overhead of the photo pass, as the estimate counts it.
    const int64_t O = OtherStartOverheadKB(nPlanFlag, cluster, sheet);

    // One less than the first medium, so that the number below comes out as the first medium
    // itself when no other deliverables are counted.
    int index = firstMedium - 1;
    int64_t A = 0;
    if (othrsData == 1) {
        // The program folder is the running executable's, however it was started.
        const std::wstring program = ExeFolder();
        const std::wstring dtd = OtherEditionFolder(program.c_str(), L"DTD", nPlanFlag);
        const std::wstring xsl = OtherEditionFolder(program.c_str(), L"XSLT", nPlanFlag);
        const int used = CountOtherDataMedia(pszCalsMdb, dtd.c_str(), xsl.c_str(), folder, switches.c_str(), &index,
                                             nPlanFlag);
        if (used < 0) return -1;
        // The photos go on where the other deliverables end: on the same medium, with its used
        // space as their starting value.
        A = used;
    }
    int medium = index + 1;
    CurrentDeliverySession().mediaCountedLessOne = false;
    CurrentDeliverySession().placeholders.clear();
    // PHOTO.XML adds its offset to what is stored here; storing the number less that offset
    // makes the document name the medium the photo is counted on, whatever the settings.
    const int offset = PhotoXmlMediaOffset(ReadPhotoXmlOptions(nPlanFlag));
    const int64_t M = int64_t(nMediaSizeMB) * 1024;
    const wchar_t *column = nPlanFlag == 4 ? L"写真ファイル情報予備" : L"メディア番号";

    try {
        JETDAO::CDaoDatabase db;
        db.Open(TempFilePath(L"G_PHOTO.mdb").c_str());
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM 写真ファイル情報 ORDER BY シリアル番号");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const std::wstring serial = CalsField(rs, L"シリアル番号");
            int64_t P = IsPlaceholderPhoto(CalsField(rs, L"FILEPATH")) ? 0 : FileOnMediumKB(RowBytes(rs), cluster);
            // The drawing is looked for among the numbers as they are stored (less the offset).
            std::wstring mediumText = std::to_wstring(medium - offset);
            std::vector<PhotoDrawing> drawings;
            {
                // The inner scope closes this recordset before the lookups and the edit of the
                // photo row begin.
                JETDAO::CDaoRecordset d(&db);
                d.Open(JETDAO::dbOpenSnapshot, L"SELECT FILEPATH, FILESIZE FROM 付加情報 WHERE シリアル番号 = ? ORDER BY id",
                       JETDAO::dbReadOnly, {serial});
                for (; !d.IsEOF(); d.MoveNext()) drawings.push_back({CalsField(d, L"FILEPATH"), uint64_t(RowBytes(d))});
            }
            for (const PhotoDrawing &d : drawings) {
                if (M <= O + P) return -1;
                // With this drawing state the photo no longer fits beside what is there and will
                // move on, so shared drawings are looked for on the next medium.
                if (M <= O + P + A) mediumText = std::to_wstring(medium + 1 - offset);
                // A drawing shared by several photos takes space once per medium, so it is added
                // only if no earlier photo brought it there.
                if (!DrawingOnMediumBefore(db, column, mediumText, serial, d.path)) P += FileOnMediumKB(d.bytes, cluster);
            }
            // Reaching the capacity exactly already counts as full. With M 1024, O 24, A 900 and P
            // 200 the sum is 1124, so the photo opens the next medium and A restarts at 200.
            if (M <= O + P + A) {
                ++medium;
                A = P;
                // Leaves before this row is updated; the photos before it keep the numbers already
                // stored.
                if (M <= O + P) return -1;
            } else {
                A += P;
            }
            rs.Edit();
            // Stored less the offset, while the function returns the plain medium number.
            rs.SetFieldValue(column, std::to_wstring(medium - offset).c_str());
            rs.Update();
        }
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return 0;
    }
    return medium;
}
