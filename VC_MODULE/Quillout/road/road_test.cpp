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
#include "shared/testing/scratch.h"
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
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

using testing_util::RemoveTree;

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
    HANDLE process = nullptr, job = nullptr;
    HWND projects = nullptr;  // the project list of a first start
    int mine = 0;             // the bookshelf made on the road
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
        if (job) {
            TerminateJobObject(job, 1);
            CloseHandle(job);
        }
    }

    DWORD t0 = GetTickCount();
    void Shot(HWND w, const wchar_t *what)
    {
        fwprintf(stderr, L"road: %5.1f s %ls\n", (GetTickCount() - t0) / 1000.0, what);
        orvtest::SaveWindowPng(w, ScreenName(++shots, what).c_str());
    }

    void Prepare()
    {
        RemoveTree(work);
        CreateDirectoryW(work.c_str(), nullptr);
        ASSERT_TRUE(CopyTree(testing_util::ProgramDir(), program)) << "the program folder could not be copied";
        ASSERT_TRUE(CopyTree(testing_util::WinPath(ROAD_CAMERA_DIR), camera)) << "no camera photos";
        wchar_t local[MAX_PATH] = L"", shortName[MAX_PATH] = L"";
        GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
        GetShortPathNameW(program.c_str(), shortName, MAX_PATH);
        data = std::wstring(local) + L"\\" + NameOf(shortName);
        RemoveTree(data);
        if (orvtest::ScreensDir() == L".\\screens") {
            // Run as a test, the pictures of this run alone go beside the test program.
            const std::wstring shots = testing_util::TestExeFolder() + L"road_screens";
            RemoveTree(shots);
            SetEnvironmentVariableW(L"ORV_SCREENS_DIR", shots.c_str());
        }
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
        // The program and the wizards it starts end with the test, however it ends.
        job = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
        limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit);
        ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, program.c_str(), &si, &pi));
        AssignProcessToJobObject(job, pi.hProcess);
        ResumeThread(pi.hThread);
        CloseHandle(pi.hThread);
        process = pi.hProcess;
        // A first start asks and tells things: each is answered as a user who wants to go on.
        std::set<HWND> answered;
        WaitUntil([&] {
            if ((shelf = FindForeign(L"_itiran", nullptr)) && IsWindowEnabled(shelf)) return true;
            if ((projects = FindForeign(L"#32770", L"工事一覧")) && IsWindowEnabled(projects)) return true;
            for (HWND w : ForeignWindows())
                if (orvtest::ClassOf(w) == L"#32770" && IsWindowEnabled(w) && !answered.count(w)) {
                    answered.insert(w);
                    boxes.push_back(IsMessageBox(w) ? BoxText(w) : orvtest::TextOf(w));
                    Shot(w, L"box");
                    AnswerBox(w, {IDOK, IDNO, IDCANCEL});
                    break;
                }
            return false;
        }, 90000);
        ASSERT_TRUE(shelf || projects) << "no bookshelf window; last box: " << testing::PrintToString(LastBox())
                                       << "; " << testing::PrintToString(Windows());
        orvtest::PumpFor(800);
        Shot(shelf ? shelf : projects, shelf ? L"shelf" : L"project_list");
    }

    // The bookshelf's folder as the program names it.
    std::wstring ShelfFolder(int n) const { return data + (n ? L"\\data" + std::to_wstring(n) : L"\\data"); }

    // From the project list: a new bookshelf through the registration wizard's first pages,
    // then the same input pages, the folder, photo-sorting and finish pages; the bookshelf is
    // then shown.
    void AddBookshelfFromProjectList()
    {
        PostMessageW(projects, WM_COMMAND, MAKEWPARAM(14810, BN_CLICKED), LPARAM(GetDlgItem(projects, 14810)));
        HWND frame = WaitForWindow([] { return KjWizFrame(); }, 20000, {32761, IDOK});
        ASSERT_TRUE(frame) << "no registration wizard; " << testing::PrintToString(Windows());
        orvtest::PumpFor(500);
        Shot(frame, L"wizard_101");
        ASSERT_TRUE(WizardNext(frame, 371)) << "page 101 stays: " << testing::PrintToString(LastBox());
        Shot(frame, L"wizard_120");
        ASSERT_TRUE(WizardNext(frame, 305)) << "page 120 stays: " << testing::PrintToString(LastBox());
        ASSERT_NO_FATAL_FAILURE(FillInputPages(frame));
        ASSERT_TRUE(WizardNext(frame, 460)) << "page 125 stays: " << testing::PrintToString(LastBox());
        Shot(frame, L"wizard_250");
        ASSERT_TRUE(WizardNext(frame, -1)) << "page 250 stays: " << testing::PrintToString(LastBox());
        Shot(frame, L"wizard_200");
        ASSERT_TRUE(WizardNext(frame, -1)) << "page 200 stays: " << testing::PrintToString(LastBox());
        Shot(frame, L"wizard_260");
        ASSERT_TRUE(WizardNext(frame, 0)) << "page 260 stays: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(frame); }, 10000)) << "the wizard did not finish";
        mine = IsDir(ShelfFolder(0)) && FileSize(ShelfFolder(0) + L"\\VURUD.XML") > 0 ? 0 : 1;
        orvtest::PumpFor(800);
        Shot(projects, L"project_list_added");
        PostMessageW(projects, WM_COMMAND, MAKEWPARAM(14804, BN_CLICKED), LPARAM(GetDlgItem(projects, 14804)));
        shelf = WaitForWindow([] { return FindForeign(L"_itiran", nullptr); }, 60000);
        ASSERT_TRUE(shelf) << "the bookshelf is not shown; " << testing::PrintToString(Windows());
        orvtest::PumpFor(800);
        Shot(shelf, L"shelf");
    }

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
        const DWORD asked = GetTickCount();
        return WaitForWindow([&]() -> HWND {
            if (!IsWindow(frame)) return HWND(1);
            if (nextId == -1) return GetTickCount() - asked > 1500 ? frame : nullptr;  // pages without a known field
            return nextId && orvtest::FindChild(frame, nextId, nullptr, nullptr) ? frame : nullptr;
        }, 20000) != nullptr;
    }

    // Pages 123, 124, 162 and 125, up to Next on the last.
    void FillInputPages(HWND frame)
    {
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

    void RegisterConstruction()
    {
        if (projects && !shelf) {
            ASSERT_NO_FATAL_FAILURE(AddBookshelfFromProjectList());
        } else {
            ASSERT_NO_FATAL_FAILURE(RegisterOnTheEdition());
        }
        auto set = std::make_unique<ZEDIR_INF_SET>();
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(mine) + L"\\VURUD.XML").c_str(), &set->inf, &set->infEx, kPlanFlag));
        EXPECT_STREQ(set->inf.工事名称, kWorksName);
        EXPECT_STREQ(set->inf.請負者名, kContractor);
    }

    // A first start that opens its empty bookshelf: the edition and the wizard's input pages.
    void RegisterOnTheEdition()
    {
        PostMessageW(shelf, WM_COMMAND, 30001, 0);
        HWND plan = WaitForWindow([] { return FindForeign(L"#32770", L"要領選択"); }, 20000);
        ASSERT_TRUE(plan) << "no edition choice; last box: " << testing::PrintToString(LastBox());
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
        ASSERT_TRUE(WaitUntil([&] { return orvtest::FindChild(frame, 305, nullptr, nullptr) != nullptr; }, 10000));
        ASSERT_NO_FATAL_FAILURE(FillInputPages(frame));
        ASSERT_TRUE(WizardNext(frame, 0)) << "page 125 stays: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(frame); }, 10000)) << "the wizard did not finish";
        orvtest::PumpFor(500);
        Shot(shelf, L"shelf_registered");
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
            for (auto &a : AlbumPhotos(mine))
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

    static void ExpectSameInfo(const std::map<std::wstring, std::wstring> &got,
                               const std::map<std::wstring, std::wstring> &want, const wchar_t *when)
    {
        EXPECT_EQ(got.size(), want.size()) << testing::PrintToString(std::wstring(when));
        for (auto &w : want) {
            auto g = got.find(w.first);
            EXPECT_TRUE(g != got.end() && g->second == w.second)
                << testing::PrintToString(std::wstring(when)) << " " << testing::PrintToString(w.first) << ": "
                << testing::PrintToString(g == got.end() ? std::wstring(L"(none)") : g->second) << " for "
                << testing::PrintToString(w.second);
        }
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
        ASSERT_TRUE(WaitUntil([&] { return (stored = StoredInfo(mine)).size() >= 10; }, 20000))
            << "the blackboard frames got no information; last box: " << testing::PrintToString(LastBox());
        for (auto &s : stored) {
            if (s.second != L"|||") {
                EXPECT_EQ(s.second, L"路体盛土 敷均し状況|工事|施工状況写真|道路土工") << s.first;
            }
            entered[s.first] = s.second;
        }
        // The photos of the first spread without a blackboard are classified; the others are
        // left for the delivery check to find.
        orvtest::SendKey(album, VK_HOME);
        orvtest::SendKey(album, VK_RIGHT);
        orvtest::PumpFor(600);
        CloseMenuSheet();
        Shot(album, L"album_first_spread");  // also brings it to the top
        std::vector<RECT> photos = ColourAreas(album, 60, 40);
        ASSERT_GE(photos.size(), 4u) << "the first spread shows too few photos";
        for (int frame = 0; frame < int(photos.size()); frame += 2)
            ASSERT_NO_FATAL_FAILURE(ClassifyFrame(frame, photos[size_t(frame)]));
        Shot(album, L"album_classified");
    }
    HWND album = nullptr;

    // A wizard sheet of another program: the property sheet whose page holds control `id`.
    static HWND FindWizard(int id)
    {
        for (HWND w : ForeignWindows())
            if (orvtest::ClassOf(w) == L"#32770" && SendMessageW(w, PSM_GETTABCONTROL, 0, 0)) {
                HWND page = HWND(SendMessageW(w, PSM_GETCURRENTPAGEHWND, 0, 0));
                if (page && (!id || GetDlgItem(page, id))) return w;
            }
        return nullptr;
    }
    static HWND CurrentPage(HWND sheet) { return HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

    // Next (or Finish) pressed; true once the page holding control `id` is up (any other page
    // for -1), or the sheet is gone when `id` is 0. Boxes met are answered Yes or OK.
    bool SheetStep(HWND sheet, int button, int id, const wchar_t *what)
    {
        Shot(sheet, what);
        HWND before = CurrentPage(sheet);
        PostMessageW(sheet, PSM_PRESSBUTTON, button, 0);
        return WaitForWindow([&]() -> HWND {
            if (!IsWindow(sheet)) return id ? nullptr : HWND(1);
            HWND page = CurrentPage(sheet);
            if (!page || !IsWindowEnabled(sheet)) return nullptr;
            if (id == -1) return page != before ? sheet : nullptr;
            return id && GetDlgItem(page, id) ? sheet : nullptr;
        }, 60000, {IDYES, IDOK}) != nullptr;
    }

    // The export wizard started from the shelf: the album checked in the selection tree, the
    // check report, the photo list, the output folder with a split size that takes two media,
    // and Finish; the program then writes the delivery.
    void OutputDelivery()
    {
        if (album && IsWindow(album)) {
            PostMessageW(album, WM_CLOSE, 0, 0);
            WaitUntil([&] { return !IsWindow(album); }, 10000);
        }
        // Every photo's information is in its file once the album is closed.
        WaitUntil([&] { return StoredInfo(mine) == entered; }, 5000);
        ExpectSameInfo(StoredInfo(mine), entered, L"after the album closed");
        PostMessageW(shelf, WM_COMMAND, 30101, 0);
        HWND sheet = WaitForWindow([] { return FindWizard(1001); }, 30000);
        ASSERT_TRUE(sheet) << "no export wizard; " << testing::PrintToString(Windows()) << " last box "
                           << testing::PrintToString(LastBox());
        orvtest::PumpFor(500);
        HWND tree = GetDlgItem(CurrentPage(sheet), 1001);
        int checked = 0;
        std::wstring items;
        for (HTREEITEM it : TreeItems(tree)) {
            UINT state = 0;
            items += TreeItemText(tree, it, &state) + L"(" + std::to_wstring((state & TVIS_STATEIMAGEMASK) >> 12) + L") ";
            if (((state & TVIS_STATEIMAGEMASK) >> 12) == 2) ++checked;
        }
        fwprintf(stderr, L"road: selection tree %ls\n", items.c_str());
        EXPECT_GE(checked, 1) << "the album chosen on the shelf is not checked";
        Shot(sheet, L"export_albums");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);  // fills the photo database first
        ASSERT_TRUE(WaitForWindow([&] { return IsWindow(sheet) && CurrentPage(sheet) && !GetDlgItem(CurrentPage(sheet), 1001) ? sheet : nullptr; }, 60000))
            << "the album page stays: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1013, L"export_options")) << testing::PrintToString(LastBox());
        report = ListLines(GetDlgItem(CurrentPage(sheet), 1013));
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1013, L"export_report")) << testing::PrintToString(LastBox());
        int listed = 0;
        WaitUntil([&] { return CurrentPage(sheet) && (listed = ListRows(GetDlgItem(CurrentPage(sheet), 1013))) > 0; }, 10000);
        fwprintf(stderr, L"road: the photo list has %d rows\n", listed);
        EXPECT_GT(listed, 0);
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1014, L"export_photos")) << testing::PrintToString(LastBox());
        HWND page = CurrentPage(sheet);
        SendMessageW(GetDlgItem(page, 1014), WM_SETTEXT, 0, LPARAM(delivery.c_str()));
        SendMessageW(GetDlgItem(page, 1003), WM_SETTEXT, 0, LPARAM(L"1"));
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1030, L"export_folder")) << testing::PrintToString(LastBox());
        ASSERT_TRUE(SheetStep(sheet, PSBTN_FINISH, 0, L"export_summary")) << testing::PrintToString(LastBox());
        // The program writes the delivery: done when its last box (the completion) is answered.
        size_t before = boxes.size();
        WaitForWindow([&]() -> HWND {
            return boxes.size() > before && FindForeign(L"_itiran", nullptr) && !FindMessageBox() &&
                           IsWindowEnabled(shelf)
                       ? shelf
                       : nullptr;
        }, 120000, {IDNO, IDOK});
        for (size_t i = before; i < boxes.size(); ++i) fwprintf(stderr, L"road: box after the export: %ls\n", boxes[i].c_str());
    }
    std::vector<std::wstring> report;

    // The delivery as written: two media, every XML file valid against the DTD beside it, the
    // photos with information all there with their sizes, the error report and the
    // authenticity list.
    void CheckDelivery()
    {
        for (const wchar_t *disk : {L"\\DISK1", L"\\DISK2"})
            ASSERT_TRUE(IsDir(delivery + disk)) << "no medium " << testing::PrintToString(std::wstring(disk));
        EXPECT_FALSE(IsDir(delivery + L"\\DISK3")) << "more than two media";
        std::vector<std::wstring> files;
        ListFiles(delivery, files);
        std::string lint;
        int xmls = 0;
        std::vector<long long> delivered;
        for (const std::wstring &f : files) {
            if (HasSuffix(f, L".JPG") && EndsWith(Upper(FolderOf(f)), L"\\PIC")) delivered.push_back(FileSize(f));
            if (!HasSuffix(f, L".XML")) continue;
            std::wstring dtd;
            for (const std::wstring &d : files)
                if (FolderOf(d) == FolderOf(f) && HasSuffix(d, L".DTD")) dtd = d;
            ASSERT_FALSE(dtd.empty()) << "no DTD beside " << testing::PrintToString(f);
            // From the file's own folder: xmllint takes neither the prefix's "c:" link nor a
            // DTD path with Japanese in it.
            const std::wstring wn = NameOf(f), wd = NameOf(dtd);  // ASCII names
            const std::string name(wn.begin(), wn.end()), dtdName(wd.begin(), wd.end());
            lint += "(cd \"$(realpath " + Quoted(UnixPath(FolderOf(f))) + ")\" && xmllint --noout --dtdvalid " +
                    Quoted(dtdName) + " " + Quoted(name) + ") || s=1; ";
            ++xmls;
        }
        EXPECT_GE(xmls, 4) << "an index file and a PHOTO.XML on each medium";
        std::string output;
        EXPECT_EQ(HostShell("s=0; " + lint + "exit $s", output), 0) << output;
        // Only photos with photo information are delivered.
        std::vector<long long> expected;
        for (auto &e : entered)
            if (e.second != L"|||") expected.push_back(FileSize(camera + L"\\" + e.first));
        std::sort(delivered.begin(), delivered.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(delivered, expected) << "the delivered photos are not the classified ones, whole";
        EXPECT_GT(FileSize(TempFolder() + L"ERROR.txt"), 0) << "no error report";
        EXPECT_GT(FileSize(delivery + L"\\信憑性チェック結果.CSV"), 0) << "no authenticity list";
    }

    // The import wizard started from the shelf reads the first medium, the program asks for the
    // second; the new bookshelf must hold what was entered.
    void ImportDelivery()
    {
        PostMessageW(shelf, WM_COMMAND, 30100, 0);
        HWND sheet = WaitForWindow([] { return FindWizard(1001); }, 30000);
        ASSERT_TRUE(sheet) << "no import wizard; " << testing::PrintToString(Windows());
        orvtest::PumpFor(300);
        std::wstring first = delivery + L"\\DISK1";
        SendMessageW(GetDlgItem(CurrentPage(sheet), 1001), WM_SETTEXT, 0, LPARAM(first.c_str()));
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1013, L"import_root")) << testing::PrintToString(LastBox());
        std::vector<std::wstring> construction = ListLines(GetDlgItem(CurrentPage(sheet), 1013));
        bool named = false;
        for (const std::wstring &l : construction) named = named || l.find(kWorksName) != std::wstring::npos;
        EXPECT_TRUE(named) << "the construction page does not show the works name";
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1009, L"import_construction")) << testing::PrintToString(LastBox());
        for (int i = 0; i < 3 && IsWindow(sheet) && !GetDlgItem(CurrentPage(sheet), 1027); ++i)
            ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, -1, L"import_page")) << testing::PrintToString(LastBox());
        ASSERT_TRUE(WaitUntil([&] { return IsWindow(sheet) && GetDlgItem(CurrentPage(sheet), 1027); }, 20000))
            << "no summary page; last box " << testing::PrintToString(LastBox());
        ASSERT_TRUE(SheetStep(sheet, PSBTN_FINISH, 0, L"import_summary")) << testing::PrintToString(LastBox());
        // The second medium is offered when the program asks for it.
        std::wstring second = delivery + L"\\DISK2";
        bool asked = false;
        size_t delivered = 0;
        for (auto &e : entered) delivered += e.second != L"|||";
        auto imported = [&] {
            size_t n = 0;
            for (auto &a : AlbumPhotos(mine + 1)) n += a.second.size();
            return n;
        };
        WaitUntil([&] {
            if (HWND b = FindMessageBox()) {
                boxes.push_back(BoxText(b));
                Shot(b, L"box");
                AnswerBox(b, {IDOK, IDYES});
                return false;
            }
            for (HWND w : ForeignWindows())
                if (HWND edit = GetDlgItem(w, 1862); edit && IsWindowEnabled(w)) {
                    SendMessageW(edit, WM_SETTEXT, 0, LPARAM(second.c_str()));
                    Shot(w, L"import_next_medium");
                    AnswerBox(w, {IDOK});
                    asked = true;
                    return false;
                }
            // The new bookshelf comes in a window of its own.
            HWND now = FindForeign(L"_itiran", nullptr);
            if (now) shelf = now;
            return asked && imported() == delivered && now && IsWindowEnabled(now) && !FindMessageBox();
        }, 90000);
        EXPECT_TRUE(asked) << "the second medium was not asked for";
        ASSERT_EQ(imported(), delivered) << "last box " << testing::PrintToString(LastBox());
        orvtest::PumpFor(1000);
        Shot(shelf, L"shelf_imported");
        std::multiset<std::wstring> want, got;
        for (auto &e : entered)
            if (e.second != L"|||") want.insert(e.second);
        WaitUntil([&] {
            got.clear();
            for (auto &s : StoredInfo(mine + 1)) got.insert(s.second);
            return got == want;
        }, 10000);
        EXPECT_EQ(got, want) << "the imported photo information differs";
        // The records are large: on the heap.
        auto as = std::make_unique<ZEDIR_INF_SET>(), bs = std::make_unique<ZEDIR_INF_SET>();
        ZEDIR_INF &a = as->inf, &b = bs->inf;
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(mine) + L"\\VURUD.XML").c_str(), &a, &as->infEx, kPlanFlag));
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(mine + 1) + L"\\VURUD.XML").c_str(), &b, &bs->infEx, kPlanFlag));
        EXPECT_STREQ(b.工事名称, a.工事名称);
        EXPECT_STREQ(b.工事番号, a.工事番号);
        EXPECT_STREQ(b.請負者名, a.請負者名);
        EXPECT_STREQ(b.発注者_大分類, a.発注者_大分類);
        EXPECT_STREQ(b.工期開始日, a.工期開始日);
        EXPECT_STREQ(b.工期終了日, a.工期終了日);
    }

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
    ASSERT_NO_FATAL_FAILURE(run.OutputDelivery());
    ASSERT_NO_FATAL_FAILURE(run.CheckDelivery());
    ASSERT_NO_FATAL_FAILURE(run.ImportDelivery());
}

} // namespace

#ifdef ROAD_SCREENS
// As a screens driver the same road saves its pictures where tools/screens collects them.
int wmain(int argc, wchar_t **argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
#endif
