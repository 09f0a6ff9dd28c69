// Photo-information files written into a work folder from a delivered PHOTO.XML.
#include "import_fixture.h"
#include "shared/testing/utf8_text.h"
#include "shared/caldrix/photodb.h"
#include <memory>

namespace {

// The items go in as raw markup, so callers escape "&" and "<" themselves. With media false the
// entry lacks its メディア番号, which MissingMediaNumberFailsTheImport needs.
std::wstring Entry(const std::wstring &items, bool media = true)
{
    return L"<写真情報>" + (media ? Tag(L"メディア番号", L"1") : L"") + items + L"</写真情報>";
}

// The declaration names shift_jis even when Run writes the list in UTF-16, so a UTF-16 run also
// shows that the import does not go by the declared encoding.
std::wstring PhotoList(const std::wstring &entries)
{
    return L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<photodata>" + entries + L"</photodata>";
}

// The order of the members matters: list is built from delivery, so delivery has to be declared
// before it.
struct Work {
    ScratchDir delivery{L"delivery"};
    ScratchDir work{L"work"};
    std::wstring list = delivery / L"PHOTO.XML";
    // Rewrites PHOTO.XML and imports it, passing on the result: the number of photos written, 0
    // for a list without photos, -1 for a failure. With choice 1 the file is named after 写真ファイル名,
    // with choice 2 after 写真ファイル日本語名 if the entry has that item.
    int Run(const std::wstring &entries, int edition = 3, int choice = 1, Enc enc = Enc::Sjis)
    {
        WriteText(list, PhotoList(entries), enc);
        return WriteImportedPhotoInfoFiles(list.c_str(), edition, work.path.c_str(), choice);
    }
    // The tests read the text "<no mark>" as the sign that no such file was written.
    std::wstring File(const wchar_t *name) const { return ReadUtf16(work / name); }
};

TEST(ImportedPhotoInfoFiles, OneFileAPhotoInTheFixedLayout)
{
    Work w;
    MessageRecorder messages;
    // The items are delivered out of the expected order, 工種 last, to show that the layout and not
    // the delivery sets the order.
    const std::wstring items = Tag(L"写真ファイル名", L"P0000001.JPG") + Tag(L"写真タイトル", L"A&amp;B") +
                               Tag(L"撮影年月日", L"2016/1/5") + Tag(L"請負者説明文", L"C1") + Tag(L"受注者説明文", L"C2") +
                               Tag(L"代表写真", L"") + Tag(L"提出頻度写真", L"1") + Tag(L"工種", L"K");
    ASSERT_EQ(w.Run(Entry(items), 9), 1);
    // The whole text is compared, so an extra item, another order or a different line end fails.
    // 2016/1/5 is padded to 20160105, 受注者説明文 is written under the name 請負者説明文, the empty 代表写真
    // keeps its element, and 提出頻度写真 goes from 1 to 0. The delivered メディア番号 does not appear.
    EXPECT_EQ(w.File(L"P0000001.XML"),
              L"<?xml version=\"1.0\" encoding=\"unicode\"?>\r\n<写真情報>\r\n"
              L"<写真ファイル名>P0000001.JPG</写真ファイル名>\r\n<工種>K</工種>\r\n"
              L"<写真タイトル>A&B</写真タイトル>\r\n<撮影年月日>20160105</撮影年月日>\r\n"
              L"<請負者説明文>C1</請負者説明文>\r\n<請負者説明文>C2</請負者説明文>\r\n"
              L"<代表写真></代表写真>\r\n<提出頻度写真>0</提出頻度写真>\r\n</写真情報>\r\n");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(ImportedPhotoInfoFiles, ValuesAreStoredAsPlainText)
{
    for (const PlainValueCase &c : kPlainValues) {
        SCOPED_TRACE(testing::Message() << "delivered: " << testing_util::Utf8Of(c.delivered));
        // The same value is also placed inside the nested 付加情報, as drawing values take a different
        // path into two files: the photo's block and the drawing's own file.
        const std::wstring extra = Tag(L"付加情報", Tag(L"参考図ファイル名", L"D1.JPG") + Tag(L"参考図タイトル", c.delivered) +
                                                         Tag(L"付加情報予備", c.delivered));
        const std::wstring items = Tag(L"写真ファイル名", L"P1.JPG") + Tag(L"写真タイトル", c.delivered) +
                                   Tag(L"撮影箇所", c.delivered) + Tag(L"請負者説明文", c.delivered) +
                                   Tag(L"受注者説明文", c.delivered) + Tag(L"写真情報予備", c.delivered) + extra;
        for (Enc enc : {Enc::Sjis, Enc::Utf16}) {
            // A new folder for each encoding keeps the P1.XML of the pass before from meeting the
            // checks, and from forcing a changed file name.
            Work w;
            MessageRecorder messages;
            ASSERT_EQ(w.Run(Entry(items), 8, 1, enc), 1);
            const std::wstring photo = w.File(L"P1.XML");
            const std::wstring kept = c.stored;  // the plain text, as it stands
            // The closing line end and "<" in the searched text make sure that the value ends
            // where its element ends. 受注者説明文 is not searched for, because its text is stored under
            // 請負者説明文.
            for (const wchar_t *element : {L"写真タイトル", L"撮影箇所", L"請負者説明文", L"写真情報予備"})
                EXPECT_NE(photo.find(Tag(element, kept) + L"\r\n<"), std::wstring::npos) << testing_util::Utf8Of(element);
            EXPECT_NE(photo.find(L"<参考図情報>\r\n" + Tag(L"参考図ファイル名", L"_DRA_/D1.JPG") + L"\r\n" +
                                 Tag(L"参考図タイトル", kept) + L"\r\n" + Tag(L"付加情報予備", kept) + L"\r\n"),
                      std::wstring::npos);
            // Read back, every value is the plain text again.
            auto inf = std::make_unique<PHOTO_INF>();
            ASSERT_TRUE(KXPhotoInfGet((w.work / L"P1.XML").c_str(), inf.get()));
            EXPECT_EQ(std::wstring(inf->写真タイトル), c.stored);
            EXPECT_EQ(std::wstring(inf->撮影箇所), c.stored);
            // The drawing's own file: an empty title or reserve value is left out.
            const std::wstring drawing = w.File(L"D1.XML");
            // Both sides are truth values, so this checks presence and absence at once: for an
            // empty stored value the search is for an empty element, which must not be there,
            // although the photo's own file does keep it.
            EXPECT_EQ(drawing.find(Tag(L"参考図タイトル", c.stored)) != std::wstring::npos, *c.stored != 0);
            EXPECT_EQ(drawing.find(Tag(L"付加情報予備", c.stored)) != std::wstring::npos, *c.stored != 0);
            EXPECT_EQ(messages.Count(), 0u);
        }
    }
}

// A delivered value that decodes to a tag of the photo information file cannot end the file or
// make an element: the tag's "<" is kept as a full-width one, and the items after it stay.
TEST(ImportedPhotoInfoFiles, ATagOfTheFileInAValueCannotBreakIt)
{
    Work w;
    MessageRecorder messages;
    // Decoded once, the title reads as an end tag of the file, a complete 工種 element and a
    // harmless <注>. 撮影箇所 follows it so that a file cut short at the title would show.
    const std::wstring items = Tag(L"写真ファイル名", L"P1.JPG") +
                               Tag(L"写真タイトル", L"&lt;/写真情報&gt;&lt;工種&gt;偽&lt;/工種&gt; &lt;注&gt;") +
                               Tag(L"撮影箇所", L"No.1");
    ASSERT_EQ(w.Run(Entry(items), 8), 1);
    // Three "<" become U+FF1C because they begin tags the file itself uses; the one of <注> stays,
    // as that is no such tag. The escape \xFF1C takes in any hex digits after it, so the character
    // that follows it here must not be one.
    EXPECT_NE(w.File(L"P1.XML").find(Tag(L"写真タイトル", L"\xFF1C/写真情報>\xFF1C工種>偽\xFF1C/工種> <注>")),
              std::wstring::npos);
    auto inf = std::make_unique<PHOTO_INF>();
    ASSERT_TRUE(KXPhotoInfGet((w.work / L"P1.XML").c_str(), inf.get()));
    // An empty 工種 proves that the one inside the title was not read as an element.
    EXPECT_STREQ(inf->工種, L"");
    EXPECT_STREQ(inf->撮影箇所, L"No.1");
    // Setting the title rewrites a file that already holds the converted text, so the next read
    // checks that 撮影箇所 survives an edit as well as the import.
    ASSERT_TRUE(KXPhotoTitleSet((w.work / L"P1.XML").c_str(), L"新"));
    ASSERT_TRUE(KXPhotoInfGet((w.work / L"P1.XML").c_str(), inf.get()));
    EXPECT_STREQ(inf->撮影箇所, L"No.1") << "an item added later keeps the rest of the file";
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(ImportedPhotoInfoFiles, NamesAreDecodedBeforeTheyNameFiles)
{
    struct Case {
        int choice;
        // These three are as delivered, still escaped; the four below are what is expected after
        // decoding. A null japanese leaves the item out altogether, which differs from delivering
        // it empty.
        const wchar_t *photo, *japanese, *drawing;
        const wchar_t *photoFile, *photoLine, *drawingFile, *drawingLine;
    };
    // The third case guards against decoding twice: A&amp;amp;B.JPG must give A&amp;B.JPG, whereas
    // a second pass would shorten it to A&B.JPG.
    const Case cases[] = {
        {1, L"A&amp;B.JPG", nullptr, L"D&amp;1.JPG", L"A&B.XML", L"A&B.JPG", L"D&1.XML", L"D&1.JPG"},
        {2, L"P1.JPG", L"橋脚&apos;1&apos;.jpg", L"D1.JPG", L"橋脚'1'.XML", L"橋脚'1'.jpg", L"D1.XML", L"D1.JPG"},
        {1, L"A&amp;amp;B.JPG", nullptr, L"D1.JPG", L"A&amp;B.XML", L"A&amp;B.JPG", L"D1.XML", L"D1.JPG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing_util::Utf8Of(c.photoFile));
        Work w;
        MessageRecorder messages;
        std::wstring items = Tag(L"写真ファイル名", c.photo) +
                             Tag(L"付加情報", Tag(L"参考図ファイル名", c.drawing) + Tag(L"参考図タイトル", L"T"));
        if (c.japanese) items += Tag(L"写真ファイル日本語名", c.japanese);
        ASSERT_EQ(w.Run(Entry(items), 8, c.choice), 1);
        const std::wstring photo = w.File(c.photoFile), drawing = w.File(c.drawingFile);
        EXPECT_NE(photo.find(Tag(L"写真ファイル名", c.photoLine)), std::wstring::npos);
        // The drawing is named twice in the photo's file: with the _DRA_/ prefix in the drawing
        // block, and bare in the 参考図 link checked next.
        EXPECT_NE(photo.find(Tag(L"参考図ファイル名", L"_DRA_/" + std::wstring(c.drawingLine))), std::wstring::npos);
        EXPECT_NE(photo.find(Tag(L"参考図", c.drawingLine)), std::wstring::npos);
        // The link runs both ways: the drawing's file names its photo, and by the chosen name, so
        // 橋脚'1'.jpg and not P1.JPG in the second case.
        EXPECT_NE(drawing.find(Tag(L"写真ファイル名", c.photoLine)), std::wstring::npos);
        EXPECT_EQ(messages.Count(), 0u);
    }
    Work w;  // the first-generation drawings too
    // Edition 2 takes its drawings from numbered items directly in the entry instead of from 付加情報,
    // so their names need a check of their own.
    ASSERT_EQ(w.Run(Entry(Tag(L"写真ファイル名", L"P1.JPG") + Tag(L"参考図1", L"D&amp;1.JPG")), 2), 1);
    EXPECT_NE(w.File(L"D&1.XML").find(Tag(L"写真ファイル名", L"P1.JPG")), std::wstring::npos);
    EXPECT_NE(w.File(L"P1.XML").find(Tag(L"参考図", L"D&1.JPG")), std::wstring::npos);
}

TEST(ImportedPhotoInfoFiles, ClashingNamesTakeTheRunningSuffix)
{
    Work w;
    // Two names are in use before the import starts; VURUD.XML is the file that holds the
    // construction information in the same folder.
    WriteText(w.work / L"P0000002.XML", L"taken");
    WriteText(w.work / L"VURUD.XML", L"construction information");
    const std::wstring one = Entry(Tag(L"写真ファイル名", L"P0000001.JPG"));
    // The suffix number runs on over the whole import and does not restart for each name. The
    // second P0000001 takes 1, P0000002 takes 2 and vurud takes 3, since it clashes with VURUD.XML
    // regardless of case. P0000003 has no extension and still gets .XML.
    ASSERT_EQ(w.Run(one + one + Entry(Tag(L"写真ファイル名", L"P0000002.JPG")) + Entry(Tag(L"写真ファイル名", L"vurud.jpg")) +
                    Entry(Tag(L"写真ファイル名", L"P0000003"))),
              5);
    for (const wchar_t *name : {L"P0000001.XML", L"P0000001_変更名1.XML", L"P0000002_変更名2.XML", L"vurud_変更名3.XML",
                                L"P0000003.XML"})
        EXPECT_NE(w.File(name), L"<no mark>") << name;
}

TEST(ImportedPhotoInfoFiles, FileNameChoice)
{
    struct Case {
        int choice;
        std::wstring items;
        const wchar_t *file;  // null: nothing written
        const wchar_t *named;
    };
    // With choice 2, a missing 写真ファイル日本語名 falls back to 写真ファイル名, but one that is present and empty
    // does not: that photo is passed over, and the result is 0, not -1.
    const std::vector<Case> cases = {
        {2, Tag(L"写真ファイル名", L"P0000001.JPG") + Tag(L"写真ファイル日本語名", L"橋脚.jpg"), L"橋脚.XML", L"橋脚.jpg"},
        {2, Tag(L"写真ファイル名", L"P0000001.JPG"), L"P0000001.XML", L"P0000001.JPG"},
        {1, Tag(L"写真ファイル名", L"P0000001.JPG") + Tag(L"写真ファイル日本語名", L"橋脚.jpg"), L"P0000001.XML", L"P0000001.JPG"},
        {2, Tag(L"写真ファイル名", L"P0000001.JPG") + Tag(L"写真ファイル日本語名", L""), nullptr, nullptr},
    };
    for (const Case &c : cases) {
        Work w;
        EXPECT_EQ(w.Run(Entry(c.items), 3, c.choice), c.file ? 1 : 0);
        if (c.file) { EXPECT_NE(w.File(c.file).find(Tag(L"写真ファイル名", c.named)), std::wstring::npos) << c.file; }
    }
}

TEST(ImportedPhotoInfoFiles, DrawingBlocksAndLinksByEdition)
{
    const std::wstring extra = Tag(L"付加情報", Tag(L"参考図ファイル名", L"D0000001.JPG") + Tag(L"参考図タイトル", L"T"));
    const std::wstring entry = Entry(Tag(L"写真ファイル名", L"P0000001.JPG") + extra);
    struct Case {
        int edition;
        bool block, link;
    };
    // Block and link are independent of each other: edition 8 has both, 7 has just the block and 3
    // just the link. A drawing gets a file of its own exactly where the link is written.
    for (Case c : {Case{8, true, true}, Case{7, true, false}, Case{3, false, true}}) {
        Work w;
        ASSERT_EQ(w.Run(entry, c.edition), 1);
        std::wstring photo = w.File(L"P0000001.XML");
        EXPECT_EQ(photo.find(L"<参考図情報>\r\n<参考図ファイル名>_DRA_/D0000001.JPG</参考図ファイル名>\r\n"
                             L"<参考図タイトル>T</参考図タイトル>\r\n</参考図情報>\r\n") != std::wstring::npos,
                  c.block)
            << c.edition;
        EXPECT_EQ(photo.find(L"<参考図>D0000001.JPG</参考図>") != std::wstring::npos, c.link) << c.edition;
        std::wstring drawing = w.File(L"D0000001.XML");
        EXPECT_EQ(drawing != L"<no mark>", c.link) << c.edition;
        if (c.link) { EXPECT_NE(drawing.find(L"<参考図タイトル>T</参考図タイトル>"), std::wstring::npos); }
    }
    Work w;  // the first-generation layout links its three numbered drawings
    // 参考図2 is left out on purpose: D3.XML then shows that a gap in the numbers does not end the
    // search for drawings.
    ASSERT_EQ(w.Run(Entry(Tag(L"写真ファイル名", L"P1.JPG") + Tag(L"参考図1", L"D1.JPG") + Tag(L"参考図3", L"D3.JPG")), 2), 1);
    EXPECT_NE(w.File(L"D1.XML"), L"<no mark>");
    EXPECT_EQ(w.File(L"D2.XML"), L"<no mark>");
    EXPECT_NE(w.File(L"D3.XML"), L"<no mark>");
}

TEST(ImportedPhotoInfoFiles, DrawingPrefixFromTheImportWizard)
{
    const std::wstring ini = TempFolder() + L"G_INPUTXML.dat";
    // The destructor deletes the settings even when an ASSERT leaves the test early; left behind,
    // they could change the _DRA_/ prefix other tests expect.
    struct Remove {
        std::wstring path;
        ~Remove() { DeleteFileW(path.c_str()); }
    } removeAfter{ini};
    const std::wstring entry = Entry(Tag(L"写真ファイル名", L"P1.JPG") + Tag(L"付加情報", Tag(L"参考図ファイル名", L"D1.JPG")));
    struct Case {
        const wchar_t *folder;
        const wchar_t *line;
    };
    // The prefix is the folder up to its last backslash, plus DRA\. With a closing backslash ROOT
    // stays in the path; without one ROOT counts as the last part and is dropped, giving
    // C:\deliv\DRA\.
    for (Case c : {Case{L"C:\\deliv\\ROOT\\", L"C:\\deliv\\ROOT\\DRA\\D1.JPG"}, Case{L"C:\\deliv\\ROOT", L"C:\\deliv\\DRA\\D1.JPG"}}) {
        WriteText(ini, L"[XMLIN]\r\nimportmode=2\r\nfolder=" + std::wstring(c.folder) + L"\r\n");
        Work w;
        ASSERT_EQ(w.Run(entry, 8), 1);
        EXPECT_NE(w.File(L"P1.XML").find(Tag(L"参考図ファイル名", c.line)), std::wstring::npos) << c.folder;
    }
}

TEST(ImportedPhotoInfoFiles, MissingMediaNumberFailsTheImport)
{
    Work w;
    MessageRecorder messages;
    const std::wstring ok = Entry(Tag(L"写真ファイル名", L"P1.JPG")) + Entry(Tag(L"写真ファイル名", L"P2.JPG"));
    // The third entry lacks its number. The result is -1 rather than a count of the good photos,
    // and P4.XML must not exist because the import stops at the failure.
    EXPECT_EQ(w.Run(ok + Entry(Tag(L"写真ファイル名", L"P3.JPG"), false) + Entry(Tag(L"写真ファイル名", L"P4.JPG"))), -1);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_NE(messages.Last().find(L"[メディア番号]は存在しません"), std::wstring::npos);
    EXPECT_EQ(w.File(L"P4.XML"), L"<no mark>");
}

TEST(ImportedPhotoInfoFiles, HostileNamesNeverLeaveTheWorkFolder)
{
    // The names cover parent folders, a subfolder, a drive, a network share, reserved device
    // names, a closing dot and an overlong name. The last three become forbidden characters only
    // once decoded, so the check has to come after decoding.
    const std::vector<std::wstring> names = {L"..\\..\\evil.JPG", L"sub/evil.JPG", L"C:\\evil.JPG", L"\\\\server\\evil.JPG",
                                             L"..", L"CON.JPG", L"com1", L"name.", std::wstring(300, L'x') + L".JPG",
                                             L"x&lt;y&gt;.JPG", L"&quot;.JPG", L"&lt;.JPG"};
    for (const std::wstring &name : names) {
        Work w;
        MessageRecorder messages;
        EXPECT_EQ(w.Run(Entry(Tag(L"写真ファイル名", name))), -1) << name.substr(0, 20);
        EXPECT_EQ(messages.Count(), 1u);
        EXPECT_FALSE(FileExists(w.delivery.path + L"\\..\\evil.XML"));
        EXPECT_FALSE(FileExists(L"C:\\evil.XML"));
    }
    Work w;  // a drawing name is a path too
    MessageRecorder messages;
    // The photo's own name is fine here, so the failure must come from the drawing; edition 8 is
    // used because it writes drawing files.
    EXPECT_EQ(w.Run(Entry(Tag(L"写真ファイル名", L"P1.JPG") +
                          Tag(L"付加情報", Tag(L"参考図ファイル名", L"..\\..\\evil.JPG"))),
                    8),
              -1);
    EXPECT_FALSE(FileExists(w.work.path + L"\\..\\..\\evil.XML"));
}

TEST(ImportedPhotoInfoFiles, UnusablePhotoListsFail)
{
    Work w;
    MessageRecorder messages;
    EXPECT_EQ(WriteImportedPhotoInfoFiles((w.delivery / L"none.XML").c_str(), 3, w.work.path.c_str(), 1), -1);
    // The first entry is complete, but the second is never closed, and that fails the list as a
    // whole.
    EXPECT_EQ(w.Run(Entry(Tag(L"写真ファイル名", L"P1.JPG")) + L"<写真情報>" + Tag(L"メディア番号", L"1")), -1);
    WriteBytes(w.list, std::vector<uint8_t>{'<', 0x81, 0x20, '>'});  // a lead byte without its trail
    EXPECT_EQ(WriteImportedPhotoInfoFiles(w.list.c_str(), 3, w.work.path.c_str(), 1), -1);
    // One message for each of the three failures above, counted before the empty list is run.
    EXPECT_EQ(messages.Count(), 3u);
    EXPECT_EQ(w.Run(L""), 0);  // a list without photos is no failure
}

} // namespace
