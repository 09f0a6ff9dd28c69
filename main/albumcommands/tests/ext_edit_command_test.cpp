// Editing a frame in the image-editing add-on from the album window: the test add-on of the
// program's tests edits the picture, the save-changes dialog is answered through its controls
// and the frame's file is read back.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumwindow/album_window.h"
#include "main/entry/ext_editor.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/pictures.h"
#include <fstream>
#include <iterator>

using namespace abmcmdtest;

namespace {

// The fixtures test_editor and abmcmd_photos are looked up under the current directory, so the
// tests must run from the folder that holds them.
std::wstring TestDir()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return dir;
}

// Reads in binary mode, so comparisons see each byte as stored; a file that cannot be opened gives
// an empty string.
std::string Bytes(const std::wstring &path)
{
    std::ifstream f(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Joins the two 32-bit halves into one number in 100-nanosecond units; a file whose attributes
// cannot be read gives 0.
ULONGLONG WriteTime(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA d{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &d);
    return (ULONGLONG(d.ftLastWriteTime.dwHighDateTime) << 32) | d.ftLastWriteTime.dwLowDateTime;
}

const wchar_t kCaption[] = L"編集された画像の扱い";

// An album window with a plain picture in frame 0 and a camera photo (shooting data) in frame
// 1, and the test add-on installed in the program folder.
struct EditedAlbum {
    // The first member, so it is destroyed last, after the destructor body has closed the album
    // window that uses its folders.
    Shelf shelf;
    int i = -1;
    HWND hwnd = nullptr;
    std::wstring editor;
    // Order matters: the window class names are set before the window opens, and the add-on is
    // copied before a test calls LoadExtEditor.
    EditedAlbum()
    {
        wcscpy(g.szClsAlbum, L"C00TEST_exteditcmd");
        wcscpy(g.szClsAbmList, L"C00TEST_exteditcmdlist");
        g.set.MenuRec = 10;
        // Emptied so that an entry found later comes from the command the test sent.
        g.recentAbm = RECENT_CMDS{};
        editor = shelf.install + L"\\TAVREDIT";
        CreateDirectoryW(editor.c_str(), nullptr);
        // The result is not checked here; a missing add-on shows up when the test asserts that
        // LoadExtEditor returns 1.
        CopyFileW((TestDir() + L"\\test_editor\\TAVREDIT.DLL").c_str(), (editor + L"\\TAVREDIT.DLL").c_str(), FALSE);
        i = shelf.AddAlbum(L"工事写真", 6);
        WritePicture(File(L"P0.JPG"));
        CopyFileW((TestDir() + L"\\abmcmd_photos\\camera.jpg").c_str(), File(L"P1.JPG").c_str(), FALSE);
        // Frame 2: a picture kept as a key file of the album password.
        WritePicture(File(L"P2.JPG"));
        wchar_t key[MAX_PATH] = L"";
        // The converted file is expected as P2.key beside the picture, the name frame 2 gets
        // below; the name returned in key is not used.
        ConvertToKeyfile(File(L"P2.JPG").c_str(), key, nullptr, 0);
        for (int k = 0; k < 3; ++k) {
            if (k == 2) wsprintfW(A().lpFrame[k].szFile, L"P%d.key", k);
            else wsprintfW(A().lpFrame[k].szFile, L"P%d.JPG", k);
            A().lpFrame[k].nKind = 1;
        }
        // Writes the frames to the profile and releases them, so the window opened next reads them
        // back from disk.
        SaveAlbumProfile(&A(), 1, 0, 1);
        OpenAlbumWindow(nullptr, &A(), 1);
        hwnd = A().hWnd;
    }
    // Closes the window and handles what is still queued before the add-on is freed; the shelf
    // goes after this body.
    ~EditedAlbum()
    {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        FreeExtEditor();
    }
    // Looked up by index on each call, since the album array can move when it grows.
    ABM_WND &A() const { return Shelf::Album(i); }
    std::wstring File(const wchar_t *name) const { return shelf.Folder(i) + L"\\" + name; }
    void Mode(const char *mode) const { WriteFile(editor + L"\\mode.txt", mode); }
    // SendMessageW returns after the command has run, dialogs included, so DialogSteps::Done and
    // the files can be checked right after this call.
    void Edit(int frame) const
    {
        A().nFocus = frame;
        A().nSelect = frame;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20611, 0), 0);
    }
};

// Presses a radio button of the save-changes dialog and then OK or 保存しない.
DialogSteps::Step Answer(int radio, int button, int *frameEnabled = nullptr, int *frameChecked = nullptr)
{
    return {kCaption, [=](HWND dlg) {
                // Written while the dialog is open, so the caller's variables must outlive the
                // edit.
                if (frameEnabled) *frameEnabled = IsWindowEnabled(GetDlgItem(dlg, 13464));
                if (frameChecked) *frameChecked = IsDlgButtonChecked(dlg, 13464);
                // With radio 0 the dialog keeps the choice it opened with.
                if (radio) {
                    // CheckDlgButton changes one button and does not clear its group, so all three
                    // are set.
                    for (int id : {13463, 13464, 13465}) CheckDlgButton(dlg, id, id == radio ? BST_CHECKED : BST_UNCHECKED);
                }
                // Posted, not sent, so this step returns before the dialog handles the button.
                PostMessageW(dlg, WM_COMMAND, button, 0);
            }};
}

DialogSteps::Step Box(int button, std::wstring *text)
{
    return {L"#box", [=](HWND box) {
                *text = BoxText(box);
                PostMessageW(box, WM_COMMAND, button, 0);
            }};
}

TEST(ExtEditCommand, AnUnchangedOrRefusedEditLeavesTheFileAlone)
{
    EditedAlbum w;
    ASSERT_TRUE(w.hwnd);
    ASSERT_EQ(LoadExtEditor(), 1);
    const std::wstring p0 = w.File(L"P0.JPG");
    const std::string before = Bytes(p0);
    const ULONGLONG time = WriteTime(p0);

    w.Mode("same");
    {
        // This step is meant to stay unused: Done() of 0 proves that no dialog came up.
        DialogSteps steps({Answer(13463, IDOK)});
        w.Edit(0);
        EXPECT_EQ(DialogSteps::Done(), 0) << "nothing changed: no question";
    }
    EXPECT_EQ(g.recentAbm.nCmd[0], 20611) << "the command is recorded in either case";

    // The mode file stays in place, so both edits below change the picture.
    w.Mode("edit");
    int enabled = 0, checked = 0;
    {
        DialogSteps steps({Answer(0, IDCANCEL, &enabled, &checked)});
        w.Edit(0);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_TRUE(enabled) << "an album frame may become another picture of the album";
    EXPECT_TRUE(checked) << "and that is the choice offered first";
    EXPECT_EQ(Bytes(p0), before) << "保存しない writes nothing";

    const int frames = w.A().nNum;
    {
        DialogSteps steps({Answer(13464, IDOK)});
        w.Edit(0);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    // Handles messages the command left queued before the frames are counted.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    EXPECT_EQ(w.A().nNum, frames + 1) << "kept as another picture of the album, after the frame";
    EXPECT_EQ(Bytes(p0), before);
    EXPECT_EQ(WriteTime(p0), time);
}

TEST(ExtEditCommand, OverwritingSavesTheEditedPictureAndAsksFirstForAPhotoWithShootingData)
{
    EditedAlbum w;
    ASSERT_TRUE(w.hwnd);
    ASSERT_EQ(LoadExtEditor(), 1);
    w.Mode("edit");

    const std::wstring p0 = w.File(L"P0.JPG");
    const std::string before0 = Bytes(p0);
    const ULONGLONG time0 = WriteTime(p0);
    {
        DialogSteps steps({Answer(13463, IDOK)});
        w.Edit(0);
        EXPECT_EQ(DialogSteps::Done(), 1) << "a file without shooting data is overwritten without a question";
    }
    EXPECT_NE(Bytes(p0), before0);
    EXPECT_EQ(WriteTime(p0), time0) << "the file keeps its time stamps";

    // A camera photo: the overwrite is asked, saying that its shooting data stays; No keeps the
    // dialog.
    const std::wstring p1 = w.File(L"P1.JPG");
    const std::string before1 = Bytes(p1);
    std::wstring first, second;
    {
        // No on the box leads back to the save dialog, so dialog and box each come twice, four
        // steps in all.
        DialogSteps steps({Answer(13463, IDOK), Box(IDNO, &first), Answer(13463, IDOK), Box(IDYES, &second)});
        w.Edit(1);
        EXPECT_EQ(DialogSteps::Done(), 4);
    }
    EXPECT_NE(first.find(L"撮影日時や撮影条件"), std::wstring::npos);
    EXPECT_NE(first.find(L"そのまま残ります"), std::wstring::npos);
    EXPECT_EQ(first, second);
    EXPECT_NE(Bytes(p1), before1) << "saved after the second yes";
    EXPECT_EQ(IsExifFile(p1.c_str()), 1) << "the shooting data stayed, as the question said";
    EXPECT_TRUE(IsWindow(w.hwnd));

    // A key file stays a key file of the same name and times, holding the edited picture.
    const std::wstring p2 = w.File(L"P2.key");
    ASSERT_GT(IsKeyFile(p2.c_str()), 0);
    const std::string before2 = Bytes(p2);
    const ULONGLONG time2 = WriteTime(p2);
    {
        DialogSteps steps({Answer(13463, IDOK)});
        w.Edit(2);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    const int kind = IsKeyFile(p2.c_str());
    // Kinds 1 to 999 are accepted here; 0 means the file is no key file.
    EXPECT_GT(kind, 0);
    EXPECT_LT(kind, 1000);
    EXPECT_NE(Bytes(p2), before2);
    EXPECT_EQ(WriteTime(p2), time2);
    wchar_t decoded[MAX_PATH] = L"";
    ASSERT_TRUE(GetKeyDecodedFile(p2.c_str(), decoded));
    void *dib = DibFromFile(decoded, nullptr, nullptr);
    // The picture is in memory by now, and deleting before the assertion leaves no decoded file
    // behind if loading failed.
    DeleteFileW(decoded);
    ASSERT_TRUE(dib);
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    // Skips just the header, which reaches the pixels only when no colour table follows it.
    const BYTE *px = static_cast<const BYTE *>(dib) + h->biSize;
    EXPECT_GT(px[0], 150) << "the test add-on turns the first pixel bytes over (blue 200 becomes 55)";
    FreePtr(&dib);
    EXPECT_FALSE(Exists(w.File(L"P2(2).key"))) << "no copy stays beside it";
}

} // namespace
