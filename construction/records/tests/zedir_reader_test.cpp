/*
 * Checks that KXZedirInfGet turns a VURUD.XML back into the record and the entry history, for many
 * editions, several encodings and damaged files. A test writes a file by hand or with
 * KXZedirInfSet, reads it with a plan flag and compares record fields, history sections or the
 * bytes of a second write. The history lives outside the record and is shared by the tests, so the
 * fixture clears it before each one, and a test clears it again where the file has to be the sole
 * source of its entries.
 */
#include "construction/records/zedir_items.h"
#include "construction/records/tests/zedir_fixture.h"
#include "construction/records/history_file.h"
#include <gtest/gtest.h>

namespace {

// Read starts from a zeroed record, so a field left over from an earlier read cannot pass for a
// new one. It does not clear the history itself; a test that needs it empty calls KMInitKojiInfo.
struct ZedirReader : ::testing::Test {
    ScratchDir dir{L"zedirread"};
    std::wstring path = dir / L"VURUD.XML";
    std::unique_ptr<ZEDIR_INF_SET> got = ZeroSet();
    void SetUp() override { KMInitKojiInfo(); }
    void File(const std::wstring &body) { WriteBytes(path, Utf16Bytes(L"<?xml version=\"1.0\"?>\r\n<工事情報>\r\n" + body + L"</工事情報>\r\n")); }
    bool Read(int flag)
    {
        got = ZeroSet();
        return KXZedirInfGet(path.c_str(), &got->inf, &got->infEx, flag);
    }
};

} // namespace

// Write, read back, write again: the second document equals the first, so the read gave
// back every item and repeated group the edition holds.
TEST_F(ZedirReader, WriteReadWriteGivesTheSameDocument)
{
    const int flags[] = {1, 5, 13, 11, 14, 301, 303, 2, 6, 8, 21, 23, 24, 25, 26, 29, 90, 304, 305, 306, 3, 7, 4, 31, 76, 9};
    auto set = FullSet();
    for (int flag : flags) {
        // The round before cleared and reread the history, so it is filled again for each flag.
        FillHistory();
        // With no stored file the first write puts in today's date. The second write takes the
        // date over from the file, so the two documents match in that line too.
        DeleteFileW(path.c_str());
        ASSERT_EQ(KXZedirInfSet(flag, dir.path.c_str(), *set), 1) << flag;
        std::string first = ReadBytes(path);
        // From here on the history can come only from the file.
        KMInitKojiInfo();
        ASSERT_TRUE(Read(flag)) << flag;
        got->infEx.場所情報 = set->infEx.場所情報;  // as the wizard keeps it
        // The GUID is put in by hand, so the comparison does not rest on the read returning it.
        Put(got->infEx.GUID, L"{G}");
        ASSERT_EQ(KXZedirInfSet(flag, dir.path.c_str(), *got), 1) << flag;
        EXPECT_EQ(ReadBytes(path), first) << flag << L"\n" << FileText(path);
    }
}

TEST_F(ZedirReader, GroupedItemsAndRepeatedGroups)
{
    File(L"<電子納品基準案>11</電子納品基準案>\r\n<設計書コード>D-1</設計書コード>\r\n<業務名称>設計</業務名称>\r\n"
         L"<住所情報タグ><住所コード>1</住所コード><住所>甲</住所></住所情報タグ>\r\n"
         L"<住所情報タグ><住所コード>2</住所コード></住所情報タグ>\r\n"
         L"<住所情報タグ><住所コード>3</住所コード><住所>丙</住所></住所情報タグ>\r\n"
         L"<主な業務の内容>2</主な業務の内容>\r\n<履行期間-着手>" + std::wstring(200, L'9') + L"</履行期間-着手>\r\n");
    // A leftover that the file knows nothing of: the read must clear the section although it has
    // no entries for it.
    AddEntry(L"SISETU_SEC", Entry({L"", L"old"}));
    // Two passes show that a read replaces the entries: adding them would give 6 the second time.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(Read(11));
        EXPECT_EQ(SectionCount(L"JYUSHO_SEC"), 3);
    }
    EXPECT_STREQ(GetEntry(L"JYUSHO_SEC", 1).szField[1], L"甲");
    EXPECT_STREQ(GetEntry(L"JYUSHO_SEC", 2).szField[0], L"2");
    // The missing name stays empty and is not carried over from the entry before, 甲.
    EXPECT_STREQ(GetEntry(L"JYUSHO_SEC", 2).szField[1], L"");
    // The record has room for one address and holds the last group; the history holds the three.
    EXPECT_STREQ(got->infEx.住所コード, L"3");
    EXPECT_STREQ(got->infEx.住所, L"丙");
    EXPECT_STREQ(got->inf.工事番号, L"D-1");
    EXPECT_STREQ(got->inf.工事名称, L"設計");
    EXPECT_EQ(got->infEx.主な業務の内容, L'2');
    EXPECT_EQ(std::wstring(got->inf.工期開始日), std::wstring(10, L'9'));
    EXPECT_EQ(SectionCount(L"SISETU_SEC"), 0);
    EXPECT_STREQ(got->infEx.施設名称, L"");

    // Plan flag 25 with rivers, banks and two station groups.
    KMInitKojiInfo();
    File(L"<電子納品基準案>25</電子納品基準案>\r\n<水系‐路線情報><対象水系路線名>利根川</対象水系路線名>"
         L"<対象河川コード>R1</対象河川コード><対象河川コード>R2</対象河川コード><左右岸上下線コード>L</左右岸上下線コード>"
         L"<測点距離標情報><測点距離標区分>測点</測点距離標区分><p起点側測点-n>1</p起点側測点-n></測点距離標情報>"
         L"<測点距離標情報><測点距離標区分>距離標</測点距離標区分><p起点側距離標-n>9</p起点側距離標-n></測点距離標情報>"
         L"</水系‐路線情報>\r\n");
    ASSERT_TRUE(Read(25));
    ASSERT_EQ(SectionCount(L"WATERINFOM_SEC"), 1);
    // Fields 3, 4 and 5 of the entry hold the names of the sections with its rivers, banks and
    // stations.
    ZEDIR_HISTORY_ENTRY w = GetEntry(L"WATERINFOM_SEC", 1);
    EXPECT_STREQ(w.szField[1], L"利根川");
    EXPECT_EQ(SectionCount(w.szField[3]), 2);
    EXPECT_EQ(SectionCount(w.szField[4]), 1);
    EXPECT_EQ(SectionCount(w.szField[5]), 2);
    // Comes from the second station group, whose kind is 距離標. The first group, 測点, still leaves
    // its number in its own field of the record.
    EXPECT_EQ(got->infEx.場所情報, L'2');
    EXPECT_STREQ(got->infEx.起点側測点_n, L"1");
    EXPECT_STREQ(got->infEx.起点側距離標_n, L"9");

    // Plan flag 23: stations of the first water-system group only.
    KMInitKojiInfo();
    // The second water-system group has a station group too, so a count of 2 would mean that it
    // had been read.
    File(L"<電子納品基準案>23</電子納品基準案>\r\n<水系‐路線情報><路線水系名等>一</路線水系名等>"
         L"<測点距離標情報><測点距離標区分>測点</測点距離標区分></測点距離標情報></水系‐路線情報>\r\n"
         L"<水系‐路線情報><路線水系名等>二</路線水系名等><測点距離標情報></測点距離標情報></水系‐路線情報>\r\n");
    ASSERT_TRUE(Read(23));
    EXPECT_EQ(SectionCount(L"SHOUKTEN_SEC"), 1);
    EXPECT_STREQ(got->inf.河川_路線名等, L"一");
}

TEST_F(ZedirReader, LayoutAndLocationRules)
{
    // Plan flag 2 with single items only is flat; one group makes it grouped.
    File(L"<電子納品基準案>2</電子納品基準案>\r\n<住所コード>13101</住所コード>\r\n<住所>X</住所>\r\n<予備>Y</予備>\r\n");
    // Two old entries, so that the count of 1 below shows the section was cleared and not merely
    // written over at entry 1.
    AddEntry(L"JYUSHO_SEC", Entry({L"old1"}));
    AddEntry(L"JYUSHO_SEC", Entry({L"old2"}));
    ASSERT_TRUE(Read(2));
    ASSERT_EQ(SectionCount(L"JYUSHO_SEC"), 1);
    EXPECT_STREQ(GetEntry(L"JYUSHO_SEC", 1).szField[0], L"13101");
    EXPECT_STREQ(GetEntry(L"JYUSHO_SEC", 1).szField[1], L"X");
    File(L"<電子納品基準案>2</電子納品基準案>\r\n<住所情報タグ><住所コード>1</住所コード></住所情報タグ>\r\n<住所>X</住所>\r\n");
    // With a group in the file, the single 住所 beside it is not taken.
    ASSERT_TRUE(Read(2));
    EXPECT_STREQ(got->infEx.住所, L"");
    // Plan flag 25 is always grouped: the single address is not taken.
    File(L"<住所コード>13101</住所コード>\r\n");
    ASSERT_TRUE(Read(25));
    EXPECT_STREQ(got->infEx.住所コード, L"");
    EXPECT_EQ(SectionCount(L"JYUSHO_SEC"), 0);

    // The last location kind present wins 場所情報.
    File(L"<住所情報タグ></住所情報タグ><起点側距離標-n>5</起点側距離標-n><西側境界座標経度>139</西側境界座標経度>");
    // The '3' comes from the boundary, although an address group and a distance post stand before
    // it. The post's number is read all the same.
    ASSERT_TRUE(Read(1));
    EXPECT_EQ(got->infEx.場所情報, L'3');
    EXPECT_STREQ(got->infEx.起点側距離標_n, L"5");
    EXPECT_STREQ(got->infEx.西側境界座標経度, L"139");

    // A flat plan flag 6 file with a distance post writes entry 1 of SHOUKTEN_SEC in place.
    KMInitKojiInfo();
    // Both entries are stations. The distance post in the file goes over entry 1 and entry 2
    // stays, so the count is still 2. Field 0 is the kind and fields 1 to 4 are start n, start m,
    // end n and end m, which is why 終点側距離標-m lands in field 4.
    AddEntry(L"SHOUKTEN_SEC", Entry({L"測点"}));
    AddEntry(L"SHOUKTEN_SEC", Entry({L"測点", L"2"}));
    File(L"<起点側距離標-n>1</起点側距離標-n><終点側距離標-m>4</終点側距離標-m>");
    ASSERT_TRUE(Read(6));
    EXPECT_EQ(got->infEx.場所情報, L'2');
    EXPECT_EQ(SectionCount(L"SHOUKTEN_SEC"), 2);
    EXPECT_STREQ(GetEntry(L"SHOUKTEN_SEC", 1).szField[0], L"距離標");
    EXPECT_STREQ(GetEntry(L"SHOUKTEN_SEC", 1).szField[4], L"4");

    // Registration numbers of flat files end up in both fields.
    File(L"<AGRIS登録番号>A1</AGRIS登録番号>");
    ASSERT_TRUE(Read(5));
    EXPECT_STREQ(got->infEx.工事実績システム登録番号, L"A1");
    File(L"<TECRIS登録番号>T1</TECRIS登録番号>");
    ASSERT_TRUE(Read(1));
    EXPECT_STREQ(got->infEx.AGRIS登録番号, L"T1");
    EXPECT_STREQ(got->infEx.工事実績システム登録番号, L"T1");

    // Flat plan flag 11 with a water system and its codes.
    KMInitKojiInfo();
    File(L"<対象水系路線コード>8601</対象水系路線コード><対象水系路線名>利根川</対象水系路線名>"
         L"<対象河川コード>123</対象河川コード><左右岸上下線コード>1</左右岸上下線コード>");
    // The single codes of a flat file still end up in linked sections: the river code under the
    // name in field 3 of the water-system entry, the bank under the name in field 4.
    ASSERT_TRUE(Read(11));
    ZEDIR_HISTORY_ENTRY w = GetEntry(L"WATERINFOM_SEC", 1);
    EXPECT_STREQ(GetEntry(w.szField[3], 1).szField[0], L"123");
    EXPECT_STREQ(GetEntry(w.szField[4], 1).szField[0], L"1");
    EXPECT_STREQ(GetEntry(L"WATERINFOS_SEC", 1).szField[1], L"利根川");
}

TEST_F(ZedirReader, CommonItemsAndUnknownPlanFlags)
{
    // 追加情報 picks the source of 工事内容: 2 takes 内容, 1 takes 業務概要, and without it neither is taken.
    const struct { const wchar_t *body; const wchar_t *content; } contents[] = {
        {L"<追加情報>2</追加情報><内容>X</内容><業務概要>Y</業務概要>", L"X"},
        {L"<追加情報>1</追加情報><内容>X</内容><業務概要>Y</業務概要>", L"Y"},
        {L"<内容>X</内容><業務概要>Y</業務概要>", L""},
    };
    for (const auto &c : contents) {
        File(c.body);
        ASSERT_TRUE(Read(-1));
        EXPECT_STREQ(got->infEx.工事内容, c.content) << c.body;
    }
    // 起点-n has no fixed target: with 場所情報 3 it is the west boundary, and without 場所情報, as in the
    // next file, the start station.
    File(L"<場所情報>3</場所情報><起点-n>139.5</起点-n><住所コード>13101</住所コード><主な業務の内容></主な業務の内容>");
    ASSERT_TRUE(Read(-1));
    EXPECT_STREQ(got->infEx.西側境界座標経度, L"139.5");
    EXPECT_EQ(got->infEx.主な業務の内容, 0);
    EXPECT_STREQ(GetEntry(L"JYUSHO_SEC", 1).szField[0], L"13101");
    File(L"<起点-n>139.5</起点-n>");
    ASSERT_TRUE(Read(-1));
    EXPECT_STREQ(got->infEx.起点側測点_n, L"139.5");
    File(L"<設計書コード>D</設計書コード><業務名称>N</業務名称><履行期間-着手>2014/04/01</履行期間-着手>");
    // This flag takes 業務名称 as the name but does not take 設計書コード as the number.
    ASSERT_TRUE(Read(-1));
    EXPECT_STREQ(got->inf.工事名称, L"N");
    EXPECT_STREQ(got->inf.工事番号, L"");

    File(L"<工事名称>N</工事名称><住所情報タグ><住所>X</住所></住所情報タグ>");
    KMInitKojiInfo();
    AddEntry(L"JYUSHO_SEC", Entry({L"keep"}));
    ASSERT_TRUE(Read(0));
    EXPECT_STREQ(got->inf.工事名称, L"");
    EXPECT_EQ(SectionCount(L"JYUSHO_SEC"), 1);
    EXPECT_FALSE(KXZedirInfGet((dir / L"missing.xml").c_str(), &got->inf, &got->infEx, 11));
}

TEST_F(ZedirReader, EncodingsAndDamagedFiles)
{
    std::wstring body = L"<?xml version=\"1.0\"?>\r\n<工事情報>\r\n<電子納品基準案>2</電子納品基準案>\r\n<工事番号>K-1</工事番号>\r\n"
                        L"<工事名称>工事</工事名称>\r\n</工事情報>\r\n";
    // A UTF-16 file without its mark is read as UTF-16.
    WriteBytes(path, Utf16Bytes(body, false));
    ASSERT_TRUE(Read(2));
    EXPECT_STREQ(got->inf.工事名称, L"工事");
    // Shift_JIS text.
    WriteBytes(path, "<\x8D\x48\x8E\x96\x8F\xEE\x95\xF1><\x8D\x48\x8E\x96\x96\xBC\x8F\xCC>\x8D\x48\x8E\x96"
                     "</\x8D\x48\x8E\x96\x96\xBC\x8F\xCC></\x8D\x48\x8E\x96\x8F\xEE\x95\xF1>");
    ASSERT_TRUE(Read(2));
    EXPECT_STREQ(got->inf.工事名称, L"工事");
    // A file held open by another program is not read.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares nothing, so the read cannot open the file.
    EXPECT_FALSE(Read(2));
    CloseHandle(h);

    // A cut file or one in UTF-8 is not rewritten for another edition.
    std::string cut = Utf16Bytes(body).substr(0, 60);
    std::string utf8 = "<\xE5\xB7\xA5\xE4\xBA\x8B\xE6\x83\x85\xE5\xA0\xB1><\xE5\xB7\xA5\xE4\xBA\x8B\xE7\x95\xAA\xE5\x8F\xB7>K</"
                       "\xE5\xB7\xA5\xE4\xBA\x8B\xE7\x95\xAA\xE5\x8F\xB7></\xE5\xB7\xA5\xE4\xBA\x8B\xE6\x83\x85\xE5\xA0\xB1>";
    // The cut keeps 60 bytes: the mark and 29 characters, which end right after the root's start
    // tag.
    for (const std::string &bytes : {cut, utf8}) {
        WriteBytes(path, bytes);
        EXPECT_EQ(KZedirXmlPlanFlagSet(path.c_str(), 26), 0);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_EQ(KZedirXmlPlanFlagSet((dir / L"missing.xml").c_str(), 26), 0);
}

// An empty file, or one cut anywhere before its closing root, is a failed read, and a failed
// read leaves the entry history as it was.
TEST_F(ZedirReader, CutFilesFailAndLeaveTheHistory)
{
    auto set = FullSet();
    FillHistory();
    ASSERT_EQ(KXZedirInfSet(11, dir.path.c_str(), *set), 1);
    const std::string whole = ReadBytes(path);
    // Searched without a mark, since the mark stands at the start of the file and not before the
    // end tag.
    const size_t root = whole.rfind(Utf16Bytes(L"</工事情報>", false));
    ASSERT_NE(root, std::string::npos);
    const std::wstring history = HistoryFilePath();
    for (int flag : {11, 6, -1}) {
        // Runs from an empty file and a bare mark up to root + 10, where 5 of the end tag's 7
        // characters are left.
        for (size_t cut : {size_t(0), size_t(2), whole.size() / 3, whole.size() / 2, root, root + 10}) {
            SCOPED_TRACE(testing::Message() << "flag " << flag << " cut at " << cut);
            FillHistory();
            // The bytes of the history file are compared, not counts, so a changed text shows as
            // well.
            const std::string before = ReadBytes(history);
            WriteBytes(path, whole.substr(0, cut));
            EXPECT_FALSE(Read(flag));
            EXPECT_EQ(ReadBytes(history), before);
        }
    }
    WriteBytes(path, whole);
    EXPECT_TRUE(Read(11));
    EXPECT_STREQ(got->inf.工事名称, set->inf.工事名称);
}

// A count in the history far beyond its entries: each read of an intact file cleared the
// sections entry by entry up to that count.
TEST_F(ZedirReader, HistoryCountsBeyondItsEntriesDoNotHoldTheRead)
{
    auto set = FullSet();
    FillHistory();
    ASSERT_EQ(KXZedirInfSet(8, dir.path.c_str(), *set), 1);
    KMInitKojiInfo();
    // This read gives the true counts for the comparison at the end.
    ASSERT_TRUE(Read(8));
    const int workTypes = SectionCount(L"KOUSHU_SEC");
    const int addresses = SectionCount(L"JYUSHO_SEC");
    ASSERT_GT(workTypes, 0);
    const std::wstring history = HistoryFilePath();
    for (const wchar_t *section : {L"KOUSHU_SEC", L"JYUSHO_SEC"})
        WriteUnicodeProfileString(section, L"DATACNT", L"30000", history.c_str());
    // The difference is unsigned, so it stays right if the tick counter wraps round to 0 in
    // between.
    const DWORD start = GetTickCount();
    ASSERT_TRUE(Read(8));
    EXPECT_LT(GetTickCount() - start, 3000u);
    EXPECT_EQ(SectionCount(L"KOUSHU_SEC"), workTypes);
    EXPECT_EQ(SectionCount(L"JYUSHO_SEC"), addresses);
}

TEST_F(ZedirReader, ChangingTheEditionKeepsItemsDateGuidAndTagNames)
{
    auto set = FullSet();
    FillHistory();
    ASSERT_EQ(KXZedirInfSet(11, dir.path.c_str(), *set), 1);
    ASSERT_EQ(KXZedirInfSetDate(path.c_str(), L"2015/04/01", L"工事日付"), 1);
    // The main program loads the history for the new edition, then changes the file.
    KMInitKojiInfo();
    ASSERT_TRUE(Read(26));
    ASSERT_EQ(KZedirXmlPlanFlagSet(path.c_str(), 26), 1);
    EXPECT_EQ(KCheckStandard(dir.path.c_str()), 26);
    std::wstring t = FileText(path);
    // The dates stand without separators, as in 20140401, because writing drops them, and C&< is
    // stored as it is, without escapes.
    for (const wchar_t *item : {L"<工事番号>K-1</工事番号>", L"<工事名称>N工事</工事名称>", L"<工期開始日>20140401</工期開始日>",
                                L"<工期終了日>20150331</工期終了日>", L"<受注者名>CN</受注者名>", L"<受注者コード>CC</受注者コード>",
                                L"<発注者コード>OC</発注者コード>", L"<発注者-小分類>O3</発注者-小分類>", L"<工事内容>C&<</工事内容>",
                                L"<工事実績システム登録番号>T1</工事実績システム登録番号>", L"<工事日付>2015/04/01</工事日付>",
                                L"<GUID>{G}</GUID>", L"<住所>千代田区</住所>", L"<西側境界座標経度>139</西側境界座標経度>"})
        EXPECT_NE(t.find(item), std::wstring::npos) << item << L"\n" << t;

    // Photo tag names of the bookshelf's own file survive a change to 76 and back.
    ASSERT_EQ(KZedirXmlPlanFlagSet(path.c_str(), 76), 1);
    PHOTO_TAG_INF tags{};
    Put(tags.szTagName[0], L"甲");
    ASSERT_TRUE(SetPhotoTagInf(path.c_str(), &tags));
    // The names must now come from the stored file: the default list, which a file without names
    // gets, has a second name that is not empty.
    ASSERT_EQ(KZedirXmlPlanFlagSet(path.c_str(), 76), 1);
    PHOTO_TAG_INF back{};
    ASSERT_TRUE(GetPhotoTagInf(path.c_str(), &back));
    EXPECT_STREQ(back.szTagName[0], L"甲");
    EXPECT_STREQ(back.szTagName[1], L"");  // the file held no names to keep
}

TEST_F(ZedirReader, ExpresswaySpareTextsSurviveAReadWriteCycle)
{
    auto set = ZeroSet();
    for (int flag : {301, 304, 11}) {
        KMInitKojiInfo();
        AddEntry(L"YOBI", Entry({L"A"}));
        AddEntry(L"YOBI", Entry({L"B"}));
        AddEntry(L"YOBI", Entry({L"C"}));
        ASSERT_EQ(KXZedirInfSet(flag, dir.path.c_str(), *set), 1);
        KMInitKojiInfo();
        ASSERT_TRUE(Read(flag));
        ASSERT_EQ(SectionCount(L"YOBI"), 3) << flag;
        EXPECT_STREQ(GetEntry(L"YOBI", 1).szField[0], L"A") << flag;
        // The record itself is empty, so the three texts can come only from the history that the
        // read filled, and they must keep their order.
        ASSERT_EQ(KXZedirInfSet(flag, dir.path.c_str(), *set), 1);
        EXPECT_NE(FileText(path).find(L"<予備>A</予備>\r\n<予備>B</予備>\r\n<予備>C</予備>\r\n"), std::wstring::npos) << flag;
    }
}

TEST_F(ZedirReader, FlatFilesBecomeGroupedOnTheNextWrite)
{
    // An older construction file of plan flag 21, every item once at the top level.
    File(L"<電子納品基準案>21</電子納品基準案>\r\n<発注年度>2005</発注年度>\r\n<工事番号>K</工事番号>\r\n<工事名称>N</工事名称>\r\n"
         L"<工種>W</工種>\r\n<工法型式>M</工法型式>\r\n<住所コード>13101</住所コード>\r\n<住所>千代田区</住所>\r\n"
         L"<工期開始日>2005-04-01</工期開始日>\r\n<対象水系路線名>利根川</対象水系路線名>\r\n<現道-旧道区分>1</現道-旧道区分>\r\n"
         L"<対象河川コード>R</対象河川コード>\r\n<起点側距離標-n>5</起点側距離標-n>\r\n<西側境界座標経度>139</西側境界座標経度>\r\n"
         L"<施設名称>S</施設名称>\r\n<請負者名>CN</請負者名>\r\n<予備>Y</予備>\r\n<施工金額>9</施工金額>\r\n");
    ASSERT_TRUE(Read(21));
    // 施工金額 is in the file as 9 but is not read for plan flag 21, hence the empty value in the last
    // row.
    const struct { const wchar_t *field, *value; } fields[] = {
        {got->inf.発注年度, L"2005"}, {got->inf.工事番号, L"K"}, {got->inf.工期開始日, L"2005-04-01"},
        {got->inf.河川_路線名等, L"利根川"}, {got->infEx.工種, L"W"}, {got->infEx.住所, L"千代田区"},
        {got->infEx.対象河川コード, L"R"}, {got->infEx.起点側距離標_n, L"5"}, {got->infEx.西側境界座標経度, L"139"},
        {got->infEx.施設名称, L"S"}, {got->inf.請負者名, L"CN"}, {got->infEx.予備, L"Y"}, {got->inf.施工金額, L""},
    };
    for (const auto &f : fields) EXPECT_STREQ(f.field, f.value) << f.value;
    // Both a distance post and a boundary are present. Under this flag the post decides, while the
    // read with plan flag 1 in LayoutAndLocationRules gives '3'.
    EXPECT_EQ(got->infEx.場所情報, L'2');

    ASSERT_EQ(KXZedirInfSet(21, dir.path.c_str(), *got), 1);
    std::wstring t = FileText(path);
    // The flat file names no kind of station; 距離標 in the group below follows from the 起点側距離標-n
    // that was read.
    for (const wchar_t *part : {L"<工種・工法型式情報>\r\n<工種>W</工種>\r\n<工法型式>M</工法型式>\r\n</工種・工法型式情報>\r\n",
                                L"<住所情報タグ>\r\n<住所コード>13101</住所コード>\r\n<住所>千代田区</住所>\r\n</住所情報タグ>\r\n",
                                L"<水系‐路線情報>\r\n<対象水系路線名>利根川</対象水系路線名>\r\n<現道-旧道区分>1</現道-旧道区分>\r\n"
                                L"<対象河川コード>R</対象河川コード>\r\n<測点距離標情報>\r\n<測点距離標区分>距離標</測点距離標区分>\r\n"
                                L"<p起点側距離標-n>5</p起点側距離標-n>\r\n</測点距離標情報>\r\n</水系‐路線情報>\r\n",
                                L"<工期開始日>20050401</工期開始日>\r\n", L"<予備>Y</予備>\r\n"})
        EXPECT_NE(t.find(part), std::wstring::npos) << part << L"\n" << t;
    // Read again, now grouped: the same record.
    auto first = std::move(got);
    KMInitKojiInfo();
    // The move left got null; Read gives it a new record before using it.
    ASSERT_TRUE(Read(21));
    EXPECT_STREQ(got->infEx.住所, first->infEx.住所);
    EXPECT_STREQ(got->infEx.対象河川コード, first->infEx.対象河川コード);
    EXPECT_STREQ(got->infEx.起点側距離標_n, first->infEx.起点側距離標_n);
}

TEST_F(ZedirReader, ValuesAreCutToTheirFields)
{
    using Pick = const wchar_t *(*)(const ZEDIR_INF_SET &);
    // The width counts the terminator: the year field of 5 keeps 4 characters, so 4, 5 and 45
    // sevens come back as "7777". The field is picked by a function because Read replaces got,
    // which would leave a stored pointer dangling.
    const struct { const wchar_t *element; Pick field; size_t width; } cases[] = {
        {L"発注年度", [](const ZEDIR_INF_SET &s) -> const wchar_t * { return s.inf.発注年度; }, 5},
        {L"工事番号", [](const ZEDIR_INF_SET &s) -> const wchar_t * { return s.inf.工事番号; }, 128},
        {L"工事名称", [](const ZEDIR_INF_SET &s) -> const wchar_t * { return s.inf.工事名称; }, 256},
        {L"工事内容", [](const ZEDIR_INF_SET &s) -> const wchar_t * { return s.infEx.工事内容; }, 601},
    };
    for (const auto &c : cases)
        for (size_t len : {c.width - 1, c.width, c.width + 40}) {
            File(std::wstring(L"<") + c.element + L">" + std::wstring(len, L'7') + L"</" + c.element + L">");
            ASSERT_TRUE(Read(2));
            EXPECT_EQ(std::wstring(c.field(*got)), std::wstring(c.width - 1, L'7')) << c.element << L" " << len;
        }
    // This part of the set is not passed to the read and must stay zero.
    for (wchar_t ch : got->basic.szSpare1) EXPECT_EQ(ch, 0);
}
