// The album compression dialog on a bookshelf's album: it measures a compressed duplicate of
// the album, which Cancel removes and OK leaves as the compressed album, the original's
// pictures untouched either way.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/viewer/quality_dialog.h"

using namespace abmcmdtest;

namespace {

// Waits in the dialog until the size after compression is shown, then ends it with `button`.
DialogSteps::Step Measured(int button, std::wstring *after)
{
    return {L"アルバムの圧縮", [=](HWND dlg) {
                for (int k = 0; k < 200 && !GetWindowTextLengthW(GetDlgItem(dlg, 13268)); ++k) {
                    MSG m;
                    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
                    Sleep(50);
                }
                wchar_t text[128] = L"";
                GetDlgItemTextW(dlg, 13268, text, 128);
                *after = text;
                PostMessageW(dlg, WM_COMMAND, button, 0);
            }};
}

} // namespace

TEST(AlbumCompression, CancelRemovesTheMeasuredDuplicateAndOkKeepsItCompressed)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"工事写真", 6);
    ASSERT_EQ(i, 0);
    WritePicture(shelf.Folder(i) + L"\\P0.PNG");
    wcscpy(Shelf::Album(i).lpFrame[0].szFile, L"P0.PNG");
    Shelf::Album(i).lpFrame[0].nKind = 1;
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    const std::wstring original = shelf.Folder(i) + L"\\P0.PNG";
    SetQualityDialogDelayForTest(20);
    auto run = [&](int button, std::wstring *after) {
        DialogSteps steps({Measured(button, after)});
        QUALITY_DIALOG_PARAM p{};
        p.nKind = QUALITY_KIND_JPEG;
        p.pszFile = original.c_str();
        p.nQuality = 60;
        p.pAbm = &Shelf::Album(i);
        const int r = RunQualityDialog(nullptr, &p);
        EXPECT_EQ(DialogSteps::Done(), 1);
        return r;
    };

    std::wstring after;
    EXPECT_EQ(run(IDCANCEL, &after), 0);
    EXPECT_NE(after.find(L"圧縮後"), std::wstring::npos) << "the duplicate was measured";
    EXPECT_EQ(g.nAbm, 1) << "the duplicate is gone";
    EXPECT_TRUE(Exists(original));

    after.clear();
    EXPECT_EQ(run(IDOK, &after), 1);
    EXPECT_FALSE(after.empty());
    ASSERT_EQ(g.nAbm, 2) << "the compressed album stays after the original";
    ABM_WND &dup = Shelf::Album(1);
    if (!dup.lpFrame) { ASSERT_TRUE(LoadAlbumProfile(&dup, 0, 1, 0)); }
    const std::wstring converted = shelf.Folder(1) + L"\\" + dup.lpFrame[0].szFile;
    EXPECT_EQ(_wcsicmp(GetFileExtension(converted.c_str()), L"jpg"), 0) << converted;
    EXPECT_EQ(IsImage(converted.c_str()), CORVELL_KIND_JPEG);
    EXPECT_TRUE(Exists(original)) << "the original album keeps its picture";
    ABM_WND &kept = Shelf::Album(0);
    if (!kept.lpFrame) { ASSERT_TRUE(LoadAlbumProfile(&kept, 0, 1, 0)); }
    EXPECT_STREQ(kept.lpFrame[0].szFile, L"P0.PNG");
    SetQualityDialogDelayForTest(1000);
}

// Linked frames need no link folder (the scrap store makes them without one). The duplicate
// the dialog measures on takes copies of their pictures into its own folder, and only those
// copies are compressed: the outside files stay byte for byte as they were, whether the user
// cancels or keeps the compressed album.
TEST(AlbumCompression, LinkedFramesWithoutALinkFolderKeepTheirOutsideFiles)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"スクラップ", 6);
    ASSERT_EQ(i, 0);
    const std::wstring outside = shelf.root / L"outside";
    CreateDirectoryW(outside.c_str(), nullptr);
    const std::vector<std::wstring> files = {outside + L"\\L0.PNG", outside + L"\\L1.BMP", outside + L"\\L2.JPG"};
    std::vector<std::vector<uint8_t>> before;
    for (size_t k = 0; k < files.size(); ++k) {
        WritePicture(files[k]);
        before.push_back(testing_util::ReadBytes(files[k]));
        ABM_FRAME &f = Shelf::Album(i).lpFrame[k];
        wcscpy(f.szFile, files[k].c_str());
        f.nKind = ABM_KIND_LINK;
    }
    ASSERT_EQ(Shelf::Album(i).szLinkDir[0], 0);
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    SetQualityDialogDelayForTest(20);
    auto run = [&](int button) {
        std::wstring after;
        DialogSteps steps({Measured(button, &after)});
        QUALITY_DIALOG_PARAM p{};
        p.nKind = QUALITY_KIND_JPEG;
        p.pszFile = files[0].c_str();
        p.nQuality = 30;
        p.pAbm = &Shelf::Album(i);
        const int r = RunQualityDialog(nullptr, &p);
        EXPECT_EQ(DialogSteps::Done(), 1);
        EXPECT_NE(after.find(L"圧縮後"), std::wstring::npos) << "the duplicate was measured";
        return r;
    };
    auto unchanged = [&](const char *when) {
        for (size_t k = 0; k < files.size(); ++k)
            EXPECT_EQ(testing_util::ReadBytes(files[k]), before[k]) << when << ": " << k;
        const std::vector<std::wstring> named = ProfileNames(shelf.Folder(i));
        ASSERT_EQ(named.size(), files.size()) << when;
        for (size_t k = 0; k < files.size(); ++k) EXPECT_EQ(named[k], files[k]) << when;
    };

    EXPECT_EQ(run(IDCANCEL), 0);
    EXPECT_EQ(g.nAbm, 1);
    unchanged("cancel");

    EXPECT_EQ(run(IDOK), 1);
    ASSERT_EQ(g.nAbm, 2);
    unchanged("ok");
    ABM_WND &dup = Shelf::Album(1);
    if (!dup.lpFrame) { ASSERT_TRUE(LoadAlbumProfile(&dup, 0, 1, 0)); }
    for (size_t k = 0; k < files.size(); ++k) {
        const ABM_FRAME &f = dup.lpFrame[k];
        EXPECT_NE(f.nKind, uint32_t(ABM_KIND_LINK)) << k;
        const std::wstring inside = shelf.Folder(1) + L"\\" + f.szFile;
        EXPECT_EQ(IsImage(inside.c_str()), CORVELL_KIND_JPEG) << inside;
    }
    SetQualityDialogDelayForTest(1000);
}

// A picture of the album that cannot be compressed (a damaged file) leaves no compressed album:
// the user is told which one, the size after compression stays empty, and OK keeps no
// duplicate; the original album is untouched.
TEST(AlbumCompression, APictureThatCannotBeCompressedLeavesNoCompressedAlbum)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"工事写真", 6);
    ASSERT_EQ(i, 0);
    WritePicture(shelf.Folder(i) + L"\\P0.PNG");
    const std::wstring damaged = shelf.Folder(i) + L"\\P1.PNG";
    WriteFile(damaged, std::string("\x89PNG\r\n\x1a\n cut short", 18));
    const auto before = testing_util::ReadBytes(damaged);
    for (int k = 0; k < 2; ++k) {
        wcscpy(Shelf::Album(i).lpFrame[k].szFile, k ? L"P1.PNG" : L"P0.PNG");
        Shelf::Album(i).lpFrame[k].nKind = 1;
    }
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    SetQualityDialogDelayForTest(20);
    std::wstring box, after = L"?";
    {
        DialogSteps steps({{L"#box", [&](HWND b) {
                                box = BoxText(b);
                                PostMessageW(b, WM_COMMAND, IDOK, 0);
                            }},
                           {L"アルバムの圧縮", [&](HWND dlg) {
                                for (int k = 0; k < 10; ++k) {
                                    MSG m;
                                    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
                                    Sleep(30);
                                }
                                wchar_t text[128] = L"";
                                GetDlgItemTextW(dlg, 13268, text, 128);
                                after = text;
                                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                            }}});
        const std::wstring original = shelf.Folder(i) + L"\\P0.PNG";
        QUALITY_DIALOG_PARAM p{};
        p.nKind = QUALITY_KIND_JPEG;
        p.pszFile = original.c_str();
        p.nQuality = 60;
        p.pAbm = &Shelf::Album(i);
        RunQualityDialog(nullptr, &p);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    EXPECT_NE(box.find(L"「P1.PNG」を圧縮できませんでした"), std::wstring::npos) << box;
    EXPECT_EQ(after, L"") << "no size after compression";
    EXPECT_EQ(g.nAbm, 1) << "no duplicate stays as the compressed album";
    EXPECT_EQ(testing_util::ReadBytes(damaged), before);
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P0.PNG"));
    SetQualityDialogDelayForTest(1000);
}

// OK pressed while a measurement is still to come waits for it; a measurement that cannot be
// made (no temporary folder for the exported size) is said so and ends the dialog as not
// done, whatever OK asked: no compressed album is reported, none is left, and the caller's
// settings stay.
TEST(AlbumCompression, OkBeforeAFailingMeasurementReportsNothingDone)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"工事写真", 6);
    ASSERT_EQ(i, 0);
    const std::wstring picture = shelf.Folder(i) + L"\\P0.PNG";
    WritePicture(picture);
    wcscpy(Shelf::Album(i).lpFrame[0].szFile, L"P0.PNG");
    Shelf::Album(i).lpFrame[0].nKind = 1;
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    SetQualityDialogDelayForTest(20);
    const std::wstring temp = g.szTempDir, gone = shelf.root / L"no such folder";
    QUALITY_DIALOG_PARAM p{};
    p.nKind = QUALITY_KIND_JPEG;
    p.pszFile = picture.c_str();
    p.nQuality = 60;
    p.pAbm = &Shelf::Album(i);
    int r = -1;
    std::wstring first, box;
    {
        DialogSteps steps({{L"アルバムの圧縮", [&](HWND dlg) {
                                // The first measurement made, the next one asked for and OK
                                // pressed before it runs, with the temporary folder gone.
                                for (int k = 0; k < 200 && !GetWindowTextLengthW(GetDlgItem(dlg, 13268)); ++k) {
                                    MSG m;
                                    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
                                    Sleep(50);
                                }
                                first.resize(size_t(GetWindowTextLengthW(GetDlgItem(dlg, 13268))));
                                wcscpy(g.szTempDir, gone.c_str());
                                SetDlgItemInt(dlg, 13682, 15, FALSE);  // the quality field
                                PostMessageW(dlg, WM_COMMAND, 13269, 0);  // measure again
                                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                            }},
                           {L"#box", [&](HWND b) {
                                box = BoxText(b);
                                PostMessageW(b, WM_COMMAND, IDOK, 0);
                            }}});
        r = RunQualityDialog(nullptr, &p);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    wcscpy(g.szTempDir, temp.c_str());
    EXPECT_FALSE(first.empty()) << "the first measurement was made";
    EXPECT_NE(box.find(L"の作成に失敗しました"), std::wstring::npos) << "the user is told";
    EXPECT_EQ(r, 0) << "nothing was compressed";
    EXPECT_EQ(g.nAbm, 1) << "no duplicate stays";
    EXPECT_EQ(p.nQuality, 60) << "the caller's settings stay";
    SetQualityDialogDelayForTest(1000);
}
