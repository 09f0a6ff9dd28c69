// A backup file ".gbk" of the layout without a checksum (G9) and of the checksummed one (G4),
// cut at every length and mutated, restored through the whole command. A cut file is never
// restored, also one cut exactly between two units; a refused one leaves the installation,
// the settings and the backup's folder byte for byte as they were, and says so. Damage the
// checksummed layout cannot see does not exist: it refuses every damaged file.
#include <gtest/gtest.h>

#include "main/startup/globals.h"
#include "main/storage/album_transfer.h"
#include "main/storage/backup_restore.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/tests/folder_snapshot.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/serialized_units.h"
#include "shared/testing/damage_run.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"

using damage_run::Outcome;

namespace {

using Units = std::vector<std::pair<std::wstring, std::string>>;

std::string Unit(const std::wstring &path, const std::string &bytes)
{
    SERIALIZEDFILEUNITHDR h = {};
    memcpy(h.szMagic, kSerializedUnitMagic, 20);
    wcsncpy(h.szPath, path.c_str(), 259);
    h.dwSize = uint32_t(bytes.size());
    h.ftTime1 = {0x5A000000u, 0x01D9A000u};
    h.ftTime2 = h.ftTime1;
    return std::string(reinterpret_cast<const char *>(&h), sizeof h) + bytes;
}

std::string Utf16(const wchar_t *text)
{
    return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char *>(text), wcslen(text) * 2);
}

// Five files, as a small installation's backup holds them.
const Units kUnits = {
    {L"data\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=復元本棚\r\n")},
    {L"data\\0\\MMalbum", std::string(300, '\x33')},
    {L"data\\0\\写真.JPG", "restored jpeg"},
    {L"data1\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=二番目\r\n")},
    {L"Profile.dat", "a restored settings file"},
};

std::string Backup(const char *magic, bool checksum)
{
    std::string b(magic, GBK_MAGIC_SIZE);
    for (const auto &u : kUnits) b += Unit(u.first, u.second);
    if (checksum) {
        b += std::string(4, '\0');
        testing_util::FixChecksum(&b);
    }
    return b;
}

// An installation of two bookshelves with an album each, the settings file in a folder of its
// own; made anew for each case.
struct Install {
    testing_util::ScratchDir root{L"gbk_damage"};
    std::wstring apps = root / L"apps", settings = root / L"settings", prog = root / L"prog";
    Install()
    {
        for (const std::wstring &d : {apps, settings, prog}) CreateDirectoryW(d.c_str(), nullptr);
        wcscpy(g.szAppDataDir, apps.c_str());
        wcscpy(g.szSettingsDir, settings.c_str());
        wcscpy(g.szInstallDir, prog.c_str());
        wcscpy(g.szProfile, (settings + L"\\Profile.dat").c_str());
        testing_util::WriteString(g.szProfile, "the settings in force");
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.hwndMain = nullptr;
        g.lpAbm = nullptr;
        g.nAbm = 0;
        g.bks = BKS_INFO{};
        g.bks.nNum = 2;
        for (int n = 0; n < 2; ++n) {
            wchar_t mng[MAX_PATH], prof[MAX_PATH];
            GetBksDataMngDir(n, mng);
            CreateDirectoryW(mng, nullptr);
            CreateDirectoryW((std::wstring(mng) + L"\\0").c_str(), nullptr);
            GetBksProfPath(mng, prof);
            testing_util::WriteString(prof, Utf16(L"[common]\r\nbksname=古い本棚\r\n"));
            testing_util::WriteString(std::wstring(mng) + L"\\0\\old.JPG", "the user's photo");
        }
        GetBksDataMngDir(0, g.szDataMngDir);
        wcscpy(g.bks.szDataDir, g.szDataMngDir);
        GetBksProfPath(g.szDataMngDir, g.szBksProf);
    }
    ~Install()
    {
        if (g.lpAbm) FreePtr(&g.lpAbm);
        g.nAbm = 0;
    }
};

struct Tally {
    int refusedChanged = 0, refusedSilently = 0, commandDisagreed = 0;
};

damage_run::Figures RunLayout(const char *format, const char *magic, bool checksum, int mutations, Tally *t)
{
    const std::string whole = Backup(magic, checksum);
    damage_run::Options opt;
    opt.format = format;
    opt.mutations = mutations;
    // Every length: a cut exactly between two units must be seen too.
    opt.maxTruncations = whole.size();
    opt.caseLimitMs = 10000;
    const std::vector<uint8_t> original(whole.begin(), whole.end());
    const int stride = int((whole.size() + size_t(mutations)) / 24) + 1;
    testing_util::ScratchDir probe(L"gbk_probe");
    const std::wstring file = probe / L"all.gbk";
    int n = 0;
    return damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            // The reader decides for the command (the checksum included); some two dozen cases
            // also go through the whole command against an installation, its answers taken.
            testing_util::WriteBytes(file, bytes);
            GBK_SCAN scan;
            const bool readable = ScanBackupFile(file.c_str(), &scan, true) == GBK_SCAN_OK;
            if (n++ % stride == 0) {
                Install in;
                const std::wstring copy = in.root / L"all.gbk";
                testing_util::WriteBytes(copy, bytes);
                const auto before = testing_util::Snapshot(in.root.path);
                testing_util::BoxAnswerer yes(IDYES);
                const int r = RestoreAllAlbumsCmdProc(nullptr, copy.c_str());
                const auto texts = yes.Finish();
                if (r != (readable ? 1 : 0)) ++t->commandDisagreed;
                if (!r && testing_util::Snapshot(in.root.path) != before) ++t->refusedChanged;
                // Beyond the two questions, a refusal says why.
                if (!r && texts.size() < 3) ++t->refusedSilently;
            }
            return readable ? Outcome::Accepted : Outcome::Refused;
        },
        {},
        // Every cut is damage; so is every mutation of the checksummed layout, whose sum sees it.
        [&](const std::vector<uint8_t> &bytes, bool truncated) { return truncated || (checksum && bytes != original); });
}

} // namespace

TEST(BackupDamage, CutAndMutatedBackupsOfBothLayouts)
{
    const GLOBAL_DATA saved = g;
    Tally g9, g4;
    const auto f9 = RunLayout("backup G9 (no checksum)", "Dorvik_BackupFileHeadG9", false, 200, &g9);
    EXPECT_EQ(f9.acceptedDamaged, 0) << "a G9 backup cut short was restored";
    EXPECT_EQ(g9.refusedChanged, 0) << "a refused G9 backup changed the installation";
    EXPECT_EQ(g9.refusedSilently, 0);
    EXPECT_EQ(g9.commandDisagreed, 0) << "the command and its reader answered differently";
    const auto f4 = RunLayout("backup G4 (checksum)", "Dorvik_BackupFileHeadG4", true, 200, &g4);
    EXPECT_EQ(f4.acceptedDamaged, 0) << "a damaged G4 backup was restored";
    EXPECT_EQ(g4.refusedChanged, 0);
    EXPECT_EQ(g4.refusedSilently, 0);
    EXPECT_EQ(g4.commandDisagreed, 0);
    g = saved;
}
