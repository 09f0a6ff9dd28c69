// "BKSPROF.DAT" cut at every byte and mutated, then the bookshelf opened as a start opens it:
// whatever the damage makes of its DataDir, no folder of the user's is renamed or given an
// album profile. A refused opening changes nothing at all; one that opens a folder changes
// no file there but the shared-use file "NetProf.dat".
#include <gtest/gtest.h>

#include "main/startup/globals.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_open.h"
#include "main/storage/tests/folder_snapshot.h"
#include "platform/Corvell/corvell.h"
#include "shared/album_profile/album_profile.h"
#include "shared/testing/damage_run.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"

using damage_run::Outcome;

namespace {

void MakeAlbum(const std::wstring &dir, const wchar_t *name, const std::wstring &temp)
{
    CreateDirectoryW(dir.c_str(), nullptr);
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = 6;
    wcscpy(h.szName, name);
    std::vector<ABM_PROFILE_FRAME> frames(6);
    ASSERT_TRUE(WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), temp.c_str(), h, frames));
}

void WriteUtf16Ini(const std::wstring &path) { testing_util::WriteString(path, std::string("\xFF\xFE", 2)); }

// The files of a snapshot without the shared-use files an opening writes.
std::map<std::wstring, std::string> WithoutNetProf(std::map<std::wstring, std::string> m)
{
    for (auto it = m.begin(); it != m.end();) {
        const std::wstring &k = it->first;
        const bool netProf = k.size() >= 11 && _wcsicmp(k.c_str() + k.size() - 11, L"NetProf.dat") == 0;
        it = netProf ? m.erase(it) : std::next(it);
    }
    return m;
}

} // namespace

TEST(BksProfDamage, CutAndMutatedDataDirRenamesNothing)
{
    const GLOBAL_DATA saved = g;
    testing_util::ScratchDir root(L"bksprof_damage");
    const std::wstring apps = root / L"apps", data = apps + L"\\data", temp = root / L"TempDir";
    const std::wstring shared = root / L"共有", own = shared + L"\\第４工区";
    for (const std::wstring &d : {apps, data, temp, shared, own, shared + L"\\写真整理", shared + L"\\第５工区"})
        CreateDirectoryW(d.c_str(), nullptr);
    testing_util::WriteString(shared + L"\\写真整理\\IMG_0001.JPG", "a photo of the user's");
    testing_util::WriteString(shared + L"\\メモ.txt", "notes");
    ASSERT_NO_FATAL_FAILURE(MakeAlbum(own + L"\\0", L"基礎工", temp));
    ASSERT_NO_FATAL_FAILURE(MakeAlbum(own + L"\\1", L"躯体工", temp));
    ASSERT_NO_FATAL_FAILURE(MakeAlbum(shared + L"\\第５工区\\0", L"他の本棚", temp));
    WriteUtf16Ini(own + L"\\NetProf.dat");

    wcscpy(g.szAppDataDir, apps.c_str());
    wcscpy(g.szSettingsDir, apps.c_str());
    wcscpy(g.szProfile, (apps + L"\\Profile.dat").c_str());
    wcscpy(g.szTempDir, temp.c_str());
    WriteUtf16Ini(g.szProfile);
    g.hwndMain = nullptr;
    g.bViewer = 0;
    g.bDataWritable = 1;
    g.nDpi = 96;
    g.lpAbm = nullptr;
    g.nAbm = 0;
    const std::wstring prof = data + L"\\BKSPROF.DAT";
    WriteUtf16Ini(prof);
    WritePrivateProfileStringW(L"common", L"bksname", L"第４工区", prof.c_str());
    WritePrivateProfileStringW(L"common", L"DataDir", own.c_str(), prof.c_str());
    const std::vector<uint8_t> original = testing_util::ReadBytes(prof);

    // What the user had, and what a whole profile opens: the albums as they are.
    const auto before = testing_util::Snapshot(root.path);
    int renamedOrMarked = 0, refusedChanged = 0, silentRefusals = 0;
    damage_run::Options opt;
    opt.format = "BKSPROF.DAT DataDir";
    opt.mutations = 300;
    opt.maxTruncations = 600;
    opt.textUnit = 2;
    opt.caseLimitMs = 5000;
    auto f = damage_run::RunDamage(opt, original, [&](const std::vector<uint8_t> &bytes) {
        testing_util::WriteBytes(prof, bytes);
        auto start = testing_util::Snapshot(root.path);
        g.bks = BKS_INFO{};
        InitBookshelves();
        testing_util::BoxAnswerer boxes(IDOK);
        const int opened = OpenBookshelf(nullptr, 0);
        const auto texts = boxes.Finish();
        auto now = testing_util::Snapshot(root.path);
        // The profile under test may lose the keys an opening takes off it.
        now.erase(L"apps\\data\\BKSPROF.DAT");
        start.erase(L"apps\\data\\BKSPROF.DAT");
        if (!opened && now != start) ++refusedChanged;
        if (!opened && texts.empty()) ++silentRefusals;
        auto expected = WithoutNetProf(before);
        expected.erase(L"apps\\data\\BKSPROF.DAT");
        if (WithoutNetProf(now) != expected) ++renamedOrMarked;
        // Put back what an accepted opening wrote, for the next case.
        FreePtr(&g.lpAbm);
        g.nAbm = 0;
        return opened ? Outcome::Accepted : Outcome::Refused;
    });
    EXPECT_EQ(renamedOrMarked, 0) << "a folder was renamed, or a file added or changed";
    EXPECT_EQ(refusedChanged, 0) << "a refused opening changed something";
    EXPECT_GT(f.refused, 0) << "no DataDir was refused";
    g = saved;
}
