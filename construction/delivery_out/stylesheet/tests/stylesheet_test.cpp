// The photo stylesheets: the "@@@@@" fill of a shipped stylesheet and the generated ones.
#include <gtest/gtest.h>
#include "construction/delivery_out/common/delivery_options.h"
#include "shared/caldrix/delivery_tree.h"
#include "shared/testing/scratch.h"
#include <string>

namespace {

// Measures first and writes second: the call without an output buffer returns the byte count, and
// the string is made exactly that long. The length is passed explicitly, so no terminator is
// counted and a zero character inside the text does not end it.
std::string ShiftJis(const std::wstring &text)
{
    int n = WideCharToMultiByte(932, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(932, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring FromShiftJis(const std::string &bytes)
{
    // With this flag, bytes that are not valid in code page 932 make the measuring call return 0.
    // Such a file comes back as empty text and not with substituted characters in it.
    int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), out.data(), n);
    return out;
}

// Counts matches that do not overlap, because the search goes on behind the last match: "@@" is
// found twice in "@@@@", not three times. `part` must not be empty, since the search position
// would then never advance.
size_t Count(const std::wstring &text, const std::wstring &part)
{
    size_t n = 0;
    for (size_t pos = text.find(part); pos != std::wstring::npos; pos = text.find(part, pos + part.size())) ++n;
    return n;
}

// Start and end tags of one element name balance, as a stylesheet processor needs them.
void ExpectBalanced(const std::wstring &text, const std::wstring &name)
{
    // The character after the name is part of the search, so counting "a" does not pick up
    // "<apply". A tag counts as opened when its name is followed by ">" or a space.
    size_t opens = Count(text, L"<" + name + L">") + Count(text, L"<" + name + L" ");
    size_t selfClosed = 0;
    // Only the form with a space needs this search: "<img/>" without attributes was not counted as
    // an opening tag above, so there is nothing to subtract for it. The first ">" after the name
    // is taken as the end of the tag, so attribute values must not contain one.
    for (size_t pos = text.find(L"<" + name + L" "); pos != std::wstring::npos; pos = text.find(L"<" + name + L" ", pos + 1))
        if (text.compare(text.find(L'>', pos) - 1, 2, L"/>") == 0) ++selfClosed;
    EXPECT_EQ(opens - selfClosed, Count(text, L"</" + name + L">")) << std::string(name.begin(), name.end());
}

// The settings file is deleted before and after each test, because the generator's result depends
// on stored options. The link option that one test writes would otherwise still hold in the next
// one.
struct StyleTest : ::testing::Test {
    testing_util::ScratchDir dir{L"style"};
    void SetUp() override { DeleteFileW(OutputSettingsPath().c_str()); }
    void TearDown() override { DeleteFileW(OutputSettingsPath().c_str()); }
    std::wstring Generate(int plan, int layout)
    {
        std::wstring path = dir / L"PHOTO.XSL";
        // Removing the previous result first means that a failed run cannot leave an older
        // stylesheet to be read below as the new one.
        DeleteFileW(path.c_str());
        EXPECT_TRUE(KXCreateStyleSheet(plan, layout, path.c_str())) << plan;
        return FromShiftJis(testing_util::ReadString(path));
    }
};

} // namespace

TEST_F(StyleTest, PlaceholdersAreFilledWithTheEditionsIndexPath)
{
    // Each plan number is paired with the text that has to replace five "@" in a row. The cases
    // differ in the index file's name and in the element path behind it.
    const struct { int plan; const wchar_t *fill; } cases[] = {
        {26, L"('..\\INDEX_C.XML')/constdata/工事件名等/工事名称"},
        {17, L"('..\\INDEX_ED.XML')/gyomudata/業務件名等/業務名称"},
        {511, L"('..\\INDEX_D.XML')/gyomudata/業務件名等/業務名称"},
        {531, L"('..\\INDEX_MD.XML')/gyomudata/業務件名等/業務名称"},
        {305, L"('..\\INDEX_EC.XML')/constdata/工事件名等/工事名称"},
        {29, L"('..\\INDEX_MC.XML')/constdata/工事件名等/工事名称"},
    };
    // Two placeholders, a near miss of four "@", and a zero byte that must not cut the file.
    const std::string shipped = ShiftJis(L"<h1><xsl:value-of select=\"document@@@@@\"/></h1>\r\n@@@@ 写真\r\n") +
                                std::string("\0", 1) + "<p>@@@@@@</p>";
    for (const auto &c : cases) {
        std::wstring path = dir / L"PHOTO05.XSL";
        ASSERT_TRUE(testing_util::WriteString(path, shipped));
        // Source and target are the same path here, so the function has to finish reading before
        // it overwrites the file.
        EXPECT_TRUE(KXCopyPhotoStyleSheet(path.c_str(), path.c_str(), c.plan));
        std::string f = ShiftJis(c.fill);
        // Of the six "@" in the last paragraph the first five are replaced and one stays, which
        // gives the fill followed by "@". The run of four stays as it is, and the bytes after the
        // zero byte must still be there.
        EXPECT_EQ(testing_util::ReadString(path), ShiftJis(L"<h1><xsl:value-of select=\"document") + f +
                                                      ShiftJis(L"\"/></h1>\r\n@@@@ 写真\r\n") + std::string("\0", 1) +
                                                      "<p>" + f + "@</p>")
            << c.plan;
    }
    // A stylesheet without a placeholder comes out unchanged, also into another file.
    std::wstring plain = dir / L"plain.xsl", copy = dir / L"copy.xsl";
    ASSERT_TRUE(testing_util::WriteString(plain, "<xsl:stylesheet/>"));
    EXPECT_TRUE(KXCopyPhotoStyleSheet(plain.c_str(), copy.c_str(), 21));
    EXPECT_EQ(testing_util::ReadString(copy), "<xsl:stylesheet/>");
}

TEST_F(StyleTest, EditionsWithoutAFillLeaveTheFileAloneAndMissingFilesFail)
{
    std::wstring path = dir / L"PHOTO.XSL";
    ASSERT_TRUE(testing_util::WriteString(path, "@@@@@"));
    // Success here means that nothing had to be done: the five "@" are a valid placeholder, yet
    // they must still be in the file afterwards.
    for (int plan : {31, 4, 1, 23, 90, 0})
        EXPECT_TRUE(KXCopyPhotoStyleSheet(path.c_str(), path.c_str(), plan)) << plan;
    EXPECT_EQ(testing_util::ReadString(path), "@@@@@");
    // Even a missing file: an edition without a fill has nothing to do.
    EXPECT_TRUE(KXCopyPhotoStyleSheet((dir / L"none.xsl").c_str(), (dir / L"none.xsl").c_str(), 31));
    // Plan 21 does have a fill, so the same missing file that was accepted for plan 31 is an error
    // here. The next call has a readable source but a target folder that does not exist.
    EXPECT_FALSE(KXCopyPhotoStyleSheet((dir / L"none.xsl").c_str(), (dir / L"none.xsl").c_str(), 21));
    EXPECT_FALSE(KXCopyPhotoStyleSheet(path.c_str(), (dir / L"no\\such\\x.xsl").c_str(), 21));
    EXPECT_EQ(testing_util::ReadString(path), "@@@@@");
}

TEST_F(StyleTest, GeneratedStylesheetIsShiftJisWithTheEditionsItems)
{
    std::wstring t = Generate(21, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A byte-order mark would push the declaration back and fail it.
    EXPECT_EQ(t.rfind(L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n", 0), 0u) << "no byte-order mark";
    EXPECT_NE(t.find(L"<xsl:template match=\"基礎情報\">"), std::wstring::npos);
    EXPECT_NE(t.find(L"<xsl:apply-templates select=\"工事\"/>"), std::wstring::npos);
    EXPECT_NE(t.find(L"\t\t<xsl:value-of select=\"document('..\\INDEX_C.XML')/constdata/工事件名等/工事名称\"/>\r\n"),
              std::wstring::npos);
    // The first row, and a row whose label is the last element of its path.
    EXPECT_NE(t.find(L"<th bgcolor=\"#cccccc\" WIDTH=\"250\">発注年度</th>\r\n\t\t\t\t\t<td>\r\n\t\t\t\t\t\t"
                     L"<xsl:value-of select=\"document('..\\INDEX_C.XML')/constdata/工事件名等/発注年度\"/>\r\n"),
              std::wstring::npos);
    EXPECT_NE(t.find(L">工法型式</th>\r\n\t\t\t\t\t<td>\r\n\t\t\t\t\t\t<xsl:value-of select=\"document('..\\INDEX_C.XML')"
                     L"/constdata/工事件名等/工種-工法型式/工法型式\"/>"),
              std::wstring::npos);
    // One label cell of this width is written for each row, so the count fixes the number of items
    // for plan 21 at 13.
    EXPECT_EQ(Count(t, L"WIDTH=\"250\""), 13u);
    // Layout 0: no photo list, the template and the stylesheet closed.
    EXPECT_EQ(t.find(L"写真情報"), std::wstring::npos);
    // The expected ending is 36 characters long: 15 and 17 for the two closing tags and 2 for each
    // of the two line ends.
    EXPECT_EQ(t.substr(t.size() - 36), L"</xsl:template>\r\n</xsl:stylesheet>\r\n");

    std::wstring p3 = Generate(3, 0);
    EXPECT_NE(p3.find(L"<xsl:apply-templates select=\"photodata\"/>"), std::wstring::npos);
    EXPECT_NE(p3.find(L"<xsl:value-of select=\"工事情報/工事件名等/河川-路線名等\"/>"), std::wstring::npos);
    EXPECT_EQ(p3.find(L"document("), std::wstring::npos);
    // The expressway editions name real element paths after the document call.
    std::wstring jh = Generate(111, 0);
    EXPECT_NE(jh.find(L"document('..\\INDEX_JH.XML')/constdata/工事件名等/工事名称"), std::wstring::npos);
    // An element name directly behind the closing bracket of the document call would mean that the
    // path between them was lost.
    EXPECT_EQ(jh.find(L"')工"), std::wstring::npos);
}

TEST_F(StyleTest, LayoutsListThePhotosAndLinkAsTheOptionSays)
{
    for (int layout : {1, 2, 3}) {
        std::wstring t = Generate(11, layout);
        for (const wchar_t *name : {L"xsl:template", L"xsl:for-each", L"xsl:if", L"xsl:choose", L"xsl:attribute", L"table",
                                    L"tr", L"td", L"center", L"a", L"img"})
            ExpectBalanced(t, name);
        EXPECT_NE(t.find(L"<xsl:for-each select=\"写真情報\">"), std::wstring::npos) << layout;
        EXPECT_NE(t.find(L"<xsl:variable name=\"media\" select=\"写真ファイル情報/メディア番号\"/>"), std::wstring::npos);
    }
    // Layout 1 with links: the folder text ends its line, so the href carries the line end.
    std::wstring linked = Generate(11, 1);
    EXPECT_NE(linked.find(L"<a target=\"PIC\">\r\n\t\t\t\t\t\t\t<xsl:attribute name=\"href\">PIC/\r\n\t\t\t\t\t\t\t\t"
                          L"<xsl:value-of select=\"写真ファイル情報/写真ファイル名\"/>"),
              std::wstring::npos);
    EXPECT_EQ(Count(linked, L"<a target="), 2u);
    // The generator reads this option on each call, so layout 1 loses its links from here on while
    // layouts 2 and 3 keep theirs. TearDown removes the setting again.
    ASSERT_TRUE(WriteOutputInt(L"OPTION", L"xml", 1));
    std::wstring plain = Generate(11, 1);
    EXPECT_EQ(Count(plain, L"<a target="), 0u);
    EXPECT_EQ(Count(Generate(11, 2), L"<a target="), 2u) << "layouts 2 and 3 always link";
    std::wstring two = Generate(11, 3);
    EXPECT_EQ(Count(two, L"<a target="), 4u);
    // The test on odd positions and the doubled link count, 4 against 2, show that layout 3
    // handles the photos in pairs.
    EXPECT_NE(two.find(L"<xsl:if test=\"(position() mod 2) = 1\">"), std::wstring::npos);
    EXPECT_NE(two.find(L"<xsl:for-each select=\"../写真情報[$reccnt]/付加情報\">"), std::wstring::npos);
    EXPECT_NE(two.find(L"<xsl:if test=\"(last()= position()) = FALSE\">"), std::wstring::npos);
}

TEST_F(StyleTest, EditionsWithoutAStylesheetWriteNothing)
{
    std::wstring path = dir / L"x.xsl";
    // Plan 4 reports success without writing, while the plans in the loop report failure. The
    // check on the file's attributes covers both: no call may have created the file.
    EXPECT_TRUE(KXCreateStyleSheet(4, 1, path.c_str()));
    for (int plan : {9, 26, 31, 0}) EXPECT_FALSE(KXCreateStyleSheet(plan, 1, path.c_str())) << plan;
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(KXCreateStyleSheet(21, 1, (dir / L"no\\such\\x.xsl").c_str()));
}
