// "VURUD.XML" cut at every byte and mutated: a file without its closing root is a failed read,
// and a failed read leaves the entry history as it was.
#include "construction/records/tests/zedir_fixture.h"
#include "construction/records/history_file.h"
#include "shared/testing/damage_run.h"
#include <gtest/gtest.h>

using damage_run::Outcome;

// Mutated files may be accepted or refused; only a cut before the end of the closing root has to
// be refused. Each refused case must also leave the history file byte for byte as it was.
TEST(ZedirDamage, CutAndMutatedFiles)
{
    ScratchDir root(L"zedir_damage");
    const std::wstring work = root / L"work";
    CreateDirectoryW(work.c_str(), nullptr);
    // Lies beside the work folder, so the watch has a file there that no case should touch.
    WriteBytes(root / L"beside.txt", "k");
    const std::wstring path = work + L"\\VURUD.XML";
    auto set = FullSet();
    FillHistory();
    ASSERT_EQ(KXZedirInfSet(11, work.c_str(), *set), 1);
    const std::string doc = ReadBytes(path);
    const std::vector<uint8_t> original(doc.begin(), doc.end());
    const std::string history = ReadBytes(HistoryFilePath());
    const std::string rootEnd = Utf16Bytes(L"</工事情報>", false);
    // The offset just past the closing root tag. A cut that loses only what follows the tag still
    // leaves a complete document and is not counted as damage. The tag is encoded without a byte
    // order mark because it is searched for inside the file.
    const size_t whole = doc.rfind(rootEnd) + rootEnd.size();

    damage_run::OutsideWatch outside(root.path, work);
    damage_run::Options opt;
    opt.format = "VURUD.XML";
    opt.mutations = 150;
    opt.maxTruncations = 1500;
    opt.textUnit = 2;
    int historyChangedWhenRefused = 0;
    auto inf = ZeroSet();
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            // Restored before each case, so that a change made by one read is not counted against
            // the next.
            WriteBytes(HistoryFilePath(), history);
            WriteBytes(path, std::string(bytes.begin(), bytes.end()));
            const bool ok = KXZedirInfGet(path.c_str(), &inf->inf, &inf->infEx, 11);
            if (!ok && ReadBytes(HistoryFilePath()) != history) ++historyChangedWhenRefused;
            return ok ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); },
        [&](const std::vector<uint8_t> &bytes, bool truncated) { return truncated && bytes.size() < whole; });
    EXPECT_EQ(f.acceptedDamaged, 0) << "a file cut before its closing root read as success";
    EXPECT_EQ(f.outsideChanged, 0);
    EXPECT_EQ(historyChangedWhenRefused, 0);
}
