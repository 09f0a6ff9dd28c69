// Recognising, installing and choosing design packs and total designs: a pack is read as data
// and never run, a twin is not installed again, a total design is unpacked whole or not at all.
#include <gtest/gtest.h>
#include "main/design/design_packs.h"
#include "design_fixture.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/message_boxes.h"
#include <vector>

using namespace designtest;
using testing_util::BoxAnswerer;
using testing_util::ReadBytes;

namespace {

// TestExeFolder's result is joined to the next name without a separator, so it has to end in a
// backslash; ProgramDir, used further down, is joined with one.
std::wstring TestPack(const wchar_t *name) { return testing_util::TestExeFolder() + L"design_packs\\" + name; }

// The path lies in the user's own temporary folder, not in the g.szTempDir that ProgramFolder
// redirects, so a marker outlives the scratch folder and can be left over from an earlier run.
std::wstring RanMarker()
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    return std::wstring(tmp) + L"orv_design_pack_ran.txt";
}

// True for folders as well as files, which the check for DEFDESIGN\1 relies on.
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// CREATE_ALWAYS empties an existing file first, so one path can take a long content and then a
// shorter one. An empty vector leaves a file of zero bytes.
void WriteBytes(const std::wstring &path, const std::vector<uint8_t> &b)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (!b.empty()) WriteFile(h, b.data(), DWORD(b.size()), &put, nullptr);
    CloseHandle(h);
}

} // namespace

TEST(DesignInstall, APackIsKnownByItsExportTableAndNothingOfItRuns)
{
    ProgramFolder prog(L"probe");
    // A marker from an earlier run would make the checks below fail for no reason. When there is
    // none the call merely fails, which does not matter.
    DeleteFileW(RanMarker().c_str());
    const std::wstring probe = prog.Path(L"resabm_probe.gpt"), fake = prog.Path(L"resabm_fake.gpt"),
                       dll = prog.Path(L"probe.dll");
    ASSERT_TRUE(CopyFileW(TestPack(L"probe_pack.gpt").c_str(), probe.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(TestPack(L"nomarker_pack.gpt").c_str(), fake.c_str(), FALSE));
    // The bytes are those of the probe pack, so only the extension can be the cause when this copy
    // is refused.
    ASSERT_TRUE(CopyFileW(probe.c_str(), dll.c_str(), FALSE));
    EXPECT_TRUE(IsAlbumDesignFile(probe.c_str()));
    EXPECT_TRUE(IsTotalDesignFile(probe.c_str()));
    EXPECT_FALSE(IsWizardDesignFile(probe.c_str())) << "another kind's marker";
    EXPECT_FALSE(IsAlbumDesignFile(fake.c_str())) << "a library without the marker";
    EXPECT_FALSE(IsAlbumDesignFile(dll.c_str())) << "the extension must be gpt";
    HMODULE pack = LoadDesignPackFile(probe.c_str());
    EXPECT_TRUE(pack);
    FreeDesignPack(pack);
    // Checked after loading and freeing, so that it covers entry code that would run on either
    // occasion as well as in the kind checks above.
    EXPECT_FALSE(Exists(RanMarker())) << "the pack's entry code must never run";

    // Damaged copies are no packs, and reading them stops at their end.
    const std::vector<uint8_t> whole = ReadBytes(probe);
    // Keeps the fixed cuts below inside the file, and the bytes 60 to 63 that are overwritten
    // later.
    ASSERT_GT(whole.size(), 1024u);
    const std::wstring damaged = prog.Path(L"resabm_damaged.gpt");
    // The cuts fall at telling places: an empty file, the two bytes "MZ" alone, one byte short of
    // the 64-byte DOS header, two places further in, half of the file and all but its last byte.
    for (size_t cut : {size_t(0), size_t(2), size_t(63), size_t(200), size_t(600), whole.size() / 2, whole.size() - 1}) {
        WriteBytes(damaged, std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
        IsAlbumDesignFile(damaged.c_str());  // any answer, but no crash
    }
    std::vector<uint8_t> mutated = whole;
    // These four bytes are the DOS header's little-endian offset of the PE header. It becomes
    // 0xFFFFFFFF, or -1 when read as signed, so a bounds check that adds to it can wrap round.
    mutated[60] = mutated[61] = mutated[62] = mutated[63] = 0xFF;  // the PE header far beyond the end
    WriteBytes(damaged, mutated);
    EXPECT_FALSE(IsAlbumDesignFile(damaged.c_str()));
    EXPECT_FALSE(Exists(RanMarker()));
}

// A pack cut short, or one holding a picture that does not decode, would be chosen and then
// show nothing: it is no pack to install, and nothing is copied or chosen.
TEST(DesignInstall, APackIsInstalledOnlyWhenEveryPictureOfItDecodes)
{
    ProgramFolder prog(L"wholepack");
    const std::vector<uint8_t> whole = ReadBytes(testing_util::ProgramDir() + L"\\RESWIZ.GPT");
    // Makes sure that the cut at 100,000 bytes below is inside the pack and takes off more than
    // half of it.
    ASSERT_GT(whole.size(), 200000u);
    // The head of the first bitmap the pack holds ("BM", its size, then a 40-byte info header).
    size_t bmp = 0;
    // Zero means "not found yet", which is no clash because a library begins with "MZ" and not
    // "BM". The size is little-endian: bytes 36 10 00 00 (hex) give 0x1036, or 4150. It must
    // exceed the 54 bytes of the two headers and end within the pack, which weeds out a chance
    // "BM" in other data.
    for (size_t i = 0; i + 18 < whole.size() && !bmp; ++i) {
        const uint32_t size = uint32_t(whole[i + 2]) | uint32_t(whole[i + 3]) << 8 | uint32_t(whole[i + 4]) << 16 |
                              uint32_t(whole[i + 5]) << 24;
        if (whole[i] == 'B' && whole[i + 1] == 'M' && whole[i + 14] == 40 && size > 54 && i + size <= whole.size()) bmp = i;
    }
    ASSERT_NE(bmp, 0u);
    std::vector<uint8_t> undecodable = whole;
    // Byte 14 is the low byte of the info header's size, so 40 becomes 0. The pack keeps its
    // length and everything else, and only the decoding of this picture can give it away.
    undecodable[bmp + 14] = 0;  // no info header the decoder knows
    // Outside the program folder, so a RESWIZ.GPT found there can only come from the installation.
    const std::wstring drop = prog.root + L"\\drop.gpt";
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"cut at 100,000 bytes", std::vector<uint8_t>(whole.begin(), whole.begin() + 100000)},
        {"cut a byte short", std::vector<uint8_t>(whole.begin(), whole.end() - 1)},
        {"a picture that does not decode", undecodable},
    };
    for (const Case &c : cases) {
        WriteBytes(drop, c.bytes);
        // All three damaged packs still pass as wizard packs, so the 0 from the installation below
        // is not a refusal of the kind.
        EXPECT_TRUE(IsWizardDesignFile(drop.c_str())) << c.what << ": the marker is still there";
        // A new answerer for each case, so that Finish returns the boxes of this case alone. A
        // refused pack is turned away without a message.
        BoxAnswerer boxes;
        EXPECT_EQ(InstallWizardDesignFile(nullptr, drop.c_str()), 0) << c.what;
        EXPECT_TRUE(boxes.Finish().empty()) << c.what;
        EXPECT_FALSE(Exists(prog.Path(L"RESWIZ.GPT"))) << c.what;
        EXPECT_EQ(prog.Key(L"wizres"), L"") << c.what;
    }
    // The counterpart of the cases above: the same path with the undamaged bytes is installed, so
    // neither the name nor the place of the file was what had them refused.
    WriteBytes(drop, whole);
    BoxAnswerer boxes;
    EXPECT_EQ(InstallWizardDesignFile(nullptr, drop.c_str()), 1);
    EXPECT_EQ(boxes.Finish().size(), 1u) << "the pack was added";
    EXPECT_EQ(prog.Key(L"wizres"), L"RESWIZ.GPT");
}

// Beside its pictures a pack may hold data that is no picture: it is installed and chosen.
TEST(DesignInstall, APackHoldingDataBesideItsPicturesIsInstalled)
{
    ProgramFolder prog(L"datapack");
    const std::wstring drop = prog.root + L"\\drop.gpt";
    ASSERT_TRUE(CopyFileW(TestPack(L"pc_data_pack.gpt").c_str(), drop.c_str(), FALSE));
    ASSERT_TRUE(IsPcResourceFile(drop.c_str()));
    BoxAnswerer boxes;
    EXPECT_EQ(InstallPcResourceFile(nullptr, drop.c_str()), 1);
    EXPECT_EQ(boxes.Finish().size(), 1u) << "the pack was added";
    // Only that some choice was stored is checked; the name it gets is the subject of the next
    // test.
    EXPECT_NE(prog.Key(L"pcres"), L"");
}

TEST(DesignInstall, ADroppedPackIsInstalledOnceUnderAUniqueNameAndChosen)
{
    ProgramFolder prog(L"install");
    const std::wstring a = prog.root + L"\\a.gpt", b = prog.root + L"\\b.gpt";
    ASSERT_TRUE(CopyFileW(TestPack(L"probe_pack.gpt").c_str(), a.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(TestPack(L"pc_pack.gpt").c_str(), b.c_str(), FALSE));
    // One answerer spans the whole test. Its list at the end must hold exactly two messages, one
    // per pack added, so the twin, the read-only folder and the file of another kind must not show
    // any.
    BoxAnswerer boxes;
    EXPECT_EQ(InstallPcResourceFile(nullptr, a.c_str()), 1);
    EXPECT_TRUE(Exists(prog.Path(L"RESPC.GPT")));
    EXPECT_EQ(prog.Key(L"pcres"), L"RESPC.GPT");
    // The dropped file is called a.gpt and the installed one RESPC.GPT, so the twin has to be
    // recognised without the help of its name.
    EXPECT_EQ(InstallPcResourceFile(nullptr, a.c_str()), 0) << "its twin is installed already";
    EXPECT_FALSE(Exists(prog.Path(L"RESPC(2).GPT")));
    // Another content under a name already taken: RESPC.GPT stays and the new pack becomes
    // RESPC(2).GPT, which is also the new choice.
    EXPECT_EQ(InstallPcResourceFile(nullptr, b.c_str()), 1);
    EXPECT_TRUE(Exists(prog.Path(L"RESPC(2).GPT")));
    EXPECT_EQ(prog.Key(L"pcres"), L"RESPC(2).GPT");
    // Stays off for the rest of the test; the destructor of ProgramFolder puts the former value
    // back.
    g.bDataWritable = 0;
    const std::wstring c = prog.root + L"\\c.gpt";
    CopyFileW(TestPack(L"pc_pack.gpt").c_str(), c.c_str(), FALSE);
    {
        // Without the extra byte this would be a twin of RESPC(2).GPT, and the 0 expected below
        // would say nothing about the read-only folder.
        std::vector<uint8_t> bytes = ReadBytes(c);
        bytes.push_back(0);  // other content
        WriteBytes(c, bytes);
    }
    EXPECT_EQ(InstallPcResourceFile(nullptr, c.c_str()), 0) << "nothing while the data folder is read-only";
    EXPECT_EQ(InstallWizardDesignFile(nullptr, a.c_str()), 0) << "a file of another kind";
    EXPECT_EQ(boxes.Finish(), (std::vector<std::wstring>{L"デザインファイルが追加されました。", L"デザインファイルが追加されました。"}));
}

TEST(DesignInstall, ATotalDesignIsUnpackedWholeOrNotAtAll)
{
    ProgramFolder prog(L"total");
    const std::wstring total = prog.root + L"\\total.gpt", broken = prog.root + L"\\broken.gpt";
    ASSERT_TRUE(CopyFileW(TestPack(L"total_pack.gpt").c_str(), total.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(TestPack(L"total_broken_pack.gpt").c_str(), broken.c_str(), FALSE));
    // Both start at 5, a value that is not expected back, so the -1 and the 0 must have been
    // written by the call.
    int index = 5, count = 5;
    ASSERT_TRUE(GetTotalDesignIndex(total.c_str(), &index, &count));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(count, 0);
    {
        // The inner blocks give each installation an answerer of its own, since the first two must
        // be silent and the last must show one box.
        BoxAnswerer boxes;
        EXPECT_EQ(InstallTotalDesignFile(nullptr, total.c_str()), 1);
        EXPECT_TRUE(boxes.Finish().empty()) << "an installed total design says nothing";
    }
    for (const wchar_t *f : {L"name.ini", L"RESWIZ.GPT", L"RESPC.GPT", L"RESMS.GPT", L"RESBKS.GPT", L"RESABM.GPT", L"bookend.abk"})
        EXPECT_TRUE(Exists(prog.Path(std::wstring(L"DEFDESIGN\\0\\") + f))) << f;
    EXPECT_FALSE(Exists(prog.Path(L"DEFDESIGN\\0\\bookend.bmp"))) << "without a picture the animated bookend";
    // The pack holds the plain text "member" in place of an album pack, yet the installation above
    // returned 1: members are copied byte for byte and are not tested as packs.
    const std::vector<uint8_t> member = ReadBytes(prog.Path(L"DEFDESIGN\\0\\RESABM.GPT"));
    EXPECT_EQ(std::string(member.begin(), member.end()), "member") << "a member is written as the pack holds it";
    ASSERT_TRUE(GetTotalDesignIndex(total.c_str(), &index, &count));
    EXPECT_EQ(index, 0) << "its name is installed now";
    EXPECT_EQ(count, 1);
    {
        BoxAnswerer boxes;
        // A total design already installed returns 1 again, whereas the twin of a single pack
        // returns 0.
        EXPECT_EQ(InstallTotalDesignFile(nullptr, total.c_str()), 1);
        EXPECT_TRUE(boxes.Finish().empty());
    }
    EXPECT_FALSE(Exists(prog.Path(L"DEFDESIGN\\1"))) << "a design of the same name is chosen, not copied";
    {
        BoxAnswerer boxes;
        // Folder 0 is taken, so this design would go to DEFDESIGN\1. It fails with the message for
        // a failed write, and the two checks below make sure that neither its name.ini nor its
        // album pack stays behind.
        EXPECT_EQ(InstallTotalDesignFile(nullptr, broken.c_str()), 0);
        EXPECT_EQ(boxes.Finish(), (std::vector<std::wstring>{L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。"}));
    }
    EXPECT_FALSE(Exists(prog.Path(L"DEFDESIGN\\1\\name.ini"))) << "a design without its bookend leaves nothing";
    EXPECT_FALSE(Exists(prog.Path(L"DEFDESIGN\\1\\RESABM.GPT")));
}

TEST(DesignInstall, OnlyCompleteFoldersAreTotalDesignsAndOneIsCurrentWhenEveryChoiceIsIn)
{
    ProgramFolder prog(L"enum");
    const wchar_t *const kFiles[] = {L"BOOKEND.BMP", L"RESABM.GPT", L"RESBKS.GPT", L"RESPC.GPT", L"RESMS.GPT", L"RESWIZ.GPT"};
    // Three folders, of which number 1 gets no RESMS.GPT. The members are only one or two bytes
    // long, so it is their presence that makes a folder complete and not what they hold.
    for (int n : {0, 1, 2}) {
        const std::wstring folder = L"DEFDESIGN\\" + std::to_wstring(n) + L"\\";
        for (const wchar_t *f : kFiles)
            if (!(n == 1 && !wcscmp(f, L"RESMS.GPT"))) prog.Touch(folder + f);
        prog.Write(folder + L"name.ini", "[scheme]\r\nname=design" + std::to_string(n) + "\r\n");
    }
    int count = 0;
    TOTAL_DESIGN_ENTRY *list = nullptr;
    // Folder 2 is complete but lies behind the gap, so it is not counted. The list belongs to the
    // caller, who releases it with FreePtr.
    EXPECT_TRUE(EnumTotalDesigns(&count, &list));
    ASSERT_EQ(count, 1) << "folder 1 lacks its command-sheet pack: the list ends there";
    EXPECT_STREQ(list[0].szName, L"design0");
    EXPECT_EQ(std::wstring(list[0].szDir), prog.Path(L"DEFDESIGN\\0"));
    FreePtr(&list);

    const struct {
        const wchar_t *key, *file;
    } kChoices[] = {{L"bksres", L"RESBKS.GPT"}, {L"abmres", L"RESABM.GPT"}, {L"BkEnd", L"BOOKEND.BMP"},
                    {L"msres", L"RESMS.GPT"},   {L"pcres", L"RESPC.GPT"},   {L"wizres", L"RESWIZ.GPT"}};
    // All six choices must point into the same folder. The answer is the folder's number, 2,
    // although the list above ended before it.
    for (const auto &c : kChoices) prog.SetKey(c.key, (std::wstring(L"DEFDESIGN\\2\\") + c.file).c_str());
    int current = -1;
    EXPECT_TRUE(GetCurrentTotalDesign(&current));
    EXPECT_EQ(current, 2);
    // The file is made as well as chosen, so that the answer turns on the choice being a single
    // pack and not on a missing file.
    prog.Touch(L"RESMS.GPT");
    prog.SetKey(L"msres", L"RESMS.GPT");
    EXPECT_FALSE(GetCurrentTotalDesign(&current)) << "one single pack chosen: no total design is current";
}
