// A frame's memo files and the memo editing command: the outside editor of the settings, the
// read-only view in viewer mode, and the albums and frames it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_paths.h"
#include "main/albumcommands/frame_memo_edit.h"
#include "main/storage/frame_memos.h"
#include "main/storage/tests/dialog_driver.h"
#include "shared/testing/message_boxes.h"

using namespace abmcmdtest;

namespace {

std::string Read(const std::wstring &p) { return testing_util::ReadString(p); }
const std::string kMark("\xFF\xFE", 2);
bool FileExists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names of the files in a folder, sorted.
std::vector<std::wstring> FilesIn(const std::wstring &folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return names;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
    while (FindNextFileW(f, &fd));
    FindClose(f);
    std::sort(names.begin(), names.end());
    return names;
}

struct MemoShelf : Shelf {
    int album;
    std::wstring memo, rtf;
    MemoShelf()
    {
        album = AddAlbum(L"文章の試験", 3);
        PutPicture(album, 0, L"P1.JPG");
        memo = Folder(album) + L"\\P1.txt";
        rtf = Folder(album) + L"\\P1.rtf";
    }
    ABM_WND &A() { return Album(album); }
    bool Flag() { return GetFrameFlag(&A().lpFrame[0], FRMFLAG_MEMO) != 0; }
};

} // namespace

// A replacement whose rich-text companion cannot be read fails as a whole: the frame keeps its
// old memo and companion, and no work file is left behind.
TEST(FrameMemoFiles, AFailedReplacementKeepsTheOldMemo)
{
    MemoShelf s;
    WriteFile(s.memo, kMark + std::string("o\0l\0d\0", 6));
    WriteFile(s.rtf, "{\\rtf1 old}");
    const std::wstring src = s.root / L"src.txt", srcRtf = s.root / L"src.rtf";
    WriteFile(src, "new");
    WriteFile(srcRtf, "{\\rtf1 new}");
    const std::vector<std::wstring> before = FilesIn(s.Folder(s.album));
    HANDLE held = CreateFileW(srcRtf.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(SetFrameMemo(nullptr, &s.A(), 0, src.c_str()), 0);
        EXPECT_EQ(ok.Finish().size(), 1u) << "the failure is told";
    }
    CloseHandle(held);
    EXPECT_EQ(Read(s.memo), kMark + std::string("o\0l\0d\0", 6));
    EXPECT_EQ(Read(s.rtf), "{\\rtf1 old}");
    EXPECT_EQ(FilesIn(s.Folder(s.album)), before) << "no work file is left";
}

// The memo and its rich-text companion change together: a companion that cannot be replaced or
// taken away (held open by another program) leaves the frame's old pair as it was and is told;
// a read-only companion is replaced or taken away all the same, never left drawn over the memo.
TEST(FrameMemoFiles, TheMemoAndItsCompanionChangeTogether)
{
    const std::string oldMemo = kMark + std::string("o\0l\0d\0", 6), newMemo = kMark + std::string("n\0e\0w\0", 6);
    struct Case {
        bool held, readOnly, sourceRtf;
    } cases[] = {
        {true, false, true},
        {true, false, false},
        {false, true, true},
        {false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " read-only " << c.readOnly << " source rtf " << c.sourceRtf);
        MemoShelf s;
        WriteFile(s.memo, oldMemo);
        WriteFile(s.rtf, "{\\rtf1 old}");
        const std::wstring src = s.root / L"src.txt", srcRtf = s.root / L"src.rtf";
        WriteFile(src, "new");
        if (c.sourceRtf) WriteFile(srcRtf, "{\\rtf1 new}");
        const std::vector<std::wstring> before = FilesIn(s.Folder(s.album));
        if (c.readOnly) SetFileAttributesW(s.rtf.c_str(), FILE_ATTRIBUTE_READONLY);
        HANDLE held = c.held ? CreateFileW(s.rtf.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        if (c.held) ASSERT_NE(held, INVALID_HANDLE_VALUE);
        int r;
        size_t told;
        {
            testing_util::BoxAnswerer ok(IDOK);
            r = SetFrameMemo(nullptr, &s.A(), 0, src.c_str());
            told = ok.Finish().size();
        }
        if (c.held) CloseHandle(held);
        if (c.held) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(told, 1u) << "the failure is told";
            EXPECT_EQ(Read(s.memo), oldMemo);
            EXPECT_EQ(Read(s.rtf), "{\\rtf1 old}");
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(told, 0u);
            EXPECT_EQ(Read(s.memo), newMemo);
            if (c.sourceRtf) EXPECT_EQ(Read(s.rtf), "{\\rtf1 new}");
            else EXPECT_FALSE(FileExists(s.rtf)) << "the old companion would be drawn over the new memo";
        }
        for (const std::wstring &n : FilesIn(s.Folder(s.album)))
            EXPECT_NE(std::find(before.begin(), before.end(), n), before.end())
                << "work file left: " << testing::PrintToString(n);
        SetFileAttributesW(s.rtf.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Emptying a memo and deleting it take its rich-text companion along, read-only or not: a
// companion left behind would still be drawn as the frame's memo. One held open by another
// program leaves the frame's pair and its mark as they were, and the emptying says so.
TEST(FrameMemoFiles, EmptyingOrDeletingTakesTheCompanionAlong)
{
    const std::string oldMemo = kMark + std::string("o\0l\0d\0", 6);
    for (bool deleting : {false, true})
        for (bool held : {false, true}) {
            SCOPED_TRACE(testing::Message() << (deleting ? "delete" : "empty") << (held ? ", held" : ", read-only"));
            MemoShelf s;
            WriteFile(s.memo, oldMemo);
            WriteFile(s.rtf, "{\\rtf1 old}");
            SetFrameFlag(&s.A().lpFrame[0], FRMFLAG_MEMO, TRUE);
            SetFileAttributesW(s.rtf.c_str(), FILE_ATTRIBUTE_READONLY);
            const std::vector<std::wstring> before = FilesIn(s.Folder(s.album));
            HANDLE h = held ? CreateFileW(s.rtf.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                            : INVALID_HANDLE_VALUE;
            if (held) ASSERT_NE(h, INVALID_HANDLE_VALUE);
            int r;
            size_t told;
            {
                testing_util::BoxAnswerer ok(IDOK);
                r = deleting ? DeleteFrameMemo(&s.A(), 0) : SetFrameMemo(nullptr, &s.A(), 0, nullptr);
                told = ok.Finish().size();
            }
            if (held) CloseHandle(h);
            EXPECT_EQ(r, held ? 0 : 1);
            EXPECT_EQ(told, held && !deleting ? 1u : 0u);
            if (held) {
                EXPECT_EQ(Read(s.memo), oldMemo);
                EXPECT_EQ(Read(s.rtf), "{\\rtf1 old}");
                EXPECT_TRUE(s.Flag());
            } else {
                EXPECT_FALSE(FileExists(s.rtf)) << "the old companion would be drawn";
                if (deleting) EXPECT_FALSE(FileExists(s.memo));
                else EXPECT_EQ(Read(s.memo), kMark);
                EXPECT_EQ(s.Flag(), !deleting);
            }
            for (const std::wstring &n : FilesIn(s.Folder(s.album)))
                EXPECT_NE(std::find(before.begin(), before.end(), n), before.end())
                    << "work file left: " << testing::PrintToString(n);
            SetFileAttributesW(s.rtf.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
}

// Files of the user's that bear the names a replacement could work under ("P1.txt.tmp",
// "P1.rtf.old", ...) are not the memo's: every way of setting the memo leaves them byte for
// byte, the new memo lands all the same, and nothing else is left in the album folder.
TEST(FrameMemoFiles, TheUsersFilesBesideTheMemoStay)
{
    const std::string oldMemo = kMark + std::string("o\0l\0d\0", 6), newMemo = kMark + std::string("n\0e\0w\0", 6);
    struct Case {
        const char *what;
        bool source, sourceRtf;
    } cases[] = {
        {"emptied", false, false},
        {"from a text", true, false},
        {"from a text and its companion", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MemoShelf s;
        WriteFile(s.memo, oldMemo);
        WriteFile(s.rtf, "{\\rtf1 old}");
        const std::vector<std::wstring> users = {s.memo + L".tmp", s.rtf + L".tmp", s.memo + L".old", s.rtf + L".old"};
        for (const std::wstring &u : users) WriteFile(u, "the user's own " + testing::PrintToString(u));
        SetFileAttributesW(users[2].c_str(), FILE_ATTRIBUTE_READONLY);
        const std::vector<std::wstring> before = FilesIn(s.Folder(s.album));
        const std::wstring src = s.root / L"src.txt";
        WriteFile(src, "new");
        if (c.sourceRtf) WriteFile(s.root / L"src.rtf", "{\\rtf1 new}");
        {
            testing_util::BoxAnswerer ok(IDOK);
            EXPECT_EQ(SetFrameMemo(nullptr, &s.A(), 0, c.source ? src.c_str() : nullptr), 1);
            EXPECT_EQ(ok.Finish().size(), 0u);
        }
        for (const std::wstring &u : users)
            EXPECT_EQ(Read(u), "the user's own " + testing::PrintToString(u)) << testing::PrintToString(u);
        EXPECT_EQ(Read(s.memo), c.source ? newMemo : kMark);
        if (c.sourceRtf) EXPECT_EQ(Read(s.rtf), "{\\rtf1 new}");
        else EXPECT_FALSE(FileExists(s.rtf)) << "the old companion would be drawn over the new memo";
        std::vector<std::wstring> expected = before;
        if (!c.sourceRtf) expected.erase(std::find(expected.begin(), expected.end(), L"P1.rtf"));
        EXPECT_EQ(FilesIn(s.Folder(s.album)), expected) << "nothing else is left in the album folder";
        EXPECT_TRUE(s.Flag());
        SetFileAttributesW(users[2].c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(FrameMemoFiles, EmptySetAndDelete)
{
    MemoShelf s;
    ASSERT_EQ(CreateEmptyFrameMemo(nullptr, &s.A(), 0), 1);
    EXPECT_EQ(Read(s.memo), kMark);
    EXPECT_TRUE(s.Flag());

    // An 8-bit source becomes UTF-16; its rich-text companion comes along.
    const std::wstring src = s.root / L"src.txt";
    WriteFile(src, "memo");
    WriteFile(s.root / L"src.rtf", "{\\rtf1 memo}");
    ASSERT_EQ(SetFrameMemo(nullptr, &s.A(), 0, src.c_str()), 1);
    EXPECT_EQ(Read(s.memo), kMark + std::string("m\0e\0m\0o\0", 8));
    EXPECT_EQ(Read(s.rtf), "{\\rtf1 memo}");
    // A source without one takes the frame's old companion away.
    DeleteFileW((s.root / L"src.rtf").c_str());
    ASSERT_EQ(SetFrameMemo(nullptr, &s.A(), 0, src.c_str()), 1);
    EXPECT_FALSE(FileExists(s.rtf));
    // No source: an empty memo.
    ASSERT_EQ(SetFrameMemo(nullptr, &s.A(), 0, nullptr), 1);
    EXPECT_EQ(Read(s.memo), kMark);

    DeleteFrameMemo(&s.A(), 0);
    EXPECT_FALSE(FileExists(s.memo));
    EXPECT_FALSE(s.Flag());

    // Nothing is written for a protected album, in viewer mode, or to a read-only data folder.
    for (int c = 0; c < 3; ++c) {
        s.A().nAbmKind = c == 0;
        g.bViewer = c == 1;
        g.bDataWritable = c != 2;
        EXPECT_EQ(CreateEmptyFrameMemo(nullptr, &s.A(), 0), 0) << c;
        EXPECT_FALSE(FileExists(s.memo)) << c;
    }
}

TEST(FrameMemoEdit, TheOutsideEditorOfTheSettingsEditsTheMemo)
{
    MemoShelf s;
    // An editor that writes its argument: a batch file, started with the memo's path.
    const std::wstring editor = s.root / L"editor.bat";
    WriteFile(editor, "@echo edited> %1\r\n");
    wcscpy(g.set.TextEditor, editor.c_str());
    ASSERT_EQ(EditFrameMemo(nullptr, &s.A(), 0), 1);
    EXPECT_EQ(Read(s.memo).substr(0, 6), "edited");
    EXPECT_TRUE(HasFrameMemo(&s.A(), 0));

    // A protected album's memo is not edited.
    s.A().nAbmKind = 1;
    EXPECT_EQ(EditFrameMemo(nullptr, &s.A(), 1), 0);
    g.set.TextEditor[0] = 0;
}

TEST(FrameMemoEdit, AnEditorThatWritesNothingLeavesAnEmptyFrameEmpty)
{
    MemoShelf s;
    const std::wstring editor = s.root / L"noop.bat";
    WriteFile(editor, "@rem nothing\r\n");
    wcscpy(g.set.TextEditor, editor.c_str());
    ASSERT_EQ(EditFrameMemo(nullptr, &s.A(), 2), 1);
    EXPECT_FALSE(HasFrameImage(&s.A(), 2));
    g.set.TextEditor[0] = 0;
}

TEST(FrameMemoEdit, ViewerModeShowsTheMemoReadOnly)
{
    MemoShelf s;
    const std::wstring text = L"\xFEFF現場の文章";
    WriteFile(s.memo, std::string(reinterpret_cast<const char *>(text.data()), text.size() * 2));
    g.bViewer = 1;
    std::wstring caption, shown;
    bool readOnly = false;
    INT_PTR r = bkstest::RunDialogSteps([&] { return INT_PTR(EditFrameMemo(nullptr, &s.A(), 0)); },
                                        {[&](HWND d) {
                                            caption = bkstest::WindowText(d);
                                            HWND view = GetDlgItem(d, 1001);
                                            shown = bkstest::WindowText(view);
                                            readOnly = (GetWindowLongW(view, GWL_STYLE) & ES_READONLY) != 0;
                                            bkstest::Click(d, IDOK);
                                        }});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(caption, L"文章の閲覧");
    EXPECT_EQ(shown, L"現場の文章");
    EXPECT_TRUE(readOnly);
    // An empty frame has nothing to show; nothing is written into it.
    EXPECT_EQ(EditFrameMemo(nullptr, &s.A(), 2), 0);
    EXPECT_FALSE(HasFrameImage(&s.A(), 2));
    g.bViewer = 0;
}
