// The index file into the record: decoding, the media-number check, the mapper of the
// edition and the basic items of PHOTO.XML.
#include "import_fixture.h"

namespace {

struct IndexRead {
    ScratchDir dir{L"index"};
    std::wstring index = dir / L"INDEX_C.XML";
    std::wstring photo = dir / L"PHOTO.XML";
    ZEDIR_INF_SET set = {};
    bool Run(int planFlag, int edition = 0)
    {
        set = {};
        return ReadDeliveryIndexXml(photo.c_str(), index.c_str(), planFlag, edition, &set.basic, &set.inf, &set.infEx);
    }
};

void SeedHistory()
{
    KMInitKojiInfo();
    ZEDIR_HISTORY_ENTRY e = {};
    wcscpy_s(e.szField[0], L"old");
    int count = 0;
    KMSetKojiInfo(L"YOBI", 1, &e, &count);
}

TEST(IndexReading, MissingMediaNumberStopsBeforeTheHistoryIsTouched)
{
    IndexRead r;
    MessageRecorder messages;
    WriteText(r.index, Tag(L"工事名称", L"N") + Tag(L"予備", L"new"));
    SeedHistory();
    EXPECT_FALSE(r.Run(21));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last(), L"「" + r.index + L"」\n\n の内容が不正です。[メディア番号]は存在しません、処理を中止します。 ");
    EXPECT_EQ(HistoryPairs(L"YOBI"), (std::vector<std::wstring>{L"old|"}));
    EXPECT_STREQ(r.set.inf.工事名称, L"");
    EXPECT_FALSE(r.Run(561));  // the 2016 reader checks as well
    EXPECT_EQ(messages.Count(), 2u);

    // The photo-only editions read PHOTO.XML as their index without the check.
    WriteText(r.index, Tag(L"工事名称", L"N") + Tag(L"案件番号", std::wstring(26, L'7')) +
                           Tag(L"発注者-小分類", std::wstring(80, L's')) + Tag(L"河川路線名等", L"R"));
    EXPECT_TRUE(r.Run(7));
    EXPECT_EQ(std::wstring(r.set.inf.工事番号), std::wstring(20, L'7'));
    EXPECT_EQ(std::wstring(r.set.inf.発注者_小分類), std::wstring(60, L's'));
    EXPECT_TRUE(r.Run(3, 1));
    EXPECT_STREQ(r.set.inf.河川_路線名等, L"");  // edition 1 reads 河川-路線名等 only
    EXPECT_TRUE(r.Run(3, 2));
    EXPECT_STREQ(r.set.inf.河川_路線名等, L"R");
    EXPECT_EQ(messages.Count(), 2u);
}

TEST(IndexReading, EditionsWithoutMapperAndRefusedEditions)
{
    IndexRead r;
    WriteText(r.index, Tag(L"メディア番号", L"1") + Tag(L"ソフトウェア名", L"S") + Tag(L"工事名称", L"N") + Tag(L"予備", L"Y"));
    WriteText(r.photo, Tag(L"写真フォルダ名", L"PHOTO") + Tag(L"適用要領", L"STD") + Tag(L"ソフトウェア名", L"S2"));
    SeedHistory();
    EXPECT_TRUE(r.Run(9));
    EXPECT_STREQ(r.set.inf.工事名称, L"");
    EXPECT_STREQ(r.set.basic.写真フォルダ名, L"PHOTO");
    EXPECT_STREQ(r.set.basic.適用要領基準, L"STD");
    EXPECT_STREQ(r.set.basic.ソフトウェア名, L"S2");
    EXPECT_EQ(HistoryCount(L"YOBI"), 0);  // emptied all the same
    SeedHistory();
    EXPECT_FALSE(r.Run(4));
    EXPECT_EQ(HistoryCount(L"YOBI"), 0);
    EXPECT_TRUE(r.Run(21));
    EXPECT_STREQ(r.set.inf.工事名称, L"N");
    DeleteFileW(r.photo.c_str());  // a missing PHOTO.XML keeps the index's items
    EXPECT_TRUE(r.Run(21));
    EXPECT_STREQ(r.set.basic.ソフトウェア名, L"S");
    DeleteFileW(r.index.c_str());
    EXPECT_FALSE(r.Run(21));
}

TEST(IndexReading, DecodingByEdition)
{
    IndexRead r;
    const std::wstring items = Tag(L"メディア番号", L"1") + Tag(L"工事名称", L"日本語");
    WriteText(r.index, items, Enc::Utf8);
    EXPECT_TRUE(r.Run(90));
    EXPECT_STREQ(r.set.inf.工事名称, L"日本語");
    WriteBytes(r.index, std::vector<uint8_t>{0xEF, 0xBB, 0xBF});
    std::vector<uint8_t> b = ReadBytes(r.index), body = Encode(items, Enc::Utf8);
    b.insert(b.end(), body.begin(), body.end());
    WriteBytes(r.index, b);
    EXPECT_TRUE(r.Run(801));  // the mark is one more character in front; the tags are found
    EXPECT_STREQ(r.set.inf.工事名称, L"日本語");
    WriteBytes(r.index, Utf16Bytes(items, false));
    MessageRecorder messages;
    EXPECT_FALSE(r.Run(21));  // UTF-16 without its mark is read as ANSI text and holds nothing
    EXPECT_EQ(messages.Count(), 1u);
}

} // namespace
