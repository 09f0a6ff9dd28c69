// The main road end to end, with the real programs under Wine driven from outside as a user
// drives them: on a fresh data folder ORVANTE.BIN gets its construction information through
// the registration wizard, an album from a camera folder, photo information from the
// blackboards and through the sheet; the export wizard's check finds nothing wrong, the
// delivery over two media ends with the plain completion, names every photo of the album on
// the medium that holds it and is valid against the edition's DTDs; the import wizard reads it
// back into a new bookshelf of one album, whose information must be what was entered. A
// picture of every step is saved.
#include <gtest/gtest.h>
#include "VC_MODULE/Quillout/road/road_driver.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/photo_inf.h"
#include "shared/testing/host_shell.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using namespace road;

const wchar_t kWorksName[] = L"国道１号線道路改良工事";
const wchar_t kWorksNumber[] = L"K-2024-001";
const wchar_t kContractor[] = L"株式会社テスト建設";

// A code chosen in a selection dialog of the master codes: the dialog's caption and, list by
// list, the start of the row chosen; OK then takes the last choice.
struct Pick {
    const wchar_t *caption;
    std::vector<std::pair<int, const wchar_t *>> rows;
};

// A control of a registration wizard page and what the user does with it.
struct Field {
    enum Kind { Text, Date, Choose } kind;
    int id;
    const wchar_t *text;        // Text: typed; Date: "YYYYMMDD"
    const Pick *pick = nullptr; // Choose: the button's dialog
};
Field T(int id, const wchar_t *text) { return {Field::Text, id, text}; }
Field D(int id, const wchar_t *date) { return {Field::Date, id, date}; }
Field C(int button, const Pick &pick) { return {Field::Choose, button, nullptr, &pick}; }

// A work type with its method, and an address, from the master codes.
const Pick kWorkMethod = {L"工種、工法・型式の選択", {{1007, L"004"}, {1008, L"0040001"}}};
const Pick kAddress = {L"住所選択", {{1007, L"13"}, {1008, L"101"}}};

// One input page of the wizard: its picture, its fields, and a control that only the page
// after it has (the folder page's 460 after the last).
struct InputPage {
    const wchar_t *name;
    std::vector<Field> fields;
    int nextId;
};

// An edition the road runs: its issuing body's tile on the wizard's first page (client point),
// its button on that body's edition page, the construction information entered, and the
// files its delivery must hold on every medium: the index file and the photo list with the
// DTDs the edition publishes (in the program's DTD folder of its issuing body).
struct RoadEdition {
    const wchar_t *tag;
    int planFlag;
    POINT tile;
    int editionButton;
    std::vector<InputPage> pages;
    const wchar_t *issuer;
    const wchar_t *index, *indexDtd;      // on the medium's root
    const wchar_t *photoList, *photoDtd;  // in its PHOTO folder
};

const RoadEdition kLandMinistry = {
    L"561", 561, {152, 290}, 371,
    {{L"wizard_123",
      {T(301, L"2024"), T(317, L"12345678901"), T(302, kWorksNumber), T(305, kWorksName), T(307, L"道路"),
       T(308, L"土木一式工事"), C(502, kWorkMethod)},
      316},
     {L"wizard_124", {C(484, kAddress), D(314, L"20240401"), D(315, L"20250331"), T(316, L"道路改良 L=500m")}, 366},
     {L"wizard_162",
      {T(366, L"1394500"), T(367, L"1394600"), T(368, L"0354000"), T(369, L"0353900"), T(341, L"国道１号")}, 330},
     {L"wizard_125",
      {T(330, L"12345678"), T(332, L"国土交通省"), T(333, L"関東地方整備局"), T(334, L"東京国道事務所"),
       T(335, kContractor), T(336, L"987654")},
      460}},
    L"MLIT", L"INDEX_C.XML", L"INDE_C05.DTD", L"PHOTO.XML", L"PHOTO05.DTD",
};

const RoadEdition kAgriculture = {
    L"81", 81, {395, 290}, 372,
    {{L"wizard_123",
      {T(301, L"2024"), T(360, L"400"), T(317, L"12345678901"), T(302, kWorksNumber), T(305, kWorksName),
       T(307, L"道路"), T(308, L"土木一式工事"), C(502, kWorkMethod)},
      316},
     {L"wizard_124", {C(484, kAddress), D(314, L"20240401"), D(315, L"20250331"), T(316, L"農道改良 L=500m")}, 366},
     {L"wizard_162",
      {T(366, L"1394500"), T(367, L"1394600"), T(368, L"0354000"), T(369, L"0353900"), T(341, L"広域農道")}, 330},
     {L"wizard_125",
      {T(330, L"12345678"), T(332, L"農林水産省"), T(333, L"関東農政局"), T(334, L"利根川水系土地改良調査管理事務所"),
       T(335, kContractor), T(336, L"987654")},
      460}},
    L"MAFF", L"INDEX_C.XML", L"INDE_C04.DTD", L"PHOTO.XML", L"PHOTO05.DTD",
};

const RoadEdition kExpressway = {
    L"802", 802, {638, 226}, 371,
    {{L"wizard_180",
      {T(301, L"2024"), T(302, kWorksNumber), T(304, L"国道１号"), T(305, kWorksName), T(307, L"道路"),
       T(308, L"土木一式工事"), C(502, kWorkMethod)},
      316},
     {L"wizard_181",
      {C(484, kAddress), D(314, L"20240401"), D(315, L"20250331"), T(316, L"舗装補修 L=500m"), T(318, L"0001"), T(319, L"000"),
       T(320, L"0025"), T(321, L"000"), T(341, L"東名高速道路")},
      330},
     {L"wizard_182",
      {T(330, L"12345678"), T(332, L"中日本高速道路株式会社"), T(333, L"東京支社"), T(334, L"厚木保全・サービスセンター"),
       T(335, kContractor), T(336, L"987654")},
      460}},
    L"JH", L"PHOTO_JH.XML", L"PHOT_JH4.DTD", L"PHOTO.XML", L"PHOTO04.DTD",
};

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

// The files under a folder and their bytes in all: what a program writing there has done so far.
std::pair<long long, long long> TreeMark(const std::wstring &dir)
{
    std::pair<long long, long long> m{0, 0};
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return m;
    do {
        const std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            const std::pair<long long, long long> sub = TreeMark(dir + L"\\" + n);
            m.first += sub.first + 1;
            m.second += sub.second;
        } else {
            ++m.first;
            m.second += (long long)fd.nFileSizeHigh << 32 | fd.nFileSizeLow;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return m;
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

std::wstring ScreenName(const wchar_t *tag, int step, const wchar_t *what)
{
    wchar_t n[128];
    swprintf(n, 128, L"road_%ls_%02d_%ls", tag, step, what);
    return n;
}

// A UTF-16 text file with its byte-order mark, as lines without their ends.
std::vector<std::wstring> Utf16Lines(const std::wstring &path)
{
    std::vector<std::wstring> lines;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lines;
    std::wstring text(size_t(GetFileSize(h, nullptr) / 2), L'\0');
    DWORD got = 0;
    ReadFile(h, text.data(), DWORD(text.size() * 2), &got, nullptr);
    CloseHandle(h);
    text.resize(got / 2);
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    std::wstringstream in(text);
    for (std::wstring line; std::getline(in, line);) {
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// One run of the road: the program folder copy, its data folder, the camera folder, and the
// pictures; then, per edition, the bookshelf made, its delivery folder and the bookshelf the
// delivery is imported into.
class RoadRun {
public:
    std::wstring work = TempFolder() + L"OrvRoad";
    std::wstring program = work + L"\\Orvante";
    // The camera folder lies outside the temporary folders: a picture taken in from a temporary
    // folder moves into the album, a camera's stays where it is.
    std::wstring cameraRoot = L"C:\\OrvRoadCamera";
    std::wstring camera = cameraRoot + L"\\DCIM";
    std::wstring data;  // the data folder of the program copy
    HANDLE process = nullptr, job = nullptr;
    HWND projects = nullptr;  // the project list of a first start
    HWND shelf = nullptr;
    std::vector<std::wstring> boxes;  // texts of the boxes answered on the way

    const RoadEdition *ed = nullptr;  // the edition on the road now
    std::wstring delivery;            // its delivery folder
    int mine = 0;                     // its bookshelf
    int imported = -1;                // the bookshelf its delivery went into
    int shots = 0;

    // The next edition starts with what the last one left: a shelf window or a first start's
    // project list.
    void Begin(const RoadEdition &e)
    {
        ed = &e;
        delivery = work + L"\\納品データ" + e.tag;
        RemoveTree(delivery);
        mine = 0;
        imported = -1;
        shots = 0;
        entered.clear();
        album = nullptr;
        report.clear();
    }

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
        RemoveTree(cameraRoot);
    }

    // How many pixels of the window the screen shows otherwise than the window paints itself
    // when asked now: what a closed dialog left painted over it and nobody repainted.
    static int StalePixels(HWND w)
    {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        std::vector<DWORD> shown, own;
        if (!orvtest::detail::GrabPixels(w, false, w1, h1, shown)) return -1;
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        orvtest::PumpFor(600);
        if (!orvtest::detail::GrabPixels(w, false, w2, h2, own) || w1 != w2 || h1 != h2) return -1;
        int n = 0;
        for (size_t i = 0; i < shown.size(); ++i) n += (shown[i] & 0xFFFFFF) != (own[i] & 0xFFFFFF);
        return n;
    }

    DWORD t0 = GetTickCount();
    void Shot(HWND w, const wchar_t *what)
    {
        orvtest::Log(L"road: %5.1f s %ls\n", (GetTickCount() - t0) / 1000.0, what);
        orvtest::SaveWindowPng(w, ScreenName(ed ? ed->tag : L"start", ++shots, what).c_str());
    }

    void Prepare()
    {
        RemoveTree(work);
        CreateDirectoryW(work.c_str(), nullptr);
        RemoveTree(cameraRoot);
        CreateDirectoryW(cameraRoot.c_str(), nullptr);
        ASSERT_TRUE(CopyTree(testing_util::ProgramDir(), program)) << "the program folder could not be copied";
        ASSERT_TRUE(CopyTree(testing_util::WinPath(ROAD_CAMERA_DIR), camera)) << "no camera photos";
        // The data folder the program makes at its first start for this program folder.
        wchar_t perUser[MAX_PATH] = L"";
        GetMyDataDir(program.c_str(), perUser);
        data = perUser;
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

    // The bookshelves that have construction information.
    std::set<int> Registered() const
    {
        std::set<int> found;
        for (int n = 0; n < 32; ++n)
            if (FileSize(ShelfFolder(n) + L"\\VURUD.XML") > 0) found.insert(n);
        return found;
    }

    // From the project list: a new bookshelf through the registration wizard's first pages (the
    // issuing body's tile, the edition's button), the edition's input pages, the folder,
    // photo-sorting and finish pages; the bookshelf is then shown.
    void AddBookshelfFromProjectList()
    {
        const std::set<int> before = Registered();
        PostMessageW(projects, WM_COMMAND, MAKEWPARAM(14810, BN_CLICKED), LPARAM(GetDlgItem(projects, 14810)));
        // With bookshelves in the list the program asks whether the new one copies one of
        // them: it does not.
        HWND frame = WaitForWindow([&]() -> HWND {
            if (HWND add = FindForeign(L"#32770", L"本棚の追加")) {
                SendMessageW(GetDlgItem(add, 14801), BM_CLICK, 0, 0);
                Shot(add, L"project_add");
                AnswerBox(add, {32761});
            }
            return KjWizFrame();
        }, 20000, {32761, IDOK});
        ASSERT_TRUE(frame) << "no registration wizard; " << testing::PrintToString(Windows());
        orvtest::PumpFor(500);
        orvtest::ClickAt(frame, ed->tile.x, ed->tile.y);
        orvtest::PumpFor(300);
        Shot(frame, L"wizard_101");
        ASSERT_TRUE(WizardNext(frame, ed->editionButton)) << "page 101 stays: " << testing::PrintToString(LastBox());
        HWND button = orvtest::FindChild(frame, ed->editionButton, nullptr, nullptr);
        PostMessageW(button, BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
        Shot(frame, L"wizard_edition");
        ASSERT_TRUE(WizardNext(frame, 305)) << "the edition page stays: " << testing::PrintToString(LastBox());
        ASSERT_NO_FATAL_FAILURE(FillInputPages(frame, true));
        Shot(frame, L"wizard_250");
        ASSERT_TRUE(WizardNext(frame, -1)) << "page 250 stays: " << testing::PrintToString(LastBox());
        Shot(frame, L"wizard_200");
        ASSERT_TRUE(WizardNext(frame, -1)) << "page 200 stays: " << testing::PrintToString(LastBox());
        Shot(frame, L"wizard_260");
        ASSERT_TRUE(WizardNext(frame, 0)) << "page 260 stays: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(frame); }, 10000)) << "the wizard did not finish";
        std::set<int> added;
        ASSERT_TRUE(WaitUntil([&] {
            added.clear();
            for (int n : Registered())
                if (!before.count(n)) added.insert(n);
            return added.size() == 1;
        }, 10000)) << "the wizard wrote no new bookshelf";
        mine = *added.begin();
        // The list, laid down while the wizard ran, comes back a moment after it.
        EXPECT_TRUE(WaitUntil([&] { return !IsIconic(projects) && IsWindowVisible(projects); }, 10000))
            << "the project list does not come back";
        orvtest::PumpFor(800);
        // The project list the wizard and its code dialogs lay over shows itself, not what
        // they left painted on it.
        const int stale = StalePixels(projects);
        EXPECT_GE(stale, 0) << "the project list could not be grabbed";
        EXPECT_LT(stale, 2000) << "the project list still shows what the closed dialogs painted over it";
        Shot(projects, L"project_list_added");
        PostMessageW(projects, WM_COMMAND, MAKEWPARAM(14804, BN_CLICKED), LPARAM(GetDlgItem(projects, 14804)));
        shelf = WaitForWindow([] { return FindForeign(L"_itiran", nullptr); }, 60000);
        ASSERT_TRUE(shelf) << "the bookshelf is not shown; " << testing::PrintToString(Windows());
        projects = nullptr;
        orvtest::PumpFor(800);
        Shot(shelf, L"shelf");
    }

    // The project list opened from the shelf, for the next edition's bookshelf.
    void OpenProjectList()
    {
        PostMessageW(shelf, WM_COMMAND, 30031, 0);
        projects = WaitForWindow([] {
            HWND w = FindForeign(L"#32770", L"工事一覧");
            return w && IsWindowEnabled(w) ? w : nullptr;
        }, 20000);
        ASSERT_TRUE(projects) << "no project list; " << testing::PrintToString(Windows());
        shelf = nullptr;  // hidden while the list is up
        orvtest::PumpFor(500);
        Shot(projects, L"project_list");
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

    // The edition's input pages, each filled, pictured and left with Next; the last one's
    // Next goes on to the folder page of a new bookshelf, or ends the wizard of a stored one.
    void FillInputPages(HWND frame, bool newBookshelf)
    {
        for (size_t i = 0; i < ed->pages.size(); ++i) {
            const InputPage &page = ed->pages[i];
            for (const Field &f : page.fields) {
                if (f.kind == Field::Choose) {
                    ASSERT_NO_FATAL_FAILURE(ChooseCode(frame, f.id, *f.pick));
                } else if (f.kind == Field::Date) {
                    int date = _wtoi(f.text);
                    HWND picker = orvtest::FindChild(frame, f.id, nullptr, nullptr);
                    ASSERT_TRUE(picker) << "no date picker " << f.id << " on " << testing::PrintToString(std::wstring(page.name));
                    SetDate(picker, WORD(date / 10000), WORD(date / 100 % 100), WORD(date % 100));
                } else {
                    ASSERT_NO_FATAL_FAILURE(Type(frame, f.id, f.text)) << testing::PrintToString(std::wstring(page.name));
                }
            }
            Shot(frame, page.name);
            const bool last = i + 1 == ed->pages.size();
            ASSERT_TRUE(WizardNext(frame, last && !newBookshelf ? 0 : page.nextId))
                << testing::PrintToString(std::wstring(page.name)) << " stays: " << testing::PrintToString(LastBox());
        }
    }

    // A selection dialog opened by a wizard button, its rows chosen list by list, and OK.
    void ChooseCode(HWND frame, int button, const Pick &pick)
    {
        HWND b = orvtest::FindChild(frame, button, nullptr, nullptr);
        ASSERT_TRUE(b) << "no button " << button;
        PostMessageW(b, BM_CLICK, 0, 0);
        HWND dlg = WaitForWindow([&] { return FindForeign(L"#32770", pick.caption); }, 10000);
        ASSERT_TRUE(dlg) << "no dialog " << testing::PrintToString(std::wstring(pick.caption)) << "; "
                         << testing::PrintToString(Windows());
        for (const auto &[id, start] : pick.rows) {
            HWND list = GetDlgItem(dlg, id);
            int row = -1;
            ASSERT_TRUE(WaitUntil([&] {
                for (int i = 0, n = int(SendMessageW(list, LB_GETCOUNT, 0, 0)); i < n && row < 0; ++i)
                    if (ListBoxText(list, i).rfind(start, 0) == 0) row = i;
                return row >= 0;
            }, 5000)) << "no row " << testing::PrintToString(std::wstring(start)) << " in list " << id;
            SendMessageW(list, LB_SETCURSEL, row, 0);
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), LPARAM(list));
        }
        Shot(dlg, L"code_choice");
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dlg); }, 5000)) << "the dialog stays; last box "
                                                                     << testing::PrintToString(LastBox());
    }

    void RegisterConstruction()
    {
        if (projects && !shelf) {
            ASSERT_NO_FATAL_FAILURE(AddBookshelfFromProjectList());
        } else {
            ASSERT_NO_FATAL_FAILURE(RegisterOnTheEdition());
        }
        auto set = std::make_unique<ZEDIR_INF_SET>();
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(mine) + L"\\VURUD.XML").c_str(), &set->inf, &set->infEx, ed->planFlag));
        EXPECT_STREQ(set->inf.工事名称, kWorksName);
        EXPECT_STREQ(set->inf.請負者名, kContractor);
        EXPECT_EQ(KCheckStandard(ShelfFolder(mine).c_str()), ed->planFlag);
    }

    // The construction-information command on the shown bookshelf (the imported one): the
    // wizard opens on its edition's input pages, the works name is changed and every page
    // left with Next; the bookshelf's information, its window's text and its name plate then
    // carry the new name.
    void RenameThroughTheWizard(const wchar_t *name)
    {
        PostMessageW(shelf, WM_COMMAND, 30001, 0);
        HWND frame = WaitForWindow([] { return KjWizFrame(); }, 20000);
        ASSERT_TRUE(frame) << "no registration wizard; last box: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(WaitUntil([&] { return orvtest::FindChild(frame, 305, nullptr, nullptr) != nullptr; }, 10000));
        ASSERT_NO_FATAL_FAILURE(Type(frame, 305, name));
        for (size_t i = 0; i < ed->pages.size(); ++i) {
            const bool last = i + 1 == ed->pages.size();
            Shot(frame, L"rename");
            ASSERT_TRUE(WizardNext(frame, last ? 0 : ed->pages[i].nextId))
                << testing::PrintToString(std::wstring(ed->pages[i].name)) << " stays: " << testing::PrintToString(LastBox());
        }
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(frame); }, 10000)) << "the wizard did not finish";
        auto set = std::make_unique<ZEDIR_INF_SET>();
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(imported) + L"\\VURUD.XML").c_str(), &set->inf, &set->infEx, ed->planFlag));
        EXPECT_STREQ(set->inf.工事名称, name);
        EXPECT_TRUE(WaitUntil([&] { return EndsWith(orvtest::TextOf(shelf), name); }, 5000))
            << "the bookshelf window still says " << testing::PrintToString(orvtest::TextOf(shelf));
        orvtest::PumpFor(500);
        Shot(shelf, L"shelf_renamed");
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
            if (int(SendMessageW(list, LB_GETITEMDATA, i, 0)) == ed->planFlag) row = i;
        ASSERT_GE(row, 0) << "the edition is not offered";
        SendMessageW(list, LB_SETCURSEL, row, 0);
        Shot(plan, L"edition");
        PostMessageW(plan, WM_COMMAND, 14824, 0);
        HWND frame = WaitForWindow([&] { return KjWizFrame(); }, 20000);
        ASSERT_TRUE(frame) << "no registration wizard; last box: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(WaitUntil([&] { return orvtest::FindChild(frame, 305, nullptr, nullptr) != nullptr; }, 10000));
        ASSERT_NO_FATAL_FAILURE(FillInputPages(frame, false));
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
        // As a user does: the boxes of the bookshelf's opening (its start-up hint) are closed
        // before the next command is chosen, so no dialog comes up over a box still open.
        DWORD quiet = GetTickCount();
        WaitUntil([&] {
            if (HWND b = FindMessageBox()) {
                boxes.push_back(BoxText(b));
                Shot(b, L"box");
                AnswerBox(b, {IDOK, IDYES});
                quiet = GetTickCount();
            }
            return GetTickCount() - quiet > 1500;
        }, 20000);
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
        // All but two of the camera's photos carry a blackboard.
        ASSERT_TRUE(WaitUntil([&] { return (stored = StoredInfo(mine)).size() >= 18; }, 20000))
            << "the blackboard frames got no information; last box: " << testing::PrintToString(LastBox());
        // The album's photos without information file have none yet.
        for (auto &a : AlbumPhotos(mine))
            for (const std::wstring &p : a.second) entered[NameOf(p)] = L"|||";
        ASSERT_EQ(entered.size(), 20u) << "photos in the album";
        for (auto &s : stored) {
            if (s.second != L"|||") {
                EXPECT_EQ(s.second, L"路体盛土 敷均し状況|工事|施工状況写真|道路土工") << s.first;
            }
            entered[s.first] = s.second;
        }
        // Every photo without a blackboard is classified through the sheet, spread by spread,
        // so that the whole album goes into the delivery.
        auto unclassified = [&] {
            return std::count_if(entered.begin(), entered.end(), [](auto &e) { return e.second == L"|||"; });
        };
        orvtest::SendKey(album, VK_HOME);
        size_t perSpread = 0;
        for (int spread = 0; unclassified() > 0 && spread < 10; ++spread) {
            const std::wstring caption = orvtest::TextOf(album);
            // From the cover the first frame opens the book; Page Down turns to the next spread.
            // The album the intake opened for its photos names its first spread on the cover too.
            const bool named = !spread && caption.find(L"(1&2/") != std::wstring::npos;
            orvtest::SendKey(album, spread ? VK_NEXT : VK_RIGHT);
            if (!WaitUntil([&] { return orvtest::TextOf(album) != caption; }, named ? 1000 : 5000) && !named)
                Shot(album, L"album_stays");
            if (!named)
                ASSERT_NE(orvtest::TextOf(album), caption)
                    << "the album does not turn to spread " << spread + 1 << "; " << unclassified() << " photos left";
            orvtest::PumpFor(600);
            CloseMenuSheet();
            Shot(album, spread ? L"album_spread" : L"album_first_spread");  // also brings it to the top
            std::vector<RECT> photos = ColourAreas(album, 60, 40);
            if (!spread) perSpread = photos.size();
            ASSERT_GE(perSpread, 2u) << "the first spread shows too few photos";
            ASSERT_LE(photos.size(), perSpread) << "spread " << spread + 1;
            for (size_t k = 0; k < photos.size(); ++k) {
                const int frame = int(size_t(spread) * perSpread + k);
                auto e = entered.find(PhotoName(frame));
                if (e == entered.end() || e->second != L"|||") continue;
                ASSERT_NO_FATAL_FAILURE(ClassifyFrame(frame, photos[k]));
            }
        }
        EXPECT_EQ(unclassified(), 0) << "photos left without information";
        Shot(album, L"album_classified");
    }
    // The camera's name of the photo in `frame` (the folder intake keeps their order).
    static std::wstring PhotoName(int frame)
    {
        wchar_t name[32];
        swprintf(name, 32, L"DSC%05d.JPG", frame + 1);
        return name;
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
        ExpectOverShelf(sheet, L"export wizard");
        HWND tree = GetDlgItem(CurrentPage(sheet), 1001);
        int checked = 0;
        std::wstring items;
        for (HTREEITEM it : TreeItems(tree)) {
            UINT state = 0;
            items += TreeItemText(tree, it, &state) + L"(" + std::to_wstring((state & TVIS_STATEIMAGEMASK) >> 12) + L") ";
            if (((state & TVIS_STATEIMAGEMASK) >> 12) == 2) ++checked;
        }
        orvtest::Log(L"road: selection tree %ls\n", items.c_str());
        EXPECT_GE(checked, 1) << "the album chosen on the shelf is not checked";
        Shot(sheet, L"export_albums");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);  // fills the photo database first
        ASSERT_TRUE(WaitForWindow([&] { return IsWindow(sheet) && CurrentPage(sheet) && !GetDlgItem(CurrentPage(sheet), 1001) ? sheet : nullptr; }, 60000))
            << "the album page stays: " << testing::PrintToString(LastBox());
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1013, L"export_options")) << testing::PrintToString(LastBox());
        report = ListLines(GetDlgItem(CurrentPage(sheet), 1013));
        // What was entered passes the delivery's own check: no row of its report is marked as
        // missing, as holding a prohibited character, as failing its master code or as a photo
        // finding, and its summary names no error.
        std::vector<std::wstring> faults;
        for (const std::wstring &line : Utf16Lines(TempFolder() + L"GXTemp")) {
            bool fault = line.rfind(L"＊＊＊＊＊", 0) == 0;
            for (const wchar_t *marker : {L"--**B001**--", L"--**B002**--", L"--**B003**--", L"--**B004**--", L"--**B005**--"})
                fault = fault || line.find(marker) != std::wstring::npos;
            if (fault) faults.push_back(line);
        }
        EXPECT_TRUE(faults.empty()) << "the delivery check finds fault: " << testing::PrintToString(faults);
        EXPECT_FALSE(report.empty()) << "the check report lists nothing";
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1013, L"export_report")) << testing::PrintToString(LastBox());
        int listed = 0;
        WaitUntil([&] { return CurrentPage(sheet) && (listed = ListRows(GetDlgItem(CurrentPage(sheet), 1013))) > 0; }, 10000);
        orvtest::Log(L"road: the photo list has %d rows\n", listed);
        EXPECT_GT(listed, 0);
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1014, L"export_photos")) << testing::PrintToString(LastBox());
        HWND page = CurrentPage(sheet);
        SendMessageW(GetDlgItem(page, 1014), WM_SETTEXT, 0, LPARAM(delivery.c_str()));
        SendMessageW(GetDlgItem(page, 1003), WM_SETTEXT, 0, LPARAM(L"2"));
        ASSERT_TRUE(SheetStep(sheet, PSBTN_NEXT, 1030, L"export_folder")) << testing::PrintToString(LastBox());
        ExpectOverShelf(sheet, L"export wizard's last page");
        ASSERT_TRUE(SheetStep(sheet, PSBTN_FINISH, 0, L"export_summary")) << testing::PrintToString(LastBox());
        // The program writes the delivery: done when its last box (the completion) is answered.
        // A loaded machine writes it slowly: the wait goes on while the delivery folder still
        // grows and gives up when nothing was written to it for two minutes (a program that
        // stopped) or after ten minutes in all.
        size_t before = boxes.size();
        const DWORD begun = GetTickCount();
        DWORD lastGrowth = begun;
        std::pair<long long, long long> written = TreeMark(delivery);
        for (;;) {
            const bool done = WaitForWindow([&]() -> HWND {
                return boxes.size() > before && FindForeign(L"_itiran", nullptr) && !FindMessageBox() &&
                               IsWindowEnabled(shelf)
                           ? shelf
                           : nullptr;
            }, 5000, {IDNO, IDOK}) != nullptr;
            if (done) break;
            const std::pair<long long, long long> now = TreeMark(delivery);
            if (now != written) {
                written = now;
                lastGrowth = GetTickCount();
            }
            if (GetTickCount() - lastGrowth > 120000 || GetTickCount() - begun > 600000) {
                orvtest::Log(L"road: the output stalled (%lld files, %lld bytes) after %5.1f s\n", written.first,
                             written.second, (GetTickCount() - begun) / 1000.0);
                break;
            }
        }
        orvtest::Log(L"road: the output took %5.1f s\n", (GetTickCount() - begun) / 1000.0);
        for (size_t i = before; i < boxes.size(); ++i) orvtest::Log(L"road: box after the export: %ls\n", boxes[i].c_str());
        // A delivery without errors ends with the plain completion and nothing else to heed.
        std::vector<std::wstring> told(boxes.begin() + long(before), boxes.end());
        if (told.empty()) Shot(shelf, L"export_silent");
        ASSERT_FALSE(told.empty()) << "the output told nothing; " << testing::PrintToString(Windows());
        EXPECT_EQ(told.back(), L"電子納品データの出力を完了しました。") << testing::PrintToString(told);
        EXPECT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_EQ(FileSize(TempFolder() + L"ERROR.txt"), -1) << testing::PrintToString(Utf16Lines(TempFolder() + L"ERROR.txt"));
    }
    std::vector<std::wstring> report;

    // The delivery as written: split over media, each medium with the edition's index file
    // and photo list beside copies of the DTDs the edition publishes, both valid against
    // those DTDs; every photo of the album in a photo list and whole on the medium it names;
    // the authenticity list beside the media.
    int media = 0;
    std::wstring Medium(int n) const { return delivery + L"\\DISK" + std::to_wstring(n); }
    std::wstring PublishedDtd(const wchar_t *name) const { return program + L"\\DTD\\" + ed->issuer + L"\\" + name; }
    void CheckDelivery()
    {
        for (media = 0; IsDir(Medium(media + 1));) ++media;
        // Twenty photos of about 160 KB over media of 2 MB; the editions count a medium's size
        // each in their own way.
        ASSERT_GE(media, 2) << "the delivery is not split";
        EXPECT_LE(media, 3);
        std::string lint;
        std::map<std::wstring, long long> listed;  // photo list entries: medium\file -> size there
        for (int n = 1; n <= media; ++n) {
            const std::wstring disk = Medium(n), photo = disk + L"\\PHOTO";
            for (auto [folder, xml, dtd] : {std::tuple{disk, ed->index, ed->indexDtd}, std::tuple{photo, ed->photoList, ed->photoDtd}}) {
                const std::wstring file = folder + L"\\" + xml, copy = folder + L"\\" + dtd;
                ASSERT_GT(FileSize(file), 0) << testing::PrintToString(file);
                EXPECT_EQ(testing_util::ReadBytes(copy), testing_util::ReadBytes(PublishedDtd(dtd)))
                    << "the DTD beside " << testing::PrintToString(file) << " is not the edition's";
                const std::wstring text = XmlText(file);
                EXPECT_NE(text.find(L"SYSTEM \"" + std::wstring(dtd) + L"\""), std::wstring::npos)
                    << testing::PrintToString(file) << " does not name " << testing::PrintToString(std::wstring(dtd));
                // From the file's own folder: xmllint takes neither the prefix's "c:" link nor a
                // path with Japanese in it.
                const std::wstring wn = xml;  // ASCII
                lint += "(cd \"$(realpath " + Quoted(UnixPath(folder)) + ")\" && xmllint --noout --dtdvalid \"$(realpath " +
                        Quoted(UnixPath(PublishedDtd(dtd))) + ")\" " + Quoted(std::string(wn.begin(), wn.end())) + ") || s=1; ";
            }
            const std::wstring list = XmlText(photo + L"\\" + ed->photoList);
            for (const std::wstring &entry : Elements(list, L"写真ファイル情報")) {
                const std::vector<std::wstring> file = Elements(entry, L"写真ファイル名"), no = Elements(entry, L"メディア番号");
                ASSERT_EQ(file.size(), 1u) << testing::PrintToString(entry);
                ASSERT_EQ(no.size(), 1u) << testing::PrintToString(entry);
                const int on = _wtoi(no[0].c_str());
                listed[std::to_wstring(on) + L"\\" + file[0]] = FileSize(Medium(on) + L"\\PHOTO\\PIC\\" + file[0]);
            }
        }
        std::string output;
        EXPECT_EQ(testing_util::RunHostShell("s=0; " + lint + "exit $s", output), 0) << output;
        // Each photo list names every photo of the album, each on the medium that holds it, whole.
        std::vector<long long> delivered, expected;
        for (auto &l : listed) delivered.push_back(l.second);
        for (auto &e : entered) expected.push_back(FileSize(camera + L"\\" + e.first));
        EXPECT_EQ(listed.size(), entered.size()) << "photos of the album in the photo lists";
        std::sort(delivered.begin(), delivered.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(delivered, expected) << "the photo lists do not name the album's photos on their media, whole";
        EXPECT_GT(FileSize(delivery + L"\\信憑性チェック結果.CSV"), 0) << "no authenticity list";
    }

    // The texts of every element `tag` in `xml`, in order.
    static std::vector<std::wstring> Elements(const std::wstring &xml, const std::wstring &tag)
    {
        std::vector<std::wstring> found;
        const std::wstring open = L"<" + tag + L">", close = L"</" + tag + L">";
        for (size_t at = xml.find(open); at != std::wstring::npos; at = xml.find(open, at)) {
            const size_t from = at + open.size(), to = xml.find(close, from);
            if (to == std::wstring::npos) break;
            found.push_back(xml.substr(from, to - from));
            at = to + close.size();
        }
        return found;
    }

    // A delivered XML file's text, Shift_JIS or UTF-8 as its declaration says.
    static std::wstring XmlText(const std::wstring &path)
    {
        std::vector<uint8_t> b = testing_util::ReadBytes(path);
        const std::string head(b.begin(), b.begin() + long(std::min<size_t>(b.size(), 100)));
        const UINT cp = _strnicmp(head.c_str() + std::min(head.find("encoding="), head.size()), "encoding=\"shift_jis\"", 19) ? CP_UTF8 : 932;
        const int n = MultiByteToWideChar(cp, 0, reinterpret_cast<const char *>(b.data()), int(b.size()), nullptr, 0);
        std::wstring w(size_t(n), L'\0');
        MultiByteToWideChar(cp, 0, reinterpret_cast<const char *>(b.data()), int(b.size()), w.data(), n);
        return w;
    }

    // A wizard started from the shelf opens over it, and the shelf stays up under it.
    void ExpectOverShelf(HWND sheet, const wchar_t *what)
    {
        EXPECT_TRUE(IsWindowVisible(shelf)) << "the bookshelf window went away under the " << testing::PrintToString(std::wstring(what));
        RECT s{}, w{};
        POINT middle{};
        // The wizard places itself over its owner as it comes up: on a loaded machine that may
        // be a while after its window was first found.
        WaitUntil([&] {
            GetWindowRect(shelf, &s);
            GetWindowRect(sheet, &w);
            middle = {(w.left + w.right) / 2, (w.top + w.bottom) / 2};
            return PtInRect(&s, middle) != FALSE;
        }, 10000);
        EXPECT_TRUE(PtInRect(&s, middle)) << testing::PrintToString(std::wstring(what)) << " at " << w.left << "," << w.top
                                          << ", the shelf at " << s.left << "," << s.top << "-" << s.right << "," << s.bottom;
    }

    // The import wizard started from the shelf reads the first medium, the program asks for the
    // second; the new bookshelf must hold what was entered.
    void ImportDelivery()
    {
        const std::set<int> before = Registered();
        // The hierarchy tool the program started comes up on its own and may be in front when
        // the user asks the shelf for the import: the wizard still opens over the shelf.
        if (HWND tool = WaitForWindow([] { return FindForeign(L"#32770", L"写真整理ツール"); }, 10000)) {
            SetForegroundWindow(tool);
            WaitUntil([&] { return GetForegroundWindow() == tool; }, 5000);
            orvtest::Log(L"road: the hierarchy tool in front: %d\n", int(GetForegroundWindow() == tool));
        }
        PostMessageW(shelf, WM_COMMAND, 30100, 0);
        HWND sheet = WaitForWindow([] { return FindWizard(1001); }, 30000);
        ASSERT_TRUE(sheet) << "no import wizard; " << testing::PrintToString(Windows());
        orvtest::PumpFor(300);
        ExpectOverShelf(sheet, L"import wizard");
        std::wstring first = Medium(1);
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
        // The media after the first are offered one by one as the program asks for them.
        int asked = 0;
        size_t delivered = 0;
        for (auto &e : entered) delivered += e.second != L"|||";
        bool completed = false;
        // The photos of the bookshelf the import made (none while it has not appeared).
        auto photosIn = [&] {
            if (imported < 0)
                for (int n : Registered())
                    if (!before.count(n)) imported = n;
            size_t n = 0;
            if (imported >= 0)
                for (auto &a : AlbumPhotos(imported)) n += a.second.size();
            return n;
        };
        WaitUntil([&] {
            if (HWND b = FindMessageBox()) {
                boxes.push_back(BoxText(b));
                completed = completed || boxes.back().find(L"入力を完了しました") != std::wstring::npos;
                Shot(b, L"box");
                AnswerBox(b, {IDOK, IDYES});
                return false;
            }
            for (HWND w : ForeignWindows())
                if (HWND edit = GetDlgItem(w, 1862); edit && IsWindowEnabled(w)) {
                    const std::wstring next = Medium(std::min(asked + 2, media));
                    SendMessageW(edit, WM_SETTEXT, 0, LPARAM(next.c_str()));
                    Shot(w, L"import_next_medium");
                    AnswerBox(w, {IDOK});
                    ++asked;
                    return false;
                }
            // The new bookshelf comes in a window of its own.
            HWND now = FindForeign(L"_itiran", nullptr);
            if (now) shelf = now;
            // Done once the completion has been told and answered.
            return completed && photosIn() == delivered && now && IsWindowEnabled(now) && !FindMessageBox();
        }, 90000);
        EXPECT_EQ(asked, media - 1) << "the media after the first were not asked for one by one";
        EXPECT_TRUE(completed) << "the import did not say that it was complete";
        ASSERT_EQ(photosIn(), delivered) << "last box " << testing::PrintToString(LastBox());
        // Each medium of the delivery starts an album of its own (the wizard's 200 photos per album
        // would hold them all).
        EXPECT_EQ(AlbumPhotos(imported).size(), size_t(media)) << "albums of the import";
        orvtest::PumpFor(1000);
        Shot(shelf, L"shelf_imported");
        std::multiset<std::wstring> want, got;
        for (auto &e : entered)
            if (e.second != L"|||") want.insert(e.second);
        WaitUntil([&] {
            got.clear();
            for (auto &s : StoredInfo(imported)) got.insert(s.second);
            return got == want;
        }, 10000);
        EXPECT_EQ(got, want) << "the imported photo information differs";
        // The records are large: on the heap.
        auto as = std::make_unique<ZEDIR_INF_SET>(), bs = std::make_unique<ZEDIR_INF_SET>();
        ZEDIR_INF &a = as->inf, &b = bs->inf;
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(mine) + L"\\VURUD.XML").c_str(), &a, &as->infEx, ed->planFlag));
        ASSERT_TRUE(KXZedirInfGet((ShelfFolder(imported) + L"\\VURUD.XML").c_str(), &b, &bs->infEx, ed->planFlag));
        EXPECT_EQ(KCheckStandard(ShelfFolder(imported).c_str()), ed->planFlag) << "the imported bookshelf's edition";
        // Every item the wizard took comes back from the delivery as entered.
        struct Item {
            const wchar_t *name;
            const wchar_t *(*of)(const ZEDIR_INF_SET &);
        };
#define INF(f) {L## #f, [](const ZEDIR_INF_SET &z) -> const wchar_t * { return z.inf.f; }}
#define EX(f) {L## #f, [](const ZEDIR_INF_SET &z) -> const wchar_t * { return z.infEx.f; }}
        const Item items[] = {
            INF(発注年度), INF(工事番号), INF(工事名称), INF(工期開始日), INF(工期終了日), INF(発注者_大分類),
            INF(発注者_中分類), INF(発注者_小分類), INF(発注者コード), INF(請負者名), INF(請負者コード),
            INF(河川_路線名等), INF(工事実績システムバージョン番号), EX(工事実績システム登録番号), EX(工事分野),
            EX(工事業種), EX(工種), EX(工法型式), EX(住所コード), EX(住所), EX(工事内容), EX(施設名称), EX(測地系), EX(起点側測点_n), EX(起点側測点_m), EX(終点側測点_n),
            EX(終点側測点_m), EX(西側境界座標経度), EX(東側境界座標経度), EX(北側境界座標緯度), EX(南側境界座標緯度),
        };
#undef INF
#undef EX
        std::wstring differ;
        for (const Item &i : items)
            if (wcscmp(i.of(*as), i.of(*bs)) != 0)
                differ += std::wstring(i.name) + L": \"" + i.of(*bs) + L"\" for \"" + i.of(*as) + L"\"; ";
        EXPECT_TRUE(differ.empty()) << "the imported construction information differs: " << testing::PrintToString(differ);
        EXPECT_EQ(bs->infEx.場所情報, as->infEx.場所情報);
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
        const std::wstring name = PhotoName(frame);
        wchar_t title[64];
        swprintf(title, 64, L"掘削状況 %d", frame + 1);
        const wchar_t *kubun = L"施工状況写真", *work = L"道路土工";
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
        ASSERT_TRUE(sheet) << "no sheet for " << testing::PrintToString(name)
                           << "; last box: " << testing::PrintToString(LastBox());
        SendMessageW(sheet, PSM_SETCURSEL, 0, 0);  // the shooting and classification page
        HWND page = HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        SendMessageW(GetDlgItem(page, 32770), WM_SETTEXT, 0, LPARAM(title));
        SendMessageW(GetDlgItem(page, 32771), WM_SETTEXT, 0, LPARAM(L"工事"));
        SendMessageW(GetDlgItem(page, 32772), WM_SETTEXT, 0, LPARAM(kubun));
        SendMessageW(GetDlgItem(page, 32773), WM_SETTEXT, 0, LPARAM(work));
        if (frame == 0) Shot(sheet, L"photo_sheet");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        ASSERT_TRUE(WaitForWindow([&] { return IsWindow(sheet) ? nullptr : HWND(1); }, 10000))
            << "the sheet stays; last box: " << testing::PrintToString(LastBox());
        entered[name] = std::wstring(title) + L"|工事|" + kubun + L"|" + work;
        // OK on the sheet writes the frame's information file there and then.
        std::map<std::wstring, std::wstring> stored;
        WaitUntil([&] { return (stored = StoredInfo(mine))[name] == entered[name]; }, 3000);
        EXPECT_EQ(stored[name], entered[name]) << "the sheet's OK left the information file of frame " << frame
                                               << " as it was";
    }
};

// One edition's road: its bookshelf from the project list (a first start's, or the one the
// shelf opens), the album, the classification, the delivery, its checks and its import.
void DriveEdition(RoadRun &run, const RoadEdition &e, bool freshStart)
{
    run.Begin(e);
    if (freshStart) {
        ASSERT_NO_FATAL_FAILURE(run.Prepare());
        ASSERT_NO_FATAL_FAILURE(run.Start());
    } else {
        ASSERT_NO_FATAL_FAILURE(run.OpenProjectList());
    }
    ASSERT_NO_FATAL_FAILURE(run.RegisterConstruction());
    ASSERT_NO_FATAL_FAILURE(run.AddCameraFolder());
    ASSERT_NO_FATAL_FAILURE(run.ClassifyPhotos());
    ASSERT_NO_FATAL_FAILURE(run.OutputDelivery());
    ASSERT_NO_FATAL_FAILURE(run.CheckDelivery());
    ASSERT_NO_FATAL_FAILURE(run.ImportDelivery());
}

TEST(MainRoad, LandMinistryEditionFromAFreshStartToTheImportedDelivery)
{
    RoadRun run;
    ASSERT_NO_FATAL_FAILURE(DriveEdition(run, kLandMinistry, true));
    ASSERT_NO_FATAL_FAILURE(run.RenameThroughTheWizard(L"国道１号線道路改良工事（その２）"));
}

// The second run: the agriculture ministry's and an expressway company's editions, one after
// the other in one session of the program.
TEST(MainRoad, AgricultureThenExpresswayEditionInOneRun)
{
    RoadRun run;
    bool first = true;
    for (const RoadEdition *e : {&kAgriculture, &kExpressway}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(e->tag)));
        ASSERT_NO_FATAL_FAILURE(DriveEdition(run, *e, first));
        first = false;
    }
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
