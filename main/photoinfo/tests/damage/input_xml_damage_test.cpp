// The import wizard's hand-off file "G_INPUTXML.dat" of a folder-tree delivery, cut at every
// byte and mutated: the size estimate answers within the time limit, counts no more folders
// than the file names and touches no file.
#include <gtest/gtest.h>

#include "main/photoinfo/delivery_import.h"
#include "shared/testing/damage_run.h"
#include "shared/testing/scratch.h"

using damage_run::Outcome;

TEST(InputXmlDamage, CutAndMutatedFolderTreeHandOff)
{
    testing_util::ScratchDir root(L"inputxml_damage");
    const std::wstring hand = root / L"hand", a = root / L"外壁", b = root / L"外壁\\北面", c = root / L"屋根";
    for (const std::wstring &d : {hand, a, b, c}) CreateDirectoryW(d.c_str(), nullptr);
    const std::vector<uint8_t> kb(64 * 1024, 7);
    testing_util::WriteBytes(a + L"\\W1.JPG", kb);
    testing_util::WriteBytes(b + L"\\N1.JPG", kb);
    testing_util::WriteBytes(c + L"\\R1.JPG", kb);
    const std::wstring dat = hand + L"\\G_INPUTXML.dat";
    testing_util::WriteBytes(dat, std::vector<uint8_t>{0xFF, 0xFE});
    auto put = [&](const wchar_t *sec, const wchar_t *key, const std::wstring &v) {
        WritePrivateProfileStringW(sec, key, v.c_str(), dat.c_str());
    };
    put(L"XMLIN", L"folder", root.path);
    put(L"XMLIN", L"TYPE", L"3");
    put(L"XMLIN", L"size", L"2");
    put(L"ALBUM1", L"albumname", L"外壁");
    put(L"ALBUM1", L"foldernum", L"2");
    put(L"ALBUM1", L"1", a);
    put(L"ALBUM1", L"1HasChild", L"1");
    put(L"ALBUM1", L"2", c);
    put(L"ALBUM2", L"albumname", L"屋根");
    put(L"ALBUM2", L"foldernum", L"1");
    put(L"ALBUM2", L"1", c);
    const int folderKeys = 3;
    const double whole = EstimateFolderImportSize(dat.c_str());
    ASSERT_DOUBLE_EQ(whole, 4 * 0.0625) << "外壁 with its subfolder, 屋根 twice";
    ASSERT_EQ(ImportState().nFolderTotal, folderKeys);
    const std::vector<uint8_t> original = testing_util::ReadBytes(dat);

    damage_run::OutsideWatch outside(root.path, hand);
    damage_run::Options opt;
    opt.format = "G_INPUTXML.dat";
    opt.mutations = 600;
    opt.maxTruncations = 1200;
    opt.textUnit = 2;
    // A case that hangs is caught by the runner's watchdog; a loaded machine may take a
    // second over one case now and then, so no tighter figure is asked of a single case.
    opt.caseLimitMs = 3000;
    int overCounted = 0;
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            testing_util::WriteBytes(dat, bytes);
            // The estimate has no failure to report: it only must not hang or over-count.
            EstimateFolderImportSize(dat.c_str());
            if (ImportState().nFolderTotal > folderKeys) ++overCounted;
            return Outcome::Accepted;
        },
        [&] { return outside.Changed(); });
    EXPECT_EQ(overCounted, 0) << "more folders counted than the file names";
    EXPECT_EQ(f.outsideChanged, 0);
}
