// Photo and drawing copy onto one medium, resumed medium after medium.
#include "shared/caldrix/delivery_media.h"
#include "shared/caldrix/records_util.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/media/media_common.h"
#include "construction/delivery_out/media/media_paths.h"
#include "construction/records/fileutil_media.h"
#include "construction/records/media_size.h"
#include "shared/phase_clock.h"
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>

using namespace media_out;

namespace {

constexpr const wchar_t *kCopyListSql =
    L"select f.シリアル番号 as pSerial, f.写真ファイル名 as pName, f.写真ファイル日本語名 as pJName, "
    L"f.FILEPATH as pPath, f.TEMPPATH as pTemp, f.縮小フラグ as pReduced, "
    L"a.参考図ファイル名 as dName, a.参考図ファイル日本語名 as dJName, a.FILEPATH as dPath, "
    L"a.TEMPPATH as dTemp, a.縮小フラグ as dReduced, f.メディア番号 as mediaNo "
    L"from 写真ファイル情報 f left join 付加情報 a on a.シリアル番号 = f.シリアル番号 "
    L"order by f.シリアル番号, a.id limit -1 offset ?";

// "jpg"/"jpeg" written in small letters become "JPG" (and "tif"/"tiff" "TIF" for drawings);
// any other extension, a TIFF photo's included, stays as it is.
std::wstring DeliveredExtension(std::wstring name, bool drawing)
{
    size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos) return name;
    std::wstring ext = name.substr(dot + 1);
    if (ext == L"jpg" || ext == L"jpeg") return name.substr(0, dot + 1) + L"JPG";
    if (drawing && (ext == L"tif" || ext == L"tiff")) return name.substr(0, dot + 1) + L"TIF";
    return name;
}

// One file of the current photo's group that this call put onto the medium.
struct PlacedFile {
    std::wstring target;
    std::wstring movedSource;  // a reduced copy whose temporary file goes once the group is whole
};

// The photo with its drawings, which lands on one medium or not at all.
struct CopyGroup {
    std::vector<PlacedFile> placed;
    int64_t kb = 0;
    int rowsAtStart = 0;

    // Every file of the group is on the medium: the reduced copies now leave their
    // temporary place.
    void Complete()
    {
        for (const PlacedFile &f : placed)
            if (!f.movedSource.empty()) DeleteFileW(f.movedSource.c_str());
        placed.clear();
        kb = 0;
    }
    // Takes the group off the medium. The reduced copies are still in their temporary place,
    // so the next medium receives the whole group again.
    void RollBack(int *pnRowsDone)
    {
        for (const PlacedFile &f : placed) DeleteFileW(f.target.c_str());
        placed.clear();
        *pnRowsDone = rowsAtStart;
    }
};

bool DeliverFile(const std::wstring &source, const std::wstring &target, bool reduced, CopyGroup &group)
{
    if (source.empty() || target.empty()) return false;
    PhaseClock clock("copy: file copies");
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) return false;
    group.placed.push_back({target, reduced ? source : std::wstring()});
    return true;
}

} // namespace

CALDRIX_API int KXmlFileCopy(int /*nProgressTarget*/, int nMediaSizeMB, const wchar_t *pszMediumFolder,
                             const wchar_t *pszPhotoFolder, int nPhotoType, int *pnRowsDone)
{
    if (!pszMediumFolder || !pszPhotoFolder || !pnRowsDone) return KXFILECOPY_COPY_FAILED;
    PhaseClock sizes("copy: medium's size so far");
    const uint32_t u = GetClusterSize(pszPhotoFolder);
    const int64_t C = int64_t(uint32_t(nMediaSizeMB) * 1024u);
    int64_t U = int64_t(SizeOnMediumKB(GetFolderSize(pszMediumFolder), u)) + 1;
    const int64_t X = int64_t(GetXmlFilesSize(pszMediumFolder, u) / 1024);
    const std::wstring pic = std::wstring(pszPhotoFolder) + L"\\Pic";
    const std::wstring dra = std::wstring(pszPhotoFolder) + L"\\Dra";
    sizes.Stop();
    int D = ReadOutputInt(L"OPTION", L"diskNo", -1);
    int diskNoInFile = D;  // the hand-off file is rewritten only when the number changes
    const bool byJapaneseName = nPhotoType == 2;

    CopyGroup group;
    group.rowsAtStart = *pnRowsDone;
    int result = KXFILECOPY_FINISHED;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        JETDAO::CDaoRecordset rs(&db);
        // The rows earlier media took are skipped by the query rather than read and passed over.
        PhaseClock query("copy: list query");
        rs.Open(JETDAO::dbOpenSnapshot, kCopyListSql, JETDAO::dbReadOnly, {std::max(0, *pnRowsDone)});
        query.Stop();
        std::wstring previousSerial;
        std::wstring photoTarget;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const std::wstring serial = FieldText(rs, L"pSerial");
            const bool firstRow = previousSerial.empty() || serial != previousSerial;
            if (firstRow) {
                group.Complete();
                group.rowsAtStart = *pnRowsDone;
                previousSerial = serial;
            }
            const int n = int(FieldNumber(rs, L"mediaNo"));
            if (D < 0) D = n;
            if (n != diskNoInFile) {
                PhaseClock handOff("copy: hand-off writes");
                if (WriteOutputInt(L"OPTION", L"diskNo", n)) diskNoInFile = n;
            }

            if (firstRow) {
                std::wstring name = MediumFileName(FieldText(rs, byJapaneseName ? L"pJName" : L"pName"));
                photoTarget = name.empty() ? L"" : pic + L"\\" + DeliveredExtension(name, false);
                const std::wstring photoPath = FieldText(rs, L"pPath");
                if (!IsPlaceholderPhoto(photoPath)) {
                    const bool reduced = FieldText(rs, L"pReduced") == L"1";
                    const std::wstring source = reduced ? FieldText(rs, L"pTemp") : photoPath;
                    PhaseClock bytes("copy: file sizes");
                    const int64_t k = FileOnMediumKB(FileBytes(source), u);
                    bytes.Stop();
                    U += k;
                    group.kb = k;
                    if (!(U <= C && n == D)) {
                        result = k > C - X ? KXFILECOPY_TOO_LARGE : KXFILECOPY_NEXT_MEDIUM;
                        break;
                    }
                    if (!DeliverFile(source, photoTarget, reduced, group)) {
                        group.RollBack(pnRowsDone);
                        result = KXFILECOPY_COPY_FAILED;
                        break;
                    }
                }
            }

            const std::wstring drawingPath = FieldText(rs, L"dPath");
            if (!drawingPath.empty()) {
                std::wstring name = MediumFileName(FieldText(rs, byJapaneseName ? L"dJName" : L"dName"));
                std::wstring target = name.empty() ? L"" : dra + L"\\" + DeliveredExtension(name, true);
                if (target.size() >= MAX_PATH) target.clear();
                if (target.empty() || GetPathKind(target.c_str()) == 0) {
                    const bool reduced = FieldText(rs, L"dReduced") == L"1";
                    const std::wstring source = reduced ? FieldText(rs, L"dTemp") : drawingPath;
                    const int64_t k = FileOnMediumKB(FileBytes(source), u);
                    U += k;
                    group.kb += k;
                    if (U > C) {
                        group.RollBack(pnRowsDone);
                        result = group.kb > C - X ? KXFILECOPY_TOO_LARGE : KXFILECOPY_NEXT_MEDIUM;
                        break;
                    }
                    if (!DeliverFile(source, target, reduced, group)) {
                        group.RollBack(pnRowsDone);
                        result = KXFILECOPY_COPY_FAILED;
                        break;
                    }
                }
            }
            ++*pnRowsDone;
        }
        if (result == KXFILECOPY_FINISHED) group.Complete();
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError();
        e->Delete();
        group.RollBack(pnRowsDone);
        return KXFILECOPY_DB_ERROR;
    }
    return result;
}
