// The ten template outputs: a spreadsheet or word-processor template of the program folder is
// copied into the bookshelf folder and opened in the program associated with its kind; the list
// commands first write the albums to work on into "Select_abm.csv" beside it, marked in use on a
// shared bookshelf while the template runs.
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"
#include <shlwapi.h>
#include <string>
#include <vector>

namespace {

struct OfficeCommand {
    int id;
    const wchar_t *prefix;    // the list's prefix; null: the command writes no list
    const wchar_t *folder;    // the template's folder in the program folder
    const wchar_t *source;    // the template there
    const wchar_t *copy;      // its copy in the bookshelf folder
    const wchar_t *failure;   // the message of a failed step
};

constexpr wchar_t kAlreadyRunning[] = L"既に起動されている為、起動できません。";
constexpr wchar_t kFontOverwriteQuestion[] =
    L"本機能を使用した場合、「文章フォントの部分変更」の設定は削除されツールで指定した文章で上書きされます。\nツールを起動してよろしいですか？";
constexpr wchar_t k64BitExcel[] = L"64ビット版のEXCELで本機能を利用することはできません。";
constexpr wchar_t k64BitWord[] = L"64ビット版のWORDで本機能を利用することはできません。";
constexpr wchar_t kRegStatusFailure[] = L"動作環境に問題があるため工事写真登録状況確認を実行できません。";

const OfficeCommand kCommands[] = {
    {30210, L"e,", L"EXTEMPLATE", L"EXLTEMPLATE", L"Template.xls", L"動作環境に問題があるため工事写真情報の一括登録が行えません。"},
    {30212, L"e,", L"EXTEMPLATE", L"EXLTEMPLATE7", L"Template7.xls", L"動作環境に問題があるため写真文章の一括登録が行えません。"},
    {30515, L"v,", L"EXTEMPLATE", L"EXLTEMPLATE", L"Template.xls", L"動作環境に問題があるため工事写真情報の出力が行えません。"},
    {30516, L"v,", L"EXTEMPLATE", L"EXLTEMPLATE7", L"Template7.xls", L"動作環境に問題があるため写真文章の出力が行えません。"},
    {30511, L"", L"EXTEMPLATE", L"EXLTEMPLATE4", L"Template4.xls", L"動作環境に問題があるため工事写真一覧の出力が行えません。"},
    {30213, L"", L"EXTEMPLATE", L"EXLTEMPLATE8", L"Template8.xls", kRegStatusFailure},
    {30211, nullptr, L"EXTEMPLATE", L"EXLTEMPLATE6", L"Template6.xls", L"動作環境に問題があるため電子納品支援ツールが行えません。"},
    {30512, nullptr, L"EXTEMPLATE", L"EXLTEMPLATE2", L"Template2.xls", kAlreadyRunning},
    {30517, nullptr, L"EXTEMPLATE", L"EXLTEMPLATE9", L"Template9.xls", kAlreadyRunning},
    {30518, nullptr, L"WDTEMPLATE", L"WRDTEMPLATE", L"Template.doc", kAlreadyRunning},
};

std::wstring Join(const std::wstring &dir, const std::wstring &name)
{
    return dir.empty() || dir.back() == L'\\' ? dir + name : dir + L"\\" + name;
}
std::wstring InShelf(const wchar_t *name) { return Join(g.szDataMngDir, name); }
std::wstring InProgram(const wchar_t *name) { return Join(g.szInstallDir, name); }
// The data folder that holds "Profile.dat".
std::wstring InData(const wchar_t *name)
{
    std::wstring d = g.szProfile;
    const size_t slash = d.find_last_of(L'\\');
    return Join(slash == std::wstring::npos ? L"" : d.substr(0, slash), name);
}

bool CopyOver(const std::wstring &from, const std::wstring &to, bool normalFirst)
{
    if (normalFirst) SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
}

bool CopyTemplate(const OfficeCommand &c, bool normalFirst)
{
    return CopyOver(Join(InProgram(c.folder), c.source), InShelf(c.copy), normalFirst);
}

void Remove(const std::wstring &path)
{
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

// The program's executable is 64-bit by its own header.
bool IsProgram64Bit(const wchar_t *exeName)
{
    std::wstring key = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
    key += exeName;
    wchar_t path[MAX_PATH] = L"";
    DWORD cb = sizeof path;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path, &cb) != ERROR_SUCCESS)
        return false;
    DWORD kind = 0;
    return GetBinaryTypeW(path, &kind) && kind == SCS_64BIT_BINARY;
}

// The program that opens files of the extension, as a command line of the program and the file
// each within double quotes; empty when none is associated.
std::wstring AssociatedCommandLine(const wchar_t *ext, const std::wstring &file)
{
    wchar_t exe[MAX_PATH] = L"";
    DWORD n = MAX_PATH;
    if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, ext, L"open", exe, &n)) || !exe[0]) return L"";
    return L"\"" + std::wstring(exe) + L"\" \"" + file + L"\"";
}

const wchar_t *ShootingDateLibrary() { return IsProgram64Bit(L"Excel.exe") ? L"Horavin64.dll" : L"Horavin.dll"; }

bool CopyShootingDateLibrary()
{
    const wchar_t *lib = ShootingDateLibrary();
    Remove(InShelf(lib));
    return CopyOver(InProgram(lib), InShelf(lib), false);
}

// The albums a list command works on: the focused one and the multi-selection, in shelf order.
std::vector<int> SelectedAlbums()
{
    std::vector<int> out;
    for (int k = 0; k <= g_shelf.nAbmSelect && g.nAbm > 0; ++k) out.push_back(GetNthSelectedAlbum(k));
    return out;
}

// No other computer uses any of the albums (a shared bookshelf only).
bool AlbumsFree(HWND hwnd, const std::vector<int> &albums)
{
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(hwnd)) return false;
    bool free = true;
    for (int i : albums) {
        if (!SyncClientCheck(hwnd)) return false;
        if (!IsAbmAvailable(ShelfAlbum(i))) free = false;
    }
    if (!BoxCheckIn(hwnd)) return false;
    if (!free) ShowAlbumInUse();
    return free;
}

// The albums taken for the template: their windows closed, marked in use on a shared bookshelf,
// fetched in Box mode; the list text built meanwhile. False when a Box or sync step failed.
bool TakeAlbums(HWND hwnd, const std::vector<int> &albums, const wchar_t *prefix, std::string *list)
{
    *list = prefix ? std::string(prefix, prefix + wcslen(prefix)) : std::string();
    if (!BoxCheckOut(hwnd)) return false;
    for (size_t k = 0; k < albums.size(); ++k) {
        ABM_WND *a = ShelfAlbum(albums[k]);
        if (a && a->hWnd) DestroyWindow(a->hWnd);
        if (g_shelf.bBksShared) {
            if (!SyncClientCheck(hwnd)) return false;
            if (IsAbmAvailable(a)) {
                if (!SyncClientCheck(hwnd)) return false;
                SetAbmInUse(a, 1);
            }
        }
        if (!BoxAlbumIn(hwnd, albums[k])) return false;
        if (k) *list += ',';
        *list += std::to_string(albums[k]);
    }
    return BoxCheckIn(hwnd);
}

bool ReleaseAbmMarks(HWND hwnd, const std::vector<int> &albums)
{
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(hwnd)) return false;
    for (int i : albums) {
        ABM_WND *a = ShelfAlbum(i);
        if (!SyncClientCheck(hwnd)) return false;
        if (IsAbmAvailable(a)) {
            if (!SyncClientCheck(hwnd)) return false;
            SetAbmInUse(a, 0);
        }
    }
    return BoxCheckIn(hwnd);
}

// "Select_abm.csv" made anew with the list: 0 written, 1 not created, 2 not written whole (then
// removed).
int WriteSelectAbmCsv(const std::string &list)
{
    const std::wstring path = InShelf(L"Select_abm.csv");
    Remove(path);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD done = 0;
    const bool whole = WriteFile(h, list.data(), DWORD(list.size()), &done, nullptr) && done == list.size();
    CloseHandle(h);
    if (whole) return 0;
    DeleteFileW(path.c_str());
    return 2;
}

void Trace(const std::wstring &line) { WriteDebugTrace(L"メニュー", line.c_str()); }

// The albums that BOX expansion added leave the selection again.
struct AddedAlbums {
    int *list = nullptr, count = 0;
    ~AddedAlbums() { UnselectAlbumList(&list, &count); }
};

// 30210, 30212, 30515, 30516, 30511.
int RunListCommand(HWND hwnd, const OfficeCommand &c)
{
    if (c.id == 30212 && !ShowQuestion3(hwnd, kFontOverwriteQuestion, nullptr, 0)) return 0;
    AddedAlbums added;
    if (c.id != 30511) SelectAlbumsInBoxes(1, &added.list, &added.count);
    const std::vector<int> albums = SelectedAlbums();
    if (albums.empty() || !AlbumsFree(hwnd, albums)) return 0;
    std::string list;
    if (!TakeAlbums(hwnd, albums, c.prefix, &list)) return 0;
    auto fail = [&](bool listMade) {
        ReleaseAbmMarks(hwnd, albums);
        if (listMade) Remove(InShelf(L"Select_abm.csv"));
        KZMessage(c.failure);
        return 0;
    };
    if (WriteSelectAbmCsv(list)) return fail(false);
    if (!CopyTemplate(c, c.id == 30210 || c.id == 30515)) return fail(true);
    if (c.id == 30210) {
        if (!CopyOver(InData(L"kinsoku.dat"), InShelf(L"kinsoku.dat"), true)) return fail(true);
        if (!CopyShootingDateLibrary()) {
            Remove(InShelf(c.copy));
            return fail(true);
        }
    }
    const std::wstring copy = InShelf(c.copy), line = AssociatedCommandLine(L".xls", copy);
    if (!line.empty()) {
        Trace(line);
        KExecExcelWait(copy.c_str());
        // The template has ended (or could not start): its copies go.
        Remove(copy);
        if (c.id == 30210) {
            Remove(InShelf(L"kinsoku.dat"));
            Remove(InShelf(ShootingDateLibrary()));
        }
    }
    // The marks go also when no program opened the template, so other computers may use the
    // albums again; the copies then stay for the user.
    ReleaseAbmMarks(hwnd, albums);
    if (c.id == 30511) return 1;
    if ((c.id == 30210 || c.id == 30212) && IsBoxMode())
        for (int i : albums)
            if (!BoxAlbumOut(hwnd, i)) return 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

// 30211: the electronic-delivery support tool.
int RunSupportTool(HWND hwnd, const OfficeCommand &c)
{
    if (IsProgram64Bit(L"Excel.exe")) {
        MessageBoxW(hwnd, k64BitExcel, LoadMyString(g.hInst, 333), MB_SETFOREGROUND | MB_ICONWARNING);
        return 0;
    }
    SetProfileString(L"OPTION", L"workPath", g.szInstallDir, InShelf(L"CALS.dat").c_str());
    if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    const std::wstring mdb = InShelf(L"CALS.MDB");
    if (CheckFileExistence(mdb.c_str()) != 1 && !CopyOver(InProgram(L"CALS.MDB"), mdb, false)) {
        WriteDebugTrace(L"電子納品支援ツール", L"CALS.MDBが存在しません。");
        KZMessage(c.failure);
        return 0;
    }
    if (!CopyTemplate(c, false) || !CopyOver(InData(L"kinsoku.dat"), InShelf(L"kinsoku.dat"), true)) {
        KZMessage(c.failure);
        return 0;
    }
    const std::wstring copy = InShelf(c.copy), line = AssociatedCommandLine(L".xls", copy);
    if (!line.empty()) {
        Trace(line);
        KExecExcelWait(copy.c_str());
    }
    Remove(copy);
    Remove(InShelf(L"kinsoku.dat"));
    return 1;
}

// 30512, 30517, 30518: the template opened without waiting.
int RunOpenOnly(HWND hwnd, const OfficeCommand &c)
{
    const bool word = c.id == 30518;
    if (word && IsProgram64Bit(L"Winword.exe")) {
        MessageBoxW(hwnd, k64BitWord, LoadMyString(g.hInst, 333), MB_SETFOREGROUND | MB_ICONWARNING);
        return 0;
    }
    if (!CopyTemplate(c, false)) {
        KZMessage(c.failure);
        return 0;
    }
    const std::wstring copy = InShelf(c.copy);
    if (!word) return KExecExcel(copy.c_str()) ? 1 : 0;
    const std::wstring line = AssociatedCommandLine(L".doc", copy);
    if (line.empty()) return 1;
    Trace(line);
    if (KExecWord(copy.c_str())) return 1;
    Remove(copy);
    return 0;
}

const OfficeCommand *Find(int id)
{
    for (const OfficeCommand &c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

} // namespace

int ExportPhotoRegStatusCmdProc(HWND hwnd)
{
    const OfficeCommand &c = *Find(30213);
    AddedAlbums added;
    SelectAlbumsInBoxes(1, &added.list, &added.count);
    // The selection, or the album the menu was opened over; else the whole shelf.
    std::vector<int> albums;
    if (g_shelf.nAbmSelect > 0 || (!IsTreeViewMode() && g.bks.nRClickAbm >= 0)) albums = SelectedAlbums();
    else
        for (int i = 0; i < g.nAbm; ++i) albums.push_back(i);
    if (albums.empty() || !AlbumsFree(hwnd, albums)) return 0;
    std::string list;
    if (!TakeAlbums(hwnd, albums, c.prefix, &list)) return 0;
    const std::wstring csv = InShelf(L"Select_abm.csv"), copy = InShelf(c.copy), mdb = InShelf(L"PHOTOSUM.MDB");
    auto fail = [&](int step, std::initializer_list<std::wstring> made) {
        for (const std::wstring &f : made) Remove(f);
        ReleaseAbmMarks(hwnd, albums);
        KZMessage((std::wstring(kRegStatusFailure) + L"(" + std::to_wstring(step) + L")").c_str());
        return 0;
    };
    if (const int w = WriteSelectAbmCsv(list)) return fail(w, {});
    if (!CopyTemplate(c, true)) return fail(3, {csv});
    if (!CopyOver(InProgram(L"PHOTOSUM.MDB"), mdb, true)) return fail(4, {csv, copy});
    if (!CopyShootingDateLibrary()) return fail(5, {csv, copy, mdb});
    if (!AssociatedCommandLine(L".xls", copy).empty()) {
        if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
        KExecExcelWait(copy.c_str());
        if (g.set.kptool) ExecKpTool();
        for (const std::wstring &f : {csv, copy, mdb, InShelf(ShootingDateLibrary())}) Remove(f);
    }
    ReleaseAbmMarks(hwnd, albums);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

int RunOfficeOutputCmdProc(HWND hwnd, int nCmd)
{
    const OfficeCommand *c = Find(nCmd);
    if (!c) return 0;
    if (nCmd == 30213) return ExportPhotoRegStatusCmdProc(hwnd);
    if (nCmd == 30211) return RunSupportTool(hwnd, *c);
    if (!c->prefix) return RunOpenOnly(hwnd, *c);
    return RunListCommand(hwnd, *c);
}
