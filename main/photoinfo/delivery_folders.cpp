#include "main/photoinfo/delivery_folders.h"
#include "main/photoinfo/delivery_handoff.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix.h"
#include "shared/editions/editions.h"
#include <cwchar>
#include <iterator>

namespace {

bool In(int v, std::initializer_list<int> list)
{
    for (int x : list)
        if (x == v) return true;
    return false;
}

// The stylesheet folder below "XSLT" ("" for "XSLT" itself), or null for an edition the
// program has no stylesheets for.
const wchar_t *StylesheetFolder(int p)
{
    const DeliveryEdition *e = FindLocatedEdition(p);
    if (!e) return nullptr;
    return (e->traits & kTraitXsltNoIssuer) ? L"" : DeliveryIssuerFolder(e->issuer);
}

// Creates every level of `rel` below `base` ("REPORT/ORG").
void MakeFolders(const wchar_t *base, const wchar_t *rel)
{
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\", base);
    size_t n = wcslen(path);
    for (const wchar_t *p = rel;; ++p) {
        if (*p == L'/' || !*p) {
            path[n] = 0;
            CreateDir(path);
            if (!*p) return;
            path[n++] = L'\\';
        } else {
            path[n++] = *p;
        }
    }
}

constexpr const wchar_t *kKBook[] = {L"K_BOOK", L"K_BOOK/B_SPC", L"K_BOOK/B_CHECK", L"K_BOOK/B_INST", L"K_BOOK/B_DEVICE",
                                     L"K_BOOK/B_EXAM", L"K_BOOK/B_MANUAL"};

// A copy of a file the medium needs; the user is told when it cannot be made.
bool CopyNeeded(const wchar_t *from, const wchar_t *to)
{
    if (CopyFileW(from, to, FALSE)) {
        SetFileAttributesW(to, FILE_ATTRIBUTE_NORMAL);
        return true;
    }
    EndProgress();
    wchar_t msg[MAX_PATH * 2 + 64];
    swprintf(msg, std::size(msg), L"電子納品データのファイルを作成できませんでした。\r\n%ls", to);
    KZMessage(msg);
    return false;
}

} // namespace

int GetIndexXmlNames(int p, wchar_t *indexFile, wchar_t *indexDtd)
{
    indexFile[0] = indexDtd[0] = 0;
    const DeliveryEdition *e = FindDeliveryEdition(p);
    if (!e) return 0;
    // The photo-only editions have no index file: both names stay empty.
    if (e->pszIndexFile) {
        CopyEditionName(indexFile, e->pszIndexFile);
        CopyEditionName(indexDtd, e->pszIndexDtd);
    }
    return 1;
}

int GetPhotoXmlNames(int p, wchar_t *photoFile, wchar_t *photoDtd)
{
    photoFile[0] = photoDtd[0] = 0;
    const DeliveryEdition *e = FindDeliveryEdition(p);
    if (!e || !e->pszPhotoDtd) return 0;
    CopyEditionName(photoFile, L"PHOTO.XML");
    CopyEditionName(photoDtd, e->pszPhotoDtd);
    return 1;
}

const wchar_t *GetDtdIssuer(int p)
{
    const DeliveryEdition *e = FindDeliveryEdition(p);
    return e && e->issuer != DeliveryIssuer::None ? DeliveryIssuerFolder(e->issuer) : nullptr;
}

int CreateOtherDataFolders(int p, int bWithOthers, const wchar_t *medium)
{
    std::initializer_list<const wchar_t *> none = {};
    auto make = [&](std::initializer_list<const wchar_t *> names) {
        for (const wchar_t *n : names) MakeFolders(medium, n);
    };
    if (In(p, {2, 6, 61})) {
        make({L"DRAWINGS", L"DRAWINGS/SPEC", L"PLAN", L"PLAN/ORG", L"MEET", L"MEET/ORG", L"DRAWINGF", L"OTHRS", L"OTHRS/ORG"});
        if (p == 61) make({L"FACILITY"});
        return 1;
    }
    if (!bWithOthers) return 1;
    if (In(p, {1, 5, 11, 12, 13, 14, 15, 16, 51, 70, 71, 72, 83, 301, 302, 303}))
        make({L"REPORT", L"REPORT/ORG", L"DRAWING", L"SURVEY", L"BORING"});
    else if (p == 22)
        make({L"QUALITY", L"FACILITY"});
    else if (p == 74)
        make({L"FACILITY", L"FACILITY/ORG"});
    else if (In(p, {23, 75, 304, 305, 306})) {
        make({L"DRAWINGS", L"DRAWINGS/SPEC", L"PLAN", L"PLAN/ORG", L"MEET", L"MEET/ORG"});
        for (const wchar_t *n : kKBook) MakeFolders(medium, n);
        make({L"K_DRAW", L"K_DRAW/D_LDR", L"K_DRAW/D_SPC", L"K_DRAW/D_CHECK", L"K_DRAW/D_DRAWF", L"K_DRAW/D_DEVICE",
              L"K_DRAW/D_EXAM", L"K_DRAW/D_MANUAL", L"OTHRS", L"OTHRS/ORG"});
    } else if (In(p, {24, 62})) {
        make({L"DRAWINGS", L"DRAWINGS/SPEC", L"PLAN", L"PLAN/ORG", L"MEET", L"MEET/ORG", L"DRAWINGF"});
        for (const wchar_t *n : kKBook) MakeFolders(medium, n);
        make({L"OTHRS", L"K_LDR"});
    }
    (void)none;
    return 1;
}

BOOL DoCreateDirectory(int nKind, const wchar_t *folder, int nMediaIndex, int p, int nMediaTotal)
{
    const int withOthers = GetOutputXmlInt(L"OPTION", L"folder", 1);
    const int sheet = GetOutputXmlInt(L"OPTION", L"sheet", 0);
    const int media = GetOutputXmlInt(L"OPTION", L"media", 1);
    wchar_t medium[MAX_PATH];
    if (nKind == 1) {
        swprintf(medium, MAX_PATH, L"%ls\\DISK%d", folder, media + nMediaIndex);
        CreateDir(medium);
    } else if (nKind == 2) {
        lstrcpynW(medium, folder, MAX_PATH);
        size_t n = wcslen(medium);
        if (n && medium[n - 1] == L'\\') medium[n - 1] = 0;
    } else {
        return FALSE;
    }
    const wchar_t *issuer = GetDtdIssuer(p);
    if (!issuer) return FALSE;
    wchar_t dtdDir[MAX_PATH], xslDir[MAX_PATH] = {};
    swprintf(dtdDir, MAX_PATH, L"%ls\\DTD\\%ls", g.szInstallDir, issuer);
    // An edition the program has no stylesheets for is delivered without them.
    const wchar_t *xsl = StylesheetFolder(p);
    if (xsl && xsl[0]) swprintf(xslDir, MAX_PATH, L"%ls\\XSLT\\%ls", g.szInstallDir, xsl);
    else if (xsl) swprintf(xslDir, MAX_PATH, L"%ls\\XSLT", g.szInstallDir);
    const bool sheets = sheet != 0 && xsl;
    if (sheets && (sheet < 1 || sheet > 3)) return FALSE;
    CreateOtherDataFolders(p, withOthers, medium);
    wchar_t photoDir[MAX_PATH], sub[MAX_PATH];
    swprintf(photoDir, MAX_PATH, L"%ls\\PHOTO", medium);
    CreateDir(photoDir);
    swprintf(sub, MAX_PATH, L"%ls\\PIC", photoDir);
    CreateDir(sub);
    swprintf(sub, MAX_PATH, L"%ls\\DRA", photoDir);
    CreateDir(sub);
    if (!KXmlIndexMediaNoSet(nMediaIndex + 1, nMediaTotal, p)) {
        EndProgress();
        KZMessage(L"ＸＭＬデータの作成に失敗しました");
        return FALSE;
    }
    wchar_t indexFile[MAX_PATH], indexDtd[MAX_PATH], from[MAX_PATH], to[MAX_PATH], trace[MAX_PATH * 2];
    if (!GetIndexXmlNames(p, indexFile, indexDtd)) return FALSE;
    if (indexFile[0]) {
        HandOffPath(indexFile, from);
        swprintf(to, MAX_PATH, L"%ls\\%ls", medium, indexFile);
        if (!CopyNeeded(from, to)) return FALSE;
        wchar_t out[MAX_PATH];
        HandOffPath(kOutputXmlDat, out);
        SetProfileString(L"XMLOUT", L"XmlFullPath", to, out);
        swprintf(from, MAX_PATH, L"%ls\\%ls", dtdDir, indexDtd);
        swprintf(to, MAX_PATH, L"%ls\\%ls", medium, indexDtd);
        if (!CopyNeeded(from, to)) return FALSE;
    }
    swprintf(trace, std::size(trace), L"Type:%d  INDX %ls %ls", p, indexFile, indexDtd);
    WriteDebugTrace(L"DoCreateDirectory", trace);
    if (sheets && indexFile[0]) {
        wchar_t name[MAX_PATH];
        wcscpy(name, EditionHas(p, kTraitIndexXslByFile) ? indexFile : indexDtd);
        ChangeFileExtension(name, L"XSL");
        swprintf(from, MAX_PATH, L"%ls\\%ls", xslDir, name);
        swprintf(to, MAX_PATH, L"%ls\\%ls", medium, name);
        if (!CopyNeeded(from, to)) return FALSE;
    }
    wchar_t photoFile[MAX_PATH], photoDtd[MAX_PATH];
    if (!GetPhotoXmlNames(p, photoFile, photoDtd)) return FALSE;
    HandOffPath(L"PHOTO.XML", from);
    swprintf(to, MAX_PATH, L"%ls\\PHOTO.XML", photoDir);
    if (!CopyNeeded(from, to)) return FALSE;
    swprintf(from, MAX_PATH, L"%ls\\%ls", dtdDir, photoDtd);
    swprintf(to, MAX_PATH, L"%ls\\%ls", photoDir, photoDtd);
    if (!CopyNeeded(from, to)) return FALSE;
    swprintf(trace, std::size(trace), L"Type:%d  PHOT %ls %ls", p, photoFile, photoDtd);
    WriteDebugTrace(L"DoCreateDirectory", trace);
    if (sheets) {
        // The photo stylesheets of the H22.9 and 2016 photo editions are the second set.
        const int e = PhotoInfoEditionOf(p);
        const bool later = e == 8 || e == 20;
        wchar_t base[MAX_PATH], src[MAX_PATH];
        wcscpy(base, photoDtd);
        ChangeFileExtension(base, L"");
        swprintf(src, MAX_PATH, L"%ls\\%ls_%d.XSL", xslDir, base, sheet + (later ? 3 : 0));
        swprintf(to, MAX_PATH, L"%ls\\%ls.XSL", photoDir, base);
        if (!CopyNeeded(src, to)) return FALSE;
        KXCopyPhotoStyleSheet(to, to, p);
    }
    return TRUE;
}

BOOL ReducedPhotoSize(HWND, int limitKB, const wchar_t *photo, BOOL bXmlOnly)
{
    if (!photo || !photo[0]) return TRUE;
    unsigned long long size = KXPhotoSizeGet(photo);
    const unsigned long long limit = static_cast<unsigned long long>(limitKB) * 1024;
    if (limit >= size) return TRUE;
    wchar_t tmp[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, tmp)) return FALSE;
    DeleteFileW(tmp);
    ChangeFileExtension(tmp, L"JPG");
    if (!CopyFileW(photo, tmp, FALSE)) return FALSE;
    double ratio = 1.0;
    int quality = 0;
    const int kind = int(GetMediaFileType(photo));
    while (limit < size) {
        int w = 0, h = 0;
        GetImageSize(tmp, &w, &h);
        int longest = w > h ? w : h;
        if (longest > 1280) {
            ratio = 1280.0 / longest;
            quality = 0;
        } else {
            ratio = 1.0;
            quality += 5;
        }
        // Even the strongest compression does not reach the limit: the most compressed copy,
        // made last, is delivered rather than the photo at full size.
        if (quality > 255) break;
        wchar_t trace[MAX_PATH * 2 + 80];
        swprintf(trace, std::size(trace), L"%d×%d ratio:%6.4f Qual:%d Size:%llu  %ls %ls", w, h, ratio, quality, size,
                 GetFileName(tmp), GetFileName(photo));
        WriteDebugTrace(L"ReducedPhotoSize", trace);
        int sw = 0, sh = 0;
        GetImageSize(photo, &sw, &sh);
        void *dib = DibFromFile(photo, nullptr, nullptr);
        if (!dib) {
            DeleteFileW(tmp);
            return FALSE;
        }
        int tw = int(sw * ratio), th = int(sh * ratio);
        if (ratio == 1.0 && longest <= 1280) tw = w, th = h;
        void *small = GetModifyedDib(dib, tw > 0 ? tw : 1, th > 0 ? th : 1, 1, 1);
        FreePtr(&dib);
        if (!small) {
            DeleteFileW(tmp);
            return FALSE;
        }
        // The compression value 0..255 as the writer's quality 100..1.
        int q = 100 - quality * 100 / 255;
        BOOL saved = SaveImage(tmp, small, kind, q < 1 ? 1 : q, GetTransparentColor(photo), 1);
        FreePtr(&small);
        if (!saved) {
            DeleteFileW(tmp);
            return FALSE;
        }
        size = KXPhotoSizeGet(tmp);
    }
    KXPhotoSizeSet(photo, tmp, unsigned(size));
    if (bXmlOnly) DeleteFileW(tmp);
    return TRUE;
}
