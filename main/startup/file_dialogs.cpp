/*
 * Runs the system's open and save dialogs and checks the choice before handing it to the caller.
 * Each selection builds a FileDialog, which owns the strings and the buffer the system reads and
 * writes, and the single-file and save paths loop until a choice is accepted, cancelled or too
 * long. Meanwhile the system calls the hook procedures, which centre the dialog, fit its labels,
 * follow a change of file type and, in the modal variant, pair BeginModal with EndModal. An
 * accepted choice is copied out and its location may be remembered in the profile. The backup
 * selection leaves its result in g, and s_bImportAnywhere switches the data folder check off for
 * one call.
 */
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <commdlg.h>
#include <cderr.h>
#include <dlgs.h>
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr UINT kNameTooLong = 1617, kInDataFolder = 1601, kNoMemory = IDS_NO_MEMORY,
               kTooManyFiles = 1781, kTooManyBackups = 1788, kErrorCaption = 332, kNotWritableInfo = 1608,
               kNotWritable = 1779, kOverwrite = 1419, kBackupFilter = 32753, kBackupTitle = 1025;
constexpr size_t kSingleBufChars = 65536 / sizeof(wchar_t);
constexpr size_t kMultiBufChars = 131072 / sizeof(wchar_t);
// Room for the fixed slots of MAX_PATH characters: 252 slots of 520 bytes take 131040 of the
// 131072. Raising MAX_OPEN_FILES means raising this too.
constexpr size_t kListBytes = 131072;
constexpr DWORD kBackupBufChars = 5200;

// Only during SelectImportFileAnywhere.
int s_bImportAnywhere;

// Text beyond 511 characters is cut. An id that is not in the string table gives an empty string,
// which FileDialog turns into a null title, so the system shows its own.
std::wstring LoadText(UINT id)
{
    wchar_t buf[512] = {};
    int n = LoadStringW(g.hInst, id, buf, 512);
    // Filters hold NUL-separated pairs: keep every character LoadString copied.
    return std::wstring(buf, n > 0 ? size_t(n) : 0);
}

// A filter list ends with two NULs whatever the string table held.
std::vector<wchar_t> FilterList(UINT id)
{
    std::wstring text = LoadText(id);
    std::vector<wchar_t> out(text.begin(), text.end());
    // These NULs also end the scan in NthFilterExtension, which runs on until it meets two in a
    // row.
    out.resize(out.size() + 2, 0);
    return out;
}

// The documents folder stands in only when the key is absent. A key with an empty value gives an
// empty string, which OpenStartDir tests for.
std::wstring RememberedDir(const wchar_t *key)
{
    wchar_t dir[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", key, g.szMyDocuments, dir, MAX_PATH, g.szProfile);
    return dir;
}

void Remember(const wchar_t *key, const wchar_t *dir) { SetProfileString(L"common", key, dir, g.szProfile); }

// "C:\pics\a.jpg" gives "C:\pics", without the backslash. A path with no backslash gives an empty
// string.
std::wstring FolderOf(const wchar_t *path)
{
    const wchar_t *slash = wcsrchr(path, L'\\');
    return slash ? std::wstring(path, size_t(slash - path)) : std::wstring();
}

// The given folder when it exists, else the remembered one; the documents folder when none is
// remembered or the remembered one is gone (the system's dialog would start in the program's
// own folder), and when the choice lies in the open bookshelf's data folder.
std::wstring OpenStartDir(const wchar_t *initDir)
{
    std::wstring dir;
    if (initDir && initDir[0] && CheckFileExistence(initDir)) {
        dir = initDir;
    } else {
        dir = RememberedDir(L"OpenIniDir");
        if (dir.empty() || !CheckFileExistence(dir.c_str())) dir = g.szMyDocuments;
    }
    // Tested last so that it covers all three sources: the caller's folder, the remembered one and
    // the documents folder.
    if (IsInBksDataDir(dir.c_str())) dir = g.szMyDocuments;
    return dir;
}

// Opens the file and closes it again at once. Sharing is for reading only, so a file that another
// program holds open for writing counts as unreadable, and so does a folder.
bool OpensForReading(const wchar_t *path)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

// The OPENFILENAMEW points into the filter, title, dir and buf of the same object. Copying a
// FileDialog, or changing the size of those members after construction, would leave the system
// with stale pointers.
struct FileDialog {
    OPENFILENAMEW ofn = {};
    std::vector<wchar_t> filter;
    std::wstring title, dir;
    std::vector<wchar_t> buf;
    // bufChars is the real size of the buffer and maxFile the size the system is told. Single
    // choices get 32768 characters of buffer but announce 259; the multiple choice announces one
    // character less than it has, so a NUL always remains at the end.
    FileDialog(HWND owner, UINT filterId, UINT titleId, const std::wstring &startDir, size_t bufChars,
               DWORD maxFile, bool multi, bool modalHook)
        : filter(FilterList(filterId)), title(LoadText(titleId)), dir(startDir), buf(bufChars, 0)
    {
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.hInstance = owner ? HINSTANCE(GetWindowLongPtrW(owner, GWLP_HINSTANCE)) : g.hInst;
        ofn.lpstrFilter = filter.data();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = buf.data();
        ofn.nMaxFile = maxFile;
        ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
        ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
        // OFN_EXPLORER keeps the explorer style although a hook is set, and makes a multiple
        // choice come back separated by NULs, as Names expects. There is no OFN_OVERWRITEPROMPT:
        // SelectSaveFile asks that question itself.
        ofn.Flags = OFN_EXPLORER | OFN_EXTENSIONDIFFERENT | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
                    (multi ? OFN_ALLOWMULTISELECT : 0);
        ofn.lpfnHook = modalHook ? OpenFileHookProcModal : OpenFileHookProc;
    }
    void SetName(const wchar_t *name)
    {
        // The whole buffer is cleared, not just its first character, because Names reads past the
        // first NUL and would take leftovers of an earlier round for chosen files.
        std::fill(buf.begin(), buf.end(), L'\0');
        if (name) wcsncpy(buf.data(), name, std::min(buf.size() - 1, size_t(MAX_PATH - 1)));
    }
    // False for a cancel; other failures go on with what the buffer holds.
    bool Open() { return GetOpenFileNameW(&ofn) || CommDlgExtendedError() != 0; }
    // For callers that must not go on with a partly filled buffer: here a dialog failure counts as
    // a cancel.
    bool OpenStrict() { return GetOpenFileNameW(&ofn) != FALSE; }
    bool Save() { return GetSaveFileNameW(&ofn) != FALSE; }
    // The chosen names: a folder and names, or a single full path.
    std::vector<std::wstring> Names(std::wstring &first) const
    {
        std::vector<std::wstring> names;
        first = buf.data();
        // "C:\pics", "a.jpg", "b.jpg", each ended by a NUL, give first = "C:\pics" and two names.
        // A single "C:\pics\a.jpg" is followed by an empty string, so first is the full path and
        // the list stays empty, which callers use to tell the two cases apart.
        for (const wchar_t *p = buf.data() + first.size() + 1; p < buf.data() + buf.size() && *p; p += wcslen(p) + 1)
            names.push_back(p);
        return names;
    }
};

// Shows the dialog again, starting from the caller's name, as long as the chosen file cannot be
// read and g.bCheckReadable asks for that test.
BOOL OpenOne(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId, bool modalHook)
{
    FileDialog d(owner, filterId, titleId, OpenStartDir(initDir), kSingleBufChars, MAX_PATH - 1, false, modalHook);
    for (;;) {
        d.SetName(path);
        if (!d.Open()) return FALSE;
        // The length is tested before the copy because wcscpy_s treats a source that does not fit
        // as an invalid parameter and by default ends the program.
        if (wcslen(d.buf.data()) >= MAX_PATH) {
            ShowErrorMessage(owner, kNameTooLong);
            return FALSE;
        }
        if (g.bCheckReadable && !OpensForReading(d.buf.data())) {
            ShowFileNotFound(owner, d.buf.data());
            continue;
        }
        wcscpy_s(path, MAX_PATH, d.buf.data());
        if (!path[0]) return FALSE;
        if (!g.bViewer) Remember(L"OpenIniDir", FolderOf(path).c_str());
        return TRUE;
    }
}

// Stricter than OpenOne: the choice must be readable, exist, be no key file and, unless
// s_bImportAnywhere is set, lie outside the data folder. path is written only once all of this
// holds, so it keeps the caller's name after a cancel.
BOOL ImportOne(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId)
{
    FileDialog d(owner, filterId, titleId, OpenStartDir(initDir), kSingleBufChars, MAX_PATH - 1, false, true);
    std::wstring name = path;
    for (;;) {
        d.SetName(name.c_str());
        if (!d.Open()) return FALSE;
        if (wcslen(d.buf.data()) >= MAX_PATH) {
            ShowErrorMessage(owner, kNameTooLong);
            return FALSE;
        }
        if (!OpensForReading(d.buf.data())) {
            const wchar_t *chosen = d.buf.data();
            ShowUnreadableFiles(owner, &chosen, 1);
            // An unreadable choice goes back to the caller's name, while the refusals below offer
            // the refused name again so that it can be corrected.
            name = path;
            continue;
        }
        std::wstring chosen = d.buf.data();
        // Open lets dialog failures other than a cancel through, and this catches those that left
        // the buffer empty.
        if (chosen.empty()) return FALSE;
        if (CheckFileExistence(chosen.c_str()) != 1) {
            ShowFileNotFound(owner, chosen.c_str());
            name = chosen;
            continue;
        }
        if (IsKeyFile(chosen.c_str())) {
            name = chosen;
            continue;
        }
        if (!s_bImportAnywhere && IsInBksDataDir(chosen.c_str())) {
            ShowErrorMessage(owner, kInDataFolder);
            name = chosen;
            continue;
        }
        wcscpy_s(path, MAX_PATH, chosen.c_str());
        if (!g.bViewer) Remember(L"OpenIniDir", FolderOf(path).c_str());
        return TRUE;
    }
}

std::wstring Join(const std::wstring &dir, const std::wstring &name)
{
    // The root of a drive already ends in a backslash: "C:\" and "a.jpg" give "C:\a.jpg",
    // "C:\pics" and "a.jpg" give "C:\pics\a.jpg".
    return !dir.empty() && dir.back() == L'\\' ? dir + name : dir + L'\\' + name;
}

void ShowPlainError(HWND owner, UINT id)
{
    ShowMessageBox(owner, LoadMyString(g.hInst, id), LoadMyString(g.hInst, kErrorCaption),
                   MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// The extension of the nFilterIndex-th "*." pattern of the whole filter list, up to three
// characters.
std::wstring NthFilterExtension(const wchar_t *filter, DWORD index)
{
    if (!filter || index == 0) return L"";
    const wchar_t *p = filter;
    DWORD seen = 0;
    while (p[0] || p[1]) {
        if (p[0] == L'*' && p[1] == L'.' && ++seen == index) {
            std::wstring ext;
            // Reading stops at a semicolon, a star, a space or the end of the string, so
            // "*.bmp;*.dib" yields "bmp" for its first pattern.
            for (const wchar_t *e = p + 2; *e && ext.size() < 3 && !wcschr(L";* ", *e); ++e) ext += *e;
            return ext;
        }
        ++p;
    }
    return L"";
}

void OnTypeChange(HWND dlg, const OFNOTIFYW *n)
{
    const OPENFILENAMEW *ofn = n->lpOFN;
    // The name comes from the OPENFILENAMEW buffer. It is empty when the dialog was opened without
    // a name, as for multiple choices, and the name box is then left alone.
    if (!ofn || !ofn->lpstrFile || !ofn->lpstrFile[0]) return;
    std::wstring ext = NthFilterExtension(ofn->lpstrFilter, ofn->nFilterIndex);
    if (ext.empty()) return;
    wchar_t name[MAX_PATH];
    wcsncpy(name, ofn->lpstrFile, MAX_PATH - 1);
    name[MAX_PATH - 1] = 0;
    ChangeFileExtension(name, ext.c_str());
    const wchar_t *leaf = wcsrchr(name, L'\\');
    // The hook's window is a child of the real dialog, so the message goes to the parent. Only the
    // part after the last backslash is put in the name box.
    SendMessageW(GetParent(dlg), CDM_SETCONTROLTEXT, edt1, LPARAM(leaf ? leaf + 1 : name));
}

// Shared by both hook procedures. BeginModal at WM_INITDIALOG and EndModal at WM_DESTROY must stay
// a pair under the same modal flag, or the modal state would outlast the dialog or end without
// having begun.
UINT_PTR HookCommon(HWND dlg, UINT msg, LPARAM lp, bool modal)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterWindow(GetParent(dlg) ? GetParent(dlg) : dlg);
        if (modal) BeginModal();
        return TRUE;
    case WM_DESTROY:
        if (modal) {
            HWND top = GetParent(dlg) ? GetParent(dlg) : dlg;
            EndModal(GetWindow(top, GW_OWNER));
        }
        return 0;
    case WM_NOTIFY: {
        auto *n = reinterpret_cast<const OFNOTIFYW *>(lp);
        if (n && n->hdr.code == CDN_TYPECHANGE) {
            OnTypeChange(dlg, n);
            return TRUE;
        }
        // Done at CDN_INITDONE and not at WM_INITDIALOG, because only then has the system finished
        // arranging the controls that are measured and moved.
        if (n && n->hdr.code == CDN_INITDONE) FitFileDialogLabels(GetParent(dlg));
        return 0;
    }
    }
    return 0;
}

} // namespace

void FitFileDialogLabels(HWND dialog)
{
    // Each label with the box that follows it on its line.
    const struct { int label, box; } pairs[] = {{stc4, cmb2}, {stc3, cmb13}, {stc2, cmb1}};
    for (const auto &p : pairs) {
        HWND label = GetDlgItem(dialog, p.label), box = GetDlgItem(dialog, p.box);
        // Before the dialog shows, its controls are not visible yet: their own style tells.
        if (!label || !box || !(GetWindowLongW(label, GWL_STYLE) & WS_VISIBLE)) continue;
        wchar_t text[128] = L"";
        GetWindowTextW(label, text, int(std::size(text)));
        HDC dc = GetDC(label);
        // The text must be measured in the label's own font. The old object is selected back
        // before the DC is released.
        HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(label, WM_GETFONT, 0, 0)));
        RECT need = {0, 0, 0, 0};
        DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        RECT l, b;
        GetWindowRect(label, &l);
        GetWindowRect(box, &b);
        // A RECT is passed as two points, turning screen coordinates into those of the dialog,
        // which SetWindowPos needs for child controls.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&l), 2);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&b), 2);
        // Example: a label 50 wide ending at 60 with text 70 wide gives wider = 21. With the box
        // at 64 the gap is 4, so the box moves to 60 + 21 + 4 = 85 and loses 21 of its width,
        // while its right edge stays.
        const int wider = need.right + 1 - (l.right - l.left);
        if (wider <= 0) continue;
        const int gap = std::max(0, int(b.left - l.right));
        const int boxLeft = std::max(int(b.left), int(l.right + wider + (gap ? gap : 2)));
        if (b.right - boxLeft < 40) continue;  // no room to give
        SetWindowPos(label, nullptr, 0, 0, l.right - l.left + wider, l.bottom - l.top, SWP_NOMOVE | SWP_NOZORDER);
        // A combo box is sized with its list dropped.
        RECT dropped{};
        int height = b.bottom - b.top;
        if (SendMessageW(box, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped)) && dropped.bottom - dropped.top > height)
            height = dropped.bottom - dropped.top;
        SetWindowPos(box, nullptr, boxLeft, b.top, b.right - boxLeft, height, SWP_NOZORDER);
    }
}

UINT_PTR CALLBACK OpenFileHookProc(HWND dlg, UINT msg, WPARAM, LPARAM lp) { return HookCommon(dlg, msg, lp, false); }
UINT_PTR CALLBACK OpenFileHookProcModal(HWND dlg, UINT msg, WPARAM, LPARAM lp)
{
    return HookCommon(dlg, msg, lp, true);
}

BOOL SelectOpenFile(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId)
{
    return OpenOne(owner, path, initDir, filterId, titleId, true);
}

BOOL SelectOpenFileNoLock(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId)
{
    if (!owner) return FALSE;
    return OpenOne(owner, path, initDir, filterId, titleId, false);
}

BOOL SelectImportFile(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId)
{
    return ImportOne(owner, path, initDir, filterId, titleId);
}

BOOL SelectImportFileAnywhere(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId)
{
    // Stays set for as long as the dialog is up and is cleared on every outcome, since ImportOne
    // returns here in each case. SelectOpenFiles reads the same flag.
    s_bImportAnywhere = 1;
    BOOL ok = ImportOne(owner, path, initDir, filterId, titleId);
    s_bImportAnywhere = 0;
    return ok;
}

// Two rounds of checks: the folder or single path is tested while the dialog can still be shown
// again, then the files one by one, where an unsuitable file is left out and the rest are kept.
int SelectOpenFiles(HWND owner, wchar_t **ppList, const wchar_t *initDir, UINT filterId, UINT titleId, int)
{
    if (!ppList) return 0;
    *ppList = nullptr;
    FileDialog d(owner, filterId, titleId, OpenStartDir(initDir), kMultiBufChars, 65535, true, true);
    std::wstring first;
    std::vector<std::wstring> names;
    for (;;) {
        d.SetName(nullptr);
        if (!d.Open()) return 0;
        names = d.Names(first);
        // Too many names refuse the whole choice instead of cutting it, and this limit keeps the
        // copying loop below inside kListBytes.
        if (names.size() > MAX_OPEN_FILES) {
            ShowPlainError(owner, kTooManyFiles);
            return 0;
        }
        if (first.empty()) return 0;
        if (!s_bImportAnywhere && IsInBksDataDir(first.c_str())) {
            ShowErrorMessage(owner, kInDataFolder);
            continue;
        }
        break;
    }
    if (names.empty()) names.push_back(L"");  // a single choice is one full path
    auto *list = static_cast<wchar_t *>(AllocPtr(kListBytes));
    if (!list) {
        ShowErrorMessage(owner, kNoMemory);
        return 0;
    }
    int count = 0;
    // The files that do not open are named together in one box once all are looked at.
    std::vector<std::wstring> unreadable;
    for (const std::wstring &name : names) {
        std::wstring path = name.empty() ? first : Join(first, name);
        if (path.size() >= MAX_PATH) continue;
        // Being unreadable only adds the file to the message; whether it is listed depends on the
        // tests that follow.
        if (!OpensForReading(path.c_str())) unreadable.push_back(path);
        const wchar_t *ext = GetFileExtension(path.c_str());
        if (CheckFileExistence(path.c_str()) != 1 || IsExcludedFileExtension(ext ? ext : L"") ||
            (!s_bImportAnywhere && IsInBksDataDir(path.c_str())) || IsKeyFile(path.c_str()) ||
            IsReserveImageFile(path.c_str()))
            continue;
        // Slots have a fixed width: path n starts at character n x 260, and skipped files leave no
        // gap because count moves only after a copy.
        wcscpy_s(list + size_t(count) * MAX_PATH, MAX_PATH, path.c_str());
        ++count;
    }
    if (!unreadable.empty()) {
        // These pointers refer to the strings in unreadable, which must not change until the
        // message has been shown.
        std::vector<const wchar_t *> shown;
        for (const std::wstring &u : unreadable) shown.push_back(u.c_str());
        ShowUnreadableFiles(owner, shown.data(), int(shown.size()));
    }
    // FreePtr gets the address of list, and the caller's null for "none" depends on it clearing
    // that pointer.
    if (count == 0) FreePtr(&list);
    if (!g.bViewer) Remember(L"OpenIniDir", first.c_str());
    *ppList = list;
    return count;
}

BOOL SelectAbmBackupFiles(HWND owner, wchar_t *folder)
{
    // The previous list is dropped before the dialog opens, so a cancel does not bring it back:
    // after FALSE the count is 0.
    FreePtr(&g.lpAbmBackupList);
    g.nAbmBackupList = 0;
    g.lpAbmBackupList = static_cast<wchar_t *>(AllocPtr(kListBytes));
    if (!g.lpAbmBackupList) return FALSE;
    FileDialog d(owner, kBackupFilter, kBackupTitle, OpenStartDir(folder), kBackupBufChars, kBackupBufChars - 1,
                 true, true);
    d.SetName(nullptr);
    auto fail = [] {
        FreePtr(&g.lpAbmBackupList);
        g.nAbmBackupList = 0;
        return FALSE;
    };
    if (!d.OpenStrict()) return fail();
    std::wstring first;
    std::vector<std::wstring> names = d.Names(first);
    if (names.empty()) names.push_back(L"");
    int count = 0;
    for (const std::wstring &name : names) {
        std::wstring path = name.empty() ? first : Join(first, name);
        const wchar_t *ext = GetFileExtension(path.c_str());
        if (!ext || _wcsicmp(ext, L"abm") || path.size() >= MAX_PATH) continue;
        // Tested before the copy and only for files that passed the filter above: twenty .abm
        // files are accepted, and a twenty-first discards the whole list.
        if (count == MAX_ABM_BACKUP_FILES) {
            ShowPlainError(owner, kTooManyBackups);
            return fail();
        }
        wcscpy_s(g.lpAbmBackupList + size_t(count) * MAX_PATH, MAX_PATH, path.c_str());
        ++count;
    }
    g.nAbmBackupList = count;
    if (count == 0) return fail();
    Remember(L"OpenIniDir", first.c_str());
    if (folder) wcscpy_s(folder, MAX_PATH, first.c_str());
    return TRUE;
}

void ApplyFilterExtension(wchar_t *path, const wchar_t *displayName)
{
    if (!path || !path[0] || !displayName) return;
    const wchar_t *paren = wcschr(displayName, L'(');
    std::wstring ext = paren ? std::wstring(displayName, size_t(paren - displayName)) : displayName;
    if (ext.empty() || ext.size() > 3) return;
    const wchar_t *leaf = wcsrchr(path, L'\\');
    // The dot is looked for in the file name only, so in "C:\v1.2\photo" the folder's dot is not
    // taken for an extension.
    const wchar_t *dot = wcsrchr(leaf ? leaf : path, L'.');
    if (!dot) {
        ChangeFileExtension(path, ext.c_str());
    } else if (_wcsicmp(dot + 1, ext.c_str())) {
        // "photo.png" with the type "JPG" becomes "photo.png.JPG". When the longer name and its
        // NUL would not fit in MAX_PATH characters, the name stays as it is.
        if (wcslen(path) + 1 + ext.size() < MAX_PATH) {
            wcscat_s(path, MAX_PATH, L".");
            wcscat_s(path, MAX_PATH, ext.c_str());
        }
    }
}

// Settles the extension first and then runs the write test and the overwrite question on that
// final name. path and *pIndex change only when everything has passed.
BOOL SelectSaveFile(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, int *pIndex, UINT titleId)
{
    // Only a null initDir uses and later updates SaveIniDir; a folder given by the caller leaves
    // the remembered one untouched.
    bool remembered = initDir == nullptr;
    std::wstring start = remembered ? RememberedDir(L"SaveIniDir") : initDir;
    FileDialog d(owner, filterId, titleId, start, kSingleBufChars, MAX_PATH - 1, false, true);
    std::wstring name = path;
    DWORD index = DWORD(pIndex ? *pIndex : 0) + 1;
    for (;;) {
        d.SetName(name.c_str());
        // The system's filter index starts at 1, the caller's at 0. It is set again in each round
        // so that a repeated dialog keeps the type the user last picked.
        d.ofn.nFilterIndex = index;
        if (!d.Save() || !d.buf[0]) return FALSE;
        index = d.ofn.nFilterIndex;
        // The display name of the chosen filter: string 2 x (index - 1) of the list.
        const wchar_t *display = d.filter.data();
        // Every filter is a pair of display name and pattern. Index 3 skips four strings; running
        // into the end of the list gives an empty name, which adds no extension.
        for (DWORD i = 0; i < 2 * (index - 1) && *display; ++i) display += wcslen(display) + 1;
        wchar_t chosen[MAX_PATH + 8] = L"";
        if (wcslen(d.buf.data()) >= MAX_PATH) {
            ShowErrorMessage(owner, kNameTooLong);
            return FALSE;
        }
        wcscpy_s(chosen, MAX_PATH, d.buf.data());
        ApplyFilterExtension(chosen, display);
        if (wcslen(chosen) >= MAX_PATH) {
            ShowErrorMessage(owner, kNameTooLong);
            return FALSE;
        }
        if (!IsThisFileWritable(chosen)) {
            // The error code is read straight after the failed test, before any other call can
            // replace it.
            if (GetLastError() == ERROR_ACCESS_DENIED)
                ShowInformation(owner, kNotWritableInfo);
            else
                ShowErrorMessage(owner, kNotWritable);
            name = path;
            continue;
        }
        if (CheckFileExistence(chosen) == 1) {
            std::vector<wchar_t> question(wcslen(LoadMyString(g.hInst, kOverwrite)) + MAX_PATH + 8, L'\0');
            // _snwprintf writes no NUL when the text fills its limit. Leaving out the last
            // character keeps the zero the vector was created with.
            _snwprintf(question.data(), question.size() - 1, LoadMyString(g.hInst, kOverwrite), chosen);
            if (!ShowQuestion3(owner, question.data(), nullptr, 0)) {
                // Answering no offers the name with its extension already added, and the next
                // round does not add it twice.
                name = chosen;
                continue;
            }
        }
        wcscpy_s(path, MAX_PATH, chosen);
        if (!g.bViewer && remembered) Remember(L"SaveIniDir", FolderOf(path).c_str());
        if (pIndex) *pIndex = int(index) - 1;
        return TRUE;
    }
}
