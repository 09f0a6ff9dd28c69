// A photo information file cut at every byte and mutated: the reader refuses a file without
// its whole root, the setters never change a file the reader refuses, and a file a setter
// edits stays readable with every other item as the reader had it.
#include "construction/photodb/tests/photoinf_fixture.h"
#include "shared/testing/damage_run.h"
#include <cstring>
#include <functional>
#include <memory>

using damage_run::Outcome;

namespace {

// The drawing blocks of a file: name, title and reserve of each, as the reader lists them.
std::vector<std::wstring> Drawings(const std::wstring &path)
{
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, reserves = nullptr;
    const int n = KXSanKouFileInfoGet(path.c_str(), &names, &titles, &reserves);
    std::vector<std::wstring> out;
    for (int i = 0; i < n && names; ++i)
        for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) out.push_back(a && a[i] ? a[i] : L"");
    for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) {
        if (!a) continue;
        for (int i = 0; i < n; ++i)
            if (a[i]) GlobalFree(a[i]);
        GlobalFree(a);
    }
    return out;
}

} // namespace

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
                                  Block(L"D0001.JPG", L"平面図") + Block(L"D0002.JPG", L"断面図", L"予備"));
    const std::string doc = Utf16Bytes(text);
    const std::vector<uint8_t> original(doc.begin(), doc.end());
    const size_t whole = doc.rfind(Utf16Bytes(L"</写真情報>", false)) + Utf16Bytes(L"</写真情報>", false).size();

    // The edits the program makes of a photo's information, each with the items it sets: the
    // title, the shooting date, the classification, the blackboard items.
    struct Edit {
        const char *what;
        std::function<bool()> apply;
        std::function<void(PHOTO_INF &to, const PHOTO_INF &from)> takeSet;
        // The drawing blocks after the edit, made from those before it; none: unchanged.
        std::function<void(std::vector<std::wstring> &)> editBlocks;
    };
    auto copy = [](wchar_t *to, const wchar_t *from, size_t n) { memcpy(to, from, n * sizeof(wchar_t)); };
    const Edit edits[] = {
        {"title", [&] { return KXPhotoTitleSet(path.c_str(), L"新しい題"); },
         [&](PHOTO_INF &t, const PHOTO_INF &f) { copy(t.写真タイトル, f.写真タイトル, 255); }},
        {"shooting date", [&] { return KXPhotoDateSet(path.c_str(), L"20210505"); },
         [&](PHOTO_INF &t, const PHOTO_INF &f) { copy(t.撮影年月日, f.撮影年月日, 11); }},
        {"classification",
         [&] { return KXPhotoInfSet(path.c_str(), L"工事", L"品質管理写真", L"舗装工", L"", L"") == 1; },
         [&](PHOTO_INF &t, const PHOTO_INF &f) {
             copy(t.写真_大分類, f.写真_大分類, 255);
             copy(t.写真区分, f.写真区分, 255);
             copy(t.工種, f.工種, 255);
             copy(t.種別, f.種別, 255);
             copy(t.細別, f.細別, 255);
         }},
        {"drawing title", [&] { return KXSanKouFileInfoSet(path.c_str(), L"D0001.JPG", L"新しい図題", L"") == 1; },
         [&](PHOTO_INF &t, const PHOTO_INF &f) {
             copy(t.参考図タイトル, f.参考図タイトル, 255);
             copy(t.付加情報予備, f.付加情報予備, 546);
         },
         [](std::vector<std::wstring> &b) {
             // The first block of the drawing takes the title; without one, a block is added.
             for (size_t i = 0; i + 2 < b.size(); i += 3)
                 if (b[i] == L"D0001.JPG") {
                     b[i + 1] = L"新しい図題";
                     b[i + 2] = L"";
                     return;
                 }
             b.insert(b.end(), {L"D0001.JPG", L"新しい図題", L""});
         }},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        damage_run::OutsideWatch outside(root.path, album);
        damage_run::Options opt;
        opt.format = "photo information file";
        opt.mutations = 2000;
        opt.textUnit = 2;
        int changedUnreadable = 0, unreadableAfterEdit = 0, droppedByEdit = 0;
        auto inf = std::make_unique<PHOTO_INF>(), after = std::make_unique<PHOTO_INF>();
        auto f = damage_run::RunDamage(
            opt, original,
            [&](const std::vector<uint8_t> &bytes) {
                const std::string b(bytes.begin(), bytes.end());
                WriteBytes(path, b);
                const bool readable = KXPhotoInfGet(path.c_str(), inf.get()) == 1;
                std::vector<std::wstring> blocks = readable ? Drawings(path) : std::vector<std::wstring>();
                const bool set = edit.apply();
                // A file with nothing in it (no byte, or the mark alone) gets a fresh record:
                // that loses nothing.
                const bool nothingInIt = b.size() <= 3;
                if (!readable && !nothingInIt && ReadBytes(path) != b) ++changedUnreadable;
                if (readable && set) {
                    if (KXPhotoInfGet(path.c_str(), after.get()) != 1) {
                        ++unreadableAfterEdit;
                    } else {
                        // Every item the reader had before the edit is still there as it was.
                        edit.takeSet(*inf, *after);
                        if (edit.editBlocks) edit.editBlocks(blocks);
                        if (memcmp(inf.get(), after.get(), sizeof(PHOTO_INF)) != 0 || Drawings(path) != blocks) ++droppedByEdit;
                    }
                }
                return readable ? Outcome::Accepted : Outcome::Refused;
            },
            [&] { return outside.Changed(); },
            [&](const std::vector<uint8_t> &bytes, bool truncated) { return truncated && bytes.size() < whole; });
        EXPECT_EQ(f.acceptedDamaged, 0) << "a file cut inside its root read as success";
        EXPECT_EQ(f.outsideChanged, 0);
        EXPECT_EQ(changedUnreadable, 0) << "a setter changed a file the reader refuses";
        EXPECT_EQ(unreadableAfterEdit, 0) << "an edit left a file the reader refuses";
        EXPECT_EQ(droppedByEdit, 0) << "an edit lost or changed another item";
    }
}

// The photo's memos set on a file cut at every byte and mutated, the file holding memos of
// its own and a drawing block with memos of the drawing's: a file the reader refuses is not
// changed, and an edited one keeps every record item, every drawing block unit for unit,
// and reads back the new memos.
TEST(PhotoInfDamage, MemoEditOfCutAndMutatedFiles)
{
    ScratchDir root(L"photomemo_damage");
    const std::wstring album = root / L"album";
    CreateDirectoryW(album.c_str(), nullptr);
    WriteBytes(root / L"beside.txt", "k");
    const std::wstring path = album + L"\\P0001.XML";
    const std::wstring text =
        Doc(E(L"写真ファイル名", L"P0001.JPG") + E(L"写真タイトル", L"掘削状況") + E(L"メモ１", L"写真のメモ") +
            E(L"メモ２", L"写真の予備") + L"<参考図情報>" + E(L"写真ファイル名", L"_DRA_/D0001.JPG") + E(L"メモ１", L"図の題") +
            E(L"メモ２", L"図の予備") + L"</参考図情報>" + Block(L"D0002.JPG", L"断面図") + E(L"撮影年月日", L"20200401"));
    const std::string doc = Utf16Bytes(text);
    // Every drawing block of a file's text, as it stands.
    auto blocks = [](const std::string &b) {
        std::wstring t;
        for (size_t i = b.size() >= 2 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xFE ? 2 : 0; i + 1 < b.size(); i += 2)
            t.push_back(wchar_t(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8)));
        std::vector<std::wstring> out;
        for (size_t s = t.find(L"<参考図情報>"); s != std::wstring::npos; s = t.find(L"<参考図情報>", s + 1)) {
            const size_t e = t.find(L"</参考図情報>", s);
            out.push_back(t.substr(s, e == std::wstring::npos ? std::wstring::npos : e - s));
        }
        return out;
    };
    PHOTO_MEMO_INF memo{};
    wcscpy(memo.szMemo1, L"新しいメモ");
    damage_run::OutsideWatch outside(root.path, album);
    damage_run::Options opt;
    opt.format = "photo information file (memos)";
    opt.mutations = 2000;
    opt.textUnit = 2;
    int changedUnreadable = 0, unreadableAfterEdit = 0, droppedByEdit = 0, memoNotRead = 0;
    auto inf = std::make_unique<PHOTO_INF>(), after = std::make_unique<PHOTO_INF>();
    auto f = damage_run::RunDamage(
        opt, std::vector<uint8_t>(doc.begin(), doc.end()),
        [&](const std::vector<uint8_t> &bytes) {
            const std::string b(bytes.begin(), bytes.end());
            WriteBytes(path, b);
            const bool readable = KXPhotoInfGet(path.c_str(), inf.get()) == 1;
            const std::vector<std::wstring> drawings = readable ? Drawings(path) : std::vector<std::wstring>();
            const bool set = SetPebPhotoMemoTagInf(path.c_str(), &memo);
            if (!readable && b.size() > 3 && ReadBytes(path) != b) ++changedUnreadable;
            if (readable && set) {
                PHOTO_MEMO_INF back{};
                if (KXPhotoInfGet(path.c_str(), after.get()) != 1) ++unreadableAfterEdit;
                else if (memcmp(inf.get(), after.get(), sizeof(PHOTO_INF)) != 0 || Drawings(path) != drawings ||
                         blocks(ReadBytes(path)) != blocks(b))
                    ++droppedByEdit;
                if (!GetPebPhotoMemoTagInf(path.c_str(), &back) || wcscmp(back.szMemo1, L"新しいメモ") || back.szMemo2[0])
                    ++memoNotRead;
            }
            return readable ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); }, [](const std::vector<uint8_t> &, bool) { return false; });
    EXPECT_EQ(f.outsideChanged, 0);
    EXPECT_EQ(changedUnreadable, 0) << "the memo setter changed a file the reader refuses";
    EXPECT_EQ(unreadableAfterEdit, 0) << "a memo edit left a file the reader refuses";
    EXPECT_EQ(droppedByEdit, 0) << "a memo edit lost or changed an item or a drawing block";
    EXPECT_EQ(memoNotRead, 0) << "the memos set do not read back";
}
