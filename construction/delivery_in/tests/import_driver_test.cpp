// Whole deliveries read back: edition detection, index, preview listing and photo database,
// the work folder of an import, and deliveries that must be refused.
#include "import_fixture.h"

namespace {

// The text in more goes in unescaped after the media number, so a case can pass complete elements,
// even nested ones.
std::wstring PhotoEntry(const wchar_t *serial, const wchar_t *name, const std::wstring &more = L"")
{
    return L"<写真情報>" + Tag(L"シリアル番号", serial) + Tag(L"写真ファイル名", name) + Tag(L"メディア番号", L"1") + more +
           L"</写真情報>";
}

// A construction delivery of the 2010 edition: index file, DTD copy and PHOTO.XML.
struct Delivery {
    ScratchDir root{L"deliv"};
    ScratchDir work{L"import"};
    // Items only, with no root element: IndexText adds the root that suits indexName. The name
    // A&amp;B is there to show that entities are decoded on the way in.
    std::wstring index = Tag(L"適用要領基準", L"土木201009-01") + Tag(L"メディア番号", L"1") +
                         Tag(L"ソフトウェア名", L"S") + Tag(L"工事番号", L"W-1") + Tag(L"工事名称", L"A&amp;B") +
                         Tag(L"工種", L"K1") + Tag(L"工法型式", L"M1") + Tag(L"受注者名", L"R") + Tag(L"予備", L"Y");
    std::wstring photos = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<!DOCTYPE photodata SYSTEM \"PHOTO05.DTD\">"
                          L"<photodata DTD_version=\"05\">" +
                          Tag(L"写真フォルダ名", L"PHOTO") + Tag(L"適用要領基準", L"土木201009-01") +
                          PhotoEntry(L"1", L"P0000001.JPG", Tag(L"撮影年月日", L"2010-10-01")) +
                          PhotoEntry(L"2", L"P0000002.JPG") + L"</photodata>";
    const wchar_t *indexName = L"INDEX_C.XML";
    const wchar_t *dtd = L"INDE_C05.DTD";
    Enc enc = Enc::Sjis;
    // The index items go inside the element of the index file's kind, unless a case writes
    // the whole text itself.
    bool enclose = true;
    // Returns the items untouched when enclose is off, when the file name does not start with
    // INDEX_, or when its kind letter is neither C nor D. PHOTO_JH.XML and unused.txt therefore
    // get no root from here.
    std::wstring IndexText() const
    {
        const std::wstring name = indexName;
        // INDEX_C, _EC, _MC: construction; INDEX_D, _ED, _MD: design.
        const wchar_t kind = name.size() > 10 ? name[name.size() - 5] : 0;
        // The letter just before ".XML" decides: INDEX_C.XML has 11 characters and gives position
        // 6, INDEX_EC.XML has 12 and gives position 7, a C both times.
        const wchar_t *root = kind == L'C' ? L"constdata" : kind == L'D' ? L"gyomudata" : nullptr;
        if (!enclose || !root || name.compare(0, 6, L"INDEX_") != 0) return index;
        return L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<" + std::wstring(root) + L" DTD_version=\"05\">" +
               index + L"</" + root + L">";
    }
    // Call it after the fields have been changed, as nothing reaches the disk before. The setting
    // enc applies to the index and PHOTO.XML, while the DTD copy is Shift_JIS in every case.
    void Write()
    {
        WriteText(root / indexName, IndexText(), enc);
        WriteText(root / dtd, L"<!-- DTD -->", Enc::Sjis);
        CreateDirectoryW((root / L"PHOTO").c_str(), nullptr);
        WriteText(root / L"PHOTO\\PHOTO.XML", photos, enc);
    }
};

TEST(ImportDriver, ImportIntoAWorkFolder)
{
    Delivery d;
    d.Write();
    MessageRecorder messages;
    wchar_t name[260] = {};
    // Detection has to find the edition from the files on disk and also hand back the name of the
    // index file it went by.
    const int planFlag = GetPlanFlag(d.root.path.c_str(), name);
    ASSERT_EQ(planFlag, 26);
    EXPECT_STREQ(name, L"INDEX_C.XML");
    // A successful import returns the number of photos taken, here the two entries of the default
    // PHOTO.XML.
    ASSERT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, planFlag), 2);
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    ASSERT_TRUE(KXZedirInfGet((d.work / L"VURUD.XML").c_str(), &inf, &ex, planFlag));
    EXPECT_STREQ(inf.工事名称, L"A&B");
    EXPECT_STREQ(inf.工事番号, L"W-1");
    // The 2010 edition delivers the contractor as 受注者名, and the work folder's record holds it in
    // the field 請負者名.
    EXPECT_STREQ(inf.請負者名, L"R");
    // Each photo gets an information file named after it, with .XML in place of .JPG. The
    // delivered date 2010-10-01 is stored there without its hyphens.
    std::wstring photo = ReadUtf16(d.work / L"P0000001.XML");
    EXPECT_NE(photo.find(L"<撮影年月日>20101001</撮影年月日>"), std::wstring::npos);
    // Checks just that the second file starts with its UTF-16 mark; its content is not compared.
    EXPECT_NE(ReadUtf16(d.work / L"P0000002.XML"), L"<no mark>");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(ImportDriver, PreviewWritesListingAndPhotoDatabase)
{
    Delivery d;
    d.Write();
    // Has to come before KXXmlRead: it puts an empty database over the one in the temporary
    // folder, so the rows read below come from this preview alone.
    ASSERT_TRUE(PrepareTempPhotoDb());
    MessageRecorder messages;
    ASSERT_TRUE(KXXmlRead(d.root.path.c_str(), 26));
    std::wstring listing = ListingText();
    EXPECT_EQ(listing.substr(0, listing.find(L'\n')),
              L"準拠する要領    国土交通省　工事完成図書の電子納品形式(平成２２年９月版)　（平成２２年９月デジタル写真管理情報基準準拠）");
    EXPECT_NE(listing.find(L"    工種      K1\n    工法型式      M1\n"), std::wstring::npos);
    EXPECT_NE(listing.find(L"  受注者情報\n    受注者名      R\n"), std::wstring::npos);
    // The delivery has no 参考図フォルダ名, yet the listing shows its label with an empty value. The
    // delivered 適用要領基準 is listed under the label 適用基準.
    EXPECT_NE(listing.find(L"    写真フォルダ名      PHOTO\n    参考図フォルダ名      \n    適用基準      土木201009-01\n"),
              std::wstring::npos);
    // Column reads in row order, so this also checks that the photos keep the order of PHOTO.XML.
    EXPECT_EQ(Column(L"写真ファイル情報", L"写真ファイル名"), (std::vector<std::wstring>{L"P0000001.JPG", L"P0000002.JPG"}));
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(ImportDriver, The2016EditionAndPhotoOnlyDeliveries)
{
    Delivery d;
    // The DTD copy and PHOTO.XML stay those of the 2010 edition. The index alone is replaced, and
    // that is enough to turn the detected edition from 26 into 561.
    d.index = Tag(L"適用要領基準", L"土木201603-01") + Tag(L"メディア番号", L"1") + Tag(L"写真フォルダ名", L"PHOTO") +
              Tag(L"工事名称", L"N2016");
    d.Write();
    wchar_t name[260] = {};
    ASSERT_EQ(GetPlanFlag(d.root.path.c_str(), name), 561);
    ASSERT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, 561), 2);
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    ASSERT_TRUE(KXZedirInfGet((d.work / L"VURUD.XML").c_str(), &inf, &ex, 561));
    EXPECT_STREQ(inf.工事名称, L"N2016");

    // No index file and an unknown edition: the photo list's own DTD makes it photo-only.
    Delivery p;
    // The index items are still written, but under a name that is not an index file's.
    p.indexName = L"unused.txt";
    p.photos = L"<!DOCTYPE photodata SYSTEM \"PHOTO02.DTD\"><photodata>" + Tag(L"適用基準", L"H14") +
               Tag(L"工事名称", L"PhotoOnly") + PhotoEntry(L"1", L"P1.JPG") + L"</photodata>";
    p.Write();
    // Edition 0 stands for an unknown one. The import still takes the single photo, and the work
    // folder is then read back as edition 3, with the work name coming from PHOTO.XML itself.
    ASSERT_EQ(KXXmlRead2(p.root.path.c_str(), p.work.path.c_str(), 1, 0), 1);
    ASSERT_TRUE(KXZedirInfGet((p.work / L"VURUD.XML").c_str(), &inf, &ex, 3));
    EXPECT_STREQ(inf.工事名称, L"PhotoOnly");
}

// Runs the same edition number with different PHOTO.XML headers, because the photo standard named
// at the end of the compliance line depends on both. Edition 12 ends in the 2002 standard with
// DTD_version 03 and a 適用基準 item, and in the 1999 one with a DTDバージョン of 1.0.
TEST(ImportDriver, PhotoEditionFromThePhotoList)
{
    struct Case {
        int planFlag;
        const wchar_t *indexName;
        // Placed inside an outer photodata element. A header with v03 therefore opens a second
        // photodata, and one end tag serves both; such a list still imports.
        std::wstring header;
        const wchar_t *complianceEnd;  // null: the compliance line is empty
    };
    const std::wstring v03 = L"<photodata DTD_version=\"03\">", standard = Tag(L"適用基準", L"S");
    const std::vector<Case> cases = {
        {14, L"INDEX_D.XML", v03, L"（平成１６年６月または平成１８年１月デジタル写真管理情報基準(案)準拠）"},
        {14, L"INDEX_D.XML", Tag(L"DTDバージョン", L"1.0") + Tag(L"DTDバージョン", L"1.0") + v03, nullptr},
        {12, L"INDEX_D.XML", v03 + standard, L"（平成１４年７月デジタル写真管理情報基準(案)準拠）"},
        {12, L"INDEX_D.XML", Tag(L"DTDバージョン", L"1.0"), L"（平成１１年８月デジタル写真管理情報基準(案)準拠）"},
        {801, L"PHOTO_JH.XML", L"", L"（工事記録写真等撮影要領　平成２８年７月）"},
    };
    for (const Case &c : cases) {
        Delivery d;
        d.indexName = c.indexName;
        // The list for edition 801 is written in UTF-8, the others in Shift_JIS.
        d.enc = c.planFlag == 801 ? Enc::Utf8 : Enc::Sjis;
        // The index is reduced to the media number, so it has nothing to say about the photo
        // standard.
        d.index = Tag(L"メディア番号", L"1");
        d.photos = L"<photodata>" + c.header + PhotoEntry(L"1", L"P1.JPG") + L"</photodata>";
        d.Write();
        // Every case needs its own empty database, or the photos of the case before would still be
        // in it.
        ASSERT_TRUE(PrepareTempPhotoDb());
        ASSERT_TRUE(KXXmlRead(d.root.path.c_str(), c.planFlag)) << c.planFlag;
        std::wstring first = ListingText();
        first = first.substr(0, first.find(L'\n'));
        // The front of the line names the edition of the whole delivery, so the comparison is
        // limited to the tail. A null expectation means that the line is there but empty.
        if (!c.complianceEnd) EXPECT_EQ(first, L"") << c.planFlag;
        else EXPECT_EQ(first.substr(first.size() - wcslen(c.complianceEnd)), c.complianceEnd) << c.planFlag;
        // The same delivery also has to import, with its one photo, even where the compliance line
        // stayed empty.
        EXPECT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, c.planFlag), 1) << c.planFlag;
    }
}

struct HostileCase {
    const char *what;
    // Runs on a fresh delivery before Write, so it changes fields and not files.
    std::function<void(Delivery &)> spoil;
    // False for the delivery that is turned down without a word; the others have to tell the user
    // why.
    bool messageExpected;
};

TEST(ImportDriver, HostileDeliveriesAreRefusedInsideTheWorkFolder)
{
    const std::vector<HostileCase> cases = {
        {"photo name with ..",
         [](Delivery &d) { d.photos = L"<photodata>" + PhotoEntry(L"1", L"..\\..\\..\\escape.JPG") + L"</photodata>"; }, true},
        {"absolute photo name",
         [](Delivery &d) { d.photos = L"<photodata>" + PhotoEntry(L"1", L"C:\\escape.JPG") + L"</photodata>"; }, true},
        {"over-long photo name",
         [](Delivery &d) { d.photos = L"<photodata>" + PhotoEntry(L"1", (std::wstring(240, L'n') + L".JPG").c_str()) + L"</photodata>"; },
         true},
        {"drawing name with ..",
         [](Delivery &d) {
             // The photo name is harmless here, so the refusal has to come from the drawing name
             // nested in 付加情報.
             d.photos = L"<photodata DTD_version=\"05\">" +
                        PhotoEntry(L"1", L"P1.JPG", Tag(L"付加情報", Tag(L"参考図ファイル名", L"..\\escape.JPG"))) +
                        L"</photodata>";
         },
         true},
        {"missing DTD", [](Delivery &d) { d.dtd = L"OTHER.TXT"; }, false},
        {"PHOTO.XML cut short",
         [](Delivery &d) { d.photos = L"<photodata>" + PhotoEntry(L"1", L"P1.JPG") + L"<写真情報><メディア番号>1"; }, true},
        {"entry without media number",
         [](Delivery &d) { d.photos = L"<photodata><写真情報>" + Tag(L"写真ファイル名", L"P1.JPG") + L"</写真情報></photodata>"; },
         true},
        {"index without media number", [](Delivery &d) { d.index = Tag(L"適用要領基準", L"土木201009-01"); }, true},
        // An index is whole only when every element of it closes: the end tag of its root
        // standing in a comment does not make a cut file whole.
        {"index cut short, its root's end tag in a comment",
         [](Delivery &d) {
             // With enclose left on, IndexText would wrap this text in a proper root and close it,
             // and the cut would be gone. The cases below that write their own root turn it off
             // for the same reason.
             d.enclose = false;
             d.index = L"<constdata><!-- </constdata> -->" + d.index;
         }, true},
        {"index cut inside a comment after its root",
         [](Delivery &d) {
             d.enclose = false;
             d.index = L"<constdata>" + d.index + L"</constdata><!-- 作成";
         }, true},
        {"index with an item left open",
         [](Delivery &d) {
             // The root closes properly, but 工事箇所 is never closed inside it. Finding the root's
             // end tag is therefore not enough to accept an index.
             d.enclose = false;
             d.index = L"<constdata>" + d.index + L"<工事箇所>東京</constdata>";
         }, true},
        {"index with a damaged end tag",
         [](Delivery &d) {
             // Here the item does have an end tag, but under another name, so start and end do not
             // pair up.
             d.enclose = false;
             d.index = L"<constdata>" + d.index + L"<工事箇所>東京</工事箇X></constdata>";
         }, true},
    };
    for (const HostileCase &c : cases) {
        Delivery d;
        c.spoil(d);
        d.Write();
        MessageRecorder messages;
        int planFlag = 26;
        wchar_t name[260] = {};
        // Without its DTD the delivery goes through detection first, and whatever edition comes
        // back has to make the import return -1. The other cases pass 26 to reach the import
        // directly. The comparison depends on the exact text of the case above.
        if (std::string(c.what) == "missing DTD") planFlag = GetPlanFlag(d.root.path.c_str(), name);
        EXPECT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, planFlag), -1) << c.what;
        EXPECT_EQ(messages.Count() > 0, c.messageExpected) << c.what;
        // An information file takes the photo or drawing name with .XML, so a name that got
        // through would show up as escape.XML. The three places match the names used above: one
        // folder up, three folders up, and the root of drive C.
        EXPECT_FALSE(FileExists(d.work.path + L"\\..\\escape.XML")) << c.what;
        EXPECT_FALSE(FileExists(d.work.path + L"\\..\\..\\..\\escape.XML")) << c.what;
        EXPECT_FALSE(FileExists(L"C:\\escape.XML")) << c.what;
    }
}

TEST(ImportDriver, InvalidShiftJisAndOverLongFolders)
{
    Delivery d;
    d.Write();
    // Takes the bytes as written and adds one after the closing root. The elements are all
    // complete, so the encoding is the one thing wrong with the list.
    std::vector<uint8_t> bytes = ReadBytes(d.root / L"PHOTO\\PHOTO.XML");
    // In Shift_JIS 0x81 needs a second byte, and here the file ends instead.
    bytes.push_back(0x81);  // a lead byte at the very end
    WriteBytes(d.root / L"PHOTO\\PHOTO.XML", bytes);
    MessageRecorder messages;
    EXPECT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, 26), -1);
    EXPECT_NE(messages.Last().find(L"文字コードが不正"), std::wstring::npos);
    // This folder is never created. Import and preview both have to return their failure value for
    // such a long path.
    std::wstring deep = d.root.path + L"\\" + std::wstring(240, L'f');
    EXPECT_EQ(KXXmlRead2(deep.c_str(), d.work.path.c_str(), 1, 26), -1);
    EXPECT_FALSE(KXXmlRead(deep.c_str(), 26));
    EXPECT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, 111), -1);
}

} // namespace

namespace {

// Lists subfolders too and leaves out "." and "..". The names come in the order the system reports
// them, which is enough here because the expected list has one name. A missing folder gives an
// empty list.
std::vector<std::wstring> FilesIn(const std::wstring &dir)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) out.push_back(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

} // namespace

// Deliveries cut short: PHOTO.XML after its second of five entries imported two photos without
// a word, and an index cut to a quarter still imported. Both are refused with a message, and a
// refused import leaves the work folder as it found it.
TEST(ImportDriver, CutDeliveriesAreRefusedAndLeaveTheWorkFolderAsItWas)
{
    std::wstring five;
    for (int i = 1; i <= 5; ++i) {
        const std::wstring n = std::to_wstring(i);
        five += PhotoEntry(n.c_str(), (L"P000000" + n + L".JPG").c_str());
    }
    const std::wstring head = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<!DOCTYPE photodata SYSTEM \"PHOTO05.DTD\">"
                              L"<photodata DTD_version=\"05\">" + Tag(L"写真フォルダ名", L"PHOTO") +
                              Tag(L"適用要領基準", L"土木201009-01");
    const std::wstring photos = head + five + L"</photodata>";
    // The inner search finds the second photo's name and the outer one the entry that starts after
    // it. The cut thus falls exactly between two entries, and apart from the root no element is
    // left open.
    const std::wstring afterSecond = photos.substr(0, photos.find(L"<写真情報>", photos.find(L"P0000002.JPG")));
    // Taking 5 characters off the end leaves "</photo" of the root's end tag. The last case is a
    // whole document whose fifth entry has lost its media number, so four good entries come before
    // the one refused and none of them may leave a file.
    struct Case {
        const char *what;
        std::wstring photos;
        bool cutIndex;
        const wchar_t *named;  // the file the message names
    } cases[] = {
        {"PHOTO.XML cut after its second entry", afterSecond, false, L"PHOTO.XML"},
        {"PHOTO.XML without its root end", photos.substr(0, photos.size() - 5), false, L"PHOTO.XML"},
        {"index cut short", photos, true, L"INDEX_C.XML"},
        {"a later entry refused", head + five.substr(0, five.rfind(L"<メディア番号>")) + L"</写真情報></photodata>", false,
         L"PHOTO.XML"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Delivery d;
        d.photos = c.photos;
        d.Write();
        if (c.cutIndex) {
            // Builds the same text as IndexText, so that it can be cut before it is written over
            // the whole index.
            const std::wstring index = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<constdata DTD_version=\"05\">" +
                                       d.index + L"</constdata>";
            // The text has 236 characters, and 236 / 4 + 40 = 99 of them are kept. That is the
            // header and the root's start tag, 72 characters, and the first item up to the last
            // character of its end tag.
            WriteText(d.root / d.indexName, index.substr(0, index.size() / 4 + 40), d.enc);
        }
        // What the work folder held before stays as it was.
        WriteText(d.work / L"VURUD.XML", L"<工事情報></工事情報>");
        const auto vurud = testing_util::ReadBytes(d.work / L"VURUD.XML");
        MessageRecorder messages;
        EXPECT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, 26), -1);
        // Stops the test here when nothing was shown, as the next check needs a message to look
        // into.
        ASSERT_GE(messages.Count(), 1u);
        EXPECT_NE(messages.Last().find(c.named), std::wstring::npos) << messages.Last();
        // One name in the list proves two things: no information file of an earlier, valid entry
        // was left, and the existing file was not removed.
        EXPECT_EQ(FilesIn(d.work.path), std::vector<std::wstring>{L"VURUD.XML"});
        EXPECT_EQ(testing_util::ReadBytes(d.work / L"VURUD.XML"), vurud);
    }
    // The whole delivery imports all five.
    Delivery d;
    // Shows that the refusals above come from the cuts: the same head and five entries import in
    // full, without a message.
    d.photos = photos;
    d.Write();
    MessageRecorder messages;
    EXPECT_EQ(KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, 26), 5);
    EXPECT_EQ(messages.Count(), 0u);
}

// An index file is read by its tags inside the one element of its kind: a whole, well formed
// file enclosed in another element, in none or in several is refused with a message on each
// way of reading a delivery, and the work folder stays as it was.
TEST(ImportDriver, AnIndexNotEnclosedInItsOwnElementIsRefused)
{
    // Borrows the default items, so the cases differ in what encloses them and not in the items
    // themselves.
    const std::wstring items = Delivery().index, head = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n";
    struct Case {
        const char *what;
        const wchar_t *indexName;
        std::wstring text;
        bool taken;
        // Rows that give no list of their own run with these two. The electrical and design rows
        // bring the editions that suit their index file.
        std::vector<int> planFlags = {26, 561};  // the 2010 and the 2016 editions
    } cases[] = {
        {"construction index in its element", L"INDEX_C.XML",
         head + L"<!DOCTYPE constdata SYSTEM \"INDE_C05.DTD\">\r\n<constdata DTD_version=\"05\">" + items +
             L"</constdata>\r\n<!-- end -->\r\n",
         true},
        {"construction index in the design element", L"INDEX_C.XML", head + L"<gyomudata>" + items + L"</gyomudata>", false},
        {"construction index inside a foreign element", L"INDEX_C.XML",
         head + L"<other><constdata>" + items + L"</constdata></other>", false},
        {"construction index of items without an element", L"INDEX_C.XML", head + items, false},
        {"two construction elements side by side", L"INDEX_C.XML",
         head + L"<constdata>" + items + L"</constdata><constdata>" + items + L"</constdata>", false},
        {"an element named alike", L"INDEX_C.XML", head + L"<constdata2>" + items + L"</constdata2>", false},
        {"electrical construction index in a foreign element", L"INDEX_EC.XML", head + L"<x>" + items + L"</x>", false,
         {27, 571}},
        {"design index in the construction element", L"INDEX_D.XML", head + L"<constdata>" + items + L"</constdata>", false,
         {16, 511}},
        {"design index in its element", L"INDEX_D.XML", head + L"<gyomudata>" + items + L"</gyomudata>", true, {16, 511}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int planFlag : c.planFlags) {
            // Built anew for each edition, because an accepted import fills the work folder.
            Delivery d;
            d.indexName = c.indexName;
            // The text already has the element under test, so IndexText must not add another. The
            // DTD copy keeps its construction name even for a design index, which does no harm as
            // the edition is passed in and not detected.
            d.enclose = false;
            d.index = c.text;
            d.Write();
            WriteText(d.work / L"VURUD.XML", L"<工事情報>前の工事</工事情報>");
            const auto vurud = testing_util::ReadBytes(d.work / L"VURUD.XML");
            {
                // The preview has a recorder of its own, and the block ends it before the import's
                // begins. All recorders share one list and one sink, and a new one clears the
                // list, so each way of reading is counted by itself.
                MessageRecorder messages;
                ASSERT_TRUE(PrepareTempPhotoDb());
                // Preview and import have to agree: an index that one refuses is refused by the
                // other too.
                EXPECT_EQ(KXXmlRead(d.root.path.c_str(), planFlag) != 0, c.taken) << planFlag;
                EXPECT_EQ(messages.Count(), c.taken ? 0u : 1u) << planFlag;
            }
            MessageRecorder messages;
            const int n = KXXmlRead2(d.root.path.c_str(), d.work.path.c_str(), 1, planFlag);
            if (c.taken) {
                EXPECT_EQ(n, 2) << planFlag;
                EXPECT_EQ(messages.Count(), 0u);
                // An accepted import does change the work folder, so the checks below are for
                // refused ones.
                continue;
            }
            EXPECT_EQ(n, -1) << planFlag;
            // Exactly one message is wanted, so a refusal must not be reported twice.
            ASSERT_EQ(messages.Count(), 1u);
            EXPECT_NE(messages.Last().find(c.indexName), std::wstring::npos) << messages.Last();
            // The message has to name the element that was expected and not the one found.
            // Position 6 of INDEX_D.XML is D and gives gyomudata; in INDEX_EC.XML it is E, which
            // rightly falls to constdata.
            EXPECT_NE(messages.Last().find(std::wstring(L"<") + (c.indexName[6] == L'D' ? L"gyomudata" : L"constdata") + L">"),
                      std::wstring::npos)
                << messages.Last();
            EXPECT_EQ(FilesIn(d.work.path), std::vector<std::wstring>{L"VURUD.XML"});
            EXPECT_EQ(testing_util::ReadBytes(d.work / L"VURUD.XML"), vurud);
        }
    }
}
