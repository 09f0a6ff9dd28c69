// The file steps of the folder-tree delivery: path components, folders, unique names, and the
// copies of photos, memos and drawings.
#include "construction/delivery_out/foldertree/tree_internal.h"
#include "construction/records/fileutil_paths.h"
#include "platform/Brisova/brisova.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

namespace {

struct DRAWING_KIND {
    const wchar_t *sourceExt;  // compared without regard to case
    const wchar_t *destExt;
    bool bConvert;             // read as a picture and written as a bitmap file
};
constexpr DRAWING_KIND kDrawingKinds[] = {
    {L"tiff", L"TIF", false},
    {L"tif", L"TIF", false},
    {L"jpeg", L"BMP", true},
    {L"jpg", L"BMP", true},
};
// DrawingKindOf falls back to this entry, so its sourceExt is never compared. A drawing such as
// "plan.dwg" is copied byte for byte and merely gets the BMP extension.
constexpr DRAWING_KIND kOtherDrawing = {L"", L"BMP", false};

const DRAWING_KIND &DrawingKindOf(const std::wstring &ext)
{
    for (const DRAWING_KIND &k : kDrawingKinds)
        if (!_wcsicmp(ext.c_str(), k.sourceExt)) return k;
    return kOtherDrawing;
}

// The copy overwrites what is there; a destination that does not fit a path buffer is refused.
bool CopyOneFile(const std::wstring &from, const std::wstring &to)
{
    return to.size() < MAX_PATH && CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

// The destination made unique in place when its name is taken; false when that is impossible.
bool FreeDestination(std::wstring &path)
{
    // The length test has to come before wcscpy, as buf holds MAX_PATH units with the terminator.
    // On false the caller's path is unchanged.
    if (path.size() >= MAX_PATH) return false;
    if (!TreePathExists(path)) return true;
    wchar_t buf[MAX_PATH];
    wcscpy(buf, path.c_str());
    if (!MakeUniqueFilePath(buf)) return false;
    path = buf;
    return true;
}

bool WriteDrawingAsBitmap(const std::wstring &from, const std::wstring &to)
{
    void *dib = DibFromFile(from.c_str(), nullptr, nullptr);
    if (!dib) return false;
    // A target that is too long skips SaveDib but still reaches FreePtr, so a loaded picture is
    // released either way.
    BOOL ok = to.size() < MAX_PATH && SaveDib(to.c_str(), dib);
    FreePtr(&dib);
    return ok != FALSE;
}

} // namespace

int TreeStoredMedium(const TREE_RUN &run, bool bHierarchy)
{
    return bHierarchy ? run.nMediaNo : run.nMediaNo - 1;
}

bool MakeTreeComponent(const std::wstring &name, std::wstring &out)
{
    out = FileNameSafeText(name);
    // An empty name leaves the flag true and is refused like "..", while "a." passes. The cleaned
    // text is in out even on refusal, so callers must test the result.
    bool onlyDots = true;
    for (wchar_t c : out)
        if (c != L'.' && c != L' ') onlyDots = false;
    return !onlyDots;
}

bool TreePathExists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateTreeFolder(const TREE_RUN &run, const std::wstring &folder)
{
    if (folder.size() >= MAX_PATH) return false;
    // The folder must lie below run.outputFolder. Starting one past its length skips the separator
    // after it: with "E:" and "E:\A\B" pos runs from 3, creating "E:\A" at 4 and "E:\A\B" at 6.
    // The output folder itself is not created here.
    for (size_t pos = run.outputFolder.size() + 1; pos <= folder.size(); ++pos) {
        if (pos < folder.size() && folder[pos] != L'\\') continue;
        std::wstring level = folder.substr(0, pos);
        if (!CreateDirectoryW(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    // ERROR_ALREADY_EXISTS is also reported when a file has that name, so the end result must be
    // checked to be a folder.
    DWORD a = GetFileAttributesW(folder.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeUniqueFilePath(wchar_t *pszPath)
{
    if (!pszPath) return false;
    std::wstring path = pszPath;
    size_t nameStart = path.find_last_of(L'\\');
    nameStart = nameStart == std::wstring::npos ? 0 : nameStart + 1;
    size_t dot = path.find_last_of(L'.');
    if (dot == std::wstring::npos || dot < nameStart) dot = path.size();
    std::wstring stem = path.substr(0, dot), ext = path.substr(dot);
    for (int n = 1; n < 100000; ++n) {
        std::wstring candidate = stem + L"(" + std::to_wstring(n) + L")" + ext;
        // Higher numbers only make the name longer, so the search can stop at the first candidate
        // that does not fit. The buffer keeps the original path then.
        if (candidate.size() >= MAX_PATH) return false;
        if (!TreePathExists(candidate)) {
            wcscpy(pszPath, candidate.c_str());
            return true;
        }
    }
    return false;
}

std::wstring TreePathExtension(const std::wstring &path)
{
    size_t nameStart = path.find_last_of(L'\\');
    size_t dot = path.find_last_of(L'.');
    if (dot == std::wstring::npos || (nameStart != std::wstring::npos && dot < nameStart)) return {};
    return path.substr(dot + 1);
}

std::wstring TreeWithExtension(const std::wstring &path, const wchar_t *ext)
{
    size_t nameStart = path.find_last_of(L'\\');
    size_t dot = path.find_last_of(L'.');
    // A path without an extension gets one appended: "a.b\file" with "txt" becomes "a.b\file.txt".
    if (dot == std::wstring::npos || (nameStart != std::wstring::npos && dot < nameStart)) dot = path.size();
    return path.substr(0, dot) + L"." + ext;
}

void CopyTreePhoto(TREE_RUN &run, const std::wstring &source, const std::wstring &destination)
{
    std::wstring photo = destination;
    if (!FreeDestination(photo) || !CopyOneFile(source, photo)) run.bIncomplete = true;

    // The memo is looked up beside the source even if the photo copy failed. Its target comes from
    // destination, not from the numbered photo name, so a photo stored as "P0000001(1).JPG" can
    // have its memo in "P0000001.txt".
    std::wstring memoSource = TreeWithExtension(source, L"txt");
    DWORD a = GetFileAttributesW(memoSource.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return; // the photo has no memo
    std::wstring memo = TreeWithExtension(destination, L"txt");
    if (!FreeDestination(memo) || !CopyOneFile(memoSource, memo)) {
        run.bIncomplete = true;
        return;
    }
    // A memo that is not UTF-16 is left as it is by the conversion.
    UnicodeFile2AnsiFile(memo.c_str(), memo.c_str());
    ConvertFileCRLF(memo.c_str(), 1);
}

void CopyTreeDrawings(TREE_RUN &run, JETDAO::CDaoDatabase &db, const std::wstring &serial,
                      const std::wstring &photoDestination)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, L"SELECT FILEPATH FROM 付加情報 WHERE シリアル番号 = ? ORDER BY シリアル番号, id",
            JETDAO::dbReadOnly, {serial});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::wstring source = TreeFieldText(rs.GetFieldValue(L"FILEPATH"));
        const DRAWING_KIND &kind = DrawingKindOf(TreePathExtension(source));
        // Several drawings of a photo can aim at the same name, and FreeDestination numbers them
        // in id order: two JPEGs beside P0000001.JPG become P0000001.BMP and P0000001(1).BMP. A
        // TIFF drawing of a TIF photo is numbered as well once the photo holds the name.
        std::wstring target = TreeWithExtension(photoDestination, kind.destExt);
        bool ok = FreeDestination(target) &&
                  (kind.bConvert ? WriteDrawingAsBitmap(source, target) : CopyOneFile(source, target));
        if (!ok) run.bIncomplete = true;
    }
    rs.Close();
}

// Doubles lose their fraction, so 12.7 gives "12", and types not handled here give an empty text
// like null does.
std::wstring TreeFieldText(const VARIANT &v)
{
    if (v.vt == VT_BSTR && v.bstrVal) return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    if (v.vt == VT_I8) return std::to_wstring(v.llVal);
    if (v.vt == VT_R8) return std::to_wstring(static_cast<long long>(v.dblVal));
    return {};
}

long TreeFieldInt(const VARIANT &v)
{
    if (v.vt == VT_I4) return v.lVal;
    if (v.vt == VT_I8) return long(v.llVal);
    if (v.vt == VT_R8) return long(v.dblVal);
    // Text is read up to its first non-digit: "12a" gives 12 and "abc" gives 0.
    if (v.vt == VT_BSTR && v.bstrVal) return wcstol(v.bstrVal, nullptr, 10);
    return 0;
}
