// An album's pictures as key files: locked with conversion, unlocked, relocked with a new
// password, and the digital-book kind undone and remade.
#include <gtest/gtest.h>
#include <atomic>
#include <map>
#include <thread>
#include <vector>
#include <string>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/albumcommands/tests/box_answerer.h"
#include "main/storage/abm_key_files.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_paths.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "main/storage/tests/dialog_driver.h"
#include "main/storage/tests/folder_snapshot.h"
#include "platform/Corvell/album_files.h"

using namespace abmcmdtest;

namespace {

struct KeyShelf : Shelf {
    int i;
    KeyShelf()
    {
        i = AddAlbum(L"鍵の試験", 4);
        PutPicture(i, 0, L"P0.JPG", "JPEG-0");
        PutPicture(i, 1, L"M1.avi", "RIFF-movie");
        Album(i).lpFrame[1].nKind = 4097;
        PutPicture(i, 2, L"P2.JPG", "JPEG-2");
        WriteFile(Folder(i) + L"\\P2.txt", std::string("\xFF\xFE" "m\0", 4));
        SetFrameFlag(&Album(i).lpFrame[2], FRMFLAG_MEMO, TRUE);
    }
    ABM_WND &A() { return Album(i); }
    std::wstring Name(int k) { return A().lpFrame[k].szFile; }
    int Kind(int k) { return IsKeyFile((Folder(i) + L"\\" + Name(k)).c_str()); }
    std::string Bytes(int k) { return testing_util::ReadString(Folder(i) + L"\\" + Name(k)); }
};

// The names of the files that differ between two snapshots of a folder (made, gone or changed).
std::wstring Changed(const std::map<std::wstring, std::string> &before, const std::map<std::wstring, std::string> &after)
{
    std::wstring out;
    for (auto &[name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end() || it->second != bytes) out += name + L" ";
    }
    for (auto &[name, bytes] : after)
        if (!before.count(name)) out += name + L" ";
    return out;
}

} // namespace

TEST(AbmKeyFiles, LockingConvertsTheImagesAndUnlockingGivesThemBack)
{
    KeyShelf s;
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
    EXPECT_EQ(s.Name(0), L"P0.key");
    EXPECT_GT(s.Kind(0), 0);
    EXPECT_LT(s.Kind(0), 1000);
    EXPECT_EQ(s.Name(1), L"M1.avi") << "a movie stays as it is";
    EXPECT_EQ(s.Name(2), L"P2.key");
    EXPECT_TRUE(HasFrameMemo(&s.A(), 2)) << "the memo still belongs to the frame";
    EXPECT_FALSE(Exists(s.Folder(s.i) + L"\\P0.JPG"));
    EXPECT_EQ(HasAbmVelmoraKeyFiles(&s.A()), 0);

    // A new password without conversion brings the pictures back first.
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw2", FALSE), 1);
    EXPECT_EQ(s.Name(0), L"P0.JPG");
    EXPECT_EQ(s.Bytes(0), "JPEG-0");
    EXPECT_EQ(s.Name(2), L"P2.JPG");
    EXPECT_EQ(CheckAbmPassword(&s.A(), L"pw2"), 1);

    // Unlocking an album whose frames are not in memory reads them, restores and writes them.
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw2", TRUE), 1);
    ASSERT_EQ(SaveAlbumProfile(&s.A(), 1, 0, 1), 1);
    ASSERT_EQ(UnlockAbmKeyFiles(&s.A()), 1);
    EXPECT_FALSE(ExistAbmPassword(&s.A()));
    ASSERT_EQ(LoadAlbumProfile(&s.A(), 0, 1, 0), 1);
    EXPECT_EQ(s.Name(0), L"P0.JPG");
    EXPECT_EQ(s.Bytes(2), "JPEG-2");
    EXPECT_EQ(s.A().lpFrame[0].nKind, 1u) << "a file of no known kind keeps the frame's";
}

// A key file that cannot take the picture's own stem ("P2.key" is another file) takes another
// one, and the frame's memo and its rich text follow it there. When another file already has
// that name too, the frame is not converted: its picture, memo and rich text stay together
// under their own stem and the other file is untouched.
TEST(AbmKeyFiles, TheMemoFollowsTheKeyFileOrTheFrameIsNotConverted)
{
    for (const wchar_t *taken : {L"", L"P2(2).txt", L"P2(2).rtf", L"P2(2).XML", L"P2(2).NSD"}) {
        SCOPED_TRACE(testing::Message() << "taken " << testing::PrintToString(std::wstring(taken)));
        KeyShelf s;
        const std::wstring dir = s.Folder(s.i) + L"\\";
        WriteFile(dir + L"P2.key", "not a key file");
        WriteFile(dir + L"P2.rtf", "{\\rtf1 m}");
        WriteFile(dir + L"P2.XML", "photo information");
        WriteFile(dir + L"P2.NSD", "drawing link");
        if (taken[0]) WriteFile(dir + taken, "another file");
        ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
        EXPECT_EQ(s.Name(0), L"P0.key");
        EXPECT_TRUE(HasFrameMemo(&s.A(), 2)) << "the memo still belongs to the frame";
        if (!taken[0]) {
            EXPECT_EQ(s.Name(2), L"P2(2).key");
            EXPECT_GT(s.Kind(2), 0);
            EXPECT_EQ(testing_util::ReadString(dir + L"P2(2).txt"), std::string("\xFF\xFE" "m\0", 4));
            EXPECT_EQ(testing_util::ReadString(dir + L"P2(2).rtf"), "{\\rtf1 m}");
            // The photo information and the drawing link are found by the key file's name.
            wchar_t xml[MAX_PATH], link[MAX_PATH];
            ASSERT_TRUE(GetFrameXmlPath(&s.A(), 2, xml));
            ASSERT_TRUE(GetFrameDrawLinkPath(&s.A(), 2, link));
            EXPECT_EQ(testing_util::ReadString(xml), "photo information") << xml;
            EXPECT_EQ(testing_util::ReadString(link), "drawing link") << link;
            EXPECT_FALSE(Exists(dir + L"P2.XML"));
            EXPECT_FALSE(Exists(dir + L"P2.NSD"));
        } else {
            EXPECT_EQ(s.Name(2), L"P2.JPG");
            EXPECT_EQ(s.Bytes(2), "JPEG-2");
            EXPECT_FALSE(Exists(dir + L"P2(2).key"));
            EXPECT_EQ(testing_util::ReadString(dir + taken), "another file");
            EXPECT_EQ(testing_util::ReadString(dir + L"P2.txt"), std::string("\xFF\xFE" "m\0", 4));
            EXPECT_EQ(testing_util::ReadString(dir + L"P2.rtf"), "{\\rtf1 m}");
            EXPECT_EQ(testing_util::ReadString(dir + L"P2.XML"), "photo information");
            EXPECT_EQ(testing_util::ReadString(dir + L"P2.NSD"), "drawing link");
        }
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.key"), "not a key file");
    }
}

// A memo's rich text that another program holds cannot follow the key file. The picture comes
// back and the memo with it; when the key file cannot be turned back either, it stays the
// frame's picture and the memo follows it there, and the user is told of the rich text left
// under the old name. Either way the frame names the file that holds the picture and finds
// its memo.
TEST(AbmKeyFiles, AHeldAttachmentLeavesTheFrameOnTheFileThatHoldsThePicture)
{
    const std::string memo("\xFF\xFE" "m\0", 4);
    for (bool restoreFails : {false, true}) {
        SCOPED_TRACE(restoreFails ? "the key file cannot be turned back" : "the picture comes back");
        KeyShelf s;
        const std::wstring dir = s.Folder(s.i) + L"\\";
        WriteFile(dir + L"P2.key", "not a key file");
        WriteFile(dir + L"P2.rtf", "{\\rtf1 m}");
        HANDLE held = CreateFileW((dir + L"P2.rtf").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        if (restoreFails) SetKeyFileRestorerForTests([](const wchar_t *, wchar_t *) -> BOOL { return FALSE; });
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            EXPECT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
            SetKeyFileRestorerForTests(nullptr);
            CloseHandle(held);
            if (restoreFails) {
                EXPECT_EQ(boxes.Count(), 1) << "the user is told";
                EXPECT_NE(boxes.Text(0).find(L"P2.rtf"), std::wstring::npos) << boxes.Text(0);
            } else {
                EXPECT_EQ(boxes.Count(), 0);
            }
        }
        EXPECT_EQ(s.Name(0), L"P0.key");
        if (restoreFails) {
            EXPECT_EQ(s.Name(2), L"P2(2).key");
            EXPECT_GT(s.Kind(2), 0) << "the frame's file holds the picture";
            EXPECT_EQ(testing_util::ReadString(dir + L"P2(2).txt"), memo);
            EXPECT_FALSE(Exists(dir + L"P2.txt"));
        } else {
            EXPECT_EQ(s.Name(2), L"P2.JPG");
            EXPECT_EQ(s.Bytes(2), "JPEG-2");
            EXPECT_EQ(testing_util::ReadString(dir + L"P2.txt"), memo);
            EXPECT_FALSE(Exists(dir + L"P2(2).txt"));
        }
        EXPECT_TRUE(HasFrameMemo(&s.A(), 2)) << "the memo still belongs to the frame";
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.rtf"), "{\\rtf1 m}");
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.key"), "not a key file");
    }
}

TEST(AbmKeyFiles, TheDigitalBookKindIsUndoneAndMadeAgainForABookAlbum)
{
    KeyShelf s;
    ASSERT_EQ(RelockAbmVelmoraKeyFiles(&s.A()), 1);
    EXPECT_GE(s.Kind(0), 1000);
    EXPECT_GE(s.Kind(1), 1000) << "every picture, movies too";
    EXPECT_EQ(HasAbmVelmoraKeyFiles(&s.A()), 1);
    // A password unlock leaves them alone.
    ASSERT_EQ(UnlockAbmKeyFiles(&s.A()), 1);
    EXPECT_GE(s.Kind(0), 1000);

    // An album of a book kind gets them made again after they were read back.
    s.A().nAbmKind = 1;
    ASSERT_EQ(UnlockAbmVelmoraKeyFiles(&s.A()), 1);
    EXPECT_GE(s.Kind(0), 1000);
    // An ordinary album keeps its pictures.
    s.A().nAbmKind = 0;
    ASSERT_EQ(UnlockAbmVelmoraKeyFiles(&s.A()), 1);
    EXPECT_EQ(s.Name(0), L"P0.JPG");
    EXPECT_EQ(s.Bytes(0), "JPEG-0");
    EXPECT_EQ(s.Name(1), L"M1.avi");
    EXPECT_EQ(HasAbmVelmoraKeyFiles(&s.A()), 0);
}

// In a book album a key file of the album password is made again as a book key file, by the
// relock and by the unlock that remakes them; the picture inside is the same, the frame keeps
// its name and memo. A file that only looks like a key file is left as it is.
TEST(AbmKeyFiles, APasswordKeyFileOfABookAlbumIsMadeAgainAsABookKeyFile)
{
    const std::string damaged = std::string("ORVKEY\x1A\0", 8) + "cut short";
    for (bool viaUnlock : {false, true}) {
        SCOPED_TRACE(viaUnlock ? "unlocking a book album" : "relocking");
        KeyShelf s;
        const std::wstring dir = s.Folder(s.i) + L"\\";
        s.PutPicture(s.i, 3, L"D3.key", damaged);
        ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
        ASSERT_GT(s.Kind(0), 0);
        ASSERT_LT(s.Kind(0), 1000);
        ASSERT_EQ(s.Name(2), L"P2.key");
        ASSERT_LT(s.Kind(2), 1000);
        s.A().nAbmKind = 1;
        ASSERT_EQ(viaUnlock ? UnlockAbmVelmoraKeyFiles(&s.A()) : RelockAbmVelmoraKeyFiles(&s.A()), 1);
        for (int k : {0, 1, 2}) EXPECT_GE(s.Kind(k), 1000) << "frame " << k;
        EXPECT_EQ(s.Name(0), L"P0.key");
        EXPECT_EQ(s.Name(2), L"P2.key");
        EXPECT_TRUE(HasFrameMemo(&s.A(), 2)) << "the memo still belongs to the frame";
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.txt"), std::string("\xFF\xFE" "m\0", 4));
        EXPECT_EQ(s.Name(3), L"D3.key");
        EXPECT_EQ(s.Bytes(3), damaged) << "a damaged key file is not touched";
        EXPECT_EQ(HasAbmVelmoraKeyFiles(&s.A()), 1);

        // The pictures inside are the ones the album had.
        s.A().nAbmKind = 0;
        ASSERT_EQ(UnlockAbmVelmoraKeyFiles(&s.A()), 1);
        EXPECT_EQ(s.Name(0), L"P0.JPG");
        EXPECT_EQ(s.Bytes(0), "JPEG-0");
        EXPECT_EQ(s.Name(2), L"P2.JPG");
        EXPECT_EQ(s.Bytes(2), "JPEG-2");
        EXPECT_EQ(s.Name(1), L"M1.avi");
        EXPECT_EQ(s.Bytes(1), "RIFF-movie");
    }
}

// A frame renamed while its picture was a key file (here "P2.key" became "R2.key", its memo,
// sound, photo information and drawing links with it) gets the picture back under the name kept
// in the key file. Every one of those files follows the picture there, on every road that turns
// key files back, and the frame reads them again.
TEST(AbmKeyFiles, AttachmentsFollowAPictureRestoredUnderAnotherName)
{
    const std::string memo("\xFF\xFE" "m\0", 4);
    enum Road { Unlock, RelockWithoutConversion, RemakeInABookAlbum, BookUnlock };
    for (Road road : {Unlock, RelockWithoutConversion, RemakeInABookAlbum, BookUnlock}) {
        SCOPED_TRACE(testing::Message() << "road " << int(road));
        KeyShelf s;
        const std::wstring dir = s.Folder(s.i) + L"\\";
        WriteFile(dir + L"P2.rtf", "{\\rtf1 m}");
        WriteFile(dir + L"P2.wav", "RIFF-a-sound-long-enough-not-to-be-the-empty-placeholder-file-of-the-album");
        SetFrameFlag(&s.A().lpFrame[2], FRMFLAG_SOUND, TRUE);
        WriteFile(dir + L"P2.XML", "photo information");
        WriteFile(dir + L"P2.XLS", "drawing link");
        WriteFile(dir + L"P2.NSD", "older drawing link");
        ASSERT_EQ(road == BookUnlock ? RelockAbmVelmoraKeyFiles(&s.A()) : LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
        ASSERT_EQ(s.Name(2), L"P2.key");
        for (const wchar_t *ext : {L"key", L"txt", L"rtf", L"wav", L"XML", L"XLS", L"NSD"})
            ASSERT_TRUE(MoveFileW((dir + L"P2." + ext).c_str(), (dir + L"R2." + ext).c_str())) << ext;
        lstrcpyW(s.A().lpFrame[2].szFile, L"R2.key");

        abmcmdtest::BoxAnswerer boxes(IDOK);
        switch (road) {
        case Unlock: ASSERT_EQ(UnlockAbmKeyFiles(&s.A()), 1); break;
        case RelockWithoutConversion: ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw2", FALSE), 1); break;
        case RemakeInABookAlbum:
            s.A().nAbmKind = 1;
            ASSERT_EQ(RelockAbmVelmoraKeyFiles(&s.A()), 1);
            break;
        case BookUnlock: ASSERT_EQ(UnlockAbmVelmoraKeyFiles(&s.A()), 1); break;
        }
        EXPECT_EQ(boxes.Count(), 0);
        if (road == RemakeInABookAlbum) {
            EXPECT_EQ(s.Name(2), L"P2.key");
            EXPECT_GE(s.Kind(2), 1000);
        } else {
            EXPECT_EQ(s.Name(2), L"P2.JPG");
            EXPECT_EQ(s.Bytes(2), "JPEG-2");
        }
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.txt"), memo);
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.rtf"), "{\\rtf1 m}");
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.wav").substr(0, 4), "RIFF");
        EXPECT_EQ(testing_util::ReadString(dir + L"P2.NSD"), "older drawing link");
        for (const wchar_t *ext : {L"key", L"txt", L"rtf", L"wav", L"XML", L"XLS", L"NSD"})
            EXPECT_FALSE(Exists(dir + L"R2." + ext)) << ext;
        EXPECT_TRUE(HasFrameMemo(&s.A(), 2));
        EXPECT_TRUE(HasFrameWav(&s.A(), 2));
        wchar_t xml[MAX_PATH], link[MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&s.A(), 2, xml));
        ASSERT_TRUE(GetFrameDrawLinkPath(&s.A(), 2, link));
        EXPECT_EQ(testing_util::ReadString(xml), "photo information") << xml;
        EXPECT_EQ(testing_util::ReadString(link), "drawing link") << link;
    }
}

// When another file already has the restored picture's name for the memo, the memo stays where
// it is, the other file is untouched and the user is told which file left the frame.
TEST(AbmKeyFiles, AMemoThatCannotFollowARestoredPictureIsTold)
{
    KeyShelf s;
    const std::wstring dir = s.Folder(s.i) + L"\\";
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
    for (const wchar_t *ext : {L"key", L"txt"})
        ASSERT_TRUE(MoveFileW((dir + L"P2." + ext).c_str(), (dir + L"R2." + ext).c_str())) << ext;
    lstrcpyW(s.A().lpFrame[2].szFile, L"R2.key");
    WriteFile(dir + L"P2.txt", "another file");
    abmcmdtest::BoxAnswerer boxes(IDOK);
    ASSERT_EQ(UnlockAbmKeyFiles(&s.A()), 1);
    EXPECT_EQ(s.Name(2), L"P2.JPG");
    EXPECT_EQ(testing_util::ReadString(dir + L"P2.txt"), "another file");
    EXPECT_EQ(testing_util::ReadString(dir + L"R2.txt"), std::string("\xFF\xFE" "m\0", 4));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Text(0).find(L"R2.txt"), std::wstring::npos) << boxes.Text(0);
}

// A walk that read the frames itself and cannot write them back fails: the stored album would
// name files the walk renamed. Unlocking then keeps the "Password" file.
TEST(AbmKeyFiles, AWalkWhoseFramesCannotBeWrittenBackFails)
{
    enum Road { Unlock, Restore, Relock, BookUnlock };
    for (Road road : {Unlock, Restore, Relock, BookUnlock}) {
        SCOPED_TRACE(testing::Message() << "road " << int(road));
        KeyShelf s;
        ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
        if (road == BookUnlock) {
            ASSERT_EQ(UnlockAbmKeyFiles(&s.A()), 1);
            ASSERT_EQ(RelockAbmVelmoraKeyFiles(&s.A()), 1);
            ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", FALSE), 1);
        }
        ASSERT_EQ(SaveAlbumProfile(&s.A(), 1, 0, 1), 1);
        ASSERT_EQ(s.A().lpFrame, nullptr);
        wchar_t profile[MAX_PATH];
        ASSERT_TRUE(GetAbmProfilePath(&s.A(), profile));
        const std::wstring blocker = std::wstring(profile) + L".tmp";
        const auto files = testing_util::Snapshot(s.Folder(s.i));
        ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
        int r = -1;
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            switch (road) {
            case Unlock: r = UnlockAbmKeyFiles(&s.A()); break;
            case Restore: r = RestoreAbmPasswordKeyFiles(&s.A()); break;
            case Relock: r = RelockAbmVelmoraKeyFiles(&s.A()); break;
            case BookUnlock: r = UnlockAbmVelmoraKeyFiles(&s.A()); break;
            }
            EXPECT_GE(boxes.Count(), 1) << "the file that could not be made is named";
        }
        RemoveDirectoryW(blocker.c_str());
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(ExistAbmPassword(&s.A()));
        // Every file the walk renamed is back: the stored album names the files it names.
        EXPECT_EQ(Changed(files, testing_util::Snapshot(s.Folder(s.i))), L"") << "the folder as before the walk";
        ASSERT_EQ(LoadAlbumProfile(&s.A(), 0, 1, 0), 1);
        for (int k : {0, 1, 2}) EXPECT_TRUE(Exists(s.Folder(s.i) + L"\\" + s.Name(k))) << s.Name(k);
        EXPECT_TRUE(HasFrameMemo(&s.A(), 2));
    }
}

// Where a picture's old file cannot be kept under a second name (no hard link and no room for
// a copy), the walk stops at that frame and fails, told once: the unlock keeps "Password" and
// the stored album names the files as they now are.
TEST(AbmKeyFiles, AWalkThatCannotKeepAPicturesOldFileStopsAndFails)
{
    enum Road { Unlock, Relock };
    for (Road road : {Unlock, Relock}) {
        SCOPED_TRACE(testing::Message() << "road " << int(road));
        KeyShelf s;
        const std::wstring dir = s.Folder(s.i) + L"\\";
        if (road == Unlock) {
            ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
        }
        ASSERT_EQ(SaveAlbumProfile(&s.A(), 1, 0, 1), 1);
        SetSecondNameMakerForTests([](const wchar_t *path, const wchar_t *) -> BOOL { return !wcsstr(path, L"P2."); });
        int r = -1;
        std::vector<std::wstring> told;
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            r = road == Unlock ? UnlockAbmKeyFiles(&s.A()) : RelockAbmVelmoraKeyFiles(&s.A());
            for (int n = 0; n < boxes.Count(); ++n) told.push_back(boxes.Text(n));
        }
        SetSecondNameMakerForTests(nullptr);
        EXPECT_EQ(r, 0);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(road == Unlock ? L"P2.key" : L"P2.JPG"), std::wstring::npos) << told[0];
        EXPECT_EQ(ExistAbmPassword(&s.A()) != 0, road == Unlock) << "the unlock keeps the password";
        ASSERT_EQ(LoadAlbumProfile(&s.A(), 0, 1, 0), 1);
        EXPECT_EQ(s.Name(0), road == Unlock ? L"P0.JPG" : L"P0.key") << "the frame before it is done";
        EXPECT_EQ(s.Name(2), road == Unlock ? L"P2.key" : L"P2.JPG") << "the frame stays as it was";
        for (int k : {0, 1, 2}) EXPECT_TRUE(Exists(dir + s.Name(k))) << s.Name(k);
        EXPECT_TRUE(HasFrameMemo(&s.A(), 2));
        for (auto &[name, bytes] : testing_util::Snapshot(s.Folder(s.i)))
            EXPECT_TRUE(name.find(L".tmp") == std::wstring::npos && name.find(L"~") == std::wstring::npos) << name;
    }
}

// When a picture cannot go back under its old name after a failed write-back (another file
// took that name meanwhile), it stays where the walk put it, nothing is lost, the user is told
// once which file stays, and the other frames' files are back.
TEST(AbmKeyFiles, APictureThatCannotGoBackAfterAFailedWriteBackIsTold)
{
    KeyShelf s;
    const std::wstring dir = s.Folder(s.i) + L"\\";
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
    ASSERT_EQ(SaveAlbumProfile(&s.A(), 1, 0, 1), 1);
    const std::string key2 = testing_util::ReadString(dir + L"P2.key");
    wchar_t profile[MAX_PATH];
    ASSERT_TRUE(GetAbmProfilePath(&s.A(), profile));
    const std::wstring blocker = std::wstring(profile) + L".tmp";
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    // While the write-back failure is on screen, another file takes the first picture's old name.
    std::atomic<bool> stop{false}, taken{false};
    std::thread taker([&] {
        while (!stop && !taken) {
            HWND box = FindWindowW(L"#32770", nullptr);
            DWORD pid = 0;
            if (box) GetWindowThreadProcessId(box, &pid);
            if (box && pid == GetCurrentProcessId() && IsWindowVisible(box)) {
                WriteFile(dir + L"P0.key", "another file");
                taken = true;
            }
            Sleep(1);
        }
    });
    int r = -1;
    std::vector<std::wstring> told;
    {
        abmcmdtest::BoxAnswerer boxes(IDOK, 300);
        r = UnlockAbmKeyFiles(&s.A());
        stop = true;
        taker.join();
        for (int n = 0; n < boxes.Count(); ++n) told.push_back(boxes.Text(n));
    }
    RemoveDirectoryW(blocker.c_str());
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(testing_util::ReadString(dir + L"P0.key"), "another file");
    EXPECT_EQ(testing_util::ReadString(dir + L"P0.JPG"), "JPEG-0") << "the picture stays where it is";
    EXPECT_EQ(testing_util::ReadString(dir + L"P2.key"), key2) << "the other picture is back";
    EXPECT_FALSE(Exists(dir + L"P2.JPG"));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find(L"P0.JPG"), std::wstring::npos) << told[1];
}

// A file a command noted before writing it over, whose bytes could not be read then (another
// program held it): the undo leaves it as it is and names it, instead of putting it back empty.
TEST(AbmKeyFiles, AFileWhoseBytesCouldNotBeNotedIsNotPutBackEmpty)
{
    KeyShelf s;
    ASSERT_NE(s.A().lpFrame, nullptr);
    const std::wstring info = s.Folder(s.i) + L"\\P0.XML";
    WriteFile(info, "the user's information");
    std::vector<std::wstring> told;
    {
        AbmKeyFileWalkJournal journal(&s.A());
        HANDLE held = CreateFileW(info.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        NoteAbmFileRewrite(info.c_str());
        CloseHandle(held);
        WriteFile(info, "written over by the command");
        abmcmdtest::BoxAnswerer boxes(IDOK, 300);
        journal.Undo();
        for (int n = 0; n < boxes.Count(); ++n) told.push_back(boxes.Text(n));
    }
    EXPECT_EQ(testing_util::ReadString(info), "written over by the command");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(L"P0.XML"), std::wstring::npos) << told[0];
}

// In viewer mode or in a data folder that cannot be written the album's profile is not written
// back, so no walk may rename a file: each one fails before it touches anything, and the album,
// its frames in memory or only on disk, stays as it was.
TEST(AbmKeyFiles, NoWalkRenamesAFileWhereTheProfileCannotBeWritten)
{
    enum Road { Lock, LockAgain, Convert, Unlock, Restore, Relock, BookUnlock };
    for (bool viewer : {true, false}) {
        for (Road road : {Lock, LockAgain, Convert, Unlock, Restore, Relock, BookUnlock}) {
            for (bool inMemory : {true, false}) {
                if (!inMemory && (road == Lock || road == LockAgain || road == Convert)) continue;
                SCOPED_TRACE(testing::Message() << (viewer ? "viewer mode" : "read-only data folder") << ", road "
                                                << int(road) << (inMemory ? ", frames in memory" : ", frames on disk"));
                KeyShelf s;
                const std::wstring dir = s.Folder(s.i);
                if (road != Lock && road != Convert) ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE), 1);
                if (road == BookUnlock) {
                    ASSERT_EQ(UnlockAbmKeyFiles(&s.A()), 1);
                    ASSERT_EQ(RelockAbmVelmoraKeyFiles(&s.A()), 1);
                }
                const std::wstring before0 = s.Name(0);
                if (!inMemory) {
                    ASSERT_EQ(SaveAlbumProfile(&s.A(), 1, 0, 1), 1);
                    ASSERT_EQ(s.A().lpFrame, nullptr);
                }
                const auto files = testing_util::Snapshot(dir);
                if (viewer) g.bViewer = 1;
                else g.bDataWritable = 0;
                int r = 0;
                switch (road) {
                case Lock: r = LockAbmKeyFiles(nullptr, &s.A(), L"pw", TRUE); break;
                case LockAgain: r = LockAbmKeyFiles(nullptr, &s.A(), L"pw2", FALSE); break;
                case Convert: ConvertAbmPicturesToKeyFiles(&s.A()); break;
                case Unlock: r = UnlockAbmKeyFiles(&s.A()); break;
                case Restore: r = RestoreAbmPasswordKeyFiles(&s.A()); break;
                case Relock: r = RelockAbmVelmoraKeyFiles(&s.A()); break;
                case BookUnlock: r = UnlockAbmVelmoraKeyFiles(&s.A()); break;
                }
                g.bViewer = 0;
                g.bDataWritable = 1;
                EXPECT_EQ(r, 0);
                EXPECT_EQ(Changed(files, testing_util::Snapshot(dir)), L"") << "no file renamed, written or deleted";
                if (inMemory) EXPECT_EQ(s.Name(0), before0) << "the frame names the file it had";
            }
        }
    }
}

// The password question turns the digital-book key files back before the album opens. When
// that walk fails (here its frames cannot be written back) the album stays shut, told once by
// the walk itself; in viewer mode nothing is turned back and the album opens as it is stored.
TEST(AbmKeyFiles, ThePasswordQuestionOpensTheAlbumOnlyWhenItsKeyFilesCameBack)
{
    enum Case { Writable, WriteBackFails, Viewer };
    for (Case c : {Writable, WriteBackFails, Viewer}) {
        SCOPED_TRACE(testing::Message() << "case " << int(c));
        KeyShelf s;
        const std::wstring dir = s.Folder(s.i);
        ASSERT_EQ(RelockAbmVelmoraKeyFiles(&s.A()), 1);
        ASSERT_EQ(LockAbmKeyFiles(nullptr, &s.A(), L"Kouji-7", FALSE), 1);
        ASSERT_EQ(SaveAlbumProfile(&s.A(), 1, 0, 1), 1);
        wchar_t profile[MAX_PATH];
        ASSERT_TRUE(GetAbmProfilePath(&s.A(), profile));
        const std::wstring blocker = std::wstring(profile) + L".tmp";
        if (c == WriteBackFails) ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
        if (c == Viewer) g.bViewer = 1;
        const auto files = testing_util::Snapshot(dir);
        std::vector<std::wstring> told;
        auto box = [&](HWND w) {
            if (GetDlgItem(w, IDC_QUERYPW_EDIT)) return;  // the question itself: no box came
            told.push_back(bkstest::MessageBoxText(w));
            PostMessageW(w, WM_COMMAND, IDOK, 0);
        };
        const int r = int(bkstest::RunDialogSteps([&] { return INT_PTR(QueryAbmPassword(nullptr, &s.A())); },
                                                  {
                                                      [&](HWND d) {
                                                          SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"Kouji-7");
                                                          PostMessageW(d, WM_COMMAND, IDOK, 0);
                                                      },
                                                      box, box, box,
                                                  }));
        g.bViewer = 0;
        RemoveDirectoryW(blocker.c_str());
        EXPECT_FALSE(bkstest::StepsCancelled());
        EXPECT_TRUE(ExistAbmPassword(&s.A()));
        ASSERT_EQ(LoadAlbumProfile(&s.A(), 0, 1, 0), 1);
        switch (c) {
        case Writable:
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(s.Name(0), L"P0.JPG");
            EXPECT_EQ(s.Bytes(0), "JPEG-0");
            break;
        case WriteBackFails:
            EXPECT_EQ(r, 0) << "the album stays shut";
            ASSERT_EQ(told.size(), 1u) << "told once, by the walk";
            EXPECT_NE(told[0].find(L"MMalbum"), std::wstring::npos) << told[0];
            break;
        case Viewer:
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(Changed(files, testing_util::Snapshot(dir)), L"") << "nothing renamed in viewer mode";
            EXPECT_GE(s.Kind(0), 1000);
            break;
        }
    }
}
