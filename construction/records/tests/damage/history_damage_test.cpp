// The entry-history file "MALTREVIRUINI.INI" cut at every byte and mutated: every section
// can still be counted, cleared and appended to within the time limit, and nothing else in
// the temporary folder changes.
#include "construction/records/tests/zedir_fixture.h"
#include "construction/records/history_file.h"
#include "shared/testing/damage_run.h"
#include <gtest/gtest.h>

using damage_run::Outcome;

TEST(HistoryDamage, CutAndMutatedFiles)
{
    FillHistory();
    const std::string history = ReadBytes(HistoryFilePath());
    const std::vector<uint8_t> original(history.begin(), history.end());
    static const wchar_t *const kSections[] = {L"JYUSHO_SEC", L"KOUSHU_SEC", L"WATERINFOM_SEC", L"YOBI"};

    ScratchDir beside(L"history_damage");
    WriteBytes(beside / L"beside.txt", "k");
    damage_run::OutsideWatch outside(beside.path, L"");
    damage_run::Options opt;
    opt.format = "MALTREVIRUINI.INI";
    opt.mutations = 150;
    opt.maxTruncations = 250;
    opt.textUnit = 2;
    // Each case is a dozen profile reads and writes of a small file, well under a second even on
    // a loaded machine; the limit catches a count that runs on through the file's stated entries
    // (minutes) without failing a case that waited for the disk or the processor.
    opt.caseLimitMs = 10000;
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            WriteBytes(HistoryFilePath(), std::string(bytes.begin(), bytes.end()));
            bool ok = true;
            for (const wchar_t *s : kSections) {
                int n = -1;
                ok = KMGetKojiInfo(s, 0, nullptr, &n) && n >= 0 && ok;
                ok = KMSetKojiInfo(s, 0, nullptr, &n) && ok;
                ZEDIR_HISTORY_ENTRY e = Entry({L"新", L"値"});
                ok = KMSetKojiInfo(s, 1, &e, &n) && ok;
                ok = SectionCount(s) == 1 && ok;
            }
            return ok ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); });
    // A profile file has no damaged form of its own; what counts is that every case ends within
    // its limit (a hang ends the program) and touches nothing else.
    EXPECT_EQ(f.outsideChanged, 0);

    // Counts far beyond the entries held, where the mutations rarely put them.
    for (const wchar_t *count : {L"100000", L"2147483647", L"99999999999"}) {
        FillHistory();
        WriteUnicodeProfileString(L"KOUSHU_SEC", L"DATACNT", count, HistoryFilePath().c_str());
        const DWORD start = GetTickCount();
        int n = 0;
        ASSERT_TRUE(KMSetKojiInfo(L"KOUSHU_SEC", 0, nullptr, &n));
        EXPECT_LT(GetTickCount() - start, 10000u);
        EXPECT_EQ(SectionCount(L"KOUSHU_SEC"), 0);
    }
}
