/*
 * Drives the bookshelf settings dialog and the functions behind it, then compares what they left
 * in g and in the profile files on disk. A dialog test prepares g and the profile, hands Run a
 * callback that reads and operates the controls, and inspects the profile once the dialog has
 * closed. OK or Cancel is posted when it should end the dialog, and sent when a message box is
 * expected, so that the box is answered and its text captured before the callback goes on. The
 * fixture directs the paths in g to a test folder and puts the saved g back afterwards.
 */
#include "main/menus/bks_settings.h"
#include "main/menus/settings.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/globals.h"
#include "main/startup/tests/dialog_driver.h"
#include "main/startup/tests/test_util.h"
#include "main/storage/bks_password.h"
#include "shared/caldrix.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

using dlgtest::PageWith;
using WindowDriver = dlgtest::DialogDriver;

// The controls belong to the tab pages, which are windows of their own, so GetDlgItem has to be
// asked on the page that holds the id and not on the dialog.
HWND Item(HWND dlg, int ctl) { return GetDlgItem(PageWith(dlg, ctl), ctl); }
// BM_CLICK changes the button and notifies its page as a mouse click would, so controls that
// depend on it are already updated when the call returns.
void Click(HWND dlg, int ctl) { SendMessageW(Item(dlg, ctl), BM_CLICK, 0, 0); }
// Replaces the whole text. Setting window text is not held to an edit control's length limit, so a
// test of that limit must enter its text another way.
void Type(HWND dlg, int ctl, const wchar_t *text) { SetWindowTextW(Item(dlg, ctl), text); }
bool Checked(HWND dlg, int ctl) { return SendMessageW(Item(dlg, ctl), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// Reads a tab's caption from the tab control 13100 into a buffer that holds 63 characters and the
// terminator.
std::wstring TabText(HWND dlg, int index)
{
    wchar_t text[64] = L"";
    TCITEMW item = {TCIF_TEXT};
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(GetDlgItem(dlg, 13100), TCM_GETITEMW, WPARAM(index), LPARAM(&item));
    return text;
}

struct BksSettingsTest : ::testing::Test {
    // Copied when the fixture is constructed, which is before SetUp changes g, so TearDown can put
    // back the state the test found.
    GLOBAL_DATA saved = g;
    std::wstring root = MakeTestDir(L"bksset");
    // Built from root, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::wstring shelf = root + L"\\data";
    void SetUp() override
    {
        CreateDirectoryW(shelf.c_str(), nullptr);
        g.hInst = GetModuleHandleW(nullptr);
        g.hwndMain = nullptr;
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.nDpi = 96;
        g.lpAbm = nullptr;
        g.nAbm = 0;
        g.bShared = 0;
        g.bks = BKS_INFO{};
        g.bks.nActive = 0;
        g.bks.nNum = 1;
        g.bks.nPlanFlag = 9;
        wcscpy_s(g.szAppDataDir, root.c_str());
        wcscpy_s(g.szSettingsDir, root.c_str());
        wcscpy_s(g.szDataMngDir, shelf.c_str());
        wcscpy_s(g.bks.szDataDir, shelf.c_str());
        wcscpy_s(g.szProfile, (root + L"\\Profile.dat").c_str());
        wcscpy_s(g.szBksProf, (shelf + L"\\BKSPROF.DAT").c_str());
        wcscpy_s(g.szNetProf, (shelf + L"\\NetProf.dat").c_str());
        // Empties the three cloud folder paths so that none carried over in g can match a folder
        // used by a test.
        g.szDropboxDir[0] = g.szBoxSyncDir[0] = g.szBoxDriveDir[0] = 0;
        // The order matters: release what g.set holds while it can still be reached, blank the
        // structure, then load with the paths above already pointing into the test folder.
        FreeSettings();
        g.set = SET_INFO{};
        LoadSettings();
    }
    void TearDown() override
    {
        // Must come before g is restored, because it has to release the settings of this test and
        // not those in the saved copy.
        FreeSettings();
        // Undoes the client folders that the cloud move test sets; they are kept outside g, so
        // restoring g would not reset them.
        SetCloudClientFolders(nullptr, nullptr);
        g = saved;
    }
    std::wstring Str(const wchar_t *key)
    {
        wchar_t v[600] = L"";
        GetPrivateProfileStringW(L"common", key, L"<none>", v, 600, g.szBksProf);
        return v;
    }
    // A null value deletes the key, which is how a test sets up the "nothing stored" case.
    void SetStr(const wchar_t *key, const wchar_t *value)
    {
        WritePrivateProfileStringW(L"common", key, value, g.szBksProf);
    }
    // Runs the dialog, `drive` acting once it is up.
    int Run(std::function<void(HWND)> drive)
    {
        // The driver has to exist before the dialog starts, since the next call returns only when
        // the dialog has closed. For the same reason each callback must end by posting OK or
        // Cancel, or Run would not come back.
        WindowDriver d(L"本棚の設定", std::move(drive));
        return BksSettingCmdProc(nullptr);
    }
};

} // namespace

TEST(BksSettingsRules, PhotoInfoEditionGroupsAndTheFirstPageTheyGive)
{
    // Group 0 does not by itself mean that there is no page: plan 76 has group 0 and still gets a
    // page, while plan 4 has neither. Plans 28 and 31 share group 14 but get different pages, so
    // the page cannot be derived from the group alone.
    struct { int plan, group; const wchar_t *page; } rows[] = {
        {4, 0, nullptr}, {76, 0, L"SETTINGTAB_PEB"}, {28, 14, L"IDD_KOUJIJYOHODIALOG"},
        {31, 14, L"SETTINGTAB_EIZEN"}, {9, 2, L"IDD_KOUJIJYOHODIALOG"}, {111, 6, L"IDD_KOUJIJYOHODIALOG"},
        {8, 6, L"IDD_KOUJIJYOHODIALOG"}, {301, 12, L"IDD_KOUJIJYOHODIALOG"}, {306, 13, L"IDD_KOUJIJYOHODIALOG"},
        {90, 11, L"IDD_KOUJIJYOHODIALOG"}, {581, 20, L"IDD_KOUJIJYOHODIALOG"}, {802, 41, L"IDD_KOUJIJYOHODIALOG"},
        {0, 0, nullptr}, {-3, 0, nullptr}, {10, 0, nullptr}, {20, 0, nullptr}, {999, 0, nullptr},
    };
    for (auto &r : rows) {
        EXPECT_EQ(GetPhotoInfoEdition(r.plan), r.group) << r.plan;
        const wchar_t *page = BksPhotoPageTemplate(r.plan);
        // A null page needs the separate pointer comparison in the other branch, as it is a valid
        // result meaning that the plan has no photo page.
        if (r.page) EXPECT_STREQ(page, r.page) << r.plan;
        else EXPECT_EQ(page, nullptr) << r.plan;
    }
}

TEST(BksSettingsRules, LengthInFullWidthUnits)
{
    // Under plan 9 two half-width letters make one unit and a remainder rounds up: "abc" is 1.5
    // and gives 2, eleven letters are 5.5 and give 6, and "a工" is 0.5 + 1 and gives 2. Half-width
    // katakana count as one unit apiece, and a surrogate pair is one character, not two. Plan 8
    // counts letters singly, so the same "abc" gives 3 there.
    struct { const wchar_t *text; int plan, units; } rows[] = {
        {L"", 9, 0},           {L"abc", 9, 2},          {L"abcdefghij", 9, 5},  {L"abcdefghijk", 9, 6},
        {L"工事種目名", 9, 5}, {L"工事種目名称", 9, 6}, {L"ｱｲｳ", 9, 3},        {L"a工", 9, 2},
        {L"\xD842\xDFB7", 9, 1}, {L"abc", 8, 3},        {L"\xD842\xDFB7x", 90, 2},
    };
    for (auto &r : rows) EXPECT_EQ(CountFullWidthCharsFor(r.text, r.plan), r.units) << r.plan;
}

TEST(BksSettingsRules, PasswordScramblingRoundTripsAndRefusesWhatItCannotHold)
{
    wchar_t a[BKS_PASSWORD_BUFFER], b[BKS_PASSWORD_BUFFER];
    std::wstring longest(BKS_PASSWORD_MAX, L'\xE9');
    for (const std::wstring &pw : {std::wstring(L"a"), std::wstring(L"Shelf pass 01"), longest}) {
        wcscpy_s(a, pw.c_str());
        // Encoding and decoding both work in place. The stored form takes four characters per
        // password character, so the buffer must be sized for that form and not for the plain
        // text.
        ASSERT_EQ(EncodeBksPassword(a), 1);
        EXPECT_EQ(wcslen(a), pw.size() * 4);
        ASSERT_EQ(DecodeBksPassword(a), 1);
        EXPECT_EQ(std::wstring(a), pw);
    }
    // New masks every time; the first character's group is the last one.
    int same = 0;
    // The masks are random, so one pair of encodings could be equal by chance. The test therefore
    // compares eight pairs and fails only if all of them are equal.
    for (int i = 0; i < 8; i++) {
        wcscpy_s(a, L"abc");
        wcscpy_s(b, L"abc");
        EncodeBksPassword(a);
        EncodeBksPassword(b);
        same += !wcscmp(a, b);
        // Three characters give twelve digits in reversed order, so the group at offset 8 belongs
        // to the first character, the "a".
        std::wstring last(a + 8, 4);
        unsigned r = 0, s = 0;
        ASSERT_EQ(swscanf(last.c_str(), L"%2X%2X", &r, &s), 2);
        // A group is the mask followed by mask plus character code, both as two hex digits. With
        // mask 10 the "a" (61) would be stored as 1071, and 71 - 10 gives 61 back.
        EXPECT_EQ(s - r, unsigned(L'a'));
    }
    EXPECT_LT(same, 8);
    wcscpy_s(a, L"\xFF");
    ASSERT_EQ(EncodeBksPassword(a), 1);
    EXPECT_STREQ(a, L"00FF");  // code 255 always gets the mask 0
    // Refused: nothing to store, or a character without a stored form.
    for (const wchar_t *pw : {L"", L"鍵"}) {
        // A refused password has to come back unaltered, because the function works on the
        // caller's buffer. The second one is refused since its code does not fit into two hex
        // digits.
        wcscpy_s(a, pw);
        EXPECT_EQ(EncodeBksPassword(a), 0);
        EXPECT_STREQ(a, pw);
    }
    // Stored forms: a field written with a leading space reads as with a zero; damaged ones
    // give no password.
    struct { const wchar_t *stored; const wchar_t *pw; } rows[] = {
        {L" 141", L"@"}, {L"0141", L"@"}, {L"00410141", L"@A"}, {L"0000 141", L"@"},
        {L"", L""}, {L"0141014101", L""}, {L"ZZZZ", L""}, {L"4100", L""},
    };
    // Traced: 0141 is 41 - 01 = 40, the "@". In 00410141 the groups give "A" and "@", and reversed
    // "@A". In 0000 141 the first group gives code 0, which lands behind the "@" and ends the
    // string there. The damaged forms are a length that is no multiple of four, digits that are
    // not hex, and a mask larger than its sum; they empty the buffer and return 0, as does an
    // empty stored value.
    for (auto &r : rows) {
        wcscpy_s(a, r.stored);
        EXPECT_EQ(DecodeBksPassword(a), r.pw[0] ? 1 : 0) << r.stored;
        EXPECT_STREQ(a, r.pw) << r.stored;
    }
}

TEST_F(BksSettingsTest, FirstPageFollowsThePlanFlag)
{
    // Probe is a control id looked for on the pages, and probeThere tells whether a page should
    // have it. Plan 31 appears twice to test one id that its page lacks and one that it has.
    struct { int plan; const wchar_t *firstTab; int probe; bool probeThere; } rows[] = {
        {31, L"工事写真情報", 3169, false},  // building repair: no items 4 and 5
        {31, L"工事写真情報", 3176, true},
        {76, L"工事写真情報", 15007, true},
        {9, L"工事写真情報", 3163, true},
        {4, L"データフォルダ", 3141, false},
    };
    for (auto &r : rows) {
        g.bks.nPlanFlag = r.plan;
        std::wstring first, last;
        bool there = false;
        int pages = 0;
        Run([&](HWND dlg) {
            first = TabText(dlg, 0);
            pages = int(SendMessageW(GetDlgItem(dlg, 13100), TCM_GETITEMCOUNT, 0, 0));
            // The password page is expected last whatever the plan, so it is found through the tab
            // count and not through a fixed index.
            last = TabText(dlg, pages - 1);
            there = PageWith(dlg, r.probe) != nullptr;
            // Posted and not sent, so that the dialog handles it from its own message loop after
            // this callback has returned.
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(first, r.firstTab) << r.plan;
        EXPECT_EQ(last, L"本棚のパスワード") << r.plan;
        // Plan 4 has no photo page, which leaves three tabs and puts the data folder page first;
        // the other plans in the table have four.
        EXPECT_EQ(pages, r.plan == 4 ? 3 : 4) << r.plan;
        EXPECT_EQ(there, r.probeThere) << r.plan << " " << r.probe;
    }
    EXPECT_EQ(Str(L"PhotoXmlInfo"), L"<none>");  // cancelled: nothing written
}

TEST_F(BksSettingsTest, StandardPageDropsTheItemsTheEditionLacks)
{
    g.bks.nPlanFlag = 90;  // edition group 11
    // The start values are the opposite of what is expected, so the checks below also fail if the
    // callback did not run.
    bool rep = true, freq = true, contractor = true, repEnabled = true, title = false;
    Run([&](HWND dlg) {
        rep = Checked(dlg, 3142);
        freq = Checked(dlg, 3162);
        contractor = Checked(dlg, 3156);
        // Being unchecked is not enough for an item the edition lacks: the box must also be
        // disabled, or the user could switch it on again.
        repEnabled = IsWindowEnabled(Item(dlg, 3142));
        title = Checked(dlg, 3143);
        Click(dlg, 3141);  // item names off
        Click(dlg, 3161);  // no file name
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(rep);
    EXPECT_FALSE(freq);
    EXPECT_FALSE(contractor);
    EXPECT_FALSE(repEnabled);
    EXPECT_TRUE(title);
    //                       0         1         2
    //                       01234567890123456789012
    EXPECT_EQ(Str(L"PhotoXmlInfo"), L"10111111111010000111001");
    // OK has to update the copy in g.bks together with the profile, so that the open bookshelf
    // works with the new mask at once.
    EXPECT_STREQ(g.bks.szPhotoXmlInfo, L"10111111111010000111001");
}

// The mask holds one "0" or "1" per item, with item 0 first. The stored mask begins with 01, so
// box 3165 is shown off and 3166 on. Clicking 3165 turns item 0 on; item 5 goes from "1" to "0"
// because the page has no box for it, and the other items below 12 keep their stored values.
TEST_F(BksSettingsTest, StoredMaskIsShownAndRepairPagesWriteOnlyTwelveItems)
{
    g.bks.nPlanFlag = 31;
    SetStr(L"PhotoXmlInfo", L"01010101010111111111111");
    bool first = true, second = false;
    Run([&](HWND dlg) {
        first = Checked(dlg, 3165);
        second = Checked(dlg, 3166);
        Click(dlg, 3165);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // Items 4 and 5 have no box on this page; 12 to 22 are always "0".
    EXPECT_EQ(Str(L"PhotoXmlInfo"), L"11010001010100000000000");
}

TEST_F(BksSettingsTest, ItemNamesAreCheckedInFullWidthUnitsBeforeVurudIsWritten)
{
    g.bks.nPlanFlag = 76;
    // The leading FEFF is the byte order mark that identifies the file as UTF-16.
    std::wstring xml = L"\xFEFF<VURUD>";
    // Seven names from 旧0 to 旧6, numbered so that a field showing the wrong entry is noticed:
    // field 15003 is the third and must show 旧2.
    for (int i = 0; i < 7; i++) xml += L"<写真情報TAG名称>旧" + std::to_wstring(i) + L"</写真情報TAG名称>";
    xml += L"</VURUD>";
    std::wstring vurud = shelf + L"\\VURUD.XML";
    // WriteBytes takes a byte count, and a wchar_t has two bytes on Windows.
    WriteBytes(vurud, xml.data(), xml.size() * 2);
    std::wstring shown, message;
    int focusField = 0;
    Run([&](HWND dlg) {
        wchar_t text[64];
        GetWindowTextW(Item(dlg, 15003), text, 64);
        shown = text;
        Type(dlg, 15001, L"工事種目名");    // five full-width: passes
        Type(dlg, 15002, L"abcdefghij");    // ten half-width: passes
        Type(dlg, 15003, L"工事種目名称");  // six: refused
        {
            BoxAnswerer ok(IDOK, [&](HWND box) {
                wchar_t t[256] = L"";
                // 0xFFFF is the id of the static control that carries the text in a system message
                // box.
                GetDlgItemTextW(box, 0xFFFF, t, 256);
                message = t;
            });
            // Sent, so the call returns after the box has been answered. The answerer must live
            // until then, which is why it has a block of its own around this line.
            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        }
        // After the refusal the focus must be on the offending field, so that the user can correct
        // it straight away. It is read before anything else can move it.
        focusField = GetDlgCtrlID(GetFocus());
        EXPECT_TRUE(IsWindow(dlg));  // stays open
        Type(dlg, 15003, L"詳細");
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(shown, L"旧2");
    EXPECT_EQ(message, L"写真整理情報の項目名称３が不正です、この必須項目の最大文字数は5文字です。");
    EXPECT_EQ(focusField, 15003);
    PHOTO_TAG_INF inf = {};
    // The names are read back from the file, which proves that they reached the disk and not just
    // the dialog's fields.
    ASSERT_TRUE(GetPhotoTagInf(vurud.c_str(), &inf));
    EXPECT_STREQ(inf.szTagName[0], L"工事種目名");
    EXPECT_STREQ(inf.szTagName[1], L"abcdefghij");
    EXPECT_STREQ(inf.szTagName[2], L"詳細");
    // A name that was not edited must survive the rewriting of the file.
    EXPECT_STREQ(inf.szTagName[6], L"旧6");
}

TEST_F(BksSettingsTest, PasswordIsCheckedStoredHashedAndRemoved)
{
    g.bks.nPlanFlag = 4;
    std::wstring longest(BKS_PASSWORD_MAX, L'p');
    std::wstring firstMessage;
    LRESULT limit = 0;
    int lengthAfterExtra = 0;
    bool confirmEnabledEmpty = true;
    Run([&](HWND dlg) {
        Click(dlg, 13385);
        // Read before any text is entered: the confirmation field stays disabled as long as the
        // password field is empty.
        confirmEnabledEmpty = IsWindowEnabled(Item(dlg, 11242));
        limit = SendMessageW(Item(dlg, 11240), EM_GETLIMITTEXT, 0, 0);
        // EM_REPLACESEL respects the length limit as typing does, so the extra "q" is dropped.
        // Type would set the text past the limit and prove nothing.
        SendMessageW(Item(dlg, 11240), EM_REPLACESEL, FALSE, LPARAM((longest + L"q").c_str()));
        lengthAfterExtra = GetWindowTextLengthW(Item(dlg, 11240));
        Type(dlg, 11242, L"different");
        {
            BoxAnswerer ok(IDOK, [&](HWND box) {
                wchar_t t[256] = L"";
                GetDlgItemTextW(box, 0xFFFF, t, 256);
                firstMessage = t;
            });
            // The confirmation differs, so OK must show the message and leave the dialog open for
            // the second attempt below.
            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        }
        Type(dlg, 11242, longest.c_str());
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(confirmEnabledEmpty);
    EXPECT_EQ(limit, BKS_PASSWORD_MAX);
    EXPECT_EQ(lengthAfterExtra, BKS_PASSWORD_MAX);
    EXPECT_EQ(firstMessage, L"確認用パスワードが間違っています。\r\nもう一度入力してください。");
    std::wstring stored = Str(L"BksVal");
    EXPECT_NE(stored, L"<none>");
    // The password is one long run of "p", so finding "ppp" in the stored value would mean that
    // plain text had been written.
    EXPECT_EQ(stored.find(L"ppp"), std::wstring::npos);
    // Kept as a salted hash: only the check gives the password back.
    EXPECT_EQ(stored.rfind(L"$pbkdf2-sha256$", 0), 0u);
    wchar_t pw[BKS_PASSWORD_BUFFER];
    // What comes back here is the stored hash and not the password, so it has to be compared
    // through BksPasswordMatches and not as a string.
    ASSERT_EQ(GetBksPassword(0, pw), 1);
    EXPECT_TRUE(BksPasswordMatches(pw, longest.c_str()));
    // One character less must fail, which also shows that a password of full length is not cut
    // before it is hashed.
    EXPECT_FALSE(BksPasswordMatches(pw, longest.substr(1).c_str()));

    // Opened again: the password is set but not shown, and OK with empty fields keeps it.
    bool flagShown = false;
    int shownLength = -1;
    Run([&](HWND dlg) {
        flagShown = Checked(dlg, 13385);
        // The plain password cannot be recovered from a hash, so the fields start empty and only
        // the option shows that one is set.
        shownLength = GetWindowTextLengthW(Item(dlg, 11242));
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(flagShown);
    EXPECT_EQ(shownLength, 0);
    // An identical string shows that empty fields left the entry alone. This is the one case where
    // OK accepts them; with no password stored they are refused.
    EXPECT_EQ(Str(L"BksVal"), stored);
    // A value of the older scrambled form still opens, shown as before; OK stores its hash.
    wchar_t old[BKS_PASSWORD_BUFFER] = L"genba";
    ASSERT_EQ(EncodeBksPassword(old), 1);
    // Written straight into the profile, past the dialog, to get an entry in the scrambled form.
    WritePrivateProfileStringW(L"common", L"BksVal", old, g.szBksProf);
    Run([&](HWND dlg) {
        shownLength = GetWindowTextLengthW(Item(dlg, 11242));
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    // The scrambled form can be decoded, so the five characters of "genba" are filled into the
    // field, and a plain OK is enough to turn the entry into a hash.
    EXPECT_EQ(shownLength, 5);
    ASSERT_EQ(GetBksPassword(0, pw), 1);
    EXPECT_EQ(std::wstring(pw).rfind(L"$pbkdf2-sha256$", 0), 0u);
    EXPECT_TRUE(BksPasswordMatches(pw, L"genba"));

    // "do not set" and OK remove it.
    Run([&](HWND dlg) {
        Click(dlg, 13386);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    // The key itself is deleted and not set to an empty value.
    EXPECT_EQ(Str(L"BksVal"), L"<none>");
    EXPECT_EQ(GetBksPassword(0, pw), 0);
}

TEST_F(BksSettingsTest, EmptyPasswordIsRefused)
{
    g.bks.nPlanFlag = 4;
    std::wstring message;
    Run([&](HWND dlg) {
        Click(dlg, 13385);
        {
            BoxAnswerer ok(IDOK, [&](HWND box) {
                wchar_t t[256] = L"";
                GetDlgItemTextW(box, 0xFFFF, t, 256);
                message = t;
            });
            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        }
        // The refused OK left the dialog open, so it has to be cancelled, or Run would wait for
        // ever.
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(message, L"パスワードを入力してください。");
    EXPECT_EQ(Str(L"BksVal"), L"<none>");
}

TEST_F(BksSettingsTest, APasswordThatCannotBeWrittenKeepsTheDialogOpen)
{
    g.bks.nPlanFlag = 4;
    // Creates the profile file, since the read-only attribute in the next line needs an existing
    // file.
    SetStr(L"bksname", L"本棚");
    // Makes the later profile write fail the way a full or locked disk would, without touching the
    // dialog's own checks.
    ASSERT_TRUE(SetFileAttributesW(g.szBksProf, FILE_ATTRIBUTE_READONLY));
    std::wstring message;
    int stillOpen = 0;
    int r = Run([&](HWND dlg) {
        Click(dlg, 13385);
        Type(dlg, 11240, L"genba");
        Type(dlg, 11242, L"genba");
        {
            BoxAnswerer ok(IDOK, [&](HWND box) {
                wchar_t t[256] = L"";
                GetDlgItemTextW(box, 0xFFFF, t, 256);
                message = t;
            });
            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        }
        stillOpen = IsWindowVisible(dlg);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    SetFileAttributesW(g.szBksProf, FILE_ATTRIBUTE_NORMAL);
    // Cancel gives 1 even after a failed save, because nothing was changed that the caller would
    // have to react to.
    EXPECT_EQ(r, 1);
    EXPECT_EQ(message, L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Str(L"BksVal"), L"<none>");
}

TEST_F(BksSettingsTest, BackupReminderChoice)
{
    g.bks.nPlanFlag = 4;
    // Columns: stored value, option shown, option to click, value written. A missing entry is
    // shown as 15036, the same option that writes "0". The unknown value "7" is shown as 15034,
    // like "2". The last row clicks nothing and must write back what it read.
    struct { const wchar_t *stored; int shown; int click; const wchar_t *written; } rows[] = {
        {nullptr, 15036, 15035, L"1"}, {L"1", 15035, 15034, L"2"}, {L"7", 15034, 15036, L"0"}, {L"2", 15034, 0, L"2"},
    };
    // The number of days belongs to the program's profile, not to the bookshelf's, so it goes into
    // g.szProfile.
    WritePrivateProfileStringW(L"common", L"BackupWarnDay", L"45", g.szProfile);
    for (auto &r : rows) {
        SetStr(L"BKSBackupSetFlag", r.stored);
        bool shown = false;
        std::wstring days;
        Run([&](HWND dlg) {
            shown = Checked(dlg, r.shown);
            wchar_t t[200] = L"";
            GetWindowTextW(Item(dlg, 15037), t, 200);
            days = t;
            // 0 means that the shown option is left as it is.
            if (r.click) Click(dlg, r.click);
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(shown) << r.shown;
        // The page names the number of days the program settings hold.
        EXPECT_NE(days.find(L"45 日"), std::wstring::npos) << testing::PrintToString(days);
        EXPECT_EQ(Str(L"BKSBackupSetFlag"), r.written);
    }
}

TEST_F(BksSettingsTest, DataFolderMovesOutAndBackWithItsCloudState)
{
    std::wstring local = MakeTestDir(L"cloudlocal");
    std::wstring cloud = MakeTestDir(L"Dropbox");
    std::wstring target = cloud + L"\\shelf";
    std::wstring plain = MakeTestDir(L"plain");
    CreateDirectoryW(target.c_str(), nullptr);
    CreateDirectoryW((local + L"\\Dropbox").c_str(), nullptr);
    std::wstring cloudJson = cloud;
    // JSON needs each backslash doubled. The step of 2 jumps over the inserted one and the one it
    // was put before; a smaller step would find the same backslash again and not end.
    for (size_t p = 0; (p = cloudJson.find(L'\\', p)) != std::wstring::npos; p += 2) cloudJson.insert(p, L"\\");
    std::string info = "{\"personal\": {\"path\": \"";
    // Narrows one character at a time, so the test folder's path has to be plain ASCII.
    for (wchar_t c : cloudJson) info += char(c);
    info += "\", \"host\": 1}}";
    WriteBytes(local + L"\\Dropbox\\info.json", info.data(), info.size());
    // From here on the client's info.json is looked up in the test's local folder and not in the
    // user's profile, so the result does not depend on what is installed on the machine.
    SetCloudClientFolders(local.c_str(), local.c_str());
    g.bks.nActive = -1;  // nothing to open again
    CreateDirectoryW((shelf + L"\\0").c_str(), nullptr);
    WriteBytes(shelf + L"\\0\\MMalbum", "album", 5);
    // An existing file with a UTF-16 byte order mark makes the profile functions write Unicode;
    // without it they would store text in the ANSI code page.
    WriteBytes(g.szBksProf, "\xFF\xFE", 2);

    // Into the Dropbox folder: moved and marked; the guard after it refuses, as no Dropbox
    // client runs here, and the user goes back to the bookshelf choice.
    {
        BoxAnswerer yes(IDYES);
        // The 0 does not mean that the move failed: the checks below show the album in the new
        // place. It tells the caller to leave the open bookshelf.
        EXPECT_EQ(MoveBksDataFolder(nullptr, target.c_str()), 0);
    }
    EXPECT_TRUE(FileExists(target + L"\\0\\MMalbum"));
    EXPECT_FALSE(FileExists(shelf + L"\\0\\MMalbum"));
    EXPECT_TRUE(FileExists(g.szBksProf));  // the profile stays in the bookshelf folder
    EXPECT_STREQ(g.bks.szDataDir, target.c_str());
    EXPECT_EQ(Str(L"DataDir"), target);
    EXPECT_EQ(Str(L"syncFolder"), L"1");
    EXPECT_EQ(Str(L"syncType"), L"1");

    // With the client stopped the guard keeps the data where it is.
    {
        BoxAnswerer ok(IDOK);
        // The same return value, but this time nothing was moved, so the two cases can be told
        // apart only by looking at the files.
        EXPECT_EQ(MoveBksDataFolder(nullptr, plain.c_str()), 0);
    }
    EXPECT_TRUE(FileExists(target + L"\\0\\MMalbum"));

    // A folder of no client clears the cloud marks; back in the bookshelf folder the shared
    // folder's profile goes.
    g.bks.nSyncFolder = g.bks.nSyncType = 0;
    {
        // With the cloud state cleared in memory the guard lets the move through. The profile
        // still holds the marks of the first move, so the zeros checked below must come from this
        // one.
        BoxAnswerer yes(IDYES);
        EXPECT_EQ(MoveBksDataFolder(nullptr, plain.c_str()), 1);
    }
    EXPECT_EQ(Str(L"syncFolder"), L"0");
    EXPECT_EQ(Str(L"syncType"), L"0");
    EXPECT_EQ(Str(L"DataDir"), plain);
    // Planted so that its removal on the way back can be observed.
    WriteBytes(shelf + L"\\NetProf.dat", "x", 1);
    {
        BoxAnswerer yes(IDYES);
        EXPECT_EQ(MoveBksDataFolder(nullptr, shelf.c_str()), 1);
    }
    EXPECT_TRUE(FileExists(shelf + L"\\0\\MMalbum"));
    EXPECT_STREQ(g.bks.szDataDir, shelf.c_str());
    // The bookshelf folder is the default place, so the entry is deleted and not set to that path.
    EXPECT_EQ(Str(L"DataDir"), L"<none>");
    EXPECT_EQ(Str(L"syncFolder"), L"0");
    EXPECT_EQ(Str(L"syncType"), L"0");
    EXPECT_FALSE(FileExists(shelf + L"\\NetProf.dat"));
}

TEST_F(BksSettingsTest, ADataFolderMoveTheProfileCannotNameLeavesTheAlbumsWhereTheyAre)
{
    std::wstring plain = MakeTestDir(L"plainro"), outside = MakeTestDir(L"outsidero");
    g.bks.nActive = -1;
    WriteBytes(g.szBksProf, "\xFF\xFE", 2);
    // Both directions need a write to the profile: moving out stores DataDir, moving back deletes
    // it. Each must therefore be stopped by a profile that cannot be written.
    struct Case {
        const char *what;
        std::wstring from, to;
    } cases[] = {
        {"out of the bookshelf folder", shelf, plain},
        {"back into the bookshelf folder", outside, shelf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetFileAttributesW(g.szBksProf, FILE_ATTRIBUTE_NORMAL);
        // DataDir has to match the starting place: absent for the bookshelf folder, otherwise the
        // path itself.
        SetStr(L"DataDir", c.from == shelf ? nullptr : c.from.c_str());
        CreateDirectoryW((c.from + L"\\0").c_str(), nullptr);
        WriteBytes(c.from + L"\\0\\MMalbum", "album", 5);
        wcscpy_s(g.bks.szDataDir, c.from.c_str());
        const std::wstring dataDirBefore = Str(L"DataDir");
        ASSERT_TRUE(SetFileAttributesW(g.szBksProf, FILE_ATTRIBUTE_READONLY));
        std::wstring last;
        {
            // One answerer serves the question and the failure message. The text is overwritten
            // with each box, so the last one remains for the check.
            BoxAnswerer yes(IDYES, [&](HWND box) {
                wchar_t t[256] = L"";
                GetDlgItemTextW(box, 0xFFFF, t, 256);
                last = t;
            });
            // 1 although nothing was moved: the bookshelf is unchanged and can stay open.
            EXPECT_EQ(MoveBksDataFolder(nullptr, c.to.c_str()), 1);
        }
        SetFileAttributesW(g.szBksProf, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(last, L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
        EXPECT_TRUE(FileExists(c.from + L"\\0\\MMalbum")) << "the albums stay where the profile says";
        EXPECT_STREQ(g.bks.szDataDir, c.from.c_str());
        // The profile, the path in memory and the files must still agree, or the albums would not
        // be found the next time.
        EXPECT_EQ(Str(L"DataDir"), dataDirBefore);
    }
}

TEST_F(BksSettingsTest, DataFolderMoveDeclinedOrToTheSameFolderChangesNothing)
{
    std::wstring target = root + L"\\elsewhere";
    CreateDirectoryW(target.c_str(), nullptr);
    g.bks.nActive = -1;
    WriteBytes(shelf + L"\\keep.txt", "k", 1);
    {
        BoxAnswerer no(IDNO);
        EXPECT_EQ(MoveBksDataFolder(nullptr, target.c_str()), 1);
        // Exactly one box: the question itself, with no further message after the No.
        EXPECT_EQ(BoxAnswerer::s_seen, 1);
    }
    EXPECT_EQ(MoveBksDataFolder(nullptr, shelf.c_str()), 1);  // no question at all
    // A target that does not exist is left without a question as well; no answerer is active here,
    // so a box would block the test.
    EXPECT_EQ(MoveBksDataFolder(nullptr, (root + L"\\missing").c_str()), 1);
    EXPECT_TRUE(FileExists(shelf + L"\\keep.txt"));
    EXPECT_STREQ(g.bks.szDataDir, shelf.c_str());
    EXPECT_EQ(Str(L"DataDir"), L"<none>");
}

TEST_F(BksSettingsTest, DataFolderPageShowsTheStandardPlaceAndLockedButtons)
{
    g.bks.nPlanFlag = 4;
    std::wstring shown;
    bool back = true, move = false;
    Run([&](HWND dlg) {
        wchar_t t[MAX_PATH];
        GetWindowTextW(Item(dlg, 13430), t, MAX_PATH);
        shown = t;
        // SetUp makes the data folder equal to the bookshelf folder. The page then names the
        // standard place instead of the path, and moving back is disabled because there is nothing
        // to move back.
        back = IsWindowEnabled(Item(dlg, 13432));
        move = IsWindowEnabled(Item(dlg, 13431));
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(shown, L"標準の場所");
    EXPECT_FALSE(back);
    EXPECT_TRUE(move);
}

TEST(BksSettingsRules, DottedFocusMarkDrawsEveryOtherPixelAroundTheBox)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Must be made from the screen's device context: a new memory context holds a monochrome
    // bitmap, and one compatible with it would be monochrome too.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 40, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all = {0, 0, 40, 30};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // The mark lies outside the box given: for 10, 10, 30, 20 its left column is x = 8, its top
    // row y = 9, its right column x = 30 and its bottom row y = 20. Along the top, 8 and 10 are
    // drawn and 9 is left out.
    DrawDottedRect(dc, 10, 10, 30, 20);
    auto black = [&](int x, int y) { return GetPixel(dc, x, y) == RGB(0, 0, 0); };
    EXPECT_TRUE(black(8, 9));    // x0 = left - 2, y0 = top - 1
    EXPECT_FALSE(black(9, 9));
    EXPECT_TRUE(black(10, 9));
    EXPECT_TRUE(black(8, 20));
    EXPECT_TRUE(black(30, 11));
    EXPECT_FALSE(black(30, 12));
    EXPECT_FALSE(black(15, 15));  // the inside stays
    EXPECT_FALSE(black(7, 9));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

// A bookshelf on Box through the transfer program keeps that setting when its data move to a
// folder of no cloud client: the transfer program is tied to no folder.
TEST_F(BksSettingsTest, ABoxThroughTheTransferProgramKeepsItsSyncSettingWhenTheDataMove)
{
    std::wstring install = MakeTestDir(L"bksset_install");
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    // Puts a program under the expected name into the install folder that g.szInstallDir is then
    // set to. The source is taken from the current directory, so the test must be started where
    // that file lies.
    ASSERT_TRUE(CopyFileW((std::wstring(here) + L"\\cloventa_stand_in.exe").c_str(), (install + L"\\Cloventa.exe").c_str(), FALSE));
    wcscpy_s(g.szInstallDir, install.c_str());
    std::wstring plain = MakeTestDir(L"bksset_plain");
    g.bks.nActive = -1;
    CreateDirectoryW((shelf + L"\\0").c_str(), nullptr);
    WriteBytes(shelf + L"\\0\\MMalbum", "album", 5);
    WriteBytes(g.szBksProf, "\xFF\xFE", 2);
    SetStr(L"syncFolder", L"1");
    SetStr(L"syncType", L"3");
    // The sync state is held in the profile and in g.bks, and both must agree before the move.
    g.bks.nSyncFolder = 1;
    g.bks.nSyncType = 3;
    {
        BoxAnswerer yes(IDYES);
        EXPECT_EQ(MoveBksDataFolder(nullptr, plain.c_str()), 1);
    }
    EXPECT_TRUE(FileExists(plain + L"\\0\\MMalbum"));
    // The difference from the Dropbox case: there a move to such a plain folder sets both entries
    // to 0, while type 3 keeps them in the profile and in memory.
    EXPECT_EQ(Str(L"syncFolder"), L"1");
    EXPECT_EQ(Str(L"syncType"), L"3");
    EXPECT_EQ(g.bks.nSyncType, 3);
}
