// The packed cover file: its 572-byte header byte for byte, writing it from an album, and
// installing it into the catalogue whole or not at all.
#include <gtest/gtest.h>
#include "main/design/album_covers.h"
#include "main/design/packed_cover.h"
#include "design_fixture.h"
#include "shared/le_bytes.h"
#include "shared/testing/message_boxes.h"

using namespace designtest;
using testing_util::ReadBytes;

namespace {

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteBytes(const std::wstring &path, const std::vector<uint8_t> &b)
{
    testing_util::WriteString(path, std::string(b.begin(), b.end()));
}

int CatalogueFiles(const FolderFiles &prog)
{
    int n = 0;
    for (const wchar_t *part : {L"FRONT", L"BACK", L"SPINE"}) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW(prog.Path(std::wstring(L"COVER\\") + part + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) continue;
        do n += !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    return n;
}

} // namespace

TEST(PackedCover, TheHeaderIsStoredFieldByField)
{
    PACKED_COVER_HDR h{};
    wcscpy(h.szName, L"spring.jpg");
    h.dwFrontOffset = 572;
    h.dwFrontSize = 10;
    h.dwBackOffset = 582;
    h.dwBackSize = 20;
    h.dwSpineOffset = 602;
    h.dwSpineSize = 30;
    std::vector<uint8_t> b(PACKED_COVER_HDR_SIZE, 0xCC);
    PackedCoverHdrToBytes(b.data(), h);
    const char magic[] = "tolvar_packedcvr_0";
    for (int i = 0; i < 18; ++i) EXPECT_EQ(le::U16(&b[size_t(2 * i)]), uint16_t(magic[i])) << i;
    EXPECT_EQ(le::U16(&b[36]), uint16_t(L's'));
    EXPECT_EQ(le::U16(&b[36 + 2 * 10]), 0) << "the name ends there";
    EXPECT_EQ(b[547], 0) << "the rest of the name field is zero";
    const uint32_t values[6] = {572, 10, 582, 20, 602, 30};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(le::U32(&b[size_t(548 + 4 * i)]), values[i]) << i;
    PACKED_COVER_HDR back{};
    ASSERT_TRUE(PackedCoverHdrFromBytes(b.data(), b.size(), &back));
    EXPECT_STREQ(back.szName, L"spring.jpg");
    EXPECT_EQ(back.dwSpineSize, 30u);
    EXPECT_FALSE(PackedCoverHdrFromBytes(b.data(), 571, &back)) << "a short header";
    b[0] = 'X';
    EXPECT_FALSE(PackedCoverHdrFromBytes(b.data(), b.size(), &back)) << "another magic";
}

TEST(PackedCover, AnAlbumsCoverTravelsIntoTheCatalogueOfAnotherInstallation)
{
    DesignShelf shelf(L"gcv");
    const int i = shelf.AddAlbum(L"春", 6, 4);
    ABM_WND &a = DesignShelf::Album(i);
    DeleteFileW(shelf.File(i, L"@SpCvr@").c_str());
    CreateDefaultAlbumCovers(&a);  // the exporter makes sure the three files are there
    const std::wstring file = shelf.prog.root + L"\\spring.gcv";
    EXPECT_EQ(ExportPackedCoverFile(nullptr, &a), 0) << "without the key chord the exporter does nothing";
    ASSERT_EQ(SavePackedCoverFile(&a, L"spring.jpg", file.c_str()), 1);
    EXPECT_TRUE(IsPackedCoverFile(file.c_str()));
    const std::vector<uint8_t> bytes = ReadBytes(file);
    const std::vector<uint8_t> front = ReadBytes(shelf.File(i, L"@FrCvr@")), back = ReadBytes(shelf.File(i, L"@BkCvr@")),
                               spine = ReadBytes(shelf.File(i, L"@SpCvr@"));
    ASSERT_EQ(bytes.size(), 572 + front.size() + back.size() + spine.size());
    EXPECT_EQ(le::U32(&bytes[548]), 572u);
    EXPECT_EQ(le::U32(&bytes[556]), 572 + front.size()) << "front, back, spine right after the header";
    EXPECT_EQ(le::U32(&bytes[564]), 572 + front.size() + back.size());

    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(InstallPackedCoverFile(nullptr, file.c_str()), 1);
        EXPECT_EQ(InstallPackedCoverFile(nullptr, file.c_str()), 1) << "a second install is a second cover";
        EXPECT_TRUE(boxes.Finish().empty());
    }
    EXPECT_EQ(ReadBytes(shelf.prog.Path(L"COVER\\FRONT\\spring.jpg")), front);
    EXPECT_EQ(ReadBytes(shelf.prog.Path(L"COVER\\BACK\\spring.jpg")), back);
    EXPECT_EQ(ReadBytes(shelf.prog.Path(L"COVER\\SPINE\\spring.jpg")), spine);
    EXPECT_TRUE(Exists(shelf.prog.Path(L"COVER\\FRONT\\spring(2).jpg")));
    EXPECT_TRUE(Exists(shelf.prog.Path(L"COVER\\BACK\\spring(2).jpg"))) << "back and spine take the front's unique name";
    EXPECT_TRUE(Exists(shelf.prog.Path(L"COVER\\SPINE\\spring(2).jpg")));
}

TEST(PackedCover, ADamagedFileInstallsNothing)
{
    DesignShelf shelf(L"gcvbad");
    const int i = shelf.AddAlbum(L"夏");
    CreateDefaultAlbumCovers(&DesignShelf::Album(i));
    const std::wstring file = shelf.prog.root + L"\\summer.gcv", bad = shelf.prog.root + L"\\bad.gcv";
    ASSERT_EQ(SavePackedCoverFile(&DesignShelf::Album(i), L"summer.jpg", file.c_str()), 1);
    const std::vector<uint8_t> whole = ReadBytes(file);
    testing_util::BoxAnswerer boxes;
    // Cut anywhere, the file installs nothing (the header is refused or a picture lies beyond the end).
    for (size_t cut : {size_t(36), size_t(100), size_t(571), size_t(572), size_t(600), whole.size() - 1}) {
        WriteBytes(bad, std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_EQ(InstallPackedCoverFile(nullptr, bad.c_str()), 0) << cut;
        EXPECT_EQ(CatalogueFiles(shelf.prog), 0) << cut << ": no half-installed cover";
    }
    EXPECT_TRUE(IsPackedCoverFile(bad.c_str())) << "the magic alone makes it one";
    struct Mutation {
        const char *what;
        size_t at;
        uint32_t value;
    } const kMutations[] = {
        {"spine offset past the end", 564, 0x7FFFFFF0u},
        {"back size past the end", 560, 0xFFFFFFFFu},
        {"front offset inside the header", 548, 4},
        {"an empty spine", 568, 0},
        {"a front picture whose head does not decode", 572, 0},
    };
    for (const Mutation &m : kMutations) {
        std::vector<uint8_t> b = whole;
        le::PutU32(&b[m.at], m.value);
        WriteBytes(bad, b);
        EXPECT_EQ(InstallPackedCoverFile(nullptr, bad.c_str()), 0) << m.what;
        EXPECT_EQ(CatalogueFiles(shelf.prog), 0) << m.what;
    }
    std::vector<uint8_t> named = whole;
    le::PutWStr(&named[36], 256, L"..\\outside.jpg");
    WriteBytes(bad, named);
    EXPECT_EQ(InstallPackedCoverFile(nullptr, bad.c_str()), 0) << "a name that is no file name";
    le::PutWStr(&named[36], 256, L"a:b.jpg");
    WriteBytes(bad, named);
    EXPECT_EQ(InstallPackedCoverFile(nullptr, bad.c_str()), 0);
    EXPECT_EQ(CatalogueFiles(shelf.prog), 0);
    EXPECT_TRUE(boxes.Finish().empty()) << "a damaged file is refused without a message";
    EXPECT_EQ(InstallPackedCoverFile(nullptr, file.c_str()), 1) << "the whole file still installs";
}
