// Album duplication from its command: the question dialog, a full copy after the album, and
// the light copy whose pictures become reserved frames while the original keeps its own.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/abm_paths.h"

using namespace abmcmdtest;

namespace {

DialogSteps::Step Answer(bool asReserved, int button = IDOK)
{
    return {L"アルバムの複製", [=](HWND d) {
                EXPECT_EQ(IsDlgButtonChecked(d, 13266), BST_UNCHECKED);  // unticked at start
                CheckDlgButton(d, 13266, asReserved ? BST_CHECKED : BST_UNCHECKED);
                PostMessageW(d, WM_COMMAND, button, 0);
            }};
}

// A plain window standing in for the viewer window that shows an album's multi-image file.
struct StandInViewer {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    ~StandInViewer() { DestroyWindow(hwnd); }
};

struct TwoAlbums : Shelf {
    ScratchDir card{L"abmcard"};
    std::wstring linked = card / L"CARD.JPG";
    TwoAlbums()
    {
        AddAlbum(L"工事写真", 6, 0);
        AddAlbum(L"次のアルバム", 6, 0);
        WritePicture(Folder(0) + L"\\P0.JPG");
        WritePicture(Folder(0) + L"\\P1.JPG");
        WriteFile(Folder(0) + L"\\P0.TXT", "memo");
        WritePicture(linked);
        ABM_FRAME *f = Album(0).lpFrame;
        wcscpy(f[0].szFile, L"P0.JPG");
        wcscpy(f[1].szFile, L"P1.JPG");
        wcscpy(f[2].szFile, linked.c_str());
        f[0].nKind = f[1].nKind = 1;
        f[2].nKind = ABM_KIND_LINK;
        SaveAlbumProfile(&Album(0), 1, 0, 1);
        SaveAlbumProfile(&Album(1), 1, 0, 1);
        g.bks.nFocusAbm = 0;
    }
};

} // namespace

TEST(DuplicateAlbum, TheCopyFollowsTheAlbumWholeOrWithReservedFrames)
{
    {
        TwoAlbums s;
        DialogSteps steps({Answer(false, IDCANCEL)});
        EXPECT_EQ(DuplicateAlbumCmdProc(nullptr, &s.Album(0)), 1);
        EXPECT_EQ(g.nAbm, 2);
    }
    for (bool asReserved : {false, true}) {
        TwoAlbums s;
        DialogSteps steps({Answer(asReserved)});
        EXPECT_EQ(DuplicateAlbumCmdProc(nullptr, &s.Album(0)), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
        ASSERT_EQ(g.nAbm, 3);
        ABM_WND &copy = s.Album(1);
        EXPECT_STREQ(copy.szName, L"工事写真");
        EXPECT_STREQ(s.Album(2).szName, L"次のアルバム");
        ASSERT_TRUE(LoadAlbumProfile(&copy, 0, 0, 0));
        const std::wstring dir = s.Folder(1);
        EXPECT_EQ(Exists(dir + L"\\P0.TXT"), true) << "attachments come along";
        for (int k : {0, 1}) {
            const std::wstring base = dir + L"\\P" + std::to_wstring(k);
            EXPECT_EQ(Exists(base + L".JPG"), !asReserved) << k;
            EXPECT_EQ(Exists(base + L".TPI"), asReserved) << k;
            EXPECT_EQ(copy.lpFrame[k].nKind, asReserved ? uint32_t(ABM_KIND_RESERVED) : 1u) << k;
            EXPECT_EQ(std::wstring(copy.lpFrame[k].szFile), L"P" + std::to_wstring(k) + (asReserved ? L".TPI" : L".JPG"));
        }
        // A linked picture is nobody's to replace: the copy keeps the link and the file stays.
        EXPECT_EQ(copy.lpFrame[2].nKind, uint32_t(ABM_KIND_LINK));
        EXPECT_TRUE(Exists(s.linked));
        // The original keeps its pictures.
        EXPECT_TRUE(Exists(s.Folder(0) + L"\\P0.JPG"));
        EXPECT_TRUE(Exists(s.Folder(0) + L"\\P1.JPG"));
        SaveAlbumProfile(&copy, 1, 0, 1);
    }
}

// What the original has only while it is shown (its multi-image file and the window showing
// it, a free-form text waiting to be placed) is not the copy's: closing or deleting the copy
// must never take the original's file or window.
TEST(DuplicateAlbum, TheCopyHasNoneOfTheOriginalsMultiImageOrWaitingText)
{
    TwoAlbums s;
    StandInViewer viewer;
    const std::wstring multi = s.card / L"multi.jpg";
    WritePicture(multi);
    ABM_WND &a = s.Album(0);
    a.hwndMultiImg = viewer.hwnd;
    wcscpy(a.szMultiImgFile, multi.c_str());
    a.bWaitMultiImg = 1;
    a.nMultiImgTimer = 7;
    const wchar_t text[] = L"待ち文章";
    a.fxPlacing.nState = 1;
    a.fxPlacing.lpText = static_cast<wchar_t *>(AllocPtr(sizeof text));
    memcpy(a.fxPlacing.lpText, text, sizeof text);
    wchar_t *const waiting = a.fxPlacing.lpText;
    {
        DialogSteps steps({Answer(false)});
        EXPECT_EQ(DuplicateAlbumCmdProc(nullptr, &s.Album(0)), 1);
    }
    ASSERT_EQ(g.nAbm, 3);
    const ABM_WND &copy = s.Album(1);
    EXPECT_EQ(copy.hwndMultiImg, nullptr);
    EXPECT_STREQ(copy.szMultiImgFile, L"");
    EXPECT_EQ(copy.bWaitMultiImg, 0);
    EXPECT_EQ(copy.nMultiImgTimer, 0u);
    EXPECT_EQ(copy.fxPlacing.nState, 0);
    EXPECT_EQ(copy.fxPlacing.lpText, nullptr);
    // The original keeps them all.
    ABM_WND &original = s.Album(0);
    EXPECT_EQ(original.hwndMultiImg, viewer.hwnd);
    EXPECT_STREQ(original.szMultiImgFile, multi.c_str());
    EXPECT_EQ(original.fxPlacing.lpText, waiting);
    EXPECT_TRUE(Exists(multi));
    FreePtr(&original.fxPlacing.lpText);
}
