// The album profile in both layouts, cut at every byte and mutated: the conversions that
// rewrite it never drop frames (what a damaged profile holds beyond its whole records stays in
// the copy beside it), always report the damage, and never touch anything outside the album
// folder.
#include <gtest/gtest.h>
#include "shared/album_profile/album_profile.h"
#include "shared/testing/damage_run.h"
#include "../album_test_util.h"

using namespace abmtest;
using damage_run::Outcome;

namespace {

std::vector<ABM_PROFILE_FRAME> SixFrames()
{
    std::vector<ABM_PROFILE_FRAME> frames(6);
    for (int i = 0; i < 6; ++i) {
        frames[size_t(i)].frame = ABM_FRAME{};
        wsprintfW(frames[size_t(i)].frame.szFile, L"写真%d.jpg", i);
        frames[size_t(i)].frame.nKind = 1;
        frames[size_t(i)].frame.nPage = uint16_t(i / 2);
        SetFrameFlag(&frames[size_t(i)].frame, FRMFLAG_MEMO, i == 2);
        frames[size_t(i)].thumb.assign(size_t(20 + i), uint8_t(i));
    }
    return frames;
}

struct AlbumShelf {
    ScratchDir root{L"abm_damage_"};
    ScratchDir temp{L"abm_damage_tmp_"};
    std::wstring album = root / L"album";
    std::wstring profile = album + L"\\MMalbum";
    AlbumShelf()
    {
        CreateDirectoryW(album.c_str(), nullptr);
        // Files a stray name could reach: beside the album and one level up.
        WriteAll(root / L"x.txt", {'k'});
        WriteAll(album + L"\\2.txt", {'m'});
    }
};

} // namespace

TEST(AlbumProfileDamage, PreviousLayoutConvertedInPlace)
{
    AlbumShelf shelf;
    ALBUMPROFILEHDRG9 h{};
    wcscpy(h.szName, L"工事写真");
    ASSERT_EQ(WriteAbmProfileFile(shelf.profile.c_str(), shelf.temp.path.c_str(), h, SixFrames()), 1);
    std::vector<uint8_t> previous;
    int error = 0;
    ASSERT_EQ(ConvertAbmProfileToG(&previous, shelf.profile.c_str(), &error), 1);

    damage_run::OutsideWatch outside(shelf.root.path, shelf.album);
    damage_run::Options opt;
    opt.format = "album profile, previous layout";
    opt.mutations = 400;
    opt.maxTruncations = 1200;
    int changedWhenRefused = 0, notKeptBeside = 0;
    const std::wstring bad = shelf.profile + L".bad";
    auto f = damage_run::RunDamage(
        opt, previous,
        [&](const std::vector<uint8_t> &bytes) {
            WriteAll(shelf.profile, bytes);
            DeleteFileW(bad.c_str());
            int converted = 0, err = 0;
            const int ok = ConvertAbmProfileToG9(shelf.profile.c_str(), shelf.profile.c_str(), shelf.temp.path.c_str(),
                                                 &converted, &err);
            if (!ok && ReadAll(shelf.profile) != bytes) ++changedWhenRefused;
            // Damaged records are reported: the frames read whole are converted and the old
            // profile stays beside, byte for byte.
            if (ok && err == ABMERR_DAMAGED && ReadAll(bad) != bytes) ++notKeptBeside;
            return ok && err != ABMERR_DAMAGED ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); },
        [](const std::vector<uint8_t> &, bool truncated) { return truncated; });
    EXPECT_EQ(f.acceptedDamaged, 0) << "a cut profile converted";
    EXPECT_EQ(f.outsideChanged, 0);
    EXPECT_EQ(changedWhenRefused, 0) << "a refused conversion changed the profile";
    EXPECT_EQ(notKeptBeside, 0) << "a damaged profile converted without its copy beside";
}

TEST(AlbumProfileDamage, CurrentLayoutWrittenAsThePreviousOne)
{
    AlbumShelf shelf;
    ALBUMPROFILEHDRG9 h{};
    wcscpy(h.szName, L"工事写真");
    ASSERT_EQ(WriteAbmProfileFile(shelf.profile.c_str(), shelf.temp.path.c_str(), h, SixFrames()), 1);
    const std::vector<uint8_t> current = ReadAll(shelf.profile);

    damage_run::OutsideWatch outside(shelf.root.path, shelf.album);
    damage_run::Options opt;
    opt.format = "album profile, current layout";
    opt.mutations = 400;
    opt.maxTruncations = 1200;
    auto f = damage_run::RunDamage(
        opt, current,
        [&](const std::vector<uint8_t> &bytes) {
            WriteAll(shelf.profile, bytes);
            std::vector<uint8_t> out;
            int err = 0;
            return ConvertAbmProfileToG(&out, shelf.profile.c_str(), &err) ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); },
        [](const std::vector<uint8_t> &, bool truncated) { return truncated; });
    EXPECT_EQ(f.acceptedDamaged, 0) << "a cut profile read as whole";
    EXPECT_EQ(f.outsideChanged, 0);
}
