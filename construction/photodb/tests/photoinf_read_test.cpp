#include "photoinf_fixture.h"
#include <cstring>
#include <vector>

namespace {

struct ItemValue {
    const wchar_t *tag;
    const wchar_t *value;
};

// Every element of the record with a distinct value, in record order.
const ItemValue kAllItems[] = {
    {L"写真ファイル名", L"P0001.JPG"}, {L"写真ファイル日本語名", L"着手前.JPG"}, {L"メディア番号", L"1"},
    {L"写真整理フラグ", L"2"}, {L"写真ファイル情報予備", L"予備A"}, {L"写真-大分類", L"工事"},
    {L"写真区分", L"施工状況写真"}, {L"工種", L"道路土工"}, {L"種別", L"掘削工"}, {L"細別", L"土砂掘削"},
    {L"写真タイトル", L"掘削状況"}, {L"工種区分予備", L"予備B"}, {L"参考図", L"D0001.JPG"},
    {L"参考図ファイル日本語名", L"平面図.JPG"}, {L"参考図タイトル", L"平面図"}, {L"付加情報予備", L"予備C"},
    {L"撮影箇所", L"No.12+5.0"}, {L"撮影年月日", L"20150401"}, {L"フィルム番号", L"F1"}, {L"コマ番号", L"K2"},
    {L"撮影情報予備", L"予備D"}, {L"施工管理値", L"設計値 1.5m"}, {L"施工管理値予備", L"予備E"},
    {L"状況説明予備", L"予備F"}, {L"請負者説明文", L"請負者の説明"}, {L"発注者説明文", L"発注者の説明"},
    {L"写真情報予備", L"予備G"}, {L"代表写真", L"1"}, {L"工事番号", L"K-2015-01"}, {L"シリアル番号", L"17"},
    {L"提出頻度写真", L"1"},
};

std::wstring AllItems(const wchar_t *sep)
{
    std::wstring s;
    for (const ItemValue &i : kAllItems) s += E(i.tag, i.value) + sep;
    return s;
}

PHOTO_INF Read(const std::wstring &path, int *result = nullptr)
{
    PHOTO_INF inf{};
    int r = KXPhotoInfGet(path.c_str(), &inf);
    if (result) *result = r;
    return inf;
}

} // namespace

using PhotoInfGet = InfFolder;

TEST_F(PhotoInfGet, FillsEveryFieldOfTheRecord)
{
    WriteInf(inf, Doc(AllItems(L"\n")));
    int r = 0;
    PHOTO_INF p = Read(inf, &r);
    ASSERT_EQ(r, 1);
    EXPECT_STREQ(p.写真ファイル名, L"P0001.JPG");
    EXPECT_STREQ(p.写真ファイル日本語名, L"着手前.JPG");
    EXPECT_STREQ(p.メディア番号, L"1");
    EXPECT_EQ(p.写真整理フラグ, L'2');
    EXPECT_STREQ(p.写真ファイル情報予備, L"予備A");
    EXPECT_STREQ(p.写真_大分類, L"工事");
    EXPECT_STREQ(p.写真区分, L"施工状況写真");
    EXPECT_STREQ(p.工種, L"道路土工");
    EXPECT_STREQ(p.種別, L"掘削工");
    EXPECT_STREQ(p.細別, L"土砂掘削");
    EXPECT_STREQ(p.写真タイトル, L"掘削状況");
    EXPECT_STREQ(p.工種区分予備, L"予備B");
    EXPECT_STREQ(p.参考図, L"D0001.JPG");
    EXPECT_STREQ(p.参考図ファイル日本語名, L"平面図.JPG");
    EXPECT_STREQ(p.参考図タイトル, L"平面図");
    EXPECT_STREQ(p.付加情報予備, L"予備C");
    EXPECT_STREQ(p.撮影箇所, L"No.12+5.0");
    EXPECT_STREQ(p.撮影年月日, L"20150401");
    EXPECT_STREQ(p.フィルム番号, L"F1");
    EXPECT_STREQ(p.コマ番号, L"K2");
    EXPECT_STREQ(p.撮影情報予備, L"予備D");
    EXPECT_STREQ(p.施工管理値, L"設計値 1.5m");
    EXPECT_STREQ(p.施工管理値予備, L"予備E");
    EXPECT_STREQ(p.状況説明予備, L"予備F");
    EXPECT_STREQ(p.請負者説明文, L"請負者の説明");
    EXPECT_STREQ(p.発注者説明文, L"発注者の説明");
    EXPECT_STREQ(p.写真情報予備, L"予備G");
    EXPECT_EQ(p.代表写真, 1);
    EXPECT_STREQ(p.工事番号, L"K-2015-01");
    EXPECT_STREQ(p.シリアル番号, L"17");
    EXPECT_EQ(p.提出頻度写真, 1);

    // The same items on one line, or with CR LF and in another order, read the same.
    PHOTO_INF q{};
    for (const wchar_t *sep : {L"", L"\r\n"}) {
        WriteInf(inf, Doc(AllItems(sep)));
        q = Read(inf);
        EXPECT_EQ(memcmp(&p, &q, sizeof p), 0) << "separator size " << wcslen(sep);
    }
    std::wstring reversed;
    for (size_t i = std::size(kAllItems); i-- > 0;) reversed += E(kAllItems[i].tag, kAllItems[i].value);
    WriteInf(inf, Doc(reversed));
    q = Read(inf);
    EXPECT_EQ(memcmp(&p, &q, sizeof p), 0);
}

TEST_F(PhotoInfGet, EmptyRootGivesEmptyFieldsAndZeroMarks)
{
    WriteInf(inf, Doc(L""));
    PHOTO_INF p;
    memset(&p, 0x55, sizeof p);
    ASSERT_EQ(KXPhotoInfGet(Path(), &p), 1);
    PHOTO_INF zero{};
    EXPECT_EQ(memcmp(&p, &zero, sizeof p), 0);
}

TEST_F(PhotoInfGet, MissingLockedOrRootlessFileLeavesTheRecord)
{
    PHOTO_INF filled{};
    wcscpy(filled.写真タイトル, L"前の値");
    filled.代表写真 = 7;
    struct Case {
        const char *what;
        bool write;
        std::wstring text;
        bool hold;
    } cases[] = {
        {"missing", false, L"", false},
        {"no root", true, kDeclU + E(L"写真タイトル", L"x"), false},
        {"root end only", true, kDeclU + E(L"写真タイトル", L"x") + L"</写真情報>", false},
        {"held by another program", true, Doc(E(L"写真タイトル", L"x")), true},
    };
    for (const Case &c : cases) {
        DeleteFileW(Path());
        if (c.write) WriteInf(inf, c.text);
        PHOTO_INF p = filled;
        {
            HeldFile held(c.hold ? inf : std::wstring());
            EXPECT_EQ(KXPhotoInfGet(Path(), &p), 0) << c.what;
        }
        EXPECT_EQ(memcmp(&p, &filled, sizeof p), 0) << c.what;
    }
}

TEST_F(PhotoInfGet, ElementRules)
{
    struct Case {
        const char *what;
        std::wstring items;
        std::wstring title, ref, refTitle, reserve;
        wchar_t flag;
        uint16_t mark1, mark2;
    } cases[] = {
        {"empty-element title", L"<写真タイトル/>", L"", L"", L"", L"", 0, 0, 0},
        {"title with attribute", L"<写真タイトル a=\"1\">t</写真タイトル>", L"", L"", L"", L"", 0, 0, 0},
        {"two titles: the first", E(L"写真タイトル", L"一") + E(L"写真タイトル", L"二"), L"一", L"", L"", L"", 0, 0, 0},
        {"three links: the last", E(L"参考図", L"A.JPG") + E(L"参考図", L"B.JPG") + E(L"参考図", L"C.JPG"), L"",
         L"C.JPG", L"", L"", 0, 0, 0},
        {"<参考図> is not <参考図情報>", Block(L"_DRA_/A.JPG"), L"", L"", L"", L"", 0, 0, 0},
        {"blocks stand in for the top-level items",
         Block(L"_DRA_/A.JPG", L"題1", L"予1") + Block(L"_DRA_/B.JPG", L"題2", L"予2"), L"", L"", L"題2", L"予1", 0, 0,
         0},
        {"flag is a character", E(L"写真整理フラグ", L"1"), L"", L"", L"", L"", L'1', 0, 0},
        {"empty flag", E(L"写真整理フラグ", L""), L"", L"", L"", L"", 0, 0, 0},
        {"marks: blank, digit, letter", E(L"代表写真", L" 1a") + E(L"提出頻度写真", L"x"), L"", L"", L"", L"", 0, 1, 0},
        {"marks: first value", E(L"代表写真", L"0") + E(L"代表写真", L"1") + E(L"提出頻度写真", L"12"), L"", L"", L"",
         L"", 0, 0, 12},
        {"entity texts are text", E(L"写真タイトル", L"a&amp;b &lt;1&gt;"), L"a&amp;b &lt;1&gt;", L"", L"", L"", 0, 0, 0},
        {"a bare ampersand stays", E(L"写真タイトル", L"a&b"), L"a&b", L"", L"", L"", 0, 0, 0},
        // The tag search of every reader: from each start tag to the first end tag after the
        // value before, whatever lies between.
        {"an end tag before the start: empty", L"</写真タイトル><写真タイトル>t</写真タイトル>", L"", L"", L"", L"", 0, 0, 0},
        {"a start tag after a stray <", L"<a<写真タイトル>t</写真タイトル>", L"t", L"", L"", L"", 0, 0, 0},
        {"no end tag: no value", L"<写真タイトル>t", L"", L"", L"", L"", 0, 0, 0},
        {"nested: up to the first end tag",
         L"<写真タイトル>a<写真タイトル>b</写真タイトル></写真タイトル>", L"a<写真タイトル>b", L"", L"", L"", 0, 0, 0},
        {"an early end tag takes a value of its own", L"</参考図>" + E(L"参考図", L"A.JPG"), L"", L"A.JPG", L"", L"", 0,
         0, 0},
    };
    for (const Case &c : cases) {
        WriteInf(inf, Doc(c.items));
        PHOTO_INF p = Read(inf);
        EXPECT_EQ(std::wstring(p.写真タイトル), c.title) << c.what;
        EXPECT_EQ(std::wstring(p.参考図), c.ref) << c.what;
        EXPECT_EQ(std::wstring(p.参考図タイトル), c.refTitle) << c.what;
        EXPECT_EQ(std::wstring(p.付加情報予備), c.reserve) << c.what;
        EXPECT_EQ(p.写真整理フラグ, c.flag) << c.what;
        EXPECT_EQ(p.代表写真, c.mark1) << c.what;
        EXPECT_EQ(p.提出頻度写真, c.mark2) << c.what;
    }
}

TEST_F(PhotoInfGet, EncodingsAreRecognisedByTheMark)
{
    std::wstring items = E(L"写真ファイル名", L"P0001.JPG") + E(L"写真タイトル", L"題");
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"shift_jis declaration, UTF-16 bytes", Utf16Bytes(Doc(items, kDeclS))},
        // Without the mark the first character used to be lost; now the text is whole.
        {"UTF-16 without mark", Utf16Bytes(Doc(items), false)},
        {"root right after the mark", Utf16Bytes(L"<写真情報>" + items + L"</写真情報>")},
    };
    for (const Case &c : cases) {
        WriteBytes(inf, c.bytes);
        int r = 0;
        PHOTO_INF p = Read(inf, &r);
        EXPECT_EQ(r, 1) << c.what;
        EXPECT_STREQ(p.写真タイトル, L"題") << c.what;
        EXPECT_STREQ(p.写真ファイル名, L"P0001.JPG") << c.what;
    }
    // An 8-bit file in the system code page is read as such.
    std::wstring text = Doc(items, kDeclS);
    int n = WideCharToMultiByte(932, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string sjis(size_t(n), '\0');
    WideCharToMultiByte(932, 0, text.c_str(), int(text.size()), sjis.data(), n, nullptr, nullptr);
    WriteBytes(inf, sjis);
    EXPECT_STREQ(Read(inf).写真タイトル, L"題");
}

TEST_F(PhotoInfGet, LongValuesAreCutToTheirFields)
{
    WriteInf(inf, Doc(E(L"写真ファイル名", std::wstring(100, L'a')) + E(L"撮影年月日", L"2015040112345") +
                      E(L"写真タイトル", std::wstring(300, L'題'))));
    PHOTO_INF p = Read(inf);
    EXPECT_EQ(std::wstring(p.写真ファイル名), std::wstring(80, L'a'));
    EXPECT_EQ(std::wstring(p.撮影年月日), L"2015040112");
    EXPECT_EQ(std::wstring(p.写真タイトル), std::wstring(254, L'題'));
    EXPECT_EQ(p.写真区分[0], 0);  // the next field is untouched by the cut
}

using PhotoInfLinks = InfFolder;

TEST_F(PhotoInfLinks, LinksInFileOrder)
{
    WriteInf(inf, Doc(E(L"参考図", L"A.JPG") + L"\r\n" + Block(L"_DRA_/X.JPG") + E(L"参考図", L"B.JPG") +
                      E(L"参考図", std::wstring(300, L'c'))));
    auto list = std::make_unique<TAG_VALUE_LIST>();
    ASSERT_EQ(KXPLinkSListGet(Path(), list.get()), 3);
    EXPECT_STREQ(list->szValue[0], L"A.JPG");
    EXPECT_STREQ(list->szValue[1], L"B.JPG");
    EXPECT_EQ(std::wstring(list->szValue[2]), std::wstring(259, L'c'));
    EXPECT_EQ(KXPLinkSListGet(Path(), nullptr), 3);
    // No root test here.
    WriteInf(inf, E(L"参考図", L"A.JPG"));
    EXPECT_EQ(KXPLinkSListGet(Path(), nullptr), 1);
    EXPECT_EQ(KXPLinkSListGet((dir / L"none.XML").c_str(), nullptr), 0);
}

TEST_F(PhotoInfLinks, DividerClassification)
{
    wchar_t lv[5][255];
    auto Get = [&](const wchar_t *path) { return SikiriInfGet(path, lv[0], lv[1], lv[2], lv[3], lv[4]); };
    for (auto &l : lv) wcscpy(l, L"old");
    EXPECT_EQ(Get((dir / L"none.XML").c_str()), 0);
    EXPECT_STREQ(lv[0], L"old");

    WriteInf(inf, E(L"工種", L"道路土工") + E(L"写真-大分類", L"工事") + E(L"工種", L"二番目"));
    EXPECT_EQ(Get(Path()), 1);
    EXPECT_STREQ(lv[0], L"工事");
    EXPECT_STREQ(lv[1], L"");
    EXPECT_STREQ(lv[2], L"道路土工");
    EXPECT_STREQ(lv[4], L"");

    WriteInf(inf, Doc(E(L"写真タイトル", L"t")));
    EXPECT_EQ(Get(Path()), 0);
    EXPECT_STREQ(lv[0], L"");
}

using SanKouFileInfoGet = InfFolder;

TEST_F(SanKouFileInfoGet, BlocksAsStringLists)
{
    WriteInf(inf, Doc(E(L"写真タイトル", L"t") + Block(L"_DRA_/A.JPG", L"平面図", L"予備") + Block(L"_DRA_/B.TIF") +
                      // the form of plan flag 31: no file name, title or reserve child
                      L"<参考図情報>" + E(L"写真ファイル名", L"_DRA_/C.JPG") + E(L"メモ１", L"題") + L"</参考図情報>"));
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, reserves = nullptr;
    ASSERT_EQ(KXSanKouFileInfoGet(Path(), &names, &titles, &reserves), 3);
    ASSERT_TRUE(names && titles && reserves);
    EXPECT_STREQ(names[0], L"_DRA_/A.JPG");
    EXPECT_STREQ(names[1], L"_DRA_/B.TIF");
    EXPECT_EQ(names[2], nullptr);
    EXPECT_STREQ(titles[0], L"平面図");
    EXPECT_EQ(titles[1], nullptr);
    EXPECT_STREQ(reserves[0], L"予備");
    EXPECT_EQ(reserves[1], nullptr);
    EXPECT_EQ(GlobalSize(names), 3 * sizeof(wchar_t *));
    EXPECT_EQ(GlobalSize(names[0]), SANKOU_NAME_UNITS * 2);
    EXPECT_EQ(GlobalSize(titles[0]), SANKOU_TITLE_UNITS * 2);
    EXPECT_EQ(GlobalSize(reserves[0]), SANKOU_RESERVE_UNITS * 2);
    for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) {
        for (int i = 0; i < 3; ++i)
            if (a[i]) GlobalFree(a[i]);
        GlobalFree(a);
    }

    // Only the count, nothing handed out.
    EXPECT_EQ(KXSanKouFileInfoGet(Path(), nullptr, &titles, nullptr), 3);
    GLOBAL_STRING_ARRAY untouched = reinterpret_cast<GLOBAL_STRING_ARRAY>(&names);
    names = untouched;
    WriteInf(inf, Doc(E(L"写真タイトル", L"t")));
    EXPECT_EQ(KXSanKouFileInfoGet(Path(), &names, nullptr, nullptr), 0);
    WriteInf(inf, Block(L"_DRA_/A.JPG"));
    EXPECT_EQ(KXSanKouFileInfoGet(Path(), &names, nullptr, nullptr), 0);
    EXPECT_EQ(names, untouched);
}

// Texts with "&", "<", ">" and what looks like an entity go through the library's setters and
// getters any number of times and stay as they were given: nothing escapes them on the way in
// and nothing decodes them on the way out.
TEST_F(PhotoInfGet, ValuesKeepTheirTextThroughEverySetterAndGetter)
{
    const wchar_t *const values[] = {L"A&B", L"<注>", L"&lt;注&gt;", L"&amp;amp;", L"a > b & c < d", L"&#x41;&quot;",
                                     L"&"};
    const std::wstring draw = dir / L"D.xml";
    for (const wchar_t *v : values) {
        DeleteFileW(Path());
        DeleteFileW(draw.c_str());
        ASSERT_TRUE(KXCreateXmlInfo(Path(), L"P0001.JPG")) << v;
        std::wstring value = v;
        for (int round = 0; round < 3; ++round) {
            const std::wstring drawingName = L"_DRA_/" + value + L".JPG";
            ASSERT_TRUE(KXPhotoInfSet(Path(), value.c_str(), value.c_str(), value.c_str(), value.c_str(), value.c_str()));
            ASSERT_TRUE(KXPhotoTitleSet(Path(), value.c_str()));
            ASSERT_TRUE(KXSanKouFileInfoSet(Path(), drawingName.c_str(), value.c_str(), value.c_str()));
            if (round == 0) {
                ASSERT_TRUE(KXSankouzuSet(Path(), L"P0001.JPG", draw.c_str(), (value + L".JPG").c_str()));
            }
            ASSERT_TRUE(KXSankouzuInfSet(draw.c_str(), value.c_str(), value.c_str()));

            PHOTO_INF p = Read(inf);
            EXPECT_EQ(std::wstring(p.写真タイトル), v) << round;
            EXPECT_EQ(std::wstring(p.写真_大分類), v) << round;
            EXPECT_EQ(std::wstring(p.細別), v) << round;
            EXPECT_EQ(std::wstring(p.参考図), std::wstring(v) + L".JPG") << round;
            EXPECT_EQ(std::wstring(p.参考図タイトル), v) << round;
            wchar_t lv[5][255];
            ASSERT_EQ(SikiriInfGet(Path(), lv[0], lv[1], lv[2], lv[3], lv[4]), 1);
            for (auto &l : lv) EXPECT_EQ(std::wstring(l), v) << round;
            auto links = std::make_unique<TAG_VALUE_LIST>();
            ASSERT_EQ(KXPLinkSListGet(Path(), links.get()), 1);
            EXPECT_EQ(std::wstring(links->szValue[0]), std::wstring(v) + L".JPG") << round;
            GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, reserves = nullptr;
            ASSERT_EQ(KXSanKouFileInfoGet(Path(), &names, &titles, &reserves), 1) << v << round;
            EXPECT_EQ(std::wstring(names[0]), drawingName) << round;
            EXPECT_EQ(std::wstring(titles[0]), v) << round;
            EXPECT_EQ(std::wstring(reserves[0]), v) << round;
            for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) {
                GlobalFree(a[0]);
                GlobalFree(a);
            }
            std::vector<wchar_t> title(2560), reserve(2560);
            ASSERT_EQ(KXSankouzuInfGet(draw.c_str(), title.data(), reserve.data()), 1);
            EXPECT_EQ(std::wstring(title.data()), v) << round;
            EXPECT_EQ(std::wstring(reserve.data()), v) << round;
            // What was read is what the next round writes.
            value = p.写真タイトル;
        }
    }
}

using XmlDel = InfFolder;

TEST_F(XmlDel, OnlyFileNameItemsLeaveAFileEmpty)
{
    struct Case {
        const char *what;
        std::wstring text;
        int expected;
    } cases[] = {
        {"empty root", Doc(L""), 1},
        {"file-name items only",
         Doc(E(L"写真ファイル名", L"P.JPG") + L"\r\n" + E(L"写真ファイル日本語名", L"写") + E(L"メディア番号", L"1")), 1},
        {"representative mark 0", Doc(E(L"代表写真", L"0")), 1},
        {"representative mark 1", Doc(E(L"代表写真", L"1")), 0},
        {"frequency mark 1", Doc(E(L"提出頻度写真", L"1")), 0},
        {"frequency mark 2", Doc(E(L"提出頻度写真", L"2")), 1},
        {"empty title", Doc(E(L"写真タイトル", L"")), 0},
        {"a link", Doc(E(L"参考図", L"A.JPG")), 0},
        {"a block", Doc(L"<参考図情報></参考図情報>"), 0},
        {"serial number", Doc(E(L"シリアル番号", L"3")), 0},
        // The user's memos keep the file: deleting it would lose them.
        {"memo 1 only", Doc(E(L"メモ１", L"覚え書き")), 0},
        {"memo 2 only", Doc(E(L"写真ファイル名", L"P.JPG") + E(L"メモ２", L"")), 0},
        {"no root", kDeclU + E(L"写真ファイル名", L"P.JPG"), 0},
    };
    for (const Case &c : cases) {
        WriteInf(inf, c.text);
        EXPECT_EQ(KXXmlDel(Path()), c.expected) << c.what;
    }
    EXPECT_EQ(KXXmlDel(L""), 0);
    EXPECT_EQ(KXXmlDel(nullptr), 0);
    EXPECT_EQ(KXXmlDel((dir / L"none.XML").c_str()), 0);
}
