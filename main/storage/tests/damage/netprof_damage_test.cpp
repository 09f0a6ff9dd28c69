// "NetProf.dat" cut at every byte and mutated: every reader and writer of it answers within
// the time limit and touches no other file of the data folder.
#include <gtest/gtest.h>

#include "main/storage/netprof_file.h"
#include "main/startup/globals.h"
#include "shared/testing/damage_run.h"
#include "shared/testing/scratch.h"

using damage_run::Outcome;

// Builds a valid shared-use file through the program's own writers, posing as three computers in
// turn by changing g.szComputerId, then runs each damaged copy through the readers first and the
// writers after them. The album mark functions take no path, so the file also has to be named in
// g, which is restored at the end.
TEST(NetProfDamage, CutAndMutatedFiles)
{
    const GLOBAL_DATA saved = g;
    testing_util::ScratchDir data(L"netprof_damage");
    const std::wstring shelf = data / L"shelf", path = shelf + L"\\NetProf.dat";
    CreateDirectoryW(shelf.c_str(), nullptr);
    CreateDirectoryW((data / L"album0").c_str(), nullptr);
    testing_util::WriteBytes(data / L"beside.txt", std::vector<uint8_t>{'k'});
    testing_util::WriteBytes(data / L"album0\\MMalbum", std::vector<uint8_t>{'a'});
    wcscpy(g.szNetProf, path.c_str());
    g.bDataWritable = 1;
    g.dwVersionMS = MAKELONG(0, 18);
    // Two other computers use the shelf and hold album marks; this one holds the lock.
    wcscpy(g.szComputerId, L"504332");
    RegisterNetProfUser(path.c_str());
    // The mark on album 3 is set under 504332, so the later query for album 3, made as 504331,
    // meets another computer's mark.
    SetAbmIndexInUse(3, TRUE);
    wcscpy(g.szComputerId, L"504333");
    RegisterNetProfUser(path.c_str());
    wcscpy(g.szComputerId, L"504331");
    WriteNetProfVersion(path.c_str());
    RegisterNetProfUser(path.c_str());
    SetBksLock(path.c_str(), TRUE);
    SetAbmIndexInUse(1, TRUE);
    const std::vector<uint8_t> original = testing_util::ReadBytes(path);
    ASSERT_FALSE(original.empty());

    // The watch starts after the setup has written beside.txt and album0, so those writes come
    // before it.
    damage_run::OutsideWatch outside(data.path, shelf);
    damage_run::Options opt;
    opt.format = "NetProf.dat";
    opt.mutations = 300;
    opt.maxTruncations = 1000;
    // A file starting with FF FE is UTF-16, two bytes to a character; the size test keeps the
    // indexing within a shorter file.
    opt.textUnit = original.size() >= 2 && original[0] == 0xFF && original[1] == 0xFE ? 2 : 1;
    int fileGone = 0;
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            // The writers below change the file, so each case starts by writing its own bytes over
            // what the last one left.
            testing_util::WriteBytes(path, bytes);
            const bool locked = IsBksLockedByOther(path.c_str());
            const int others = CountOtherNetProfUsers(path.c_str());
            IsNetProfVersionOlder(path.c_str());
            IsNetProfVersionNewer(path.c_str());
            IsAbmIndexAvailable(3);
            RegisterNetProfUser(path.c_str());
            SetAbmIndexInUse(5, TRUE);
            SetAbmIndexInUse(5, FALSE);
            RemoveNetProfUser(path.c_str());
            if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) ++fileGone;
            return !locked && others >= 0 ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); });
    EXPECT_EQ(f.outsideChanged, 0);
    EXPECT_EQ(fileGone, 0);
    g = saved;
}
