// The animated bookend file written from an album's pictures while its three letter keys are
// held: the save and interval dialogs answered, the file's header and pictures read back.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/startup/tests/dialog_steps.h"
#include <commdlg.h>
#include <dlgs.h>
#include <cstring>

using namespace abmcmdtest;

namespace {

// Runs CreateAnimatedBookend on a scratch album without the keys, then with two pictures of one
// size, then with a larger one added. The dialogs are modal, so DialogSteps gets its answers
// before each call. HoldKeys changes the calling thread's keyboard table, so the keys are released
// after each run.
void HoldKeys(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit marks a key as down. The table was read first, so the other keys keep their
    // state.
    for (int vk : {'B', 'K', 'E'}) keys[vk] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

DialogSteps::Step SaveAs(const std::wstring &path)
{
    // The step runs after SaveAs has returned, so the lambda holds its own copy of the path.
    return {L"アニメーションブックエンドファイルを保存", [path](HWND d) {
                SendMessageW(d, CDM_SETCONTROLTEXT, edt1, LPARAM(path.c_str()));
                SetDlgItemTextW(d, edt1, path.c_str());
                SetDlgItemTextW(d, cmb13, path.c_str());
                // Posted, not sent, so that this step returns before the dialog handles OK and
                // closes.
                PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(d, IDOK)));
            }};
}

TEST(AnimatedBookend, TheAlbumsPicturesOfOneSizeBecomeTheFileWithTheIntervalAsked)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"ブックエンド");
    // Frame 1 stays empty between the two pictures; the count of 2 in the header shows that the
    // gap is skipped.
    for (int k : {0, 2}) {
        std::wstring name = L"P" + std::to_wstring(k) + L".JPG";
        shelf.PutPicture(i, k, name.c_str());
        WritePicture(shelf.Folder(i) + L"\\" + name);
        Shelf::Album(i).lpFrame[k].nKind = CORVELL_KIND_JPEG;
    }
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);  // the frames are read for the writer
    EXPECT_EQ(CreateAnimatedBookend(nullptr, &Shelf::Album(i)), 0) << "without the keys nothing happens";

    std::wstring out = shelf.root / L"bookend.abk";
    HoldKeys(true);
    int r;
    {
        DialogSteps steps({SaveAs(out), {L"アニメーションの間隔の設定", [](HWND d) {
                                             SetDlgItemTextW(d, 13280, L"750");
                                             PostMessageW(d, WM_COMMAND, IDOK, 0);
                                         }}});
        r = CreateAnimatedBookend(nullptr, &Shelf::Album(i));
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    HoldKeys(false);
    ASSERT_EQ(r, 1);
    EXPECT_EQ(Shelf::Album(i).lpFrame, nullptr) << "the frames read here are released";
    std::string bytes = testing_util::ReadString(out);
    ASSERT_GT(bytes.size(), 60u);
    // 22 characters of 2 bytes make 44, without a terminator. Four 32-bit values follow, so the
    // pictures start at 44 + 16 = 60.
    EXPECT_EQ(memcmp(bytes.data(), L"Tolvar_AnimatedBookend", 44), 0);
    uint32_t head[4];
    memcpy(head, bytes.data() + 44, sizeof head);
    EXPECT_EQ(head[0], 2u);
    EXPECT_EQ(head[1], 8u);
    EXPECT_EQ(head[2], 6u);
    EXPECT_EQ(head[3], 750u);
    const size_t slot = (bytes.size() - 60) / 2;
    // The division drops an odd byte: 369 bytes after the header would give a slot of 184, and 60
    // + 368 would not match the size.
    EXPECT_EQ(bytes.size(), 60 + 2 * slot);
    for (int n = 0; n < 2; ++n) {
        BITMAPINFOHEADER bih;
        memcpy(&bih, bytes.data() + 60 + n * slot, sizeof bih);
        EXPECT_EQ(bih.biWidth, 8) << n;
        EXPECT_EQ(bih.biBitCount, 24) << n;
    }

    // A picture of another size stops it with a message; nothing is asked or written.
    LoadAlbumProfile(&Shelf::Album(i), 0, 1, 0);
    // The first run released the frames, so they had to be loaded again before frame 3 could be
    // filled.
    shelf.PutPicture(i, 3, L"BIG.JPG");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (shelf.Folder(i) + L"\\BIG.JPG").c_str(), FALSE));
    Shelf::Album(i).lpFrame[3].nKind = CORVELL_KIND_JPEG;
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    // The first run's file has to go, or the last check would find it and not show whether this
    // run wrote one.
    DeleteFileW(out.c_str());
    HoldKeys(true);
    {
        DialogSteps steps({{L"#box", [](HWND b) {
                                EXPECT_EQ(BoxText(b), L"異なるサイズの画像を含んでいます。");
                                PostMessageW(b, WM_COMMAND, IDOK, 0);
                            }}});
        r = CreateAnimatedBookend(nullptr, &Shelf::Album(i));
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    HoldKeys(false);
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(Exists(out));
}

} // namespace
