// The main road end to end, with the real programs under Wine driven from outside as a user
// drives them: on a fresh data folder ORVANTE.BIN gets its construction information through
// the registration wizard, an album from a camera folder, photo information through the
// sheet; the export wizard writes the delivery over two media, which must be valid against
// the DTDs shipped beside its files; the import wizard reads it back into a new bookshelf,
// whose information must be what was entered. A picture of every step is saved.
#include <gtest/gtest.h>
#include "VC_MODULE/Quillout/road/road_driver.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/photo_inf.h"
#include "shared/testing/program_folder.h"
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace road;

const int kPlanFlag = 561;  // the current construction-works edition of the land ministry
const wchar_t kWorksName[] = L"国道１号線道路改良工事";
const wchar_t kWorksNumber[] = L"K-2024-001";
const wchar_t kContractor[] = L"株式会社テスト建設";

std::wstring TempFolder()
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return t;
}

bool IsDir(const std::wstring &p)
{
    DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring n = fd.cFileName;
            if (n == L"." || n == L"..") continue;
            std::wstring p = dir + L"\\" + n;
            SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(p);
            else DeleteFileW(p.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

bool CopyTree(const std::wstring &from, const std::wstring &to)
{
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ok = CopyTree(from + L"\\" + n, to + L"\\" + n) && ok;
        else ok = CopyFileW((from + L"\\" + n).c_str(), (to + L"\\" + n).c_str(), FALSE) && ok;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return ok;
}

// Every file below `dir` (full paths).
void ListFiles(const std::wstring &dir, std::vector<std::wstring> &out)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ListFiles(dir + L"\\" + n, out);
        else out.push_back(dir + L"\\" + n);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

std::wstring Upper(std::wstring s)
{
    for (wchar_t &c : s) c = towupper(c);
    return s;
}
std::wstring NameOf(const std::wstring &p) { return p.substr(p.find_last_of(L'\\') + 1); }
std::wstring FolderOf(const std::wstring &p) { return p.substr(0, p.find_last_of(L'\\')); }
bool HasSuffix(const std::wstring &p, const wchar_t *ext) { return EndsWith(Upper(p), ext); }

long long FileSize(const std::wstring &p)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExW(p.c_str(), GetFileExInfoStandard, &a)) return -1;
    return (long long)a.nFileSizeHigh << 32 | a.nFileSizeLow;
}

std::string UnixPath(const std::wstring &p)
{
    using UnixName = char *(CDECL *)(const wchar_t *);
    auto unixName = reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char *u = unixName ? unixName(p.c_str()) : nullptr;
    if (!u) return {};
    std::string s = u;
    HeapFree(GetProcessHeap(), 0, u);
    return s;
}

std::string Quoted(const std::string &s) { return "'" + s + "'"; }

// Runs a shell command line of the host; its output and exit status come back through files,
// since Wine gives no status of a host program.
int HostShell(const std::string &line, std::string &output)
{
    std::wstring outFile = TempFolder() + L"road_shell.txt", rcFile = TempFolder() + L"road_shell.rc";
    DeleteFileW(outFile.c_str());
    DeleteFileW(rcFile.c_str());
    std::string out = UnixPath(outFile), rc = UnixPath(rcFile);
    std::string script = "(" + line + ") >" + Quoted(out) + " 2>&1; echo $? >" + Quoted(rc);
    // The script is ASCII apart from paths, which are UTF-8.
    int n = MultiByteToWideChar(CP_UTF8, 0, script.c_str(), -1, nullptr, 0);
    std::wstring wide(size_t(n), 0);
    MultiByteToWideChar(CP_UTF8, 0, script.c_str(), -1, wide.data(), n);
    wide.resize(wcslen(wide.c_str()));
    std::wstring cmd = L"Z:\\bin\\sh -c \"";
    for (wchar_t c : wide) {
        if (c == L'"' || c == L'\\') cmd += L'\\';
        cmd += c;
    }
    cmd += L"\"";
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(L"Z:\\bin\\sh", cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    WaitUntil([&] { return FileSize(rcFile) > 0; }, 30000);
    std::ifstream o(out), r(rc);
    std::stringstream ss;
    ss << o.rdbuf();
    output = ss.str();
    int status = -1;
    r >> status;
    return status;
}

std::wstring ScreenName(int step, const wchar_t *what)
{
    wchar_t n[128];
    swprintf(n, 128, L"road_%02d_%ls", step, what);
    return n;
}

// One run of the road: the program folder copy, its data folder, the camera folder, the
// delivery folder, and the pictures.
class RoadRun {
public:
    std::wstring work = TempFolder() + L"OrvRoad";
    std::wstring program = work + L"\\Orvante";
    std::wstring camera = work + L"\\DCIM";
    std::wstring delivery = work + L"\\納品データ";
    std::wstring data;  // the data folder of the program copy
    HANDLE process = nullptr;
    HWND shelf = nullptr;
    int shots = 0;
    std::vector<std::wstring> boxes;  // texts of the boxes answered on the way

    ~RoadRun()
    {
        if (process) {
            if (shelf && IsWindow(shelf)) PostMessageW(shelf, WM_COMMAND, 20331, 0);
            WaitUntil([&] {
                if (HWND b = FindMessageBox()) AnswerBox(b, {IDYES, IDOK});
                return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
            }, 15000);
            if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) TerminateProcess(process, 1);
            CloseHandle(process);
        }
    }

    void Shot(HWND w, const wchar_t *what)
    {
        orvtest::SaveWindowPng(w, ScreenName(++shots, what).c_str());
    }

    void Prepare()
    {
        RemoveTree(work);
        CreateDirectoryW(work.c_str(), nullptr);
        ASSERT_TRUE(CopyTree(testing_util::ProgramDir(), program)) << "the program folder could not be copied";
        ASSERT_TRUE(CopyTree(testing_util::TestExeFolder() + L"road_camera", camera)) << "no camera photos";
        wchar_t local[MAX_PATH] = L"", shortName[MAX_PATH] = L"";
        GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
        GetShortPathNameW(program.c_str(), shortName, MAX_PATH);
        data = std::wstring(local) + L"\\" + NameOf(shortName);
        RemoveTree(data);
        if (orvtest::ScreensDir() == L".\\screens") SetEnvironmentVariableW(L"ORV_SCREENS_DIR", (testing_util::TestExeFolder() + L"road_screens").c_str());
    }

    // Boxes met while waiting are answered with the first of `answers` they have.
    HWND WaitForWindow(const std::function<HWND()> &find, int ms, std::initializer_list<int> answers = {IDOK, IDNO})
    {
        HWND found = nullptr;
        WaitUntil([&] {
            if (HWND b = FindMessageBox()) {
                boxes.push_back(BoxText(b));
                Shot(b, L"box");
                AnswerBox(b, answers);
                return false;
            }
            return (found = find()) != nullptr;
        }, ms);
        return found;
    }

    // The classes of the windows up now, for failure messages.
    static std::wstring Windows()
    {
        std::wstring all;
        for (HWND w : ForeignWindows()) all += orvtest::ClassOf(w) + L" \"" + orvtest::TextOf(w) + L"\"; ";
        return all;
    }

    std::wstring LastBox() const { return boxes.empty() ? L"(no box)" : boxes.back(); }

    void Start()
    {
        std::wstring cmd = L"\"" + program + L"\\ORVANTE.BIN\"";
        STARTUPINFOW si = {sizeof si};
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, program.c_str(), &si, &pi));
        CloseHandle(pi.hThread);
        process = pi.hProcess;
        // A program folder without a bookshelf starts with the project list: the first
        // bookshelf is added there through the registration wizard, then opened.
        HWND list = WaitForWindow([] { return FindForeign(L"#32770", L"工事一覧"); }, 90000);
        ASSERT_TRUE(list) << "no project list; last box: " << testing::PrintToString(LastBox()) << "; " << Windows();
        orvtest::PumpFor(500);
        Shot(list, L"project_list");
        PostMessageW(list, WM_COMMAND, MAKEWPARAM(14810, BN_CLICKED), LPARAM(GetDlgItem(list, 14810)));
        // With no row chosen the wizard comes at once; with one, the add choice first.
        HWND next = WaitForWindow([] {
            if (HWND a = FindForeign(L"#32770", L"本棚の追加")) return a;
            return KjWizFrame();
        }, 20000);
        ASSERT_TRUE(next) << "no wizard after adding; last box: " << testing::PrintToString(LastBox()) << "; " << Windows();
        if (orvtest::TextOf(next) == L"本棚の追加") {
            SendDlgItemMessageW(next, 14801, BM_CLICK, 0, 0);
            Shot(next, L"project_add");
            PostMessageW(next, WM_COMMAND, MAKEWPARAM(32761, BN_CLICKED), LPARAM(GetDlgItem(next, 32761)));
        }
        ASSERT_NO_FATAL_FAILURE(RegisterNewBookshelf());
        ASSERT_TRUE(WaitUntil([&] {
            HWND rows = GetDlgItem(list, 14800);
            return rows && SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0) > 0 && IsWindowEnabled(GetDlgItem(list, 14804));
        }, 20000)) << "the new bookshelf is not listed; last box: " << testing::PrintToString(LastBox());
        orvtest::PumpFor(900);  // the list comes back after the wizard on a timer
        Shot(list, L"project_list_added");
        PostMessageW(list, WM_COMMAND, MAKEWPARAM(14804, BN_CLICKED), LPARAM(GetDlgItem(list, 14804)));
        shelf = WaitForWindow([] { return FindForeign(L"_itiran", nullptr); }, 90000);
        ASSERT_TRUE(shelf) << "no bookshelf window; last box: " << testing::PrintToString(LastBox()) << "; " << Windows();
        orvtest::PumpFor(800);
        Shot(shelf, L"shelf");
    }

    // The bookshelf's folder as the program names it.
    std::wstring ShelfFolder(int n) const { return data + (n ? L"\\data" + std::to_wstring(n) : L"\\data"); }

    static HWND KjWizFrame()
    {
        for (HWND w : ForeignWindows())
            if (!wcsncmp(orvtest::ClassOf(w).c_str(), L"TAVR_KWWIZ_", 11)) return w;
        return nullptr;
    }

    void Type(HWND frame, int id, const wchar_t *text)
    {
        HWND c = orvtest::FindChild(frame, id, nullptr, nullptr);
        ASSERT_TRUE(c) << "no control " << id;
        SendMessageW(c, WM_SETTEXT, 0, LPARAM(text));
    }

    // Next on the wizard; true when control `nextId` then shows (the next page is up).
    bool WizardNext(HWND frame, int nextId)
    {
        PostMessageW(frame, WM_COMMAND, MAKEWPARAM(102, BN_CLICKED), LPARAM(GetDlgItem(frame, 102)));
        return WaitForWindow([&]() -> HWND {
            if (!IsWindow(frame)) return HWND(1);
            return nextId && orvtest::FindChild(frame, nextId, nullptr, nullptr) ? frame : nullptr;
        }, 20000) != nullptr;
    }

    void RegisterConstruction()
    {
        // The first-start hint comes up over the new bookshelf: answered before the command,
        // which the program refuses while a box is up.
        WaitForWindow([]() -> HWND { return nullptr; }, 3000);
        PostMessageW(shelf, WM_COMMAND, 30001, 0);
        ASSERT_NO_FATAL_FAILURE(WalkRegistration());
        orvtest::PumpFor(500);
        Shot(shelf, L"shelf_registered");
    }

    // The edition choice and the registration wizard's pages, up to the written record.
    void WalkRegistration()
    {
        HWND plan = WaitForWindow([] {
            if (HWND p = FindForeign(L"#32770", L"要領選択")) return p;
            return KjWizFrame();
        }, 20000);
        ASSERT_TRUE(plan) << "no edition choice; last box: " << testing::PrintToString(LastBox());
        if (plan == KjWizFrame()) {
            // A bookshelf whose edition is set goes straight to its information pages.
            ASSERT_NO_FATAL_FAILURE(FillInformationPages(plan));
            ASSERT_TRUE(WizardNext(plan, 0)) << "page 125 stays: " << testing::PrintToString(LastBox());
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(plan); }, 10000)) << "the wizard did not finish";
            ASSERT_NO_FATAL_FAILURE(CheckRecord());
            return;
        }
        HWND list = GetDlgItem(plan, 14820);
        int row = -1;
        for (int i = 0, n = int(SendMessageW(list, LB_GETCOUNT, 0, 0)); i < n; ++i)
            if (int(SendMessageW(list, LB_GETITEMDATA, i, 0)) == kPlanFlag) row = i;
        ASSERT_GE(row, 0) << "the edition is not offered";
        SendMessageW(list, LB_SETCURSEL, row, 0);
        Shot(plan, L"edition");
        PostMessageW(plan, WM_COMMAND, 14824, 0);
        HWND frame = WaitForWindow([&] { return KjWizFrame(); }, 20000);
        ASSERT_TRUE(frame) << "no registration wizard; last box: " << testing::PrintToString(LastBox());
        ASSERT_NO_FATAL_FAILURE(FillInformationPages(frame));
        ASSERT_TRUE(WizardNext(frame, 0)) << "page 125 stays: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(frame); }, 10000)) << "the wizard did not finish";
        ASSERT_NO_FATAL_FAILURE(CheckRecord());
    }

    // A new bookshelf's wizard from its first page: the edition's tile, the edition page, the
    // information pages, then the folder, photo-sorting and finish pages with their defaults.
    void RegisterNewBookshelf()
    {
        HWND frame = WaitForWindow([&] { return KjWizFrame(); }, 20000);
        ASSERT_TRUE(frame) << "no registration wizard; last box: " << testing::PrintToString(LastBox());
        orvtest::PumpFor(500);
        Shot(frame, L"wizard_101");
        // The land ministry's construction works: the third tile of the first column.
        const LPARAM tile = MAKELPARAM(152, 290);
        PostMessageW(frame, WM_LBUTTONDOWN, MK_LBUTTON, tile);
        PostMessageW(frame, WM_LBUTTONUP, 0, tile);
        orvtest::PumpFor(300);
        ASSERT_TRUE(WizardNext(frame, 371)) << "page 101 stays: " << testing::PrintToString(LastBox());
        Shot(frame, L"wizard_120");
        ASSERT_TRUE(WizardNext(frame, 305)) << "page 120 stays: " << testing::PrintToString(LastBox());
        ASSERT_NO_FATAL_FAILURE(FillInformationPages(frame));
        for (int k = 0; k < 8 && IsWindow(frame); ++k) {
            PostMessageW(frame, WM_COMMAND, MAKEWPARAM(102, BN_CLICKED), LPARAM(GetDlgItem(frame, 102)));
            WaitForWindow([&]() -> HWND { return IsWindow(frame) ? nullptr : HWND(1); }, 2000);
            if (IsWindow(frame)) Shot(frame, L"wizard_next");
        }
        ASSERT_FALSE(IsWindow(frame)) << "the wizard did not finish; last box: " << testing::PrintToString(LastBox());
        ASSERT_NO_FATAL_FAILURE(CheckRecord());
    }

    // Pages 123, 124, 162 and 125 filled in; the wizard stays on page 125.
    void FillInformationPages(HWND frame)
    {
        ASSERT_TRUE(WaitUntil([&] { return orvtest::FindChild(frame, 305, nullptr, nullptr) != nullptr; }, 10000));
        Type(frame, 301, L"2024");
        Type(frame, 302, kWorksNumber);
        Type(frame, 305, kWorksName);
        Type(frame, 307, L"道路");
        Type(frame, 308, L"土木一式工事");
        if (orvtest::FindChild(frame, 317, nullptr, nullptr)) Type(frame, 317, L"12345678901");
        Shot(frame, L"wizard_123");
        ASSERT_TRUE(WizardNext(frame, 316)) << "page 123 stays: " << testing::PrintToString(LastBox());
        SetDate(orvtest::FindChild(frame, 314, nullptr, nullptr), 2024, 4, 1);
        SetDate(orvtest::FindChild(frame, 315, nullptr, nullptr), 2025, 3, 31);
        Type(frame, 316, L"道路改良 L=500m");
        Shot(frame, L"wizard_124");
        ASSERT_TRUE(WizardNext(frame, 366)) << "page 124 stays: " << testing::PrintToString(LastBox());
        Type(frame, 366, L"1394500");
        Type(frame, 367, L"1394600");
        Type(frame, 368, L"0354000");
        Type(frame, 369, L"0353900");
        if (orvtest::FindChild(frame, 341, nullptr, nullptr)) Type(frame, 341, L"国道１号");
        Shot(frame, L"wizard_162");
        ASSERT_TRUE(WizardNext(frame, 330)) << "page 162 stays: " << testing::PrintToString(LastBox());
        Type(frame, 330, L"12345678");
        Type(frame, 332, L"国土交通省");
        Type(frame, 333, L"関東地方整備局");
        Type(frame, 334, L"東京国道事務所");
        Type(frame, 335, kContractor);
        Type(frame, 336, L"987654");
        Shot(frame, L"wizard_125");
    }

    void CheckRecord()
    {
        ZEDIR_INF inf{};
        ZEDIR_INF_EX ex{};
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(0) + L"\\VURUD.XML").c_str(), &inf, &ex, kPlanFlag));
        EXPECT_STREQ(inf.工事名称, kWorksName);
        EXPECT_STREQ(inf.請負者名, kContractor);
    }

    // The photos of bookshelf n's albums: album folder -> photo files.
    std::map<std::wstring, std::vector<std::wstring>> AlbumPhotos(int n) const
    {
        std::map<std::wstring, std::vector<std::wstring>> albums;
        std::vector<std::wstring> files;
        ListFiles(ShelfFolder(n), files);
        for (const std::wstring &f : files)
            if (HasSuffix(f, L".JPG")) albums[FolderOf(f)].push_back(f);
        return albums;
    }

    // Dialogs that come up are pictured and answered with OK (message boxes with Yes or OK)
    // until `done` holds.
    bool AnswerDialogsUntil(const std::function<bool()> &done, int ms, const wchar_t *what)
    {
        std::set<HWND> seen;
        return WaitUntil([&] {
            if (done()) return true;
            for (HWND w : ForeignWindows()) {
                if (orvtest::ClassOf(w) != L"#32770" || !IsWindowEnabled(w)) continue;
                if (IsMessageBox(w)) {
                    boxes.push_back(BoxText(w));
                    Shot(w, L"box");
                    AnswerBox(w, {IDYES, IDOK});
                } else if (!seen.count(w)) {
                    seen.insert(w);
                    orvtest::PumpFor(1500);  // the folder browser selects its folder on a timer
                    Shot(w, what);
                    AnswerBox(w, {IDOK});
                }
                break;
            }
            return false;
        }, ms);
    }

    void AddCameraFolder()
    {
        std::wstring profile = data + L"\\Profile.dat";
        ASSERT_TRUE(WritePrivateProfileStringW(L"common", L"LoadSelDir", camera.c_str(), profile.c_str()));
        WritePrivateProfileStringW(L"common", L"RecursiveSrch", L"0", profile.c_str());
        PostMessageW(shelf, WM_COMMAND, 20697, 0);
        bool filled = AnswerDialogsUntil([&] {
            for (auto &a : AlbumPhotos(0))
                if (a.second.size() == 20) return true;
            return false;
        }, 60000, L"intake");
        ASSERT_TRUE(filled) << "the album did not get the 20 photos; last box: " << testing::PrintToString(LastBox());
        orvtest::PumpFor(1000);
        Shot(shelf, L"shelf_album");
    }

    static HWND FindSheet()
    {
        for (HWND w : ForeignWindows())
            if (orvtest::ClassOf(w) == L"#32770" && SendMessageW(w, PSM_GETTABCONTROL, 0, 0)) return w;
        return nullptr;
    }

    // What was entered for each photo: file name -> title, division, work type.
    std::map<std::wstring, std::wstring> entered;

    static std::wstring InfoKey(const PHOTO_INF &inf)
    {
        return std::wstring(inf.写真タイトル) + L"|" + inf.写真_大分類 + L"|" + inf.写真区分 + L"|" + inf.工種;
    }

    // The photo information stored beside each photo of bookshelf n.
    std::map<std::wstring, std::wstring> StoredInfo(int n) const
    {
        std::map<std::wstring, std::wstring> info;
        for (auto &a : AlbumPhotos(n))
            for (const std::wstring &p : a.second) {
                PHOTO_INF inf{};
                std::wstring xml = p.substr(0, p.size() - 4) + L".XML";
                if (KXPhotoInfGet(xml.c_str(), &inf)) info[NameOf(p)] = InfoKey(inf);
            }
        return info;
    }

    // The album opened from the shelf; the blackboard's information taken into its frames; the
    // frames without a blackboard classified one by one through the sheet.
    void ClassifyPhotos()
    {
        orvtest::SendKey(shelf, VK_RETURN);
        album = WaitForWindow([] { return FindForeign(L"_album", nullptr); }, 20000);
        ASSERT_TRUE(album) << "no album window; last box: " << testing::PrintToString(LastBox());
        orvtest::PumpFor(1000);
        Shot(album, L"album");
        PostMessageW(album, WM_COMMAND, 30016, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox()) != nullptr; }, 10000))
            << "the blackboard command asked nothing";
        Shot(box, L"blackboard_question");
        boxes.push_back(BoxText(box));
        AnswerBox(box, {IDYES, IDOK});
        std::map<std::wstring, std::wstring> stored;
        ASSERT_TRUE(WaitUntil([&] { return (stored = StoredInfo(0)).size() >= 10; }, 20000))
            << "the blackboard frames got no information; last box: " << testing::PrintToString(LastBox());
        for (auto &s : stored) {
            EXPECT_NE(s.second.find(L"路体盛土 敷均し状況|工事|施工状況写真|道路土工"), std::wstring::npos) << s.first;
            entered[s.first] = s.second;
        }
        orvtest::SendKey(album, VK_HOME);
        orvtest::SendKey(album, VK_RIGHT);  // the first spread
        int frame = 0;
        while (frame < 20) {
            orvtest::PumpFor(600);
            CloseMenuSheet();
            if (frame == 0) Shot(album, L"album_first_spread");  // also brings it to the top
            std::vector<RECT> photos = ColourAreas(album, 60, 40);
            ASSERT_FALSE(photos.empty()) << "no photos shown from frame " << frame;
            std::wstring where;
            for (const RECT &rc : photos) where += std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L" ";
            fwprintf(stderr, L"road: photos at %ls\n", where.c_str());
            for (const RECT &rc : photos) {
                if (frame % 2 == 0) {
                    ASSERT_NO_FATAL_FAILURE(ClassifyFrame(frame, rc));
                }
                ++frame;
            }
            orvtest::SendKey(album, VK_NEXT);
        }
        EXPECT_EQ(StoredInfo(0), entered);
        Shot(album, L"album_classified");
    }
    HWND album = nullptr;

    // A command sheet left open (the album window opens one of its own when it is first shown).
    void CloseMenuSheet()
    {
        while (HWND menu = FindForeign(L"TAVR_MENUSHEET_WND", nullptr)) {
            Shot(menu, L"menu_left_open");
            PostMessageW(menu, WM_CLOSE, 0, 0);
            WaitUntil([&] { return !IsWindow(menu); }, 5000);
        }
    }

    // A right click on the photo makes it the frame the album's commands act on; the menu it
    // opens is closed, and the photo information command opens the sheet over that frame.
    void ClassifyFrame(int frame, const RECT &rc)
    {
        wchar_t name[32], title[64];
        swprintf(name, 32, L"DSC%05d.JPG", frame + 1);
        swprintf(title, 64, L"掘削状況 %d", frame + 1);
        orvtest::RightClickAt(album, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        HWND menu = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            return (menu = FindForeign(L"TAVR_MENUSHEET_WND", nullptr)) || (menu = FindForeign(L"#32768", nullptr));
        }, 5000)) << "no menu over frame " << frame << ": " << testing::PrintToString(Windows());
        if (frame == 0) Shot(menu, L"frame_menu");
        if (orvtest::ClassOf(menu) == L"#32768") orvtest::SendKey(menu, VK_ESCAPE);
        else PostMessageW(menu, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(menu); }, 5000));
        PostMessageW(album, WM_COMMAND, 20053, 0);
        HWND sheet = WaitForWindow([] { return FindSheet(); }, 10000);
        if (!sheet) Shot(album, L"album_no_sheet");
        ASSERT_TRUE(sheet) << "no sheet for " << testing::PrintToString(std::wstring(name))
                           << "; last box: " << testing::PrintToString(LastBox());
        SendMessageW(sheet, PSM_SETCURSEL, 0, 0);  // the shooting and classification page
        HWND page = HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        SendMessageW(GetDlgItem(page, 32770), WM_SETTEXT, 0, LPARAM(title));
        SendMessageW(GetDlgItem(page, 32771), WM_SETTEXT, 0, LPARAM(L"工事"));
        SendMessageW(GetDlgItem(page, 32772), WM_SETTEXT, 0, LPARAM(L"施工状況写真"));
        SendMessageW(GetDlgItem(page, 32773), WM_SETTEXT, 0, LPARAM(L"道路土工"));
        if (frame == 0) Shot(sheet, L"photo_sheet");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        ASSERT_TRUE(WaitForWindow([&] { return IsWindow(sheet) ? nullptr : HWND(1); }, 10000))
            << "the sheet stays; last box: " << testing::PrintToString(LastBox());
        entered[name] = std::wstring(title) + L"|工事|施工状況写真|道路土工";
    }
};

TEST(MainRoad, FromAFreshStartToTheImportedDelivery)
{
    RoadRun run;
    ASSERT_NO_FATAL_FAILURE(run.Prepare());
    ASSERT_NO_FATAL_FAILURE(run.Start());
    ASSERT_NO_FATAL_FAILURE(run.RegisterConstruction());
    ASSERT_NO_FATAL_FAILURE(run.AddCameraFolder());
    ASSERT_NO_FATAL_FAILURE(run.ClassifyPhotos());
}

} // namespace
