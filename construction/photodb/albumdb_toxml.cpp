// Photo information files, and the reference-drawing information files beside them, rebuilt
// from an old album database.
#include "construction/photodb/albumdb_columns.h"
#include "construction/photodb/photoinf_file.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/photodb.h"
#include <vector>

namespace {

constexpr size_t kPathUnits = 260;

std::wstring Line(const wchar_t *tag, const std::wstring &value) { return XmlItem(tag, value.c_str()) + L"\r\n"; }

struct PHOTO_ROW {
    std::wstring name;
    std::wstring text;                  // the photo information file
    std::vector<std::wstring> drawings; // present drawing names, in column order
};

// Drawing names as the files came in: "old\0new\0...\0".
struct Renames {
    const wchar_t *list = nullptr;
    std::wstring Of(const std::wstring &name) const
    {
        for (const wchar_t *p = list; p && *p;) {
            const wchar_t *to = p + wcslen(p) + 1;
            if (!*to) break;
            if (EqualsIgnoringAsciiCase(p, name)) return to;
            p = to + wcslen(to) + 1;
        }
        return name;
    }
};

// Asked before each file is written; a file it refuses is left alone.
struct BeforeWrite {
    KMDB_BEFORE_WRITE fn = nullptr;
    void *context = nullptr;
    bool operator()(const wchar_t *path) const { return !fn || fn(path, context) != 0; }
};

PHOTO_ROW ReadPhotoRow(const JETDAO::CDaoRecordset &rs, const Renames &renames = {})
{
    PHOTO_ROW row;
    row.name = AlbumDbText(rs, L"写真ファイル名");
    row.text = std::wstring(kDeclShiftJis) + L"\r\n<写真情報>\r\n" + Line(L"写真整理フラグ", AlbumDbText(rs, L"写真整理フラグ"));
    for (const ALBUMDB_ITEM &item : kAlbumDbItems) {
        std::wstring v = AlbumDbText(rs, item.column);
        if (v.empty()) continue;
        const bool drawing = !wcscmp(item.element, L"参考図");
        if (drawing) v = renames.Of(v);
        row.text += Line(item.element, v);
        if (drawing) row.drawings.push_back(v);
    }
    row.text += L"</写真情報>\r\n";
    return row;
}

std::wstring FolderOf(const std::wstring &path) { return path.substr(0, path.find_last_of(L'\\') + 1); }

// True when the text's first element is the drawing file's root: a photo's information file
// may hold <参考図情報> blocks of its own, inside its root.
bool IsDrawingInfoText(const std::wstring &text)
{
    for (size_t at = text.find(L'<'); at != std::wstring::npos; at = text.find(L'<', at + 1))
        if (text.compare(at, 2, L"<?") != 0 && text.compare(at, 2, L"<!") != 0)
            return text.compare(at, wcslen(L"<参考図情報>"), L"<参考図情報>") == 0;
    return false;
}

// The drawing's information file lists every photo linked to it: a photo already listed is
// not added twice, and one written earlier for another photo keeps its link. The file is named
// by the drawing's name stem, as a photo's is by its own: where a photo of that stem has its
// information file there (a photo 0001.JPG and a drawing 0001.TIF), the photo's information is
// kept, and the link stays in the linking photo's <参考図> only. A file there that cannot be
// read is not written over either.
void WriteDrawingInfo(const std::wstring &folder, const std::wstring &drawing, const std::wstring &photo,
                      const BeforeWrite &before)
{
    if (!IsNameInsideFolder(drawing.c_str())) return;
    wchar_t path[kPathUnits] = {};
    std::wstring full = folder + drawing;
    if (full.size() + 5 >= kPathUnits) return;
    wcscpy(path, full.c_str());
    SetPathExtension(path, kPathUnits, L"XML");
    std::wstring link = XmlItem(L"写真ファイル名", photo.c_str());
    std::wstring text;
    if (LoadPhotoInfText(path, text)) {
        if (!IsDrawingInfoText(text)) return;
        size_t end = text.find(L"</参考図情報>");
        if (text.find(link) != std::wstring::npos || end == std::wstring::npos) return;
        text.insert(end, link + L"\r\n");
    } else if (PhotoInfFileExists(path)) {
        return;
    } else {
        text = std::wstring(kDeclShiftJis) + L"\r\n<参考図情報>\r\n" + link + L"\r\n</参考図情報>";
    }
    if (before(path)) CreatePhotoInfFile(path, text, true);
}

// False when the photo's own file could not be written.
bool WritePhotoRow(const std::wstring &target, const PHOTO_ROW &row, const BeforeWrite &before = {})
{
    if (!before(target.c_str())) return true;
    if (!CreatePhotoInfFile(target.c_str(), row.text, true)) return false;
    for (const std::wstring &d : row.drawings) WriteDrawingInfo(FolderOf(target), d, row.name, before);
    return true;
}

} // namespace

std::wstring AlbumDbText(const JETDAO::CDaoRecordset &rs, const wchar_t *column)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(column);
    if (v.vt == VT_BSTR && v.bstrVal) return v.bstrVal;
    JETDAO::CDaoVariant s;
    if (v.vt != VT_NULL && v.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&s, &v, 0, VT_BSTR)) && s.bstrVal)
        return s.bstrVal;
    return std::wstring();
}

bool EqualsIgnoringAsciiCase(const std::wstring &a, const std::wstring &b)
{
    if (a.size() != b.size()) return false;
    auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

CALDRIX_API void KMdbToXml1(const wchar_t *pszDatabase, const wchar_t *pszTarget, const wchar_t *pszPhotoName)
{
    KMdbToXml1Renamed(pszDatabase, pszTarget, pszPhotoName, pszPhotoName, nullptr, nullptr, nullptr);
}

CALDRIX_API void KMdbToXml1Renamed(const wchar_t *pszDatabase, const wchar_t *pszTarget, const wchar_t *pszRowName,
                                   const wchar_t *pszPhotoName, const wchar_t *pszRenames,
                                   KMDB_BEFORE_WRITE pfnBeforeWrite, void *pContext)
{
    if (!pszDatabase || !pszTarget || !*pszTarget || !pszRowName || !pszPhotoName) return;
    PHOTO_ROW row;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszDatabase, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"select * from 写真情報 where 写真ファイル名 = ? collate nocase",
                JETDAO::dbReadOnly, {pszRowName});
        if (rs.IsEOF()) return;
        row = ReadPhotoRow(rs, Renames{pszRenames});
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return;
    }
    // The links name the photo as the caller stores it.
    row.name = pszPhotoName;
    WritePhotoRow(pszTarget, row, BeforeWrite{pfnBeforeWrite, pContext});
}

CALDRIX_API bool KMdbToXml2(const wchar_t *pszDatabase, const wchar_t *pszAlbumFolder)
{
    if (!pszDatabase || !pszAlbumFolder || !*pszAlbumFolder) return false;
    std::wstring folder = std::wstring(pszAlbumFolder) + L"\\";
    // Whether every row reached its file: only then may the caller let the database go.
    bool whole = true;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszDatabase, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"select * from 写真情報", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Each row is read whole before its file is made, so a failing row leaves no
            // empty file behind.
            PHOTO_ROW row = ReadPhotoRow(rs);
            if (!IsNameInsideFolder(row.name.c_str())) {
                whole = false;
                continue;
            }
            wchar_t target[kPathUnits] = {};
            std::wstring full = folder + row.name;
            if (full.size() + 5 >= kPathUnits) {
                whole = false;
                continue;
            }
            wcscpy(target, full.c_str());
            SetPathExtension(target, kPathUnits, L"XML");
            if (!WritePhotoRow(target, row)) whole = false;
        }
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
    return whole;
}
