// A photo information file cut at every byte and mutated: the reader refuses a file without
// its whole root, the setters never change a file the reader refuses, and a file the setter
// edits stays readable with its other items.
#include "construction/photodb/tests/photoinf_fixture.h"
#include "shared/testing/damage_run.h"
#include <memory>

using damage_run::Outcome;

TEST(PhotoInfDamage, CutAndMutatedFiles)
{
    ScratchDir root(L"photoinf_damage");
    const std::wstring album = root / L"album";
    CreateDirectoryW(album.c_str(), nullptr);
    WriteBytes(root / L"beside.txt", "k");
    const std::wstring path = album + L"\\P0001.XML";
    const std::wstring text = Doc(E(L"写真ファイル名", L"P0001.JPG") + E(L"写真-大分類", L"工事") + E(L"写真区分", L"施工状況写真") +
                                  E(L"工種", L"土工") + E(L"写真タイトル", L"掘削状況") + E(L"撮影箇所", L"No.1") +
                                  E(L"撮影年月日", L"20200401") + E(L"請負者説明文", L"説明") + E(L"代表写真", L"1") +
                                  L"<参考図情報>" + E(L"参考図ファイル名", L"D0001.JPG") + L"</参考図情報>\r\n");
    const std::string doc = Utf16Bytes(text);
    const std::vector<uint8_t> original(doc.begin(), doc.end());
    const size_t whole = doc.rfind(Utf16Bytes(L"</写真情報>", false)) + Utf16Bytes(L"</写真情報>", false).size();

    damage_run::OutsideWatch outside(root.path, album);
    damage_run::Options opt;
    opt.format = "photo information file";
    opt.mutations = 400;
    opt.textUnit = 2;
    int changedUnreadable = 0, unreadableAfterEdit = 0;
    auto inf = std::make_unique<PHOTO_INF>();
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            const std::string b(bytes.begin(), bytes.end());
            WriteBytes(path, b);
            const bool readable = KXPhotoInfGet(path.c_str(), inf.get()) == 1;
            const bool set = KXPhotoTitleSet(path.c_str(), L"新しい題");
            // A file with nothing in it (no byte, or the mark alone) gets a fresh record: that
            // loses nothing.
            const bool nothingInIt = b.size() <= 3;
            if (!readable && !nothingInIt && ReadBytes(path) != b) ++changedUnreadable;
            if (readable && set && KXPhotoInfGet(path.c_str(), inf.get()) != 1) ++unreadableAfterEdit;
            return readable ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); },
        [&](const std::vector<uint8_t> &bytes, bool truncated) { return truncated && bytes.size() < whole; });
    EXPECT_EQ(f.acceptedDamaged, 0) << "a file cut inside its root read as success";
    EXPECT_EQ(f.outsideChanged, 0);
    EXPECT_EQ(changedUnreadable, 0) << "a setter changed a file the reader refuses";
    EXPECT_EQ(unreadableAfterEdit, 0) << "an edit left a file the reader refuses";
}
