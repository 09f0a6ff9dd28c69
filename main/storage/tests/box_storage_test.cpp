// Box web storage through a stand-in transfer program: the command lines, the failure rule,
// and downloads that keep the local folder until they succeed.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/box_storage.h"
#include "main/storage/tests/modal_probe.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"

using testing_util::ScratchDir;

namespace {

struct StandIn {
    ScratchDir install{L"box_install"};
    ScratchDir data{L"box_data"};
    StandIn(const std::string &results)
    {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring dir = self;
        dir = dir.substr(0, dir.rfind(L'\\'));
        CopyFileW((dir + L"\\cloventa_stand_in.exe").c_str(), (install / L"Cloventa.exe").c_str(), FALSE);
        testing_util::WriteString(install / L"results.txt", results);
        testing_util::WriteString(data / L"BKSPROF.DAT", std::string("\xFF\xFE", 2));
        wcscpy(g.szBksProf, (data / L"BKSPROF.DAT").c_str());
        WritePrivateProfileStringW(L"common", L"GUID", L"00112233445566778899AABBCCDDEEFF", g.szBksProf);
    }
    // The command lines the stand-in saw, without the program path.
    std::vector<std::wstring> Calls()
    {
        std::string bytes = testing_util::ReadString(install / L"calls.txt");
        int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
        std::wstring text(size_t(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), &text[0], n);
        std::vector<std::wstring> out;
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find(L'\n', at);
            std::wstring line = text.substr(at, end - at);
            if (!line.empty() && line.back() == L'\r') line.pop_back();
            size_t exe = line.find(L"Cloventa.exe\" ");
            if (exe != std::wstring::npos) out.push_back(line.substr(exe + 14));
            at = end == std::wstring::npos ? text.size() : end + 1;
        }
        return out;
    }
    std::wstring Slashed(const std::wstring &p)
    {
        std::wstring s = p;
        for (wchar_t &c : s)
            if (c == L'\\') c = L'/';
        return s;
    }
};

} // namespace

TEST(BoxStorage, CommandLinesOfEveryTransfer)
{
    StandIn box("0\n");
    const std::wstring d = box.data.path, q = L"\"00112233445566778899AABBCCDDEEFF\"";
    CreateDirectoryW((d + L"\\3").c_str(), nullptr);
    EXPECT_EQ(BoxUploadAlbum(box.install.path.c_str(), (d + L"\\3").c_str(), 3), 0);
    EXPECT_EQ(BoxUploadFolder(box.install.path.c_str(), d.c_str()), 0);
    EXPECT_EQ(BoxDownloadAlbum(box.install.path.c_str(), d.c_str(), 3), 0);
    EXPECT_EQ(BoxDownloadFolder(box.install.path.c_str(), d.c_str()), 0);
    EXPECT_EQ(BoxUploadNetProfAndUnlock(box.install.path.c_str(), d.c_str()), 0);
    EXPECT_EQ(BoxLockAndDownloadNetProf(box.install.path.c_str(), d.c_str()), 0);
    const std::wstring s = box.Slashed(d);
    std::vector<std::wstring> want = {
        L"/upload " + q + L" \"" + s + L"/3\" \"/3\"",
        L"/upload " + q + L" \"" + s + L"/\" ",
        L"/download " + q + L" \"" + s + L"/\" \"/3\"",
        L"/download " + q + L" \"" + s + L"/\" ",
        L"/upload " + q + L" \"" + s + L"/NetProf.dat\"",
        L"/unlock " + q,
        L"/lock " + q + L" ",
        L"/download " + q + L" \"" + s + L"/\" \"/NetProf.dat\" ",
    };
    EXPECT_EQ(box.Calls(), want);
    wchar_t out[64] = L"unchanged";
    ToForwardSlashes(L"", out);
    EXPECT_STREQ(out, L"unchanged");
    ToForwardSlashes(L"C:\\Box\\shelf", out);
    EXPECT_STREQ(out, L"C:/Box/shelf");
}

TEST(BoxStorage, FailuresAreShownAndStopTheSecondStep)
{
    StandIn box("-2\n");
    bkstest::ModalProbe probe;
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(BoxLockAndDownloadNetProf(box.install.path.c_str(), box.data.path.c_str()), -2);
    EXPECT_EQ(box.Calls().size(), 1u) << "nothing is fetched after a failed lock";
    auto texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"Boxアプリのアクセスに失敗しました。(-2)");
    EXPECT_EQ(probe.Finish(), 1) << "the box holds the modal state";
    EXPECT_EQ(g.bModal, 0);
}

TEST(BoxStorage, AProgramThatCannotStartIsAFailure)
{
    ScratchDir empty(L"box_none");
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_LT(BoxUploadFolder(empty.path.c_str(), empty.path.c_str()), 0);
    EXPECT_EQ(boxes.Finish().size(), 1u);
}

TEST(BoxStorage, AFailedDownloadKeepsTheLocalAlbum)
{
    StandIn box("-5\n0\n");
    const std::wstring album = box.data / L"2";
    CreateDirectoryW(album.c_str(), nullptr);
    testing_util::WriteString(album + L"\\MMalbum", "frames");
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(BoxDownloadAlbum(box.install.path.c_str(), box.data.path.c_str(), 2), -5);
    }
    EXPECT_EQ(testing_util::ReadString(album + L"\\MMalbum"), "frames");
    EXPECT_EQ(GetFileAttributesW((album + L".boxold").c_str()), INVALID_FILE_ATTRIBUTES);
    // A download that succeeds replaces it (the stand-in fetches nothing, so the folder is empty).
    EXPECT_EQ(BoxDownloadAlbum(box.install.path.c_str(), box.data.path.c_str(), 2), 0);
    EXPECT_EQ(GetFileAttributesW((album + L"\\MMalbum").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(album.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A local folder that cannot be put aside is not downloaded into: the failure is shown, nothing
// is fetched and the folder keeps its files. A stray file where the folder would be put aside
// does not stand in the way.
TEST(BoxStorage, AFolderThatCannotBePutAsideIsAShownFailure)
{
    StandIn box("0\n");
    const std::wstring album = box.data / L"4";
    CreateDirectoryW(album.c_str(), nullptr);
    testing_util::WriteString(album + L"\\MMalbum", "frames");
    testing_util::WriteString(album + L".boxold", "somebody's file");
    {
        HANDLE hold = CreateFileW(album.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        testing_util::BoxAnswerer boxes(IDOK);
        const int code = BoxDownloadAlbum(box.install.path.c_str(), box.data.path.c_str(), 4);
        CloseHandle(hold);
        auto texts = boxes.Finish();
        if (code < 0) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], L"Boxアプリのアクセスに失敗しました。(-1)");
            EXPECT_TRUE(box.Calls().empty());
            EXPECT_EQ(testing_util::ReadString(album + L"\\MMalbum"), "frames");
        } else {
            // This system moves a folder that is held open: the download went through.
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(texts.empty());
        }
    }
    EXPECT_EQ(testing_util::ReadString(album + L".boxold"), "somebody's file");
    // Not held: the download goes through beside the stray file.
    const size_t before = box.Calls().size();
    EXPECT_EQ(BoxDownloadAlbum(box.install.path.c_str(), box.data.path.c_str(), 4), 0);
    EXPECT_EQ(box.Calls().size(), before + 1);
    EXPECT_EQ(testing_util::ReadString(album + L".boxold"), "somebody's file");
}

// An old folder a failed download could not put back is the only good copy of its album: a
// later download, failed or not, leaves it where it is and puts the folder aside under a new name.
TEST(BoxStorage, AnOldFolderLeftAsideIsNeverDeleted)
{
    StandIn box("-5\n0\n");
    const std::wstring album = box.data / L"3";
    CreateDirectoryW(album.c_str(), nullptr);
    testing_util::WriteString(album + L"\\partial", "half");
    CreateDirectoryW((album + L".boxold").c_str(), nullptr);
    testing_util::WriteString(album + L".boxold\\MMalbum", "frames");
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(BoxDownloadAlbum(box.install.path.c_str(), box.data.path.c_str(), 3), -5);
    }
    EXPECT_EQ(testing_util::ReadString(album + L".boxold\\MMalbum"), "frames");
    EXPECT_EQ(testing_util::ReadString(album + L"\\partial"), "half") << "put back after the failure";
    EXPECT_EQ(BoxDownloadAlbum(box.install.path.c_str(), box.data.path.c_str(), 3), 0);
    EXPECT_EQ(testing_util::ReadString(album + L".boxold\\MMalbum"), "frames");
    EXPECT_EQ(GetFileAttributesW((album + L".boxold1").c_str()), INVALID_FILE_ATTRIBUTES) << "the new aside is removed";
}
