// Edits of an image window written back: a turned blackboard photo keeps its name, times,
// shooting data and blackboard information; a key file stays a key file; a format that cannot
// be written becomes a bitmap under a bitmap's name; nothing is reported saved that was not;
// closing asks once and 保存しない leaves the file as it was.
#include <gtest/gtest.h>
#include "viewer_fixture.h"
#include "VC_MODULE/Lumetra/lumetra.h"
#include "main/startup/globals.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/viewer/edited_image.h"
#include "main/viewer/img_edits.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"
#include "shared/testing/message_boxes.h"
#include <cstring>
#include <memory>

using namespace viewertest;

namespace {

// The tests send these ids to the image window as menu commands, so the window's own command
// handling is exercised along with the edit and the save behind it.
constexpr int kRotate90 = 20339, kSaveEdits = 20020;
const wchar_t kSaveCaption[] = L"編集された画像の扱い";

// Taken from the current directory, so the tests have to be started in the folder that holds
// lumetra_fixtures.
std::wstring TestDir()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return dir;
}

// The blackboard information of a photo as the metadata library reads it.
std::unique_ptr<PHOTO_INF> Blackboard(const std::wstring &path)
{
    // Loaded on the first call and kept for the rest of the process. A missing library, a missing
    // export and a file the library cannot read all give nullptr, so a caller has to test the
    // result before comparing records.
    static HMODULE lib = LoadLibraryW(L"Lumetra.dll");
    auto fn = lib ? reinterpret_cast<LUMETRA_PROC>(GetProcAddress(lib, "Lumetra")) : nullptr;
    auto rec = std::make_unique<PHOTO_INF>();
    // The whole record is cleared, padding included, because two of them are later compared byte
    // by byte with memcmp; leftover heap bytes would make equal information look different.
    std::memset(rec.get(), 0, sizeof(PHOTO_INF));
    if (!fn || !fn(path.c_str(), rec.get())) return nullptr;
    return rec;
}

// A fixed time well in the past, so a save that stamps the file with the current time cannot match
// it by chance. The third field is the day of the week, which SystemTimeToFileTime ignores, so its
// zero need not fit the day.
FILETIME OldTime()
{
    SYSTEMTIME st{2019, 4, 0, 2, 10, 20, 30, 0};
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

// Call it after the file has its final content and before the window saves: a later write by the
// test itself would replace the time that HasOldTime looks for.
void SetOldTime(const std::wstring &path)
{
    const FILETIME ft = OldTime();
    SetFileFileTime(path.c_str(), &ft, &ft);
}

bool HasOldTime(const std::wstring &path)
{
    FILETIME a{}, b{};
    const FILETIME want = OldTime();
    // Only the first of the two times is compared. The second is read because the call delivers
    // both, but it does not decide the result.
    return GetFileFileTime(path.c_str(), &a, &b) && CompareFileTime(&a, &want) == 0;
}

// A file that is missing or cannot be decoded gives 0 x 0 rather than an error, so it shows up in
// the callers as a wrong width and height.
SIZE PictureSize(const std::wstring &path)
{
    SIZE s{0, 0};
    void *dib = DibFromFile(path.c_str(), nullptr, nullptr);
    int w = 0, h = 0;
    if (dib && GetDibSize(dib, &w, &h)) s = {w, h};
    FreePtr(&dib);
    return s;
}

std::vector<uint8_t> Bytes(const std::wstring &path) { return testing_util::ReadBytes(path); }

class ImgEdits : public ::testing::Test, public ViewerFixture {
protected:
    // Album 0 with one frame holding `name` (copied from `source` when given).
    std::wstring AlbumPicture(const wchar_t *name, const std::wstring &source = L"")
    {
        MakeAlbums(1, {name});
        const std::wstring path = AlbumFolder(0) + L"\\" + name;
        // FALSE lets the copy replace a file already standing under that name. Working on a copy
        // in the album folder keeps the source fixture unchanged by the save.
        if (!source.empty()) CopyFileW(source.c_str(), path.c_str(), FALSE);
        return path;
    }
    // SendMessageW returns only when the command has been handled, message boxes included. The
    // result can therefore be checked on the next line, but whatever answers a box must be in
    // place before the call.
    static void Command(HWND hwnd, int cmd) { SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(cmd, 0), 0); }
};

TEST_F(ImgEdits, ATurnedBlackboardPhotoKeepsItsNameTimesAndEvidence)
{
    const std::wstring photo = AlbumPicture(L"P0.JPG", TestDir() + L"\\lumetra_fixtures\\blackboard.jpg");
    // Set before the window opens the file, so the save has the old time to find and put back.
    SetOldTime(photo);
    const auto before = Blackboard(photo);
    ASSERT_TRUE(before) << "the fixture carries blackboard information";
    // Fourteen characters and the terminator; the comparison after the save takes exactly those
    // fourteen.
    wchar_t shot[15] = {};
    ASSERT_TRUE(ImageTimeStr(photo.c_str(), shot));

    IMG_WND *rec = Open(photo, 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    // The record is looked up again from the window after a command instead of going on with rec,
    // so the check reads the window's current record. A pUndoDib that is set stands for edits not
    // yet saved, and the tests below use it that way too.
    ASSERT_TRUE(Rec(hwnd)->pUndoDib) << "a change keeps its undo picture";
    Command(hwnd, kSaveEdits);
    EXPECT_FALSE(Rec(hwnd)->pUndoDib) << "saved";

    const SIZE s = PictureSize(photo);
    // A quarter turn swaps the sides: 48 x 64 in the file means that the 64 x 48 picture was
    // written turned.
    EXPECT_EQ(s.cx, 48) << "the turned picture is in the file";
    EXPECT_EQ(s.cy, 64);
    EXPECT_TRUE(HasOldTime(photo));
    const auto after = Blackboard(photo);
    ASSERT_TRUE(after) << "the blackboard information survives the save";
    EXPECT_EQ(std::memcmp(before.get(), after.get(), sizeof(PHOTO_INF)), 0);
    wchar_t shotAfter[15] = {};
    ASSERT_TRUE(ImageTimeStr(photo.c_str(), shotAfter));
    EXPECT_EQ(std::wstring(shotAfter, 14), std::wstring(shot, 14));
    // The kind has to be the Exif one: a save that wrote the right pixels as a JPEG without its
    // Exif part would fail here.
    EXPECT_EQ(IsImage(photo.c_str()), CORVELL_KIND_EXIF_JPEG);
}

TEST_F(ImgEdits, AKeyFileIsWrittenAsAKeyFileAgain)
{
    const std::wstring plain = AlbumPicture(L"P0.BMP");
    ASSERT_TRUE(WritePicture(plain, 60, 40, CORVELL_IMG_BMP, Halves));
    wchar_t key[MAX_PATH] = L"";
    ASSERT_TRUE(ConvertToKeyfile(plain.c_str(), key, nullptr, 0));
    // The conversion made a file with a name of its own, so the frame is pointed at it; otherwise
    // the album would still name the plain bitmap while the window shows the key file.
    lstrcpynW(Album(0).lpFrame[0].szFile, GetFileName(key), MAX_PATH);
    SetOldTime(key);
    IMG_WND *rec = Open(key, 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    Command(hwnd, kSaveEdits);
    EXPECT_GT(IsKeyFile(key), 0) << "still a key file";
    EXPECT_TRUE(HasOldTime(key));
    // The picture inside a key file is measured by way of a decoded copy. That copy belongs to the
    // test and is deleted as soon as its size is known.
    wchar_t decoded[MAX_PATH] = L"";
    ASSERT_TRUE(GetKeyDecodedFile(key, decoded));
    const SIZE s = PictureSize(decoded);
    DeleteFileW(decoded);
    EXPECT_EQ(s.cx, 40);
    EXPECT_EQ(s.cy, 60);
    // The key file carries the name of the picture it was made from, and writing it again must not
    // replace that with the key file's own name or a temporary one.
    wchar_t original[MAX_PATH] = L"";
    ASSERT_TRUE(GetOriginalNameOfKeyFile(key, original));
    EXPECT_STREQ(original, L"P0.BMP");
}

// An icon file: readable, but no encoder writes icons.
bool WriteIcon(const std::wstring &path)
{
    void *dib = CreateDib(16, 16, 24, RGB(10, 120, 240));
    HICON icon = CreateIconFromDib(dib, nullptr);
    FreePtr(&dib);
    if (!icon) return false;
    // A one-picture icon file of the 32 x 32 icon, its colour bitmap at 32 bits.
    ICONINFO ii{};
    // GetIconInfo hands over new copies of the colour and mask bitmaps, so both are deleted below
    // in addition to the icon itself.
    GetIconInfo(icon, &ii);
    HDC dc = GetDC(nullptr);
    // At 32 bits with BI_RGB there is no colour table, which is why the bare header can be passed
    // where a BITMAPINFO is expected.
    BITMAPINFOHEADER bih{sizeof bih, 32, 32, 1, 32, BI_RGB};
    // The mask has one bit per pixel: 32 pixels are 4 bytes a row, already a multiple of four, so
    // 32 rows take 128 bytes. It stays zero, which masks no pixel out.
    std::vector<uint8_t> colour(32 * 32 * 4), mask(32 * 4);
    GetDIBits(dc, ii.hbmColor, 0, 32, colour.data(), reinterpret_cast<BITMAPINFO *>(&bih), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(icon);
    std::vector<uint8_t> file;
    auto put = [&](const void *p, size_t n) { file.insert(file.end(), (const uint8_t *)p, (const uint8_t *)p + n); };
    const uint16_t head[3] = {0, 1, 1};
    put(head, 6);
    // The picture's data is 40 bytes of header, 4096 of colour and 128 of mask, 4264 together. It
    // starts at 22, after the 6 bytes of the file header and the 16 of the single entry (8 here,
    // then the size and the offset at 4 each).
    const uint32_t bytes = uint32_t(sizeof bih + colour.size() + mask.size()), offset = 22;
    const uint8_t entry[8] = {32, 32, 0, 0, 1, 0, 32, 0};
    put(entry, 8);
    put(&bytes, 4);
    put(&offset, 4);
    // An icon stores twice the real height because the mask rows follow the colour rows. It is
    // changed only now, since GetDIBits above needed the true height of 32.
    bih.biHeight = 64;  // colour and mask
    put(&bih, sizeof bih);
    put(colour.data(), colour.size());
    put(mask.data(), mask.size());
    return SaveFile(path.c_str(), file.data(), DWORD(file.size()), nullptr, nullptr) != FALSE;
}

TEST_F(ImgEdits, AFormatThatCannotBeWrittenBecomesABitmapNamedAsOne)
{
    const std::wstring ico = AlbumPicture(L"mark.ico");
    ASSERT_TRUE(WriteIcon(ico));
    ASSERT_EQ(IsImage(ico.c_str()), CORVELL_KIND_ICON);
    SetOldTime(ico);
    IMG_WND *rec = Open(ico, 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    std::vector<std::wstring> texts;
    {
        // The answerer has to exist before the command, which does not return until the question
        // is answered. Finish then hands over the texts of the boxes that appeared, so their
        // number can be checked as well as their wording.
        testing_util::BoxAnswerer yes(IDYES);
        Command(hwnd, kSaveEdits);
        texts = yes.Finish();
    }
    ASSERT_EQ(texts.size(), 1u) << (texts.size() > 1 ? std::string(texts[1].begin(), texts[1].end()) : "");
    EXPECT_NE(texts[0].find(L"ビットマップに変換"), std::wstring::npos);
    const std::wstring bmp = AlbumFolder(0) + L"\\mark.BMP";
    EXPECT_EQ(CheckFileExistence(ico.c_str()), 0) << "the icon is replaced";
    ASSERT_EQ(CheckFileExistence(bmp.c_str()), 1);
    EXPECT_EQ(IsImage(bmp.c_str()), CORVELL_KIND_BMP) << "the name says what the file holds";
    EXPECT_TRUE(HasOldTime(bmp));
    // The file's name is held in the window's record and in the album's frame, and the record also
    // holds the file's kind. All of them have to change together, or a later save would go to a
    // file that is gone.
    EXPECT_EQ(std::wstring(Rec(hwnd)->szFile), bmp) << "the window follows the file";
    EXPECT_EQ(Rec(hwnd)->nFileType, unsigned(CORVELL_KIND_BMP));
    EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"mark.BMP") << "and so does the frame";
}

// With the album's frames in memory (its window open) the bitmap name is in the stored album
// before the icon goes: while another program holds the album's profile nothing changes (the
// icon, the frame, the window's edits stay, the failure is said); once it is free the stored
// frame names the bitmap.
TEST_F(ImgEdits, TheStoredAlbumNamesTheBitmapBeforeTheIconGoes)
{
    // The refused save runs first and the successful one second; each round builds the album, the
    // icon and the window anew, so neither depends on what the other left.
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "profile held" : "profile free");
        const std::wstring ico = AlbumPicture(L"mark.ico");
        ASSERT_TRUE(WriteIcon(ico));
        const std::vector<uint8_t> icon = Bytes(ico);
        // With 0 as the second argument the frames stay in memory after the save, as the next
        // check confirms; the test further down passes 1 to have them released.
        ASSERT_TRUE(SaveAlbumProfile(&Album(0), 0, 0, 1));
        ASSERT_TRUE(Album(0).lpFrame);
        IMG_WND *rec = Open(ico, 0, 0);
        ASSERT_TRUE(rec);
        HWND hwnd = rec->hWnd;
        Command(hwnd, kRotate90);
        wchar_t profile[MAX_PATH] = L"";
        ASSERT_TRUE(GetAbmProfilePath(&Album(0), profile));
        // Sharing is limited to reading, so others can still read the profile, but opening it for
        // writing, renaming it or deleting it fails until the handle is closed.
        HANDLE hold = held ? CreateFileW(profile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                           : INVALID_HANDLE_VALUE;
        if (held) {
            ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        }
        std::vector<std::wstring> texts;
        {
            // The answers are used in order: yes to the bitmap question, then OK to the failure
            // message. When the profile is free only the first is needed.
            testing_util::BoxAnswerer answers(std::vector<int>{IDYES, IDOK});
            Command(hwnd, kSaveEdits);
            texts = answers.Finish();
        }
        if (held) CloseHandle(hold);
        const std::wstring bmp = AlbumFolder(0) + L"\\mark.BMP";
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts[0].find(L"ビットマップに変換"), std::wstring::npos);
        if (held) {
            ASSERT_GE(texts.size(), 2u);
            EXPECT_NE(texts[1].find(L"書き込みに失敗"), std::wstring::npos) << "the failed save is said";
            EXPECT_EQ(Bytes(ico), icon) << "the icon stays";
            EXPECT_EQ(CheckFileExistence(bmp.c_str()), 0) << "no bitmap beside it";
            EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"mark.ico");
            EXPECT_EQ(std::wstring(Rec(hwnd)->szFile), ico);
            EXPECT_TRUE(Rec(hwnd)->pUndoDib) << "the edits are still there to save";
            // The edits are dropped on purpose. With the undo picture still there, destroying the
            // window would bring up the question about unsaved edits, and nothing here is set up
            // to answer it.
            FreePtr(&Rec(hwnd)->pUndoDib);
        } else {
            EXPECT_EQ(texts.size(), 1u);
            EXPECT_EQ(CheckFileExistence(ico.c_str()), 0);
            EXPECT_EQ(CheckFileExistence(bmp.c_str()), 1);
            EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"mark.BMP");
        }
        DestroyWindow(hwnd);
        // The frames in memory are released first, so the names checked next are the ones read
        // from the stored profile.
        FreeAlbumFrames(&Album(0));
        ASSERT_TRUE(LoadAlbumProfile(&Album(0), 0, 0, 0));
        EXPECT_STREQ(Album(0).lpFrame[0].szFile, held ? L"mark.ico" : L"mark.BMP") << "the stored frame";
        FreeAlbumFrames(&Album(0));
    }
}

// The album's window closed while the picture's window stayed open: its frames are no longer in
// memory, and the frame stored in the album still follows the picture to its bitmap name.
TEST_F(ImgEdits, TheBitmapNameReachesAnAlbumWhoseFramesAreNotLoaded)
{
    const std::wstring ico = AlbumPicture(L"mark.ico");
    ASSERT_TRUE(WriteIcon(ico));
    IMG_WND *rec = Open(ico, 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    // Saved with 1 as the second argument, which releases the frames once they are stored. It
    // comes after the picture is opened, to reproduce an album closed under a window that stays.
    ASSERT_TRUE(SaveAlbumProfile(&Album(0), 1, 0, 1));
    ASSERT_EQ(Album(0).lpFrame, nullptr);
    Command(hwnd, kRotate90);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer yes(IDYES);
        Command(hwnd, kSaveEdits);
        texts = yes.Finish();
    }
    EXPECT_EQ(texts.size(), 1u) << "the bitmap question alone, no failure";
    const std::wstring bmp = AlbumFolder(0) + L"\\mark.BMP";
    ASSERT_EQ(CheckFileExistence(bmp.c_str()), 1);
    EXPECT_EQ(CheckFileExistence(ico.c_str()), 0);
    EXPECT_EQ(Album(0).lpFrame, nullptr) << "the frames read for it are released again";
    ASSERT_TRUE(LoadAlbumProfile(&Album(0), 0, 0, 0));
    EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"mark.BMP") << "the stored frame names the new file";
}

// True when the file's bytes hold the ASCII name, as narrow or as UTF-16 text.
static bool FileNames(const std::wstring &path, const std::string &name)
{
    const std::vector<uint8_t> b = Bytes(path);
    const std::string narrow(b.begin(), b.end());
    std::string wide;
    // Each character is followed by a zero byte, the little-endian UTF-16 form of ASCII: "ma"
    // becomes m, 0, a, 0. This holds for ASCII names only.
    for (char c : name) wide += c, wide += '\0';
    return narrow.find(name) != std::string::npos || narrow.find(wide) != std::string::npos;
}

// The bitmap that replaces a picture keeps the frame's memo, photo information and sound with it:
// under the picture's own bare name, or, where a bitmap of that name is already there (and
// stays as it was), under the first numbered name whose companions are free; the photo
// information names the bitmap.
TEST_F(ImgEdits, TheBitmapsCompanionsFollowItsName)
{
    struct Case {
        const char *what;
        bool bitmapThere;
        const wchar_t *bare;
    } cases[] = {{"own name free", false, L"mark"}, {"a bitmap of that name there", true, L"mark(2)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring ico = AlbumPicture(L"mark.ico");
        ASSERT_TRUE(WriteIcon(ico));
        const std::wstring dir = AlbumFolder(0) + L"\\";
        const std::wstring other = dir + L"mark.BMP";
        if (c.bitmapThere) {
            // Given another size and pattern than the icon, so that overwriting it by mistake
            // would show in the byte comparison at the end.
            ASSERT_TRUE(WritePicture(other, 20, 10, CORVELL_IMG_BMP, Plain));
        } else {
            DeleteFileW(other.c_str());
        }
        const std::vector<uint8_t> otherBytes = c.bitmapThere ? Bytes(other) : std::vector<uint8_t>{};
        // A stale "(2)" memo would make that name the wrong one for the companions.
        DeleteFileW((dir + L"mark(2).txt").c_str());
        const char memo[] = "memo";
        // Four bytes are written, without the terminator the array also holds, and the later
        // comparison uses the same four. The sound file gets the same bytes, as only its presence
        // is checked.
        ASSERT_TRUE(SaveFile((dir + L"mark.txt").c_str(), memo, 4, nullptr, nullptr));
        // The information starts out naming the icon, so the later search for the bitmap's name
        // succeeds only if the save rewrote it and did not merely rename the file.
        ASSERT_EQ(KXCreateXmlInfo((dir + L"mark.XML").c_str(), L"mark.ico"), 1);
        ASSERT_TRUE(SaveFile((dir + L"mark.wav").c_str(), memo, 4, nullptr, nullptr));
        ASSERT_TRUE(SaveAlbumProfile(&Album(0), 0, 0, 1));
        IMG_WND *rec = Open(ico, 0, 0);
        ASSERT_TRUE(rec);
        HWND hwnd = rec->hWnd;
        Command(hwnd, kRotate90);
        std::vector<std::wstring> texts;
        {
            testing_util::BoxAnswerer yes(IDYES);
            Command(hwnd, kSaveEdits);
            texts = yes.Finish();
        }
        EXPECT_EQ(texts.size(), 1u) << "the bitmap question alone";
        const std::wstring stem = dir + c.bare;
        const std::string bmpName = std::string(c.bitmapThere ? "mark(2)" : "mark") + ".BMP";
        EXPECT_EQ(CheckFileExistence((stem + L".BMP").c_str()), 1);
        EXPECT_EQ(CheckFileExistence(ico.c_str()), 0);
        EXPECT_EQ(std::wstring(Album(0).lpFrame[0].szFile), std::wstring(c.bare) + L".BMP");
        EXPECT_EQ(Bytes(stem + L".txt"), std::vector<uint8_t>(memo, memo + 4)) << "the memo follows";
        EXPECT_EQ(CheckFileExistence((stem + L".wav").c_str()), 1) << "the sound follows";
        ASSERT_EQ(CheckFileExistence((stem + L".XML").c_str()), 1) << "the photo information follows";
        EXPECT_TRUE(FileNames(stem + L".XML", bmpName)) << "and names the bitmap";
        EXPECT_FALSE(FileNames(stem + L".XML", "mark.ico"));
        if (c.bitmapThere) {
            EXPECT_EQ(Bytes(other), otherBytes) << "the bitmap that was there stays";
        }
        DestroyWindow(hwnd);
        // What this case made is removed, because the next one starts from the same folder and a
        // leftover companion could change which numbered name counts as free.
        for (const wchar_t *ext : {L".BMP", L".txt", L".XML", L".wav"}) DeleteFileW((stem + ext).c_str());
        DeleteFileW(other.c_str());
        FreeAlbumFrames(&Album(0));
    }
}

// A companion another program holds cannot follow the bitmap to its numbered name: nothing
// moves (the icon, its frame, its memo and photo information stay together, the edits stay to
// be saved), the failure is said; once it is free the save goes through with them all.
TEST_F(ImgEdits, AHeldCompanionKeepsThePictureAndItsCompanionsTogether)
{
    const std::wstring ico = AlbumPicture(L"mark.ico");
    ASSERT_TRUE(WriteIcon(ico));
    const std::vector<uint8_t> icon = Bytes(ico);
    const std::wstring dir = AlbumFolder(0) + L"\\";
    const std::wstring other = dir + L"mark.BMP";
    // The bitmap already there forces the numbered name, so the companions have to be renamed;
    // under the picture's own bare name they could stay where they are and the held file would not
    // matter.
    ASSERT_TRUE(WritePicture(other, 20, 10, CORVELL_IMG_BMP, Plain));
    DeleteFileW((dir + L"mark(2).txt").c_str());
    const char memo[] = "memo";
    ASSERT_TRUE(SaveFile((dir + L"mark.txt").c_str(), memo, 4, nullptr, nullptr));
    ASSERT_EQ(KXCreateXmlInfo((dir + L"mark.XML").c_str(), L"mark.ico"), 1);
    ASSERT_TRUE(SaveAlbumProfile(&Album(0), 0, 0, 1));
    IMG_WND *rec = Open(ico, 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    // Both rounds use the same window and album: the second save has to succeed from exactly the
    // state the refused one left behind.
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "photo information held" : "photo information free");
        // The turn is repeated in the second round, on top of the edit that the first could not
        // save.
        Command(hwnd, kRotate90);
        // Without delete sharing the photo information can be read but not renamed, so the move to
        // the numbered name fails at this companion while the memo is free to move.
        HANDLE hold = held ? CreateFileW((dir + L"mark.XML").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, 0, nullptr)
                           : INVALID_HANDLE_VALUE;
        if (held) {
            ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        }
        std::vector<std::wstring> texts;
        {
            testing_util::BoxAnswerer answers(std::vector<int>{IDYES, IDOK});
            Command(hwnd, kSaveEdits);
            texts = answers.Finish();
        }
        if (held) CloseHandle(hold);
        // The bare name under which the companions must be found: the old one after the refused
        // save, the numbered one after the successful save.
        const std::wstring stem = dir + (held ? L"mark" : L"mark(2)");
        ASSERT_FALSE(texts.empty());
        if (held) {
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_NE(texts[1].find(L"書き込みに失敗"), std::wstring::npos) << "the failed save is said";
            EXPECT_EQ(Bytes(ico), icon) << "the icon stays";
            EXPECT_EQ(CheckFileExistence((dir + L"mark(2).BMP").c_str()), 0) << "no bitmap beside it";
            EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"mark.ico");
            EXPECT_EQ(std::wstring(Rec(hwnd)->szFile), ico);
            EXPECT_TRUE(Rec(hwnd)->pUndoDib) << "the edits are still there to save";
            EXPECT_EQ(CheckFileExistence((dir + L"mark(2).txt").c_str()), 0) << "the memo went back";
        } else {
            EXPECT_EQ(texts.size(), 1u);
            EXPECT_EQ(CheckFileExistence(ico.c_str()), 0);
            EXPECT_STREQ(Album(0).lpFrame[0].szFile, L"mark(2).BMP");
        }
        EXPECT_EQ(Bytes(stem + L".txt"), std::vector<uint8_t>(memo, memo + 4)) << "the memo is the frame's";
        EXPECT_EQ(CheckFileExistence((stem + L".XML").c_str()), 1) << "so is the photo information";
        // Dropping and reloading the frames checks the stored album and also gives the second
        // round its frames in memory again.
        FreeAlbumFrames(&Album(0));
        ASSERT_TRUE(LoadAlbumProfile(&Album(0), 0, 0, 0));
        EXPECT_STREQ(Album(0).lpFrame[0].szFile, held ? L"mark.ico" : L"mark(2).BMP") << "the stored frame";
    }
    DestroyWindow(hwnd);
    for (const wchar_t *ext : {L".BMP", L".txt", L".XML"}) DeleteFileW((dir + L"mark(2)" + ext).c_str());
    DeleteFileW(other.c_str());
    FreeAlbumFrames(&Album(0));
}

// An overwrite whose finished copy cannot take the picture's place (the file held open by
// another program) leaves the picture as it was and says so.
TEST_F(ImgEdits, AHeldPictureIsNotLostByAnOverwrite)
{
    const std::wstring file = AlbumPicture(L"held.BMP");
    ASSERT_TRUE(WritePicture(file, 60, 40, CORVELL_IMG_BMP, Halves));
    const std::vector<uint8_t> before = Bytes(file);
    IMG_WND *rec = Open(file, 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    // Opened only after the window has loaded and turned the picture. Reading stays possible, but
    // the file cannot be replaced, renamed or deleted while the handle lives.
    HANDLE hold = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer ok(IDOK);
        Command(hwnd, kSaveEdits);
        texts = ok.Finish();
    }
    CloseHandle(hold);
    ASSERT_EQ(CheckFileExistence(file.c_str()), 1) << "the picture is still there";
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(texts.empty()) << "the failure is said";
    EXPECT_TRUE(Rec(hwnd)->pUndoDib) << "the edits are still there to save";
    WIN32_FIND_DATAW fd;
    // The pattern covers numbered neighbours such as held(2).BMP but not held.BMP itself, so
    // finding nothing means that no working copy was left.
    HANDLE h = FindFirstFileW((AlbumFolder(0) + L"\\held(*").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "no copy left beside it";
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    FreePtr(&Rec(hwnd)->pUndoDib);
    DestroyWindow(hwnd);
}

TEST_F(ImgEdits, NothingWrittenIsNeverReportedAsSavedAndTheEditsStay)
{
    const std::wstring file = Loose(L"kept.bmp");
    ASSERT_TRUE(WritePicture(file, 60, 40, CORVELL_IMG_BMP, Halves));
    const std::vector<uint8_t> before = Bytes(file);
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    // This global makes the save refuse with the message checked below. It is set only after the
    // turn and cleared after the attempt, so that the second attempt fails for the missing file
    // alone.
    g.bViewer = 1;
    {
        testing_util::BoxAnswerer ok;
        EXPECT_EQ(SaveImageWndEdits(hwnd, Rec(hwnd)), 0);
        const auto texts = ok.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], L"この画像は変更できません。");
    }
    g.bViewer = 0;
    EXPECT_TRUE(Rec(hwnd)->pUndoDib) << "the edits are still there to save";
    EXPECT_EQ(Bytes(file), before);
    // A file that went meanwhile is no save either.
    const std::wstring moved = Loose(L"moved.bmp");
    // The record still holds the old path, so the save meets a file that no longer exists. It must
    // report this and return 0, and must not count the edits as saved.
    ASSERT_TRUE(MoveFileW(file.c_str(), moved.c_str()));
    {
        testing_util::BoxAnswerer ok;
        EXPECT_EQ(SaveImageWndEdits(hwnd, Rec(hwnd)), 0);
        EXPECT_EQ(ok.Finish().size(), 1u);
    }
    EXPECT_TRUE(Rec(hwnd)->pUndoDib);
    MoveFileW(moved.c_str(), file.c_str());
    // Freeing the undo picture leaves the window without unsaved edits, so closing it later raises
    // no question.
    FreePtr(&Rec(hwnd)->pUndoDib);
}

TEST_F(ImgEdits, ClosingAChangedPictureAsksOnceAndDontSaveKeepsTheFile)
{
    const std::wstring file = Loose(L"close.bmp");
    ASSERT_TRUE(WritePicture(file, 60, 40, CORVELL_IMG_BMP, Halves));
    const std::vector<uint8_t> before = Bytes(file);
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    // Both start with the opposite of what is expected, so the checks also fail if the dialog
    // never appears and the step never runs.
    int overwriteChecked = 0, frameEnabled = 1;
    {
        DialogSteps steps({{kSaveCaption, [&](HWND dlg) {
                                overwriteChecked = IsDlgButtonChecked(dlg, 13463);
                                frameEnabled = IsWindowEnabled(GetDlgItem(dlg, 13464));
                                // Posted rather than sent, so the step returns before the dialog
                                // handles the button and closes.
                                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                            }}});
        // The question is asked from within DestroyWindow, so the steps must be prepared
        // beforehand; when the call returns the dialog has been answered.
        DestroyWindow(hwnd);
        EXPECT_EQ(DialogSteps::Done(), 1) << "asked once";
    }
    EXPECT_TRUE(overwriteChecked) << "a loose file is offered its own file";
    EXPECT_FALSE(frameEnabled) << "and no album";
    EXPECT_EQ(Bytes(file), before);
    // Cancel here means closing without saving: the window goes all the same and does not stay
    // open with its edits.
    EXPECT_EQ(GetImgWndCount(), 0);
}

// A picture of an album whose window is not open (closed before the picture's window) cannot
// become a new frame of it: the question offers its own file, and the default answer keeps the
// edits in it instead of dropping them.
TEST_F(ImgEdits, ClosingAPictureOfAClosedAlbumKeepsTheEditsByDefault)
{
    const std::wstring file = AlbumPicture(L"shut.BMP");
    ASSERT_TRUE(WritePicture(file, 60, 40, CORVELL_IMG_BMP, Halves));
    // The precondition of the test: the album exists and has its frame, but no window of its own.
    ASSERT_EQ(Album(0).hWnd, nullptr);
    IMG_WND *rec = Open(file, 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    int overwriteChecked = 0, frameEnabled = 1;
    {
        DialogSteps steps({{kSaveCaption, [&](HWND dlg) {
                                overwriteChecked = IsDlgButtonChecked(dlg, 13463);
                                frameEnabled = IsWindowEnabled(GetDlgItem(dlg, 13464));
                                // OK is given with the choices untouched, so what gets written is
                                // decided by the dialog's default alone.
                                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                            }}});
        DestroyWindow(hwnd);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_TRUE(overwriteChecked);
    EXPECT_FALSE(frameEnabled) << "no album window to take a new frame";
    const SIZE size = PictureSize(file);
    // The 60 x 40 picture is now 40 x 60; had the edits been dropped, the file would still measure
    // 60 x 40.
    EXPECT_EQ(size.cx, 40) << "the edits are in the file";
    EXPECT_EQ(size.cy, 60);
    FreeAlbumFrames(&Album(0));
}

TEST_F(ImgEdits, OverwriteOnCloseWritesThePicture)
{
    const std::wstring file = Loose(L"overwrite.bmp");
    ASSERT_TRUE(WritePicture(file, 60, 40, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Command(hwnd, kRotate90);
    {
        // Nothing is selected first: for a loose file, plain OK has to mean writing over the file
        // itself.
        DialogSteps steps({{kSaveCaption, [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDOK, 0); }}});
        DestroyWindow(hwnd);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    const SIZE s = PictureSize(file);
    EXPECT_EQ(s.cx, 40);
    EXPECT_EQ(s.cy, 60);
}

} // namespace
