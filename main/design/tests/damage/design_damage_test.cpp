// Dropped design files cut at every length and mutated: the book-cover editor's pack as the
// build makes it, and a packed cover. A cut file is never installed; a refused one leaves
// the program folder and the bookshelf's choices byte for byte as they were; what is
// installed loads whole (every picture of the pack, the cover's three pictures decode).
#include <gtest/gtest.h>

#include "main/design/design_packs.h"
#include "main/design/packed_cover.h"
#include "main/design/tests/design_fixture.h"
#include "main/startup/design_files.h"
#include "main/storage/tests/folder_snapshot.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/damage_run.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/picture_bytes.h"

using damage_run::Outcome;
using designtest::ProgramFolder;

namespace {

// An empty read counts as not decodable and never reaches the decoder. The result is noted before
// FreePtr releases the picture.
bool Decodes(const std::wstring &path)
{
    const std::vector<uint8_t> b = testing_util::ReadBytes(path);
    void *dib = b.empty() ? nullptr : DibFromMemoryImage(b.data(), DWORD(b.size()));
    const bool ok = dib != nullptr;
    FreePtr(&dib);
    return ok;
}

} // namespace

TEST(DesignPackDamage, CutAndMutatedPackDropped)
{
    ProgramFolder prog(L"pack_damage");
    // Starts the profile file with only the UTF-16 little-endian mark, so that what is written to
    // it later is kept as Unicode. The length is given because the bytes are meant as they stand.
    testing_util::WriteString(prog.prof, std::string("\xFF\xFE", 2));
    const std::vector<uint8_t> original = testing_util::ReadBytes(testing_util::ProgramDir() + L"\\RESWIZ.GPT");
    // Stops at once if the pack was not found or is only a stub, since damaging a few bytes would
    // test nothing.
    ASSERT_GT(original.size(), 100000u);
    const std::wstring drop = prog.root + L"\\drop.gpt";
    testing_util::WriteBytes(drop, original);
    ASSERT_TRUE(IsWholeDesignPack(drop.c_str())) << "the build's pack is whole";

    damage_run::Options opt;
    opt.format = "design pack RESWIZ.GPT";
    opt.mutations = 300;
    opt.maxTruncations = 300;
    opt.caseLimitMs = 10000;
    int refusedChanged = 0, installedUnusable = 0;
    // Each damaged copy goes through the first lambda, which reports whether it was installed. The
    // last lambda marks the cut copies as those that must be refused; a mutated copy may be
    // accepted, provided that what it installs is whole.
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            testing_util::WriteBytes(drop, bytes);
            // Taken anew for each case, after the drop file is written and before the install, so
            // only what the installer does can make a difference.
            const auto before = testing_util::Snapshot(prog.prog);
            // Must exist before the install call: a message box would otherwise wait for a user
            // and hold up the run.
            testing_util::BoxAnswerer boxes(IDOK);
            const int r = InstallWizardDesignFile(nullptr, drop.c_str());
            boxes.Finish();
            if (!r && testing_util::Snapshot(prog.prog) != before) ++refusedChanged;
            if (r) {
                // The installed file's name comes from the wizres key, so it has to be read before
                // the key is cleared below.
                const std::wstring installed = prog.Path(prog.Key(L"wizres"));
                if (!IsWholeDesignPack(installed.c_str())) ++installedUnusable;
                // File and key are both removed so that the next case starts with no pack
                // installed and can't pass on this one's result.
                DeleteFileW(installed.c_str());
                prog.SetKey(L"wizres", nullptr);
            }
            return r ? Outcome::Accepted : Outcome::Refused;
        },
        {}, [](const std::vector<uint8_t> &, bool truncated) { return truncated; });
    EXPECT_EQ(f.acceptedDamaged, 0) << "a cut pack was installed";
    EXPECT_EQ(refusedChanged, 0) << "a refused pack changed the program folder";
    EXPECT_EQ(installedUnusable, 0);
}

TEST(PackedCoverDamage, CutAndMutatedCoverDropped)
{
    ProgramFolder prog(L"gcv_damage");
    const std::vector<uint8_t> parts[3] = {testing_util::JpegBytes(60, 80, RGB(30, 90, 160)), testing_util::JpegBytes(60, 80, RGB(160, 90, 30)),
                                           testing_util::JpegBytes(8, 80, RGB(90, 160, 30))};
    PACKED_COVER_HDR h{};
    wcscpy(h.szName, L"夏の表紙.jpg");
    uint32_t at = PACKED_COVER_HDR_SIZE;
    // Same order as parts: front, back, spine. The loop fills the header's offset and size fields
    // through these pointers.
    uint32_t *place[3][2] = {{&h.dwFrontOffset, &h.dwFrontSize}, {&h.dwBackOffset, &h.dwBackSize},
                             {&h.dwSpineOffset, &h.dwSpineSize}};
    // Room for the header comes first and the pictures are appended behind it. If the front were
    // 1000 bytes, the back would start at PACKED_COVER_HDR_SIZE + 1000. The header's own bytes are
    // written after the loop, when all offsets are known.
    std::vector<uint8_t> original(PACKED_COVER_HDR_SIZE);
    for (int i = 0; i < 3; ++i) {
        *place[i][0] = at;
        *place[i][1] = uint32_t(parts[i].size());
        original.insert(original.end(), parts[i].begin(), parts[i].end());
        at += uint32_t(parts[i].size());
    }
    PackedCoverHdrToBytes(original.data(), h);
    const std::wstring drop = prog.root + L"\\drop.gcv";
    // Made before the first snapshot, so the folder itself can't appear as a change caused by a
    // refused cover.
    CreateDirectoryW(prog.Path(L"COVER").c_str(), nullptr);

    damage_run::Options opt;
    opt.format = "packed cover";
    opt.mutations = 800;
    opt.maxTruncations = 500;
    int refusedChanged = 0, installedUndecodable = 0;
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            testing_util::WriteBytes(drop, bytes);
            const auto before = testing_util::Snapshot(prog.prog);
            testing_util::BoxAnswerer boxes(IDOK);
            const int r = InstallPackedCoverFile(nullptr, drop.c_str());
            boxes.Finish();
            if (!r && testing_util::Snapshot(prog.prog) != before) ++refusedChanged;
            if (r) {
                // The folders are searched instead of asking for a fixed name, because a mutated
                // header may carry another file name. A folder that isn't there is passed over.
                for (const wchar_t *part : {L"FRONT", L"BACK", L"SPINE"}) {
                    const std::wstring dir = prog.Path(std::wstring(L"COVER\\") + part);
                    WIN32_FIND_DATAW fd;
                    HANDLE fh = FindFirstFileW((dir + L"\\*").c_str(), &fd);
                    if (fh == INVALID_HANDLE_VALUE) continue;
                    do {
                        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                        if (!Decodes(dir + L"\\" + fd.cFileName)) ++installedUndecodable;
                        // Deleted once checked, so a picture is counted for the case that
                        // installed it and not again in later ones.
                        DeleteFileW((dir + L"\\" + fd.cFileName).c_str());
                    } while (FindNextFileW(fh, &fd));
                    FindClose(fh);
                }
            }
            return r ? Outcome::Accepted : Outcome::Refused;
        },
        {}, [](const std::vector<uint8_t> &, bool truncated) { return truncated; });
    EXPECT_EQ(f.acceptedDamaged, 0) << "a cut cover was installed";
    EXPECT_EQ(refusedChanged, 0) << "a refused cover changed the catalogue";
    EXPECT_EQ(installedUndecodable, 0) << "a cover picture that does not decode was installed";
}
