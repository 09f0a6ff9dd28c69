// A page configuration cut at every length and mutated, as an album's "PageCfg" applied to
// the album and as a dropped layout file installed: a refused one leaves the album's profile
// byte for byte as it was and installs nothing; one taken lays every frame where the spread reaches it and
// keeps every picture of the album.
#include <gtest/gtest.h>

#include "main/albumprint/layout_files.h"
#include "main/albumprint/page_config.h"
#include "main/albumprint/page_config_file.h"
#include "main/albumprint/page_layout.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/tests/folder_snapshot.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/album_profile/album_profile.h"
#include "shared/testing/damage_run.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/picture_bytes.h"

using damage_run::Outcome;

namespace {

// Four frames a spread with their memos, a thumbnail and one background picture.
std::vector<uint8_t> LayoutBytes(const std::wstring &path)
{
    PAGE_CONFIG_FILE pc;
    for (int i = 0; i < 4; ++i) {
        ABM_FRAME f{};
        const int left = i < 2 ? 40 : 540, top = i % 2 ? 520 : 40;
        SetSrect(&f.rcFrame, left, top, left + 280, top + 440);
        SetSrect(&f.rcMemo, left + 300, top, left + 420, top + 440);
        f.lfMemo.lfHeight = -12;
        f.lfMemo.lfWeight = 400;
        std::vector<uint8_t> rec(kPageCfgRecordSize);
        FrameToFileRecord(rec.data(), &f);
        pc.records.push_back(rec);
    }
    pc.thumb = testing_util::JpegBytes(48, 32, RGB(200, 190, 170));
    pc.images.push_back(testing_util::JpegBytes(16, 16, RGB(20, 90, 160)));
    pc.hdr.entry[0].crTransparent = -1;
    pc.hdr.entry[0].rc = SRECT{0, 0, 500, 300};
    EXPECT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    return testing_util::ReadBytes(path);
}

// A frame the user can reach: it has area and some of it lies on the spread (a frame dragged
// partly off the spread is the user's own).
bool ReachesTheSpread(const SRECT &r)
{
    return r.left < r.right && r.top < r.bottom && r.right >= 1 && r.bottom >= 1 && r.left <= 999 && r.top <= 999;
}

bool FramesOnTheSpread(const std::wstring &profile, int pictures)
{
    ALBUMPROFILEHDRG9 h{};
    std::vector<ABM_PROFILE_FRAME> frames;
    if (!ReadAbmProfileFile(profile.c_str(), &h, &frames)) return false;
    int kept = 0;
    for (const ABM_PROFILE_FRAME &pf : frames) {
        if (!ReachesTheSpread(pf.frame.rcFrame)) return false;
        kept += pf.frame.szFile[0] ? 1 : 0;
    }
    return kept == pictures;
}

// Told apart from the reader under test: the file reads whole, every frame reaches the spread
// and is not inverted, and its thumbnail and pictures decode.
bool UsableLayout(const std::wstring &path)
{
    PAGE_CONFIG_FILE pc;
    if (ReadPageConfigFile(path.c_str(), &pc, 1) != PAGECFG_OK) return false;
    for (const auto &rec : pc.records) {
        FRAME_GEOM g{};
        FrameGeomFromFile(&g, rec.data() + 332);
        if (!ReachesTheSpread(g.rcFrame)) return false;
    }
    std::vector<const std::vector<uint8_t> *> pictures{&pc.thumb};
    for (const auto &im : pc.images) pictures.push_back(&im);
    for (const auto *p : pictures) {
        void *dib = DibFromMemoryImage(p->data(), DWORD(p->size()));
        if (!dib) return false;
        FreePtr(&dib);
    }
    return true;
}

} // namespace

TEST(PageConfigDamage, CutAndMutatedConfigurationAppliedToAnAlbum)
{
    abmwtest::ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    wchar_t cfg[MAX_PATH];
    ASSERT_TRUE(GetAbmPageCfgPath(&a, cfg));
    const std::vector<uint8_t> original = LayoutBytes(cfg);
    ASSERT_EQ(CheckPageConfigFile(cfg), PAGECFG_OK);
    // The album as the user has it: its frames on disk, not in memory.
    FreePtr(&a.lpFrame);
    const std::vector<uint8_t> profile = testing_util::ReadBytes(shelf.Profile(0));
    const int frames = a.nNum;

    damage_run::Options opt;
    opt.format = "album PageCfg applied";
    opt.mutations = 400;
    opt.maxTruncations = 300;
    opt.caseLimitMs = 5000;
    int refusedChanged = 0, takenOffTheSpread = 0;
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            testing_util::WriteBytes(shelf.Profile(0), profile);
            DeleteFileW((std::wstring(cfg) + L".bad").c_str());
            testing_util::WriteBytes(cfg, bytes);
            a.nNum = frames;
            FreePtr(&a.lpFrame);
            testing_util::BoxAnswerer boxes(IDNO);  // no frame with a picture is cut
            const int r = ApplyPageConfigToAlbum(&a, 0, 0);
            boxes.Finish();
            FreePtr(&a.lpFrame);
            if (!r && testing_util::ReadBytes(shelf.Profile(0)) != profile) ++refusedChanged;
            if (r && !FramesOnTheSpread(shelf.Profile(0), frames)) ++takenOffTheSpread;
            return r ? Outcome::Accepted : Outcome::Refused;
        },
        {}, [&](const std::vector<uint8_t> &, bool truncated) { return truncated; });
    EXPECT_EQ(refusedChanged, 0) << "a refused configuration changed the album";
    EXPECT_EQ(takenOffTheSpread, 0) << "a frame was laid wholly off the spread or a picture lost";
    EXPECT_EQ(f.acceptedDamaged, 0) << "a cut configuration was applied";
}

TEST(PageConfigDamage, CutAndMutatedLayoutFileInstalled)
{
    testing_util::ScratchDir root(L"layout_damage");
    const std::wstring prog = root / L"prog", drop = root / L"drop.gll";
    CreateDirectoryW(prog.c_str(), nullptr);
    const GLOBAL_DATA saved = g;
    wcscpy(g.szInstallDir, prog.c_str());
    g.bDataWritable = 1;
    const std::vector<uint8_t> original = LayoutBytes(root / L"whole.gll");
    const std::wstring llist = prog + L"\\LList";

    damage_run::Options opt;
    opt.format = "layout file installed";
    opt.mutations = 500;
    opt.maxTruncations = 400;
    int installedUnusable = 0, refusedLeftSomething = 0, silent = 0, disagreed = 0, takenUnusable = 0, n = 0;
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            testing_util::WriteBytes(drop, bytes);
            // The install takes what the check takes; every 25th case goes through the install
            // itself, its box answered.
            const bool usable = CheckPageConfigFile(drop.c_str()) == PAGECFG_OK;
            if (usable && !UsableLayout(drop)) ++takenUnusable;
            if (n++ % 25 == 0) {
                testing_util::BoxAnswerer boxes(IDOK);
                const int r = InstallLayoutFile(nullptr, drop.c_str());
                const auto texts = boxes.Finish();
                const std::wstring installed = llist + L"\\drop.gll";
                if ((r != 0) != usable) ++disagreed;
                if (r && CheckPageConfigFile(installed.c_str()) != PAGECFG_OK) ++installedUnusable;
                if (!r && GetFileAttributesW(installed.c_str()) != INVALID_FILE_ATTRIBUTES) ++refusedLeftSomething;
                if (!r && texts.empty()) ++silent;
                DeleteFileW(installed.c_str());
            }
            return usable ? Outcome::Accepted : Outcome::Refused;
        },
        {}, [&](const std::vector<uint8_t> &, bool truncated) { return truncated; });
    EXPECT_EQ(disagreed, 0) << "the install and its check answered differently";
    EXPECT_EQ(takenUnusable, 0) << "a layout with a frame wholly off the spread or a picture that does not decode was taken";
    EXPECT_EQ(f.acceptedDamaged, 0) << "a cut layout was installed";
    EXPECT_EQ(installedUnusable, 0);
    EXPECT_EQ(refusedLeftSomething, 0);
    EXPECT_EQ(silent, 0) << "a layout refused without a word";
    g = saved;
}
