// Pictures leaving their files for real: save-as copies an unchanged picture byte for byte and
// offers only three formats in viewer mode; a key file of a locked album is written out decoded
// only after the album's password; the quality dialog clamps what is typed; conversion of
// frames keeps names, times, key state, blackboard information and drawing links, and a failed
// encoder leaves the original.
#include <gtest/gtest.h>
#include "viewer_fixture.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/abm_password.h"
#include "main/viewer/image_copy.h"
#include "main/viewer/img_convert.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_formats.h"
#include "main/viewer/quality_dialog.h"
#include "main/viewer/viewer_commands.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/message_boxes.h"
#include <commdlg.h>
#include <dlgs.h>
#include <memory>

using namespace viewertest;

namespace {

// The window captions by which the tests find their dialogs. A DialogSteps entry pairs such a
// caption with the action to run on that dialog, so a caption that doesn't match exactly leaves
// its action unrun and Done() short.
const wchar_t kSaveTitle[] = L"名前を付けて保存";
const wchar_t kPasswordTitle[] = L"パスワードの入力";

// Answers the current folder as it is at the moment of the call, so a test that has to put it back
// takes it before its first file dialog. Callers add the backslash before a file name themselves.
std::wstring TestDir()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return dir;
}

// Types the name into a file dialog and presses its OK button.
void Choose(HWND dlg, const std::wstring &name)
{
    // The name is set in three ways because the file dialog keeps its name box under different
    // ids: edt1 in one layout, cmb13 (a combo box) in another. Setting the text of an id that the
    // dialog lacks merely fails, so one helper serves both layouts.
    SendMessageW(dlg, CDM_SETCONTROLTEXT, edt1, LPARAM(name.c_str()));
    SetDlgItemTextW(dlg, edt1, name.c_str());
    SetDlgItemTextW(dlg, cmb13, name.c_str());
    // Posted, not sent: the step's callback returns first and the dialog then closes from its own
    // message loop. A sent OK would end the dialog while the callback is still using it.
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
}

// A fixed time in the past, which the tests stamp on a source file. A file written during the test
// would carry the present time, so finding this one on the result shows that it was carried over.
FILETIME OldTime()
{
    // The third field is the day of the week, which SystemTimeToFileTime ignores, so 0 does no
    // harm there. The day of the month is the fourth field, 14.
    SYSTEMTIME st{2020, 7, 0, 14, 8, 15, 0, 0};
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

// True when the first of the file's two times equals OldTime(); the second is read but not
// compared. A file whose times can't be read counts as different, so a missing file fails the
// check too.
bool SameTime(const std::wstring &path)
{
    FILETIME a{}, b{};
    const FILETIME want = OldTime();
    return GetFileFileTime(path.c_str(), &a, &b) && CompareFileTime(&a, &want) == 0;
}

// Every test here runs with the quality dialog's delay cut from 1000 to 10, so that a dialog test
// doesn't wait for it. TearDown puts 1000 back, or later tests in the same program would run with
// the short delay.
class ImgFiles : public ::testing::Test, public ViewerFixture {
protected:
    void SetUp() override { SetQualityDialogDelayForTest(10); }
    void TearDown() override { SetQualityDialogDelayForTest(1000); }
};

TEST_F(ImgFiles, AnUnchangedGifSavedAsGifIsCopiedByteForByte)
{
    const std::wstring gif = Loose(L"mark.gif"), copy = Loose(L"copy.GIF");
    ASSERT_TRUE(WritePicture(gif, 30, 20, CORVELL_IMG_GIF, Halves));
    const FILETIME t = OldTime();
    // Stamped before the save: the time check at the end can pass only if the copy takes over the
    // source's times.
    SetFileFileTime(gif.c_str(), &t, &t);
    void *dib = DibFromFile(gif.c_str(), nullptr, nullptr);
    int filters = 0;
    {
        // The steps live only for this block, around the one call that opens the dialog. Done() is
        // read before the block ends and must be 1; a save that never showed its dialog would give
        // 0.
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                // The filter count is read inside the step because the combo box
                                // is gone once the dialog closes. Outside viewer mode it must be
                                // 13; the viewer mode test expects 3 from the same control.
                                filters = int(SendDlgItemMessageW(dlg, cmb1, CB_GETCOUNT, 0, 0));
                                Choose(dlg, copy);
                            }}});
        // The last argument tells SaveImageAs whether the picture still equals its file. With 1
        // and the source's own format the file itself may be copied; the tests of edited pictures
        // pass 0 and get a newly written file.
        EXPECT_EQ(SaveImageAs(nullptr, dib, gif.c_str(), nullptr, 1), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    FreePtr(&dib);
    EXPECT_EQ(filters, 13);
    EXPECT_EQ(testing_util::ReadBytes(copy), testing_util::ReadBytes(gif));
    EXPECT_TRUE(SameTime(copy)) << "the copy keeps the source's times";
}

// The animation an album made of its frames, shown unchanged and saved as a GIF again: the
// whole file is copied, every frame with it, not the first frame written anew.
TEST_F(ImgFiles, AnUnchangedAlbumAnimationSavedAsGifKeepsEveryFrame)
{
    // The fixtures lie beside the test program, its working folder, which a file dialog may
    // move: it is set back afterwards.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    *wcsrchr(exe, L'\\') = 0;
    // A destructor does the restoring because a failed ASSERT returns from the test at once; a
    // plain call at the end would then be skipped. Here the folder put back is the program's own,
    // not the one current at the start.
    struct Back {
        std::wstring dir;
        ~Back() { SetCurrentDirectoryW(dir.c_str()); }
    } back{exe};
    const std::wstring fixture = std::wstring(exe) + L"\\corvell_pictures\\anim.gif";
    MakeAlbums(1, {});
    const std::wstring multi = Loose(L"multi.gif"), copy = Loose(L"multi_copy.GIF");
    ASSERT_TRUE(CopyFileW(fixture.c_str(), multi.c_str(), FALSE));
    // The album names its animation by this flag and the file name together. Both are set before
    // Open, since the window's bAbmMulti, which the test needs, is looked at right after opening.
    Album(0).bWaitMultiImg = 1;
    lstrcpynW(Album(0).szMultiImgFile, multi.c_str(), MAX_PATH);
    IMG_WND *rec = Open(multi, 0);
    ASSERT_TRUE(rec);
    // The handle is kept and the window's record is fetched again through Rec(hwnd) for the save,
    // so the test doesn't rely on the old pointer once dialogs have run.
    const HWND hwnd = rec->hWnd;
    ASSERT_TRUE(rec->bAbmMulti) << "the album's animation";
    ASSERT_TRUE(rec->bAnimation);
    // No undo picture means no edit yet. With an edit pending, the save would have to write the
    // shown picture and the whole-file comparison below would make no sense.
    ASSERT_FALSE(rec->pUndoDib);
    const std::vector<uint8_t> whole = testing_util::ReadBytes(multi);
    {
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) { Choose(dlg, copy); }}});
        EXPECT_EQ(SaveImageWndAs(hwnd, Rec(hwnd)), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(testing_util::ReadBytes(copy), whole);
    DestroyWindow(hwnd);
    // Cleared after the window is gone, so that the album no longer names a file of this test.
    Album(0).bWaitMultiImg = 0;
    Album(0).szMultiImgFile[0] = 0;
}

TEST_F(ImgFiles, ViewerModeOffersBitmapAndJpeg)
{
    const std::wstring bmp = Loose(L"v.bmp");
    ASSERT_TRUE(WritePicture(bmp, 30, 20, CORVELL_IMG_BMP, Halves));
    void *dib = DibFromFile(bmp.c_str(), nullptr, nullptr);
    // Set after the last ASSERT of this test and cleared before the checks: an ASSERT that fails
    // returns at once and would leave viewer mode on for the tests that follow.
    g.bViewer = 1;
    int filters = 0;
    wchar_t third[128] = L"";
    {
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                filters = int(SendDlgItemMessageW(dlg, cmb1, CB_GETCOUNT, 0, 0));
                                // Combo box entries count from 0, so index 2 is the third and last
                                // of the three. The text is copied out here because it can't be
                                // asked for after the dialog has closed.
                                SendDlgItemMessageW(dlg, cmb1, CB_GETLBTEXT, 2, LPARAM(third));
                                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                            }}});
        EXPECT_EQ(SaveImageAs(nullptr, dib, bmp.c_str(), nullptr, 1), 0) << "cancelled";
    }
    g.bViewer = 0;
    FreePtr(&dib);
    EXPECT_EQ(filters, 3);
    EXPECT_STREQ(third, L"JPG(Lossless JPEG)");
}

// A lossless JPEG source starts the save-as dialog on the lossless entry: unchanged it is
// copied byte for byte; edited, it is written as a lossless JPEG again, with no quality asked,
// and reads back with the edited pixels.
TEST_F(ImgFiles, ALosslessJpegIsSavedAsOneAgain)
{
    // The folder is taken when the object is made, before any dialog runs, and put back when the
    // test ends, also when an ASSERT leaves it early.
    struct Back {
        std::wstring dir = TestDir();
        ~Back() { SetCurrentDirectoryW(dir.c_str()); }
    } back;
    const std::wstring source = Loose(L"lossless.jpg");
    ASSERT_TRUE(WritePicture(source, 30, 20, CORVELL_KIND_LOSSLESS_JPEG,
                             [](int x, int y) { return RGB(x * 8, y * 12, (x + y) * 5); }));
    ASSERT_EQ(GetMediaFileType(source.c_str()), unsigned(CORVELL_KIND_LOSSLESS_JPEG));
    void *dib = DibFromFile(source.c_str(), nullptr, nullptr);
    ASSERT_TRUE(dib);
    const std::wstring copy = Loose(L"copy.jpg"), edited = Loose(L"edited.jpg");
    // Starts at -1, which is no valid entry, so a step that never ran can't pass for a right
    // selection.
    int selected = -1;
    wchar_t suggested[MAX_PATH] = L"";
    {
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                selected = int(SendDlgItemMessageW(dlg, cmb1, CB_GETCURSEL, 0, 0));
                                // CDM_GETSPEC reads the name the dialog proposes, before Choose
                                // overwrites it. The source is lossless.jpg and the proposal
                                // lossless.JPG: the base name stays and the extension comes in
                                // capitals.
                                SendMessageW(dlg, CDM_GETSPEC, MAX_PATH, LPARAM(suggested));
                                Choose(dlg, copy);
                            }}});
        EXPECT_EQ(SaveImageAs(nullptr, dib, source.c_str(), nullptr, 1), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(selected, 2);
    EXPECT_STREQ(suggested, L"lossless.JPG");
    EXPECT_EQ(testing_util::ReadBytes(copy), testing_util::ReadBytes(source));
    // Edited: the picture, not the file, is saved (no quality dialog comes up).
    {
        auto *h = static_cast<BITMAPINFOHEADER *>(dib);
        ASSERT_EQ(h->biBitCount, 24);
        // Bitmap rows are padded to a multiple of 4 bytes. For 30 pixels that is 90 bytes of
        // colour, and (90 + 3) & ~3 = 92 bytes for each row.
        const size_t stride = (size_t(h->biWidth) * 3 + 3) & ~size_t(3);
        // A 24-bit bitmap has no colour table here, so the pixels begin right after the header.
        // The ASSERT on biBitCount above is what makes this address and the three bytes a pixel
        // hold.
        uint8_t *bits = static_cast<uint8_t *>(dib) + h->biSize;
        // Paints column 3 in every row: pixel 3 starts at byte 3 * 3 = 9, and the bytes are stored
        // blue, green, red, so 3, 2, 1 reads back as RGB(1, 2, 3). As all rows are painted, it
        // doesn't matter that bitmaps are usually stored bottom row first.
        for (int y = 0; y < 20; ++y) bits[size_t(y) * stride + 9] = 3, bits[size_t(y) * stride + 10] = 2, bits[size_t(y) * stride + 11] = 1;
    }
    {
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) { Choose(dlg, edited); }}});
        // The same source and the same entry as above, but now with 0 for an edited picture.
        // Copying the file here would lose column 3, which the pixel comparison below would show.
        EXPECT_EQ(SaveImageAs(nullptr, dib, source.c_str(), nullptr, 0), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(IsImage(edited.c_str()), CORVELL_KIND_LOSSLESS_JPEG);
    void *again = DibFromFile(edited.c_str(), nullptr, nullptr);
    ASSERT_TRUE(again);
    int differ = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            if (DibPixel(again, x, y) != DibPixel(dib, x, y)) ++differ;
    EXPECT_EQ(differ, 0);
    // The comparison above shows that file and memory agree; this one shows that the edit is
    // really among the agreed pixels. Column 3 has the same colour in each row, so row 5 stands
    // for them all.
    EXPECT_EQ(DibPixel(again, 3, 5), RGB(1, 2, 3));
    FreePtr(&again);
    FreePtr(&dib);
}

// Gives each pixel of a 30 by 20 picture its own colour, as red follows the column and green the
// row, so a shifted, mirrored or swapped pixel shows up. The largest values, 29 * 8 = 232 and 19 *
// 12 = 228, still fit a byte; the blue product can reach 551 and is therefore taken modulo 256.
COLORREF Ramp(int x, int y) { return RGB(x * 8, y * 12, (x * y) % 256); }

// An edited picture saved through every entry of the save-as list whose format keeps every
// pixel (bitmap, TIFF, PNG, or any entry that calls itself lossless): the file is of the kind
// the entry names and reads back with the picture's very pixels.
TEST_F(ImgFiles, EveryLosslessEntryOfTheSaveAsListKeepsThePixels)
{
    // The file dialog moves the current folder, where the other tests find their fixtures.
    struct Back {
        std::wstring dir = TestDir();
        ~Back() { SetCurrentDirectoryW(dir.c_str()); }
    } back;
    const std::wstring source = Loose(L"edited.bmp");
    ASSERT_TRUE(WritePicture(source, 30, 20, CORVELL_IMG_BMP, Ramp));
    void *dib = DibFromFile(source.c_str(), nullptr, nullptr);
    ASSERT_TRUE(dib);
    // The labels are collected in a first dialog that is cancelled, then each suitable one is
    // tried in a dialog of its own. So the test follows the list as offered instead of a fixed set
    // of positions.
    std::vector<std::wstring> labels;
    {
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                HWND list = GetDlgItem(dlg, cmb1);
                                const int n = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
                                for (int i = 0; i < n; ++i) {
                                    wchar_t label[128] = L"";
                                    SendMessageW(list, CB_GETLBTEXT, i, LPARAM(label));
                                    labels.push_back(label);
                                }
                                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                            }}});
        EXPECT_EQ(SaveImageAs(nullptr, dib, source.c_str(), nullptr, 0), 0);
    }
    ASSERT_FALSE(labels.empty());
    int checked = 0;
    for (int i = 0; i < int(labels.size()); ++i) {
        const std::wstring &label = labels[size_t(i)];
        const bool lossless = label.find(L"Lossless") != std::wstring::npos;
        int kind = 0;
        const wchar_t *ext = L"";
        // The first three letters decide the expected kind; a label with another start is taken
        // only when it says Lossless, and then it must give a lossless JPEG. Everything else is
        // skipped, since a lossy format couldn't pass the pixel comparison.
        if (!label.compare(0, 3, L"BMP")) kind = CORVELL_KIND_BMP, ext = L"BMP";
        else if (!label.compare(0, 3, L"TIF")) kind = CORVELL_KIND_TIFF, ext = L"TIF";
        else if (!label.compare(0, 3, L"PNG")) kind = CORVELL_KIND_PNG, ext = L"PNG";
        else if (lossless) kind = CORVELL_KIND_LOSSLESS_JPEG;
        else continue;
        // The entry's index goes into the name, so two entries of one format, such as the two
        // bitmaps, write two files. Otherwise the second save would meet the first one's file and
        // could raise a question about overwriting.
        const std::wstring out = Loose((L"out" + std::to_wstring(i) + L"." + (lossless ? L"JPG" : ext)).c_str());
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                HWND list = GetDlgItem(dlg, cmb1);
                                // CB_SETCURSEL changes the selection without telling the dialog.
                                // The two notifications a user's choice would cause are therefore
                                // sent by hand, and sent, not posted, so that the new filter is in
                                // force before Choose presses OK.
                                SendMessageW(list, CB_SETCURSEL, i, 0);
                                SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), LPARAM(list));
                                SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), LPARAM(list));
                                Choose(dlg, out);
                            }}});
        ASSERT_EQ(SaveImageAs(nullptr, dib, source.c_str(), nullptr, 0), 1) << label;
        ++checked;
        EXPECT_EQ(IsImage(out.c_str()), kind) << label;
        void *back = DibFromFile(out.c_str(), nullptr, nullptr);
        ASSERT_TRUE(back) << label;
        int differ = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                if (DibPixel(back, x, y) != DibPixel(dib, x, y)) ++differ;
        FreePtr(&back);
        EXPECT_EQ(differ, 0) << label << " does not keep the picture";
    }
    FreePtr(&dib);
    // Guards against a loop that passes because it skipped everything: if the labels were
    // reworded, no entry might match and no pixel would be compared.
    EXPECT_GE(checked, 5) << "two bitmaps, the lossless JPEG, TIFF and PNG";
}

// The entries of the save-as list for PCX, the layered document, TARGA, Sun raster and the
// metafile write a file of that format (each by its signature), without an error.
TEST_F(ImgFiles, TheSaveAsListsOtherFormatsWriteTheirFiles)
{
    struct Back {
        std::wstring dir = TestDir();
        ~Back() { SetCurrentDirectoryW(dir.c_str()); }
    } back;
    const std::wstring source = Loose(L"other.bmp");
    ASSERT_TRUE(WritePicture(source, 30, 20, CORVELL_IMG_BMP, Ramp));
    void *dib = DibFromFile(source.c_str(), nullptr, nullptr);
    ASSERT_TRUE(dib);
    const struct {
        const wchar_t *label, *ext;
        std::string head;
        // Where the signature stands in the file. It leads all of them but TARGA, which has it in
        // a footer: 18 bytes of header, 30 * 20 * 3 = 1800 bytes of pixels and 8 bytes of footer
        // before it, so at 1826. That sum holds only for uncompressed 24-bit pixels with nothing
        // in between.
        size_t at;
    } cases[] = {
        {L"PCX", L"PCX", std::string("\x0A\x05\x01\x08", 4), 0},
        {L"PSD", L"PSD", "8BPS", 0},
        {L"TGA", L"TGA", "TRUEVISION-XFILE.", 30 * 20 * 3 + 18 + 8},
        {L"RAS", L"RAS", "\x59\xA6\x6A\x95", 0},
        {L"WMF", L"WMF", "\xD7\xCD\xC6\x9A", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ext);
        const std::wstring out = Loose((std::wstring(L"out.") + c.ext).c_str());
        bool offered = false;
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                HWND list = GetDlgItem(dlg, cmb1);
                                const int n = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
                                // Takes the first label with the wanted three letters and then
                                // stops, so a later entry with the same start can't replace the
                                // choice.
                                for (int i = 0; i < n && !offered; ++i) {
                                    wchar_t label[128] = L"";
                                    SendMessageW(list, CB_GETLBTEXT, i, LPARAM(label));
                                    if (wcsncmp(label, c.label, 3)) continue;
                                    offered = true;
                                    SendMessageW(list, CB_SETCURSEL, i, 0);
                                    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), LPARAM(list));
                                    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), LPARAM(list));
                                }
                                // If the format isn't in the list the dialog is cancelled. Without
                                // that it would stay open and the test would hang; so SaveImageAs
                                // returns and the failed checks name the format through the trace.
                                if (offered) Choose(dlg, out);
                                else PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                            }}});
        EXPECT_EQ(SaveImageAs(nullptr, dib, source.c_str(), nullptr, 0), 1);
        EXPECT_TRUE(offered);
        const auto bytes = testing_util::ReadBytes(out);
        // Must be an ASSERT: a shorter file would put the iterators of the next line past the end
        // of the bytes.
        ASSERT_GE(bytes.size(), c.at + c.head.size());
        EXPECT_EQ(std::string(bytes.begin() + long(c.at), bytes.begin() + long(c.at + c.head.size())), c.head);
    }
    FreePtr(&dib);
}

// The Exif JPEG entry of the save-as list is a JPEG target like the plain one: a picture of
// another format opens the quality dialog at once and is written at the quality chosen there;
// an Exif JPEG saved under its own entry is first asked whether to compress it again, and "no"
// writes it at the default quality without the dialog.
TEST_F(ImgFiles, AnExifJpegTargetAsksForItsQualityAndAboutRecompression)
{
    struct Back {
        std::wstring dir = TestDir();
        ~Back() { SetCurrentDirectoryW(dir.c_str()); }
    } back;
    const std::wstring source = Loose(L"q.bmp");
    ASSERT_TRUE(WritePicture(source, 30, 20, CORVELL_IMG_BMP, Ramp));
    void *dib = DibFromFile(source.c_str(), nullptr, nullptr);
    ASSERT_TRUE(dib);
    const std::wstring out = Loose(L"q_exif.JPG");
    bool quality = false;
    {
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                HWND list = GetDlgItem(dlg, cmb1);
                                // CB_FINDSTRING looks for an entry that begins with the text, and
                                // -1 makes it start at the top of the list. Finding the entry by
                                // its label keeps the test independent of its position.
                                const LRESULT at = SendMessageW(list, CB_FINDSTRING, WPARAM(-1), LPARAM(L"JPG(Exif JPEG)"));
                                SendMessageW(list, CB_SETCURSEL, WPARAM(at), 0);
                                SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), LPARAM(list));
                                SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), LPARAM(list));
                                Choose(dlg, out);
                            }},
                           {L"JPEGの品質の設定", [&](HWND d) {
                                quality = true;
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        ASSERT_EQ(SaveImageAs(nullptr, dib, source.c_str(), nullptr, 0), 1);
    }
    FreePtr(&dib);
    EXPECT_TRUE(quality) << "a bitmap saved as an Exif JPEG opens the quality dialog";
    EXPECT_TRUE(IsJpegFormat(IsImage(out.c_str())));

    const std::wstring photo = Loose(L"q_photo.JPG");
    ASSERT_TRUE(CopyFileW((TestDir() + L"\\lumetra_fixtures\\blackboard.jpg").c_str(), photo.c_str(), FALSE));
    ASSERT_EQ(int(GetMediaFileType(photo.c_str())), 98);
    void *jpeg = DibFromFile(photo.c_str(), nullptr, nullptr);
    ASSERT_TRUE(jpeg);
    const std::wstring again = Loose(L"q_again.JPG");
    std::wstring question;
    // Still true from the first half, where the dialog had to open; without the reset the check
    // that it stays away would fail.
    quality = false;
    {
        // No entry is picked this time: the dialog is left on the one it starts with for this
        // source. The last step is there to notice a quality dialog that shouldn't come, and to
        // cancel it so that the test fails instead of hanging.
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) { Choose(dlg, again); }},
                           {L"#box", [&](HWND box) {
                                wchar_t text[256] = L"";
                                // The text of a Windows message box sits in a static control whose
                                // id is 0xFFFF. It is read before the answer is posted, as the box
                                // is gone afterwards.
                                GetDlgItemTextW(box, 0xFFFF, text, 256);
                                question = text;
                                PostMessageW(box, WM_COMMAND, IDNO, 0);
                            }},
                           {L"JPEGの品質の設定", [&](HWND d) {
                                quality = true;
                                PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
                            }}});
        EXPECT_EQ(SaveImageAs(nullptr, jpeg, photo.c_str(), nullptr, 0), 1);
    }
    FreePtr(&jpeg);
    EXPECT_EQ(question, L"JPEG画像を再圧縮しますか?");
    EXPECT_FALSE(quality) << "no recompression: the default quality, no dialog";
    EXPECT_TRUE(IsJpegFormat(IsImage(again.c_str())));
}

// A picture without a file saved as a JPEG is shown in the quality dialog from a temporary
// bitmap; when that bitmap cannot be written the user is told so, nothing is saved and the
// dialog does not open.
TEST_F(ImgFiles, APictureWithoutAFileWhoseTemporaryBitmapCannotBeWrittenIsTold)
{
    // Besides the current folder this one keeps the program's temporary folder, a global that the
    // test points elsewhere. Both go back at every exit, or the tests after this one would have
    // nowhere to write temporary files.
    struct Back {
        std::wstring dir = TestDir();
        wchar_t temp[MAX_PATH];
        Back() { lstrcpynW(temp, g.szTempDir, MAX_PATH); }
        ~Back()
        {
            SetCurrentDirectoryW(dir.c_str());
            lstrcpynW(g.szTempDir, temp, MAX_PATH);
        }
    } back;
    const std::wstring source = Loose(L"unsaved.bmp");
    ASSERT_TRUE(WritePicture(source, 30, 20, CORVELL_IMG_BMP, Ramp));
    void *dib = DibFromFile(source.c_str(), nullptr, nullptr);
    ASSERT_TRUE(dib);
    // Only a path: nothing creates the folder, so writing a bitmap into it must fail.
    const std::wstring missing = Loose(L"no such temp");
    lstrcpynW(g.szTempDir, missing.c_str(), MAX_PATH);
    const std::wstring out = Loose(L"unsaved_out.JPG");
    std::wstring told;
    bool quality = false;
    int result = -1;
    {
        DialogSteps steps({{kSaveTitle, [&](HWND dlg) {
                                HWND list = GetDlgItem(dlg, cmb1);
                                const LRESULT at = SendMessageW(list, CB_FINDSTRING, WPARAM(-1), LPARAM(L"JPG(Exif JPEG)"));
                                SendMessageW(list, CB_SETCURSEL, WPARAM(at), 0);
                                SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), LPARAM(list));
                                SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), LPARAM(list));
                                Choose(dlg, out);
                            }},
                           {L"JPEGの品質の設定", [&](HWND d) {
                                quality = true;
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        // Answers the message boxes that come up during the save and hands back their texts
        // through Finish(). They are joined into one string because the test asks only whether the
        // missing folder is named somewhere.
        testing_util::BoxAnswerer ok;
        // The source path is null, which is what makes this a picture without a file: the quality
        // dialog then has nothing on disk to show and needs the temporary bitmap.
        result = SaveImageAs(nullptr, dib, nullptr, nullptr, 0);
        for (const auto &t : ok.Finish()) told += t;
    }
    FreePtr(&dib);
    EXPECT_EQ(result, 0);
    EXPECT_NE(told.find(missing), std::wstring::npos) << "told: " << testing::PrintToString(told);
    EXPECT_FALSE(quality);
    EXPECT_EQ(CheckFileExistence(out.c_str()), 0);
}

TEST_F(ImgFiles, AKeyFileOfALockedAlbumLeavesDecodedOnlyWithItsPassword)
{
    MakeAlbums(1, {L"P0.BMP"});
    ASSERT_TRUE(WritePicture(AlbumFolder(0) + L"\\P0.BMP", 40, 30, CORVELL_IMG_BMP, Halves));
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &Album(0), L"Genba-1", TRUE), 1);
    wchar_t key[MAX_PATH];
    // The frame's name is read after the locking because that changes it: the picture now lies in
    // a key file, and P0.BMP is the name it stands for.
    lstrcpynW(key, (AlbumFolder(0) + L"\\" + Album(0).lpFrame[0].szFile).c_str(), MAX_PATH);
    ASSERT_GT(IsKeyFile(key), 0);
    // The times are set after the locking, which writes the key file. The decoded file must carry
    // them later, although it is written anew.
    const FILETIME t = OldTime();
    SetFileFileTime(key, &t, &t);
    const std::wstring out = Loose(L"P0.BMP");
    {
        // Only the password dialog has a step here. One step done, the answer 0 and no output file
        // together show that cancelling the password ends the whole save.
        DialogSteps steps({{kPasswordTitle, [](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); }}});
        EXPECT_EQ(SaveImageCopyAs(nullptr, key), 0);
        EXPECT_EQ(DialogSteps::Done(), 1) << "the password is asked before any save dialog";
    }
    EXPECT_EQ(CheckFileExistence(out.c_str()), 0);
    {
        // The same call again with the right password. Two steps must have run, the password and
        // then the save dialog, which this time gets a name.
        DialogSteps steps({{kPasswordTitle,
                            [](HWND d) {
                                SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"Genba-1");
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }},
                           {kSaveTitle, [&](HWND dlg) { Choose(dlg, out); }}});
        EXPECT_EQ(SaveImageCopyAs(nullptr, key), 1);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    ASSERT_EQ(CheckFileExistence(out.c_str()), 1);
    EXPECT_EQ(IsImage(out.c_str()), CORVELL_KIND_BMP) << "decoded, with the extension of its kind";
    EXPECT_EQ(IsKeyFile(out.c_str()), 0);
    EXPECT_TRUE(SameTime(out));
    // Lifts the lock again, so that the album isn't left locked behind a password after the test.
    UnlockAbmKeyFiles(&Album(0));
}

// A copy is offered under the filter of the file's own kind, a lossless JPEG as one.
TEST_F(ImgFiles, ACopyIsOfferedUnderTheFilterOfItsKind)
{
    // Pairs of picture kind and resource string of the filter. Several kinds may share one: 4107
    // and 5 both give 2802. 999 gives 2801, the same as 4106, so a kind without a filter of its
    // own still gets a usable one.
    const struct { int kind; UINT string; } cases[] = {
        {4104, 2803}, {4107, 2802}, {4106, 2801}, {1, 2806}, {2, 2805}, {98, 2813}, {75, 2810}, {5, 2802}, {999, 2801},
    };
    for (const auto &c : cases) EXPECT_EQ(CopyFilterStringOfKind(c.kind), c.string) << c.kind;
    wchar_t text[64] = L"";
    // The global instance may not be set in a test run; then the program's own module supplies the
    // string. Reading 2803 ties the numbers of the table to the label that the user sees.
    LoadStringW(g.hInst ? g.hInst : GetModuleHandleW(nullptr), 2803, text, 64);
    EXPECT_STREQ(text, L"JPG(Lossless JPEG)");
}

TEST_F(ImgFiles, TheQualityEditClampsWhatIsTyped)
{
    // The accepted range is 0 to 255: 300 is cut to 255, -5 is raised to 0, and 128 passes as
    // typed.
    struct Case {
        const wchar_t *typed;
        int shown;
    } cases[] = {{L"300", 255}, {L"-5", 0}, {L"128", 128}};
    for (const Case &c : cases) {
        QUALITY_DIALOG_PARAM p{};
        p.nKind = QUALITY_KIND_JPEG;
        // The starting quality differs from all three expected results, so an edit that was
        // ignored would leave 40 and fail.
        p.nQuality = 40;
        std::wstring shown;
        std::wstring before;
        DialogSteps steps({{L"JPEGの品質の設定", [&](HWND d) {
                                before = std::to_wstring(GetDlgItemInt(d, 13262, nullptr, FALSE));
                                // The text is set and OK follows at once, so the clamping has to
                                // have been done by the time the dialog closes; the result is read
                                // from the parameter block, not from the edit.
                                SetDlgItemTextW(d, 13682, c.typed);
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        ASSERT_EQ(RunQualityDialog(nullptr, &p), 1) << c.typed;
        EXPECT_EQ(p.nQuality, c.shown) << c.typed;
    }
}

TEST_F(ImgFiles, ConvertingAJpegWithoutRecompressionDoesNothingAndWithItKeepsEverything)
{
    MakeAlbums(1, {L"P0.JPG"});
    const std::wstring photo = AlbumFolder(0) + L"\\P0.JPG";
    ASSERT_TRUE(CopyFileW((TestDir() + L"\\lumetra_fixtures\\blackboard.jpg").c_str(), photo.c_str(), FALSE));
    const FILETIME t = OldTime();
    SetFileFileTime(photo.c_str(), &t, &t);
    const auto before = testing_util::ReadBytes(photo);
    // The fifth argument says whether a JPEG may be compressed again. With 0 the call succeeds and
    // leaves the file alone; with 1, below, the bytes must change while time, metadata and name
    // stay.
    EXPECT_EQ(ConvertFrameImage(nullptr, &Album(0), 0, 10, 0, 0, 0, -1), 1);
    EXPECT_EQ(testing_util::ReadBytes(photo), before) << "a JPEG is a JPEG already";
    EXPECT_EQ(ConvertFrameImage(nullptr, &Album(0), 0, 10, 1, 0, 0, 30), 1);
    EXPECT_NE(testing_util::ReadBytes(photo), before) << "compressed again";
    EXPECT_TRUE(SameTime(photo));
    // Compared for equality, not by a mask: losing one of the two metadata blocks fails, and so
    // does gaining a different one.
    EXPECT_EQ(GetJpegMetadataKinds(photo.c_str()), CORVELL_META_EXIF | CORVELL_META_XMP);
    EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"P0.JPG");
}

TEST_F(ImgFiles, ABlackboardPhotoIsNotTurnedIntoAFormatThatDropsItsInformation)
{
    MakeAlbums(1, {L"P0.JPG"});
    const std::wstring photo = AlbumFolder(0) + L"\\P0.JPG";
    ASSERT_TRUE(CopyFileW((TestDir() + L"\\lumetra_fixtures\\blackboard.jpg").c_str(), photo.c_str(), FALSE));
    const auto before = testing_util::ReadBytes(photo);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer ok;
        // Turning the photo into a PNG (75) would lose its information, so it is refused with one
        // message. The refusal still answers 1: a frame left alone on purpose is no failure,
        // unlike the encoder that fails with 0 in a later test.
        EXPECT_EQ(ConvertFrameImage(nullptr, &Album(0), 0, 75, 0, 0, 0, -1), 1);
        texts = ok.Finish();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"小黒板"), std::wstring::npos);
    EXPECT_EQ(testing_util::ReadBytes(photo), before);
    EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"P0.JPG");
}

TEST_F(ImgFiles, AConvertedKeyFileIsAKeyFileAgainUnderItsNameWithItsTimes)
{
    MakeAlbums(1, {L"P0.BMP"});
    ASSERT_TRUE(WritePicture(AlbumFolder(0) + L"\\P0.BMP", 40, 30, CORVELL_IMG_BMP, Halves));
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &Album(0), L"pw", TRUE), 1);
    const std::wstring key = AlbumFolder(0) + L"\\" + Album(0).lpFrame[0].szFile;
    const FILETIME t = OldTime();
    SetFileFileTime(key.c_str(), &t, &t);
    // Two names are in play. The key file keeps its own name on disk, while the name it stands for
    // has to follow the new format, from P0.BMP to P0.PNG.
    EXPECT_EQ(ConvertFrameImage(nullptr, &Album(0), 0, 75, 0, 0, 0, -1), 1);
    EXPECT_GT(IsKeyFile(key.c_str()), 0) << "still a key file, under its name";
    EXPECT_TRUE(SameTime(key));
    wchar_t standsFor[MAX_PATH] = L"", decoded[MAX_PATH] = L"";
    ASSERT_TRUE(GetOriginalNameOfKeyFile(key.c_str(), standsFor));
    EXPECT_STREQ(standsFor, L"P0.PNG");
    ASSERT_TRUE(GetKeyDecodedFile(key.c_str(), decoded));
    EXPECT_EQ(IsImage(decoded), CORVELL_KIND_PNG);
    // GetKeyDecodedFile leaves a decoded copy on disk that belongs to the caller, so the test
    // removes it.
    DeleteFileW(decoded);
    EXPECT_EQ(Album(0).lpFrame[0].nKind, 75u);
    UnlockAbmKeyFiles(&Album(0));
}

TEST_F(ImgFiles, APhotoLinkedToADrawingKeepsItsLinkUnderItsNewName)
{
    MakeAlbums(1, {L"P0.BMP", L"D0.JPG"});
    const std::wstring photo = AlbumFolder(0) + L"\\P0.BMP", drawing = AlbumFolder(0) + L"\\D0.JPG";
    ASSERT_TRUE(WritePicture(photo, 40, 30, CORVELL_IMG_BMP, Halves));
    ASSERT_TRUE(WritePicture(drawing, 40, 30, CORVELL_IMG_JPEG, Plain));
    const std::wstring photoXml = AlbumFolder(0) + L"\\P0.XML", drawXml = AlbumFolder(0) + L"\\D0.XML";
    ASSERT_TRUE(KXCreateXmlInfo(photoXml.c_str(), L"P0.BMP"));
    // The link is stored on both sides, in the photo's XML and in the drawing's, so a rename has
    // to reach both files. The photo's XML is created first, as the link is written into it.
    ASSERT_TRUE(KXSankouzuSet(photoXml.c_str(), L"P0.BMP", drawXml.c_str(), L"D0.JPG"));
    // Marks the frame as having such an XML file, which the test made by hand and not through the
    // program.
    SetFrameFlag(&Album(0).lpFrame[0], FRMFLAG_PHOTOXML, TRUE);
    ASSERT_EQ(ConvertFrameImage(nullptr, &Album(0), 0, 10, 0, 0, 0, -1), 1);
    EXPECT_EQ(CheckFileExistence(photo.c_str()), 0);
    EXPECT_EQ(CheckFileExistence((AlbumFolder(0) + L"\\P0.JPG").c_str()), 1);
    auto list = std::make_unique<TAG_VALUE_LIST>();
    // A count of 1 rules out a new name added beside the old one; the value read next rules out
    // that the one entry is still P0.BMP.
    ASSERT_EQ(KXSLinkPCount(drawXml.c_str()), 1) << "the drawing lists the photo once";
    ASSERT_TRUE(KXSLinkPListGet(drawXml.c_str(), list.get()));
    EXPECT_STREQ(list->szValue[0], L"P0.JPG");
    EXPECT_EQ(KXPLinkSListGet(photoXml.c_str(), list.get()), 1) << "and the photo its drawing";
    EXPECT_STREQ(list->szValue[0], L"D0.JPG");
}

// Converting a frame's picture while an image window shows it with unsaved edits asks about
// them as closing the window does: saved, they are in the converted picture.
TEST_F(ImgFiles, ConvertingAPictureShownWithEditsAsksAboutThem)
{
    MakeAlbums(1, {L"P0.BMP"});
    const std::wstring photo = AlbumFolder(0) + L"\\P0.BMP";
    ASSERT_TRUE(WritePicture(photo, 40, 30, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(photo, 0, 0);
    ASSERT_TRUE(rec);
    const HWND hwnd = rec->hWnd;
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20339, 0), 0);  // turned a quarter
    // The undo picture is the sign of an unsaved edit, and without one the conversion would have
    // nothing to ask about. The command was sent, not posted, so the turn is done by now.
    ASSERT_TRUE(Rec(hwnd)->pUndoDib);
    {
        // Saved over the picture's own file.
        DialogSteps steps({{L"編集された画像の扱い", [](HWND dlg) {
                                // CheckDlgButton changes just the button it names, even within a
                                // group of radio buttons, so the other choice has to be switched
                                // off explicitly.
                                CheckDlgButton(dlg, 13464, BST_UNCHECKED);
                                CheckDlgButton(dlg, 13463, BST_CHECKED);
                                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                            }}});
        EXPECT_EQ(ConvertFrameImage(nullptr, &Album(0), 0, 10, 0, 0, 0, -1), 1);
        EXPECT_EQ(DialogSteps::Done(), 1) << "asked once";
    }
    // The conversion has also closed the window: its file P0.BMP has been replaced by P0.JPG.
    EXPECT_FALSE(IsWindow(hwnd));
    const std::wstring jpeg = AlbumFolder(0) + L"\\P0.JPG";
    int w = 0, h = 0;
    EXPECT_TRUE(GetImageSize(jpeg.c_str(), &w, &h));
    // The picture was written 40 wide and 30 high, so a quarter turn gives 30 by 40. Had the edit
    // been dropped, the sides would still be 40 and 30.
    EXPECT_EQ(w, 30) << "the edit is in the converted picture";
    EXPECT_EQ(h, 40);
}

TEST_F(ImgFiles, AFailedEncoderLeavesTheOriginalAndTheFrame)
{
    MakeAlbums(1, {L"P0.BMP"});
    const std::wstring photo = AlbumFolder(0) + L"\\P0.BMP";
    ASSERT_TRUE(WritePicture(photo, 40, 30, CORVELL_IMG_BMP, Halves));
    const auto before = testing_util::ReadBytes(photo);
    // JPEG 2000 has no encoder here.
    EXPECT_EQ(ConvertFrameImage(nullptr, &Album(0), 0, 164, 0, 0, 0, -1), 0);
    // Bytes and name are both checked: the frame must not point to a new name whose file was never
    // made, nor the original be touched before the encoder has succeeded.
    EXPECT_EQ(testing_util::ReadBytes(photo), before);
    EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"P0.BMP");
    WIN32_FIND_DATAW fd;
    // The folder searched is the album's own, where a half-written result would lie. An invalid
    // handle is the good outcome here; the handle is closed only if a file was found.
    HANDLE h = FindFirstFileW((AlbumFolder(0) + L"\\tmp*").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "no temporary file stays";
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

// A batch stops at a picture that cannot be converted and says so: the frames before it stay
// converted, the rest as they were, and the batch answers 0.
TEST_F(ImgFiles, ABatchThatStopsOnAFailureSaysWhereAndAnswersZero)
{
    MakeAlbums(1, {L"P0.BMP", L"P1.BMP", L"P2.BMP"});
    for (const wchar_t *name : {L"P0.BMP", L"P2.BMP"})
        ASSERT_TRUE(WritePicture(AlbumFolder(0) + L"\\" + name, 40, 30, CORVELL_IMG_BMP, Halves));
    const std::wstring damaged = AlbumFolder(0) + L"\\P1.BMP";
    // The file begins with BM like a bitmap but holds no readable picture, so it is taken for one
    // by its start and fails when it is converted.
    testing_util::WriteString(damaged, "BM\x36\x10\0\0 this picture was cut short");
    // Both files are read before the batch, as the yardstick for the frames that must stay as they
    // were: the one that fails and the one after it.
    const auto kept = testing_util::ReadBytes(damaged), third = testing_util::ReadBytes(AlbumFolder(0) + L"\\P2.BMP");
    std::vector<std::wstring> said;
    {
        testing_util::BoxAnswerer ok;
        EXPECT_EQ(ConvertAllFrameImages(nullptr, &Album(0), 75, 0), 0);
        said = ok.Finish();
    }
    // Exactly one message: the successful first frame says nothing, and the third can't add a
    // second one because the batch never gets to it.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(L"「P1.BMP」を変換できませんでした"), std::wstring::npos) << said[0];
    EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"P0.PNG") << "converted before the failure";
    EXPECT_STREQ(Album(0).lpFrame[1].szFile, L"P1.BMP");
    // P2.BMP is a good picture that would convert without trouble, so its unchanged name shows
    // that the batch stopped at the second frame and didn't merely skip it.
    EXPECT_STREQ(Album(0).lpFrame[2].szFile, L"P2.BMP");
    EXPECT_EQ(testing_util::ReadBytes(damaged), kept);
    EXPECT_EQ(testing_util::ReadBytes(AlbumFolder(0) + L"\\P2.BMP"), third);
}

} // namespace
