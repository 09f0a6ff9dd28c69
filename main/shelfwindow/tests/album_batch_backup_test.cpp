// The batch album backup: file names after the albums, the writing of the chosen albums, and
// its dialog.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <string>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_file_scan.h"
#include "main/shelfwindow/album_batch_backup.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/message_boxes.h"

using namespace abmcmdtest;

TEST(AlbumBatchBackup, FilesAreNamedAfterTheAlbumsWithoutTakingAnExistingName)
{
    testing_util::ScratchDir d(L"batchnames");
    testing_util::WriteString(d / L"護岸.abm", "kept");
    struct Case {
        const wchar_t *name, *file;
    } cases[] = {
        {L"護岸", L"護岸(1).abm"},
        {L"橋脚", L"橋脚.abm"},
        {L"..\\..\\evil", L".._.._evil.abm"},
        {L"a/b:c*?", L"a_b_c__.abm"},
        {L"..", L"_...abm"},
        {L"", L"_.abm"},
    };
    for (const Case &c : cases) EXPECT_EQ(AlbumBackupPath(d.path.c_str(), c.name), d / c.file) << c.name;
}

TEST(AlbumBatchBackup, EveryChosenAlbumIsWrittenUnderItsName)
{
    Shelf s;
    for (int i = 0; i < 3; ++i) {
        int idx = s.AddAlbum(i == 2 ? L"舗装工" : L"護岸工", 2);
        s.PutPicture(idx, 0, L"P1.JPG", std::string("\xFF\xD8photo", 7));
    }
    testing_util::ScratchDir out(L"batchout");
    testing_util::WriteString(out / L"護岸工.abm", "an older file");
    std::wstring noSpace;
    testing_util::BoxAnswerer yes(IDYES);
    ASSERT_EQ(WriteAlbumBackups(nullptr, out.path.c_str(), {0, 1, 2}, 0, &noSpace), 1);
    const auto texts = yes.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"約 1 MBの空き"), std::wstring::npos) << texts[0];
    EXPECT_NE(texts[0].find(L"出力ファイル名には、アルバム名を使用します"), std::wstring::npos);
    EXPECT_EQ(testing_util::ReadString(out / L"護岸工.abm"), "an older file");
    for (const wchar_t *f : {L"護岸工(1).abm", L"護岸工(2).abm", L"舗装工.abm"}) {
        auto scan = std::make_unique<ABM_SCAN>();
        EXPECT_EQ(ScanAbmFile((out / f).c_str(), scan.get()), ABM_SCAN_OK) << f;
    }
    EXPECT_TRUE(noSpace.empty());

    // Declining the size question writes nothing.
    testing_util::BoxAnswerer no(IDNO);
    EXPECT_EQ(WriteAlbumBackups(nullptr, out.path.c_str(), {2}, 1, &noSpace), 0);
    const auto older = no.Finish();
    ASSERT_EQ(older.size(), 1u);
    EXPECT_NE(older[0].find(L"旧バージョンと互換性がない"), std::wstring::npos) << "the older type warns";
    EXPECT_EQ(GetFileAttributesW((out / L"舗装工(1).abm").c_str()), INVALID_FILE_ATTRIBUTES);
}

// An album whose folders cannot be stored whole is still written, and the batch offers the list
// of what is missing as the single export does, before it goes on with the next album.
TEST(AlbumBatchBackup, AnAlbumWrittenInPartOffersItsFailureList)
{
    Shelf s;
    for (int i = 0; i < 2; ++i) {
        int idx = s.AddAlbum(i ? L"舗装工" : L"護岸工", 2);
        s.PutPicture(idx, 0, L"P1.JPG", std::string("\xFF\xD8photo", 7));
    }
    const std::wstring html = s.Folder(0) + L"\\_HTML_";
    CreateDirectoryW(html.c_str(), nullptr);
    testing_util::WriteString(html + L"\\index.htm", "<html/>");
    testing_util::WriteString(html + L"\\held.htm", "held");
    HANDLE held = CreateFileW((html + L"\\held.htm").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    testing_util::ScratchDir out(L"batchpart");
    std::wstring noSpace;
    testing_util::BoxAnswerer answers({IDYES, IDNO});
    const int r = WriteAlbumBackups(nullptr, out.path.c_str(), {0, 1}, 0, &noSpace);
    const auto texts = answers.Finish();
    CloseHandle(held);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find(L"一部のファイルを保存できませんでした"), std::wstring::npos) << texts[1];
    for (const wchar_t *f : {L"護岸工.abm", L"舗装工.abm"}) {
        auto scan = std::make_unique<ABM_SCAN>();
        EXPECT_EQ(ScanAbmFile((out / f).c_str(), scan.get()), ABM_SCAN_OK) << f;
    }
    wchar_t list[MAX_PATH];
    GetAbmExportFailureListPath(list);
    // The list is made again by each export: the second album's holds no failure.
    EXPECT_EQ(testing_util::ReadString(list).find(std::string("h\0e\0l\0d\0", 8)), std::string::npos);
    EXPECT_EQ(GetAbmBatchFramesDone(), -1) << "the batch is over";
}

// In a deep folder long album names are cut to fit the path; two that cut alike still get a
// file each, and a folder too deep for any name is refused before anything is asked.
TEST(AlbumBatchBackup, LongNamesInADeepFolderEachGetAFileOfTheirOwn)
{
    Shelf s;
    const std::wstring common(100, L'護');
    const std::wstring names[] = {common + L"一", common + L"二", common.substr(0, 53) + L"𠮷三"};
    for (int i = 0; i < 3; ++i) {
        const int idx = s.AddAlbum(names[i].c_str(), 2);
        s.PutPicture(idx, 0, L"P1.JPG", std::string("\xFF\xD8photo", 7));
    }
    testing_util::ScratchDir out(L"batchdeep");
    // A folder of 200 characters leaves 54 for a name and its ".abm".
    std::wstring deep = out.path;
    while (deep.size() < 200) {
        deep += L"\\" + std::wstring(std::min<size_t>(40, 200 - deep.size() - 1), L'd');
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << deep.size();
    }
    ASSERT_EQ(deep.size(), 200u);
    struct Case {
        std::wstring file, album;
    } cases[] = {
        {common.substr(0, 54) + L".abm", names[0]},
        {common.substr(0, 51) + L"(1).abm", names[1]},
        // The cut would fall inside the pair: the name keeps none of it.
        {common.substr(0, 53) + L".abm", names[2]},
    };
    std::wstring noSpace;
    testing_util::BoxAnswerer yes(IDYES);
    ASSERT_EQ(WriteAlbumBackups(nullptr, deep.c_str(), {0, 1, 2}, 0, &noSpace), 1);
    EXPECT_EQ(yes.Finish().size(), 1u) << "the size question only";
    for (const Case &c : cases) {
        const std::wstring path = deep + L"\\" + c.file;
        EXPECT_LT(path.size(), size_t(MAX_PATH)) << c.file;
        auto scan = std::make_unique<ABM_SCAN>();
        ASSERT_EQ(ScanAbmFile(path.c_str(), scan.get()), ABM_SCAN_OK) << c.file;
        EXPECT_EQ(std::wstring(scan->settings.szName), c.album) << c.file;
    }

    // Too deep for even one character: a clear refusal, no question, nothing written.
    const std::wstring tooDeep = deep + L"\\" + std::wstring(MAX_PATH - 1 - 4 - 1 - deep.size() - 1, L'x');
    for (const std::wstring &folder : {tooDeep, tooDeep + L"x"}) {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(WriteAlbumBackups(nullptr, folder.c_str(), {0}, 0, &noSpace), 0) << folder.size();
        const auto texts = ok.Finish();
        ASSERT_EQ(texts.size(), 1u) << folder.size();
        EXPECT_NE(texts[0].find(L"パスが長すぎる"), std::wstring::npos) << texts[0];
    }
    EXPECT_TRUE(noSpace.empty());
}

namespace {

// Cancels every folder browser and closes every message box of this process, and keeps in
// order what showed: "<browser>" or the box's text.
struct BatchUser {
    std::vector<std::wstring> seen;
    std::mutex m;
    std::atomic<bool> stop{false};
    std::thread t;
    BatchUser()
    {
        t = std::thread([this] {
            while (!stop) {
                if (HWND box = testing_util::FindOurDialog(nullptr)) {
                    Sleep(100);  // the box fills in its text
                    // The browser shows the batch's title above its tree.
                    bool browser = false;
                    for (HWND c = FindWindowExW(box, nullptr, nullptr, nullptr); c && !browser;
                         c = FindWindowExW(box, c, nullptr, nullptr)) {
                        wchar_t t[128] = L"";
                        GetWindowTextW(c, t, 128);
                        browser = wcscmp(t, L"出力先フォルダを選択してください。") == 0;
                    }
                    wchar_t text[512] = L"";
                    if (!browser) GetDlgItemTextW(box, 0xFFFF, text, 512);
                    {
                        std::lock_guard<std::mutex> lock(m);
                        seen.push_back(browser ? L"<browser>" : text);
                    }
                    PostMessageW(box, WM_COMMAND, browser ? IDCANCEL : IDOK, 0);
                    testing_util::WaitPostedHandled(box);
                }
                Sleep(10);
            }
        });
    }
    std::vector<std::wstring> Finish()
    {
        stop = true;
        if (t.joinable()) t.join();
        return seen;
    }
    ~BatchUser() { Finish(); }
};

} // namespace

// The albums are measured before the output folder is asked: an album too large for a backup
// is told at once, and no folder browser follows. A cancelled browser asks nothing more.
TEST(AlbumBatchBackup, AnAlbumTooLargeIsToldBeforeAnyFolderIsAsked)
{
    CoInitialize(nullptr);
    Shelf s;
    const int idx = s.AddAlbum(L"護岸工", 2);
    s.PutPicture(idx, 0, L"P1.JPG", std::string("\xFF\xD8photo", 7));
    // A file of 4,001 MB that takes no room on the disk.
    const std::wstring big = s.Folder(idx) + L"\\movie.avi";
    HANDLE h = CreateFileW(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at;
    at.QuadPart = 4001LL * 1048576;
    ASSERT_TRUE(SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h));
    CloseHandle(h);
    std::wstring noSpace;
    {
        BatchUser user;
        EXPECT_EQ(WriteAlbumBackups(nullptr, nullptr, {idx}, 0, &noSpace), 0);
        const auto seen = user.Finish();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find(L"最大サイズは４GBです"), std::wstring::npos) << seen[0];
    }
    DeleteFileW(big.c_str());
    {
        BatchUser user;
        EXPECT_EQ(WriteAlbumBackups(nullptr, nullptr, {idx}, 0, &noSpace), 0);
        const auto seen = user.Finish();
        EXPECT_EQ(seen, std::vector<std::wstring>{L"<browser>"}) << "cancelled: no size question";
    }
    EXPECT_TRUE(noSpace.empty());
    CoUninitialize();
}

TEST(AlbumBatchBackup, TheDialogWantsAnAlbumChecked)
{
    // The only album is locked, so the tree offers nothing checked.
    Shelf s;
    s.AddAlbum(L"護岸工", 2);
    wcscpy(g.szAppDataDir, s.root.path.c_str());
    testing_util::WriteString(s.Folder(0) + L"\\password", "locked");
    ALBUMSAVE_SELECTION sel = {};
    static int step, ticks;
    static INT_PTR warned;
    static int modalAtWarning;
    static HWND dlg;
    step = ticks = 0;
    warned = 0;
    modalAtWarning = -1;
    dlg = nullptr;
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        if (!dlg) dlg = FindWindowW(L"#32770", L"アルバムのバックアップを作成");
        if (!dlg) return;
        // The warning is a box of its own, owned by the dialog, which stays.
        HWND box = nullptr;
        for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
            if (w != dlg && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == dlg) box = w;
        if (++ticks > 100) {  // never hang the run
            KillTimer(nullptr, id);
            if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
            PostMessageW(dlg, WM_COMMAND, IDC_ALBUMSAVE_CANCEL, 0);
            return;
        }
        if (step == 0) {
            EXPECT_TRUE(FindWindowExW(dlg, nullptr, L"SysTreeView32", nullptr) != nullptr) << "the selection tree";
            EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_ALBUMSAVE_TYPE, CB_GETCOUNT, 0, 0), 2);
            step = 1;
            PostMessageW(dlg, WM_COMMAND, IDC_ALBUMSAVE_OK, 0);
        } else if (step == 1 && box) {
            wchar_t text[128] = L"";
            GetDlgItemTextW(box, 0xFFFF, text, 128);
            warned = wcscmp(text, L"アルバムを選択してください。") == 0;
            modalAtWarning = g.bModal;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            step = 2;
        } else if (step == 2 && !box) {
            KillTimer(nullptr, id);
            PostMessageW(dlg, WM_COMMAND, IDC_ALBUMSAVE_CANCEL, 0);
        }
    });
    EXPECT_EQ(ShowAlbumSaveDialog(nullptr, &sel), 0);
    EXPECT_TRUE(warned);
    EXPECT_EQ(modalAtWarning, 1) << "the warning holds the modal state";
    EXPECT_EQ(sel.pList, nullptr);
}
