// The image searches: the workers on a bookshelf made in the test, the condition dialogs
// driven through their controls, and the commands with their result displays.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "dialog_script.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/image_search.h"
#include "main/photoinfo/nonconforming_search.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "shared/testing/utf8_text.h"
#include "shared/testing/restore.h"

using namespace photoinfotest;

namespace {

// Writes the byte order mark FF FE and then the string's own memory, which on Windows is UTF-16
// with the low byte first. Memo and Info both write through this, so their files differ only in
// name and content.
void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::string bytes("\xFF\xFE", 2);
    // The size is in bytes: wchar_t has two on Windows, so "A only" gives 12 bytes after the two
    // of the mark. The terminating null is not written.
    bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    testing_util::WriteString(path, bytes);
}

// Settings for one search: one album or all, no date, the given terms.
void Settings(bool allAlbums, bool all = false)
{
    // A reference, so the assignment below resets the program's own settings, the term count
    // included. A size range of -1 to -1 stands for no size filter. Terms must therefore be called
    // after this, or its nTerm is lost.
    SRCHSTRCT &s = SearchSettings();
    s = SRCHSTRCT{};
    s.bAllAbm = allAlbums;
    s.bAll = all;
    s.nSizeFrom = s.nSizeTo = -1;
}

// Fills the search state as a condition dialog would, so that a worker can run without one. The
// old state is ended first; ended later, the call would act on the pointers just stored. The text
// is gone through twice, once to count the terms and once to fill the array.
void Terms(const std::wstring &text)
{
    SEARCH_STATE &st = SearchState();
    EndSearchState();
    st.pszText = static_cast<wchar_t *>(AllocPtr((text.size() + 1) * sizeof(wchar_t)));
    wmemcpy(st.pszText, text.c_str(), text.size() + 1);
    const int n = CountSearchTerms(nullptr, st.pszText);
    // One slot more than the count, so that an empty text, with n = 0, still asks for a block of
    // one pointer and not of zero bytes.
    st.ppszTerm = static_cast<wchar_t **>(AllocPtr(sizeof(wchar_t *) * size_t(n + 1)));
    SplitSearchTerms(st.pszText, st.ppszTerm);
    SearchSettings().nTerm = n;
}

// The hits as "album:frame" or "album:frame#tag".
std::vector<std::string> Hits(bool tags = false)
{
    // Reads the untyped hit list as SEARCH_HIT. That holds after the workers called with Hits in
    // these tests, but not after SearchNonconformingImages, whose list has another element type
    // and is read in its own test.
    std::vector<std::string> out;
    const auto *h = static_cast<const SEARCH_HIT *>(SearchState().pSrchHit);
    for (int i = 0; i < SearchState().nSrchHit; ++i) {
        // Large enough for any values: three ints of at most 11 characters, two separators and the
        // null make 36.
        char hit[48];
        if (tags) snprintf(hit, sizeof hit, "%d:%d#%d", h[i].nAbm, h[i].nFrame, h[i].nTag);
        else snprintf(hit, sizeof hit, "%d:%d", h[i].nAbm, h[i].nFrame);
        out.push_back(hit);
    }
    return out;
}

using V = std::vector<std::string>;

// A shelf with two albums, so that a search over all albums can be told from a search of one. In
// the expected hits the first album is number 0 and the second number 1.
struct SearchShelf : PhotoShelf {
    int second = -1;
    explicit SearchShelf(int plan = 1) : PhotoShelf(plan)
    {
        second = AddAlbum(L"二冊目", 6, 1);
        g.set.kptool = 0;  // no hierarchy tool to start again
    }
    // The memo is found by its base name, so P<k>.txt belongs to a frame only if that frame holds
    // a picture called P<k>. Put gives such names; the pictures entered by hand in the tests
    // follow the same pattern.
    void Memo(int a, int k, const std::wstring &text) { WriteUtf16(Folder(a) + L"\\P" + std::to_wstring(k) + L".txt", text); }
    void Info(int a, int k, const std::wstring &items)
    {
        // The items go between the root tags as they are. The closing tag follows directly, so the
        // callers end their items with a line break.
        WriteUtf16(Folder(a) + L"\\P" + std::to_wstring(k) + L".XML",
                   L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n" + items + L"</写真情報>\n");
    }
    // Frame k of album a holds the picture "P<k>.<ext>" with the given bytes.
    void Put(int a, int k, const std::string &bytes, const wchar_t *ext = L"JPG")
    {
        PutPicture(a, k, (L"P" + std::to_wstring(k) + L"." + ext).c_str(), bytes);
    }
    // Runs before the destructor of PhotoShelf, so the search state is ended while the albums it
    // refers to still exist.
    ~SearchShelf() { EndSearchState(); }
};


using testing_util::OutsideTempDir;

TEST(ImageSearchWorkers, FileNamesExtensionsAndSizes)
{
    SearchShelf shelf;
    const int a = shelf.album;
    // 2048 bytes for the size cases: the range 2 to 2 finds this file and not the two-byte ones,
    // so the sizes count in units of 1024 bytes. The range 0 to 0 finds just the empty file, so
    // two bytes are not rounded down to 0.
    shelf.PutPicture(a, 0, L"A.JPG", std::string(2048, 'x'));
    shelf.PutPicture(a, 1, L"b.Bmp", "12");
    shelf.PutPicture(a, 2, L"c.jpeg", "12");
    shelf.PutPicture(a, 3, L"d", "12");
    shelf.PutPicture(a, 4, L"e.jpg", "");
    shelf.PutPicture(a, 5, L"f.\uFF4A\uFF50\uFF47", "12");  // full-width small letters
    // An empty list or a range of -1 to -1 leaves that filter off. The lists are split at
    // semicolons, and empty parts count for nothing, as in ";;bmp;". "jpg" finds A.JPG and e.jpg
    // but not c.jpeg: the whole extension is compared, with ASCII letters of either case equal.
    struct Case {
        const wchar_t *ext, *name;
        int from, to;
        V hits;
    } cases[] = {
        {L"jpg;bmp", L"", -1, -1, {"0:0", "0:1", "0:4"}},
        {L"\uFF2A\uFF30\uFF27", L"", -1, -1, {}},  // full-width capitals: not the same letters
        {L"\uFF4A\uFF50\uFF47", L"", -1, -1, {"0:5"}},
        {L";;bmp;", L"", -1, -1, {"0:1"}},
        {L"", L"A;c", -1, -1, {"0:0", "0:2"}},
        {L"", L"", 0, 0, {"0:4"}},            // only the empty file
        {L"", L"", 10, 5, {"0:0", "0:1", "0:2", "0:3", "0:4", "0:5"}},  // the size filter is off
        {L"", L"", 2, 2, {"0:0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing_util::Utf8Of(c.ext) + " " + testing_util::Utf8Of(c.name));
        // Resets the settings for each case, so that no list or size of the case before is still
        // in force.
        Settings(false);
        wcscpy(SearchSettings().szExt, c.ext);
        wcscpy(SearchSettings().szName, c.name);
        SearchSettings().nSizeFrom = c.from;
        SearchSettings().nSizeTo = c.to;
        ASSERT_TRUE(SearchFiles(nullptr, &shelf.A()));
        EXPECT_EQ(Hits(), c.hits);
        // Checked after the search because a worker that cut the list apart at its semicolons in
        // place would leave only "jpg" of "jpg;bmp" for the next opening of the dialog.
        EXPECT_STREQ(SearchSettings().szExt, c.ext) << "the lists stay as they were";
    }
    // The date filter on the last write, in local days.
    Settings(false);
    // The six files were written a moment ago, so a range with today at both ends takes them all
    // in, the empty one and the one without extension included. The same day a year earlier must
    // then find none.
    SYSTEMTIME t;
    GetLocalTime(&t);
    SRCHSTRCT &s = SearchSettings();
    s.bDate = 1;
    s.wYearFrom = s.wYearTo = t.wYear;
    s.byMonthFrom = s.byMonthTo = uint8_t(t.wMonth);
    s.byDayFrom = s.byDayTo = uint8_t(t.wDay);
    ASSERT_TRUE(SearchFiles(nullptr, &shelf.A()));
    EXPECT_EQ(Hits().size(), 6u);
    s.wYearFrom = s.wYearTo = uint16_t(t.wYear - 1);
    ASSERT_TRUE(SearchFiles(nullptr, &shelf.A()));
    EXPECT_TRUE(Hits().empty());
}

// Groups are numbered from 1 in the order of their first frame, and the hits are listed group by
// group, not album by album: 1:0 of group 1 comes before 0:4 of group 2. A picture without a copy
// gets no group, and neither do the two empty files.
TEST(ImageSearchWorkers, SameImagesFormGroupsOfTheirFirstFrame)
{
    SearchShelf shelf;
    const int a = shelf.album, b = shelf.second;
    shelf.Put(a, 0, "same bytes");
    shelf.Put(a, 1, "other byte");  // same length, other bytes
    shelf.Put(a, 2, "same bytes");
    shelf.Put(b, 0, "same bytes");
    shelf.Put(a, 3, "");
    shelf.Put(b, 1, "");
    shelf.Put(a, 4, "pair");
    shelf.Put(b, 2, "pair");
    Settings(true);
    ASSERT_TRUE(SearchSameImages(nullptr, &shelf.A()));
    EXPECT_EQ(Hits(true), (V{"0:0#1", "0:2#1", "1:0#1", "0:4#2", "1:2#2"}));
    // One album only: the copies in the other album are not searched.
    Settings(false);
    ASSERT_TRUE(SearchSameImages(nullptr, &shelf.A()));
    // "pair" has dropped out: with frame 4 alone left in this album, it has no copy to form a
    // group with.
    EXPECT_EQ(Hits(true), (V{"0:0#1", "0:2#1"}));
    Settings(false);
    // With bAllAbm off, the album passed in is the one searched. Each content occurs once in the
    // second album, so there is no group at all.
    ASSERT_TRUE(SearchSameImages(nullptr, &shelf.Album(b)));
    EXPECT_TRUE(Hits().empty());
}

TEST(ImageSearchWorkers, MemoTextsAndPhotoInformation)
{
    SearchShelf shelf;
    const int a = shelf.album;
    for (int k = 1; k < 4; ++k) shelf.Put(a, k, "x");
    shelf.Memo(a, 0, L"A only");
    shelf.Memo(a, 1, L"A and B");
    testing_util::WriteString(shelf.Folder(a) + L"\\P2.rtf", "{\\rtf1 A B}");  // rich text is not searched
    // Without bAll one term is enough, so "A only" is found for A and B; with it both must occur,
    // which leaves frame 1. Frame 2 has its words in the .rtf file alone and turns up just in the
    // case without terms.
    struct Case {
        bool all;
        const wchar_t *terms;
        V hits;
    } cases[] = {
        {false, L"A\r\nB", {"0:0", "0:1"}},
        {true, L"A\r\nB", {"0:1"}},
        {true, L"B", {"0:1"}},
        {false, L"", {"0:0", "0:1", "0:2", "0:3"}},  // no terms: every frame with a picture
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing_util::Utf8Of(c.terms));
        Settings(false, c.all);
        // After Settings, which sets the term count back to 0.
        Terms(c.terms);
        ASSERT_TRUE(SearchMemoText(nullptr, &shelf.A()));
        EXPECT_EQ(Hits(), c.hits);
    }
    // A photo-information condition holds the whole element: a part of a value finds nothing.
    shelf.Info(a, 0, L"<写真区分>施工状況写真</写真区分>\n<撮影年月日>2024-01-05</撮影年月日>\n");
    shelf.Info(a, 1, L"<写真区分>施工状況</写真区分>\n<撮影年月日>20240105</撮影年月日>\n");
    Settings(false);
    // The closing tag is part of the term, so it is not contained in frame 0's element, whose
    // value goes on with 写真 after 施工状況.
    Terms(L"<写真区分>施工状況</写真区分>");
    ASSERT_TRUE(SearchPhotoInfo(nullptr, &shelf.A()));
    EXPECT_EQ(Hits(), V{"0:1"});
    // For printing the shooting date filters: a date with hyphens never passes.
    Terms(L"<写真区分>施工状況");
    // The term just set has no closing tag and fits the elements of both frames, so it is the date
    // alone that separates them below.
    SRCHSTRCT &s = SearchSettings();
    s.bDate = 1;
    s.wYearFrom = 2024, s.byMonthFrom = 1, s.byDayFrom = 1;
    s.wYearTo = 2024, s.byMonthTo = 1, s.byDayTo = 31;
    ASSERT_TRUE(SearchPhotoInfoForPrint(nullptr, &shelf.A()));
    EXPECT_EQ(Hits(), V{"0:1"});
    // One day short of the picture's 20240105, so the hit of the range up to 31 January is lost.
    s.byDayTo = 4;
    ASSERT_TRUE(SearchPhotoInfoForPrint(nullptr, &shelf.A()));
    EXPECT_TRUE(Hits().empty());
}

// The tag of a hit tells the two sorts apart: 1 for a picture without photo information, 2 for one
// with it. Frame 1, a .JPG that holds no picture, and frame 2, a PNG, are no hits, and the two
// reference drawings are left out.
TEST(ImageSearchWorkers, NoExifPictures)
{
    SearchShelf shelf;
    const int a = shelf.album;  // frame 0: a JPEG without Exif data
    shelf.Put(a, 1, "not a picture");
    WritePicture(shelf.Folder(a) + L"\\P2.PNG");
    // WritePicture is given a path and knows nothing of the album, so the frame's file name and
    // kind are entered by hand. Without them the frame would stay empty for the search.
    wcscpy(shelf.A().lpFrame[2].szFile, L"P2.PNG");
    shelf.A().lpFrame[2].nKind = 1;
    // Three more JPEGs without Exif data: a reference drawing known only by its link file, one
    // known by its information file, and a photo with photo information.
    const std::wstring drawing = L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<参考図情報>\n</参考図情報>\n";
    for (int k = 3; k <= 5; ++k) {
        const std::wstring name = L"P" + std::to_wstring(k) + L".JPG";
        WritePicture(shelf.Folder(a) + L"\\" + name);
        wcscpy(shelf.A().lpFrame[k].szFile, name.c_str());
        shelf.A().lpFrame[k].nKind = 1;
    }
    WriteUtf16(shelf.Folder(a) + L"\\P3.XLS", drawing);
    WriteUtf16(shelf.Folder(a) + L"\\P4.XML", drawing);
    shelf.Info(a, 5, L"<写真ファイル情報/>\n");
    Settings(false);
    ASSERT_TRUE(SearchNoExifImages(nullptr, &shelf.A()));
    EXPECT_EQ(Hits(true), (V{"0:0#1", "0:5#2"}));
    // The building-works edition leaves the frames with photo information to their own check.
    g.bks.nPlanFlag = 4;
    ASSERT_TRUE(SearchNoExifImages(nullptr, &shelf.A()));
    EXPECT_EQ(Hits(true), V{"0:0#1"});
}

TEST(ImageSearchWorkers, NonconformingPicturesByTheirInformationKind)
{
    SearchShelf shelf;
    const int a = shelf.album;
    shelf.Info(a, 0, L"<写真ファイル情報/>\n");  // a photo: a JPEG without Exif data
    shelf.Put(a, 1, "not a picture");
    shelf.Info(a, 1, L"<写真ファイル情報/>\n");  // a photo that is no JPEG
    shelf.Put(a, 2, "not a picture");              // no information file: neither kind, skipped
    WritePicture(shelf.Folder(a) + L"\\P3.BMP");
    wcscpy(shelf.A().lpFrame[3].szFile, L"P3.BMP");
    shelf.A().lpFrame[3].nKind = 1;
    WriteUtf16(shelf.Folder(a) + L"\\P3.XML", L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<参考図情報>\n</参考図情報>\n");  // a drawing, not JPEG or TIFF
    Settings(false);
    // Starts at a value no count can have, so a search that returned without setting it would not
    // pass.
    int hits = -1;
    ASSERT_EQ(SearchNonconformingImages(nullptr, &shelf.A(), &hits), 1);
    ASSERT_EQ(hits, 3);
    // This list has elements of type NONCONFORMING_HIT; Hits would read it with the wrong layout.
    // The count asserted above keeps the loop below within its three elements.
    const auto *h = static_cast<const NONCONFORMING_HIT *>(SearchState().pSrchHit);
    struct Want {
        int frame, format, noExif;
    } want[] = {{0, 0, 1}, {1, 1, 0}, {3, 1, 0}};
    // Frame 2 is missing from the expected list because it has no information file, while nSeq
    // runs on without a gap: frame 3 is hit number 3. The flags are compared as zero or not zero.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h[i].nFrame, want[i].frame);
        EXPECT_EQ(h[i].nBadFormat != 0, want[i].format != 0);
        EXPECT_EQ(h[i].nNoExif != 0, want[i].noExif != 0);
        EXPECT_EQ(h[i].nSeq, i + 1);
    }
    // Ends the life of the list, so h must not be read again until it is set anew from the second
    // search.
    FreeNonconformingHits();
    EXPECT_EQ(SearchState().nSrchHit, 0);

    // Under plan flag 4 the extension decides, not the information file: the bitmap is skipped,
    // the frame without information judged.
    g.bks.nPlanFlag = 4;
    ASSERT_EQ(SearchNonconformingImages(nullptr, &shelf.A(), &hits), 1);
    ASSERT_EQ(hits, 3);
    h = static_cast<const NONCONFORMING_HIT *>(SearchState().pSrchHit);
    // Again three hits, but other ones: frames 0, 1 and 2. The third hit is what shows the change,
    // as it was frame 3 before.
    EXPECT_EQ(h[2].nFrame, 2);
}

// ---- The condition dialogs ------------------------------------------------------------

int Number(HWND dlg, int id) { return int(GetDlgItemInt(dlg, id, nullptr, TRUE)); }

TEST(ImageSearchDialogs, FileConditionsSizesAndDates)
{
    SearchShelf shelf;
    Settings(false);
    SRCHSTRCT before = SearchSettings();
    // Cancel leaves the settings as they were.
    {
        // The script has to exist before the dialog opens: DialogBoxParamW does not return until
        // the dialog closes, and it is the script's thread that closes it. The end of the block
        // joins that thread.
        DialogScript script({{[](HWND dlg) {
            DialogScript::Check(dlg, 13566, true);
            DialogScript::SetText(dlg, 13567, L"jpg");
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        EXPECT_EQ(DialogBoxParamW(g.hInst, L"SRCHFILEDIALOG", nullptr, SrchFileDlgProc, 0), 0);
    }
    EXPECT_EQ(memcmp(&before, &SearchSettings(), sizeof before), 0);

    SYSTEMTIME today;
    GetLocalTime(&today);
    // Written by the script's thread through references and read only after the block has joined
    // it. The same pattern serves the other tests that carry values out of a dialog.
    int shownYear = 0, shownTo = 0, afterSpin = 0, afterTyping = 0, keptTo = -1;
    {
        DialogScript script({{[&](HWND dlg) {
            // Read before anything is changed, so these are the values the dialog opens with for
            // settings whose dates are all zero.
            shownYear = Number(dlg, 11851);
            shownTo = Number(dlg, 11857);
            DialogScript::Check(dlg, 11850, true);
            // BM_SETCHECK changes the mark but sends the dialog no notification, so the click is
            // reported by hand. Otherwise the dialog would not react to the box.
            SendMessageW(dlg, WM_COMMAND, 11850, 0);
            // The first year raised above the second with its spin bar gives way to the second.
            SetDlgItemInt(dlg, 11851, 2020, FALSE);
            SetDlgItemInt(dlg, 11857, 2020, FALSE);
            // One step up from 2020 would be 2021, above the second year, so the field has to read
            // 2020 again. The message carries the spin bar's handle, which tells the dialog which
            // field is meant.
            SendMessageW(dlg, WM_VSCROLL, SB_LINEUP, LPARAM(GetDlgItem(dlg, 11852)));
            afterSpin = Number(dlg, 11851);
            // 300 typed into a day keeps its low 8 bits, 44, clamped to 31.
            SetDlgItemInt(dlg, 11861, 300, FALSE);
            afterTyping = Number(dlg, 11861);
            DialogScript::Check(dlg, 13568, true);
            SendMessageW(dlg, WM_COMMAND, 13568, 0);
            SetDlgItemInt(dlg, 13569, 10, TRUE);
            SetDlgItemInt(dlg, 13570, 5, TRUE);
            // Sent, not posted as Press does, so the dialog has handled it when the next line
            // reads the field. The range 10 to 5 is turned into 10 to 10 and the dialog stays
            // open; the second button press then goes through.
            SendMessageW(dlg, WM_COMMAND, IDC_SRCH_SEARCH, 0);
            keptTo = Number(dlg, 13570);  // corrected, still open
            DialogScript::Press(dlg, IDC_SRCH_EXTRACT);
        }}});
        EXPECT_EQ(DialogBoxParamW(g.hInst, L"SRCHFILEDIALOG", nullptr, SrchFileDlgProc, 0), IDC_SRCH_EXTRACT);
    }
    EXPECT_EQ(shownYear, today.wYear) << "an empty first date opens as today";
    EXPECT_EQ(shownTo, today.wYear) << "and the second date is raised to it";
    EXPECT_EQ(afterSpin, 2020);
    EXPECT_EQ(afterTyping, 31);
    EXPECT_EQ(keptTo, 10);
    const SRCHSTRCT &s = SearchSettings();
    EXPECT_EQ(s.bDate, 1);
    EXPECT_EQ(s.wYearFrom, 2020);
    EXPECT_EQ(s.byDayTo, 31);
    EXPECT_EQ(s.nSizeFrom, 10);
    EXPECT_EQ(s.nSizeTo, 10);

    // 0 to 0 searches that range; the next opening shows the size box off.
    SearchSettings().nSizeFrom = SearchSettings().nSizeTo = 0;
    // Starts as the opposite of what is expected, so a script that never ran would fail the test.
    bool sizeOn = true;
    {
        DialogScript script({{[&](HWND dlg) {
            sizeOn = IsDlgButtonChecked(dlg, 13568) == BST_CHECKED;
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        DialogBoxParamW(g.hInst, L"SRCHFILEDIALOG", nullptr, SrchFileDlgProc, 0);
    }
    EXPECT_FALSE(sizeOn);
}

TEST(ImageSearchDialogs, TextAndPhotoInformationConditions)
{
    SearchShelf shelf(16);
    Settings(false);
    {
        DialogScript script({{[](HWND dlg) {
            DialogScript::SetText(dlg, 11790, L"掘削\r\n\r\n  \r\n床付");
            // Both buttons are set, because BM_SETCHECK changes only the button it is sent to and
            // would leave the other one checked.
            DialogScript::Check(dlg, 11800, false);
            DialogScript::Check(dlg, 11801, true);
            SendMessageW(dlg, WM_COMMAND, 11801, 0);
            DialogScript::Press(dlg, IDC_SRCH_SEARCH);
        }}});
        EXPECT_EQ(DialogBoxParamW(g.hInst, L"SEARCHTEXTDIALOG", nullptr, SearchTextDlgProc, 0), IDC_SRCH_SEARCH);
    }
    EXPECT_EQ(SearchSettings().nTerm, 3) << "a line of spaces is a term";
    EXPECT_EQ(SearchSettings().bAll, 1);
    // Index 2, because the blank line between is term 1: the text gives 掘削, two spaces and 床付,
    // while the empty line gives no term.
    EXPECT_STREQ(SearchState().ppszTerm[2], L"床付");
    wchar_t kept[4096] = L"";
    GetProfileText(L"search2", L"searchtxt", nullptr, kept, 4096, g.szProfile);
    EXPECT_STREQ(kept, L"掘削\r\n\r\n  \r\n床付");
    EndSearchState();

    // Photo information: nothing given, then only blanks, then a condition.
    bool representative = false;
    {
        // Five steps for three rounds: the condition dialog at 0, 2 and 4, and the warning that
        // follows a refused condition at 1 and 3. The empty steps press OK in the warning. The
        // dialog stays open through both refusals.
        DialogScript script({{[&](HWND dlg) {
                                 representative = IsWindowEnabled(GetDlgItem(dlg, 31457)) != 0;
                                 DialogScript::Press(dlg, IDC_SRCH_SEARCH);
                             }},
                             {},
                             {[](HWND) {
                                 // Looks the condition dialog up by its caption instead of using
                                 // the window passed in, so the text goes to the right dialog
                                 // whichever one the script picked.
                                 HWND dlg = FindWindowW(L"#32770", L"工事写真情報を検索");
                                 DialogScript::SetText(dlg, 31452, L"　 ");
                                 DialogScript::Press(dlg, IDC_SRCH_SEARCH);
                             }},
                             {},
                             {[](HWND dlg) {
                                 DialogScript::SetText(dlg, 31452, L"施工状況");
                                 DialogScript::Press(dlg, IDC_SRCH_EXTRACT);
                             }}});
        EXPECT_EQ(DialogBoxParamW(g.hInst, L"SEARCHXMLDIALOG", nullptr, SearchXmlDlgProc, 16), IDC_SRCH_EXTRACT);
        // Read while the script still exists. A step records caption and text before it acts, so
        // all five are there once the last press has closed the dialog.
        const std::vector<std::wstring> texts = script.Texts(), captions = script.Captions();
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(captions[1], L"警告");
        EXPECT_EQ(texts[1], L"検索条件を指定してください。");
        EXPECT_EQ(texts[3], L"空白（半角/全角）を条件として検索することはできません。\r\n検索条件を指定し直してください。");
    }
    EXPECT_TRUE(representative) << "edition 8 knows the representative photo";
    ASSERT_EQ(SearchSettings().nTerm, 1);
    // The field's text has become a whole element with both tags, the form that SearchPhotoInfo is
    // given in the worker test, so a value must match in full.
    EXPECT_STREQ(SearchState().ppszTerm[0], L"<写真区分>施工状況</写真区分>");
    EndSearchState();

    // In viewer mode there is no extraction.
    g.bViewer = 1;
    bool extract = true;
    {
        DialogScript script({{[&](HWND dlg) {
            // IsWindowVisible is also false for a child of a hidden window. The script hands over
            // only visible dialogs, so here the answer is about the button itself.
            extract = IsWindowVisible(GetDlgItem(dlg, IDC_SRCH_EXTRACT)) != 0;
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        DialogBoxParamW(g.hInst, L"SEARCHTEXTDIALOG", nullptr, SearchTextDlgProc, 0);
    }
    g.bViewer = 0;
    EXPECT_FALSE(extract);
}

// ---- The commands ---------------------------------------------------------------------

// The condition dialogs, the hit browser and the reference-drawing information dialogs are
// set in the program's proportional Gothic face at 9 points, as their templates say.
TEST(ImageSearchDialogs, TheDialogsAreSetInTheProportionalGothicFace)
{
    for (const wchar_t *name : {L"SRCHSAMEIMGDIALOG", L"SRCHNOEXIFIMGDIALOG", L"SRCHEXILESSV21DIALOG", L"SRCHCHANGEIMGDIALOG",
                                L"SRCHFILEDIALOG", L"SEARCHTEXTDIALOG", L"SEARCHXMLDIALOG", L"SEARCHXMLDIALOG1",
                                L"PRNSRCHXMLDIALOG", L"PRNSRCHXMLDIALOG1", L"EXECSEARCHDIALOG", L"SANKOUZUINFO", L"SANKOUZUINFO1"}) {
        SCOPED_TRACE(testing_util::Utf8Of(name));
        // The dialog procedure handles no message, so the font comes from the template alone and
        // no program code can change it. The assertion below also fails if a template of that name
        // cannot be opened.
        HWND dlg = CreateDialogParamW(g.hInst, name, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        ASSERT_TRUE(dlg);
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(HFONT(SendMessageW(dlg, WM_GETFONT, 0, 0)), sizeof lf, &lf));
        EXPECT_STREQ(lf.lfFaceName, L"ＭＳ Ｐゴシック");
        HDC dc = GetDC(dlg);
        // Turns the pixel height back into points: at 96 dots per inch a height of 12 gives 12 *
        // 72 / 96 = 9. The sign is dropped because a negative lfHeight is the usual way to give
        // the character height.
        EXPECT_EQ(MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, GetDeviceCaps(dc, LOGPIXELSY)), 9);
        ReleaseDC(dlg, dc);
        DestroyWindow(dlg);
    }
}

TEST(ImageSearchCommands, CancelNothingFoundAndTheResultAlbum)
{
    SearchShelf shelf;
    const int before = g.nAbm;
    {
        DialogScript script({{[](HWND dlg) { DialogScript::Press(dlg, IDCANCEL); }}});
        // Cancel gives 1 just as a finished search does, so the return value does not tell whether
        // anything was searched.
        EXPECT_EQ(SearchFileCmdProc(nullptr, &shelf.A()), 1);
    }
    // Nothing found.
    {
        DialogScript script({{[](HWND dlg) {
                                 DialogScript::Check(dlg, 13564, true);
                                 SendMessageW(dlg, WM_COMMAND, 13564, 0);
                                 DialogScript::SetText(dlg, 13565, L"none");
                                 DialogScript::Press(dlg, IDC_SRCH_SEARCH);
                             }},
                             {}});
        EXPECT_EQ(SearchFileCmdProc(nullptr, &shelf.A()), TRUE);
        EXPECT_EQ(script.Texts().at(1), L"該当するものは見つかりませんでした。");
    }
    EXPECT_STREQ(SearchSettings().szName, L"none");
    // Extraction: a new album "検索結果" of eight frames (kept to whole spreads) with a copy of the hit.
    {
        DialogScript script({{[](HWND dlg) {
            // Box 13564 is left as the dialog opens it, since the name of the search before was
            // kept; only the text is replaced.
            DialogScript::SetText(dlg, 13565, L"P0");
            DialogScript::Press(dlg, IDC_SRCH_EXTRACT);
        }}});
        EXPECT_EQ(SearchFileCmdProc(nullptr, &shelf.A()), TRUE);
    }
    ASSERT_EQ(g.nAbm, before + 1);
    ABM_WND &result = shelf.Album(g.nAbm - 1);
    EXPECT_STREQ(result.szName, L"検索結果");
    // Rounding up to whole spreads may add frames to the eight, so the test accepts a range and
    // not one number.
    EXPECT_GE(result.nNum, 8);
    EXPECT_LT(result.nNum, 16);
    ASSERT_TRUE(result.lpFrame);
    // Looks for the file in the new album's own folder: an entry in the frame without the copied
    // picture would not be enough.
    EXPECT_TRUE(Exists(shelf.Folder(g.nAbm - 1) + L"\\" + result.lpFrame[0].szFile));
    if (result.hWnd) DestroyWindow(result.hWnd);
}

// Extraction whose hits lie only in a closed album with a password copies nothing: it says so
// and makes no album.
TEST(ImageSearchCommands, HitsOnlyInALockedClosedAlbumAreNotExtracted)
{
    SearchShelf shelf;
    // The case is about a closed album, so the test stops here if the shelf had a window open for
    // it.
    ASSERT_EQ(shelf.A().hWnd, nullptr);
    wchar_t password[MAX_PATH] = L"";
    ASSERT_GT(GetAbmPasswordPath(&shelf.A(), password), 0);
    HANDLE f = CreateFileW(password, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    const char block[1024] = {};
    WriteFile(f, block, sizeof block, &done, nullptr);
    // The file was opened with share mode 0, which keeps other opens out, so it must be closed
    // before the search looks at the album.
    CloseHandle(f);
    const int before = g.nAbm;
    {
        DialogScript script({{[](HWND dlg) {
                                 DialogScript::SetText(dlg, 13565, L"P0");
                                 DialogScript::Press(dlg, IDC_SRCH_EXTRACT);
                             }},
                             {}});
        SearchFileCmdProc(nullptr, &shelf.A());
        ASSERT_GE(script.Texts().size(), 2u);
        EXPECT_EQ(script.Texts().at(1), L"該当するものは見つかりませんでした。");
    }
    EXPECT_EQ(g.nAbm, before);
}

// Deleting same images: every selected line goes, also one in an album whose frames are not in
// memory (never shown in the dialog); the question comes once.
TEST(ImageSearchCommands, DeletingSameImagesReachesAnAlbumNeverShown)
{
    SearchShelf shelf;
    const int a = shelf.album, b = shelf.second;
    shelf.Put(a, 0, "same bytes");
    shelf.Put(b, 0, "same bytes");
    ASSERT_TRUE(SaveAlbumProfile(&shelf.Album(a), 0, 0, 1));
    ASSERT_TRUE(SaveAlbumProfile(&shelf.Album(b), 1, 0, 1));
    // The point of the test: after its save the second album has no frames in memory, so the
    // deletion has to get at them by itself.
    ASSERT_EQ(shelf.Album(b).lpFrame, nullptr);
    Settings(true);
    std::vector<std::wstring> lines;
    size_t asked = 0;
    {
        DialogScript script({{[](HWND dlg) { DialogScript::Press(dlg, IDC_SRCH_SEARCH); }},
                             {[](HWND dlg) {
                                 // Index -1 selects every line of a list with multiple selection.
                                 SendDlgItemMessageW(dlg, 11843, LB_SETSEL, TRUE, -1);
                                 // Posted, so that this step ends at once. A sent press would
                                 // return only after the deletion question had closed, and the
                                 // question is answered by this same thread in its next step.
                                 DialogScript::Press(dlg, 11842);
                             }},
                             {[](HWND dlg) { DialogScript::Press(dlg, 13472); }},  // the deletion question: 削除
                             {[&](HWND dlg) {
                                 HWND list = GetDlgItem(dlg, 11843);
                                 auto line = [list](int i) {
                                     // LB_GETTEXT takes no buffer length, so the buffer itself
                                     // must have room for the longest line.
                                     wchar_t t[MAX_PATH + 300] = L"";
                                     SendMessageW(list, LB_GETTEXT, WPARAM(i), LPARAM(t));
                                     return std::wstring(t);
                                 };
                                 // The list is back in front as soon as the question closes,
                                 // perhaps before the deletion is through. The last line to change
                                 // is therefore awaited, for at most 3000 ms, before the lines are
                                 // collected.
                                 testing_util::WaitUntil([&] { return line(1) == L" - "; }, 3000);
                                 for (int i = 0; i < int(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) lines.push_back(line(i));
                                 DialogScript::Press(dlg, IDCANCEL);
                             }}});
        EXPECT_EQ(SearchSameImageCmdProc(nullptr, &shelf.A()), TRUE);
        asked = script.Done();
    }
    // Condition dialog, list, one question, list again. A second question would have taken the
    // place of the fourth step.
    EXPECT_EQ(asked, 4u);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L" - ", L" - "}));
    EXPECT_FALSE(Exists(shelf.Folder(a) + L"\\P0.JPG"));
    EXPECT_FALSE(Exists(shelf.Folder(b) + L"\\P0.JPG")) << "the album never shown lost its copy too";
    // If the frames are still not in memory they are read from the profile, so the emptied frame
    // must have been saved there too.
    if (!shelf.Album(b).lpFrame) ASSERT_TRUE(LoadAlbumProfile(&shelf.Album(b), 0, 1, 0));
    EXPECT_EQ(shelf.Album(b).lpFrame[0].szFile[0], 0) << "its frame stays, empty";
    if (shelf.A().hWnd) DestroyWindow(shelf.A().hWnd);
}

// Moving to the next hit repaints the memo-display button of the hit's album, whose face
// follows the display the search set.
TEST(ImageSearchCommands, ShowingAHitRepaintsTheMemoDisplayButton)
{
    SearchShelf shelf;
    // A second hit for the name "P", without which there would be nothing to move on to.
    shelf.Put(shelf.album, 1, "second");
    bool pending = false, found = false;
    {
        DialogScript script({{[](HWND dlg) {
                                 DialogScript::Check(dlg, 13564, true);
                                 SendMessageW(dlg, WM_COMMAND, 13564, 0);
                                 DialogScript::SetText(dlg, 13565, L"P");
                                 DialogScript::Press(dlg, IDC_SRCH_SEARCH);
                             }},
                             {[&](HWND dlg) {
                                 HWND button = shelf.A().hWnd ? GetDlgItem(shelf.A().hWnd, 32796) : nullptr;
                                 found = button != nullptr;
                                 if (button) {
                                     // Clears what is still to be painted from the opening of the
                                     // album, first in the window and then in the button. An
                                     // update region found after the move then comes from the
                                     // move.
                                     UpdateWindow(shelf.A().hWnd);
                                     ValidateRect(button, nullptr);
                                     SendMessageW(dlg, WM_COMMAND, 11840, 0);
                                     RECT r{};
                                     // FALSE leaves the background alone: the region is only asked
                                     // for, and the button is not painted here.
                                     pending = GetUpdateRect(button, &r, FALSE) != 0;
                                 }
                                 DialogScript::Press(dlg, IDCANCEL);
                             }}});
        EXPECT_EQ(SearchFileCmdProc(nullptr, &shelf.A()), TRUE);
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(pending);
    if (shelf.A().hWnd) DestroyWindow(shelf.A().hWnd);
}

// The same-image list moves from one album to the other as a browse does: the album shown
// before is minimised.
TEST(ImageSearchCommands, TheSameImageListMinimisesTheAlbumShownBefore)
{
    SearchShelf shelf;
    const int a = shelf.album, b = shelf.second;
    shelf.Put(a, 0, "same bytes");
    shelf.Put(b, 0, "same bytes");
    Settings(true);
    bool firstIconic = false, secondShown = false;
    {
        DialogScript script({{[](HWND dlg) { DialogScript::Press(dlg, IDC_SRCH_SEARCH); }},
                             {[&](HWND dlg) {
                                 HWND list = GetDlgItem(dlg, 11843);
                                 SendMessageW(list, LB_SETSEL, FALSE, -1);
                                 SendMessageW(list, LB_SETSEL, TRUE, 1);
                                 SendMessageW(list, LB_SETCARETINDEX, 1, FALSE);
                                 // A list box does not report a selection made by messages, so the
                                 // notification is sent by hand. Being sent, it has been handled
                                 // when the two windows are looked at below.
                                 SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(11843, LBN_SELCHANGE), LPARAM(list));
                                 firstIconic = shelf.Album(a).hWnd && IsIconic(shelf.Album(a).hWnd);
                                 secondShown = shelf.Album(b).hWnd && !IsIconic(shelf.Album(b).hWnd);
                                 DialogScript::Press(dlg, IDCANCEL);
                             }}});
        EXPECT_EQ(SearchSameImageCmdProc(nullptr, &shelf.A()), TRUE);
    }
    EXPECT_TRUE(firstIconic);
    EXPECT_TRUE(secondShown);
    for (int i : {a, b})
        if (shelf.Album(i).hWnd) DestroyWindow(shelf.Album(i).hWnd);
}

TEST(ImageSearchCommands, BrowsingOneHit)
{
    SearchShelf shelf;
    std::wstring caption;
    bool prev = true, next = true;
    // A real window is passed to the command, so that a missing owner shows a decision of the
    // command and not just a null argument. The variable owner starts with it, so it must be
    // overwritten to pass.
    HWND caller = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND owner = caller;
    {
        DialogScript script({{[](HWND dlg) {
                                 DialogScript::Check(dlg, 13564, true);
                                 SendMessageW(dlg, WM_COMMAND, 13564, 0);
                                 DialogScript::SetText(dlg, 13565, L"P0");
                                 DialogScript::Press(dlg, IDC_SRCH_SEARCH);
                             }},
                             {[&](HWND dlg) {
                                 wchar_t t[128];
                                 GetWindowTextW(dlg, t, 128);
                                 caption = t;
                                 prev = IsWindowEnabled(GetDlgItem(dlg, 11841)) != 0;
                                 next = IsWindowEnabled(GetDlgItem(dlg, 11840)) != 0;
                                 owner = GetWindow(dlg, GW_OWNER);
                                 DialogScript::Press(dlg, IDCANCEL);
                             }}});
        EXPECT_EQ(SearchFileCmdProc(caller, &shelf.A()), TRUE);
    }
    DestroyWindow(caller);
    EXPECT_EQ(owner, nullptr) << "the hits are browsed without an owner window";
    EXPECT_EQ(caption, L"1 件のヒット中 1 件目を表示中");
    EXPECT_FALSE(prev);
    EXPECT_FALSE(next);
    // The dialog's handle must be gone from the shared state once it has closed, or later code
    // could take it for an open one.
    EXPECT_EQ(SearchState().hSrchDlg, nullptr);
    EXPECT_EQ(shelf.A().nFocus, 0);
    if (shelf.A().hWnd) DestroyWindow(shelf.A().hWnd);
}

} // namespace

namespace {

// The insertion job's check of the pictures it takes in: with the check on, the pictures that
// do not conform come up in the browse dialog with their reasons, one after the other; with
// the check off, nothing comes up.
TEST(ImageSearchCommands, TheInsertionJobShowsThePicturesThatDoNotConform)
{
    SearchShelf shelf(16);
    OutsideTempDir src(L"insert_check");
    WritePicture(src / L"A.BMP");
    WritePicture(src / L"B.JPG");
    ABM_WND &a = shelf.Album(shelf.second);
    // What the dialog shows for one hit. The starting values are ones the checks below would
    // reject, so a field that was never filled in is noticed.
    struct Seen {
        std::wstring caption, text;
        bool next = false;
        LRESULT top = -1;
        DWORD selEnd = 1;
    } first, second;
    auto look = [](HWND dlg, Seen *s) {
        wchar_t t[1024] = L"";
        GetWindowTextW(dlg, t, 1024);
        s->caption = t;
        GetDlgItemTextW(dlg, 13571, t, 1024);
        s->text = t;
        s->next = IsWindowEnabled(GetDlgItem(dlg, 11840)) != 0;
        s->top = SendDlgItemMessageW(dlg, 13571, EM_GETFIRSTVISIBLELINE, 0, 0);
        // Only the end of the selection is asked for. The start cannot lie behind the end, so an
        // end of 0 means that nothing is selected and the caret is at the top.
        SendDlgItemMessageW(dlg, 13571, EM_GETSEL, 0, LPARAM(&s->selEnd));
    };
    g.set.VerifyWhileReading = 1;
    {
        DialogScript script({{[&](HWND dlg) {
            look(dlg, &first);
            // Sent, so the dialog already shows the second picture when look reads it again. Both
            // pictures are gone through in one dialog, which is why a single step is enough.
            SendMessageW(dlg, WM_COMMAND, 11840, 0);
            look(dlg, &second);
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        ASSERT_EQ(StartInsertJob(nullptr, src.path.c_str(), &a, -1, 0), 1);
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_STREQ(shelf.Album(shelf.second).lpFrame[0].szFile, L"A.BMP");
    EXPECT_EQ(first.caption, L"2 件のヒット中 1 件目を表示中");
    // rfind with position 0 tests whether the text begins with this reason; others may follow it.
    EXPECT_EQ(first.text.rfind(L"ファイルフォーマットが正しくありません。（工事写真）\r\n", 0), 0u) << testing::PrintToString(first.text);
    EXPECT_TRUE(first.next);
    EXPECT_EQ(first.top, 0) << "the reasons in sight";
    EXPECT_EQ(first.selEnd, 0u) << "nothing selected";
    EXPECT_EQ(second.caption, L"2 件のヒット中 2 件目を表示中");
    // B.JPG has the right format and lacks just the Exif data, so the format reason of the picture
    // before must not be left standing.
    EXPECT_EQ(second.text.find(L"ファイルフォーマット"), std::wstring::npos) << testing::PrintToString(second.text);
    EXPECT_NE(second.text.find(L"Exif 情報がありません。"), std::wstring::npos) << testing::PrintToString(second.text);
    EXPECT_EQ(SearchState().nSrchHit, 0) << "the list goes with the dialog";
    EXPECT_EQ(SearchState().hSrchDlg, nullptr);
    if (HWND w = shelf.Album(shelf.second).hWnd) DestroyWindow(w);

    g.set.VerifyWhileReading = 0;
    {
        // No dialog is expected, but if one came up the job would wait for an answer, so the
        // script is there to cancel it. With nothing to answer, its thread ends when the block
        // does.
        DialogScript script({{[](HWND dlg) { DialogScript::Press(dlg, IDCANCEL); }}});
        ASSERT_EQ(StartInsertJob(nullptr, src.path.c_str(), &shelf.A(), -1, 0), 1);
        EXPECT_EQ(script.Done(), 0u) << (script.Done() ? testing::PrintToString(script.Texts()[0]) : "");
    }
    // Frame 1 this time: the first album already holds a picture in frame 0, whereas the second
    // album was empty.
    EXPECT_STREQ(shelf.A().lpFrame[1].szFile, L"A.BMP");
}

} // namespace

namespace {

// An album window that shows its front cover turns to the hit's page: the cover goes.
TEST(ImageSearchCommands, AHitInAnAlbumShowingItsCoverIsShownOnItsPage)
{
    SearchShelf shelf(16);
    ABM_WND &a = shelf.A();
    ASSERT_TRUE(OpenAlbumWindow(nullptr, &a, 1));
    ASSERT_TRUE(GetAbmView(&a));
    // Set directly in the view of the open window, so that the cover is showing when the hit is
    // reached.
    GetAbmView(&a)->bFrontCover = 1;
    // One hit made by hand in place of a search. It lies on the stack of the test and lasts beyond
    // the call, which comes back only after the dialog has closed.
    NONCONFORMING_HIT hit{};
    hit.nNoExif = 1, hit.nAbm = shelf.album, hit.nFrame = 0, hit.nSeq = 1;
    // Stays at -1 if the album has no view while the dialog is open, which the check for 0 would
    // report as well.
    int cover = -1;
    {
        DialogScript script({{[&](HWND dlg) {
            if (const ABM_VIEW *v = GetAbmView(&a)) cover = v->bFrontCover;
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        ShowNonconformingHitList(&hit, 1);
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(cover, 0);
    EXPECT_EQ(a.nFocus, 0);
    if (a.hWnd) DestroyWindow(a.hWnd);
}

} // namespace

namespace {

// In the tree view the conformance hits are the thumbnail pane's cells: the focus moves to the
// hit's cell and no album window opens.
TEST(ImageSearchCommands, InTheTreeViewAConformanceHitIsTheThumbnailPanesCell)
{
    SearchShelf shelf(16);
    HWND pane = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    // Made before the first change to the frame, so the old contents come back even if the test is
    // left early.
    testing_util::RestoreOnExit restoreFrame(g_tvFrame);
    SetTreeViewMode(1);
    g_tvFrame.hwndThumbPane = pane;
    g_tvFrame.nSelAbm = shelf.album;
    // No cell has the focus at first, so the 0 read later must come from showing the hit.
    g_tvFrame.nFocus = -1;
    NONCONFORMING_HIT hit{};
    hit.nBadFormat = 1, hit.nAbm = shelf.album, hit.nFrame = 0, hit.nSeq = 1;
    HWND shownIn = nullptr;
    int focus = -1;
    std::wstring text;
    {
        DialogScript script({{[&](HWND dlg) {
            // Read while the dialog is open, because the window that shows the hit is of interest
            // during the browsing and not after it.
            shownIn = SearchState().hSrchAbmWnd;
            focus = g_tvFrame.nFocus;
            wchar_t t[1024] = L"";
            GetDlgItemTextW(dlg, 13571, t, 1024);
            text = t;
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        ShowNonconformingHitList(&hit, 1);
        EXPECT_EQ(script.Done(), 1u);
    }
    // The tree view is switched off before its pane is destroyed, so the mode is never on with a
    // dead window as its pane. The check further down compares just the handle's value.
    SetTreeViewMode(0);
    DestroyWindow(pane);
    EXPECT_EQ(shownIn, pane);
    EXPECT_EQ(focus, 0);
    EXPECT_EQ(shelf.A().hWnd, nullptr) << "no album window";
    EXPECT_EQ(text.rfind(L"ファイルフォーマットが正しくありません。（工事写真）", 0), 0u) << testing::PrintToString(text);
}

} // namespace
