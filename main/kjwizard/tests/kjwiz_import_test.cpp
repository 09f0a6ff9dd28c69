// CORINS and TECRIS registrations taken into the wizard's pages.
#include <gtest/gtest.h>
#include "main/kjwizard/kjwiz_import.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_lists.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include "shared/testing/program_folder.h"
#include <commctrl.h>
#include <string>
#include <vector>

namespace {

// Writes the text to the temp folder and returns the full path for the import call. CREATE_ALWAYS
// replaces a file left under the same name by an earlier test, so a name can be reused.
std::wstring WriteUtf8(const wchar_t *name, const std::wstring &text, bool bom = false)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    std::wstring path = std::wstring(t) + name;
    // The first call asks for the byte count and the second fills the buffer. The length is passed
    // explicitly, so no terminating null is counted and none ends up in the file.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), bytes.data(), n, nullptr, nullptr);
    if (bom) bytes = "\xEF\xBB\xBF" + bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD w = 0;
    WriteFile(h, bytes.data(), (DWORD)bytes.size(), &w, nullptr);
    CloseHandle(h);
    return path;
}

// Four work types are listed, the third with an empty name and a filled one after it, so a reader
// that skipped the gap would return three instead of two. The places are a start and an end point.
// Several elements sit inside a parent of the same name.
const wchar_t kCorins[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<コリンズ>\r\n<登録番号>1234567890</登録番号>\r\n"
    L"<件名>市道１号線舗装工事</件名>\r\n<対象水系_路線名称>市道１号線</対象水系_路線名称>\r\n<請負金額>12000000</請負金額>\r\n"
    L"<工期><開始年月日>20240401</開始年月日><完了年月日>20250331</完了年月日></工期>\r\n"
    L"<発注機関情報><発注機関コード>12345678</発注機関コード><発注機関名>横浜市</発注機関名></発注機関情報>\r\n"
    L"<請負者情報><請負者><請負者名称>株式会社登録建設</請負者名称></請負者></請負者情報>\r\n"
    L"<工事分野><公共事業の分野>道路</公共事業の分野></工事分野>\r\n"
    L"<本件登録工事の受注に対応した建設業許可業種><本件登録工事の受注に対応した建設業許可業種>舗装工事業"
    L"</本件登録工事の受注に対応した建設業許可業種></本件登録工事の受注に対応した建設業許可業種>\r\n"
    L"<工種_工法_型式><工種>舗装工</工種><工法_型式>アスファルト舗装</工法_型式></工種_工法_型式>\r\n"
    L"<工種_工法_型式><工種>区画線工</工種><工法_型式></工法_型式></工種_工法_型式>\r\n"
    L"<工種_工法_型式><工種></工種><工法_型式>x</工法_型式></工種_工法_型式>\r\n"
    L"<工種_工法_型式><工種>後続</工種><工法_型式>y</工法_型式></工種_工法_型式>\r\n"
    L"<施工場所等><施工場所><起点_もしくは代表地点><施工場所コード>14100</施工場所コード><住所>神奈川県横浜市中区</住所>"
    L"</起点_もしくは代表地点><終点><施工場所コード>14101</施工場所コード><住所>神奈川県横浜市鶴見区</住所></終点></施工場所></施工場所等>\r\n"
    L"</コリンズ>\r\n";

// Texts of the confirmations and message boxes in the order they were answered. A timer callback
// gets no context pointer, so the tests and Answer share these variables. The record choice is not
// logged here but in gRecordRows.
std::vector<std::wstring> gBoxes;
int gConfirm = 1;
int gRecordChoice = 0;                   // the row picked in the record choice, -1 to cancel
std::vector<std::wstring> gRecordRows;   // the first column of the record choice's rows

// Answers the modal boxes of the import: the confirmation with OK or Cancel, message boxes with OK.
void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
{
    // With no popup open, GetLastActivePopup returns the wizard window itself, which the test
    // further down rejects.
    HWND dlg = GetLastActivePopup(lpKjWiz && lpKjWiz->hWnd ? lpKjWiz->hWnd : GetDesktopWindow());
    // Takes a visible dialog of the test's own thread over the popup found above. The thread check
    // keeps the timer from pressing buttons in dialogs of other programs.
    for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
        if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) dlg = w;
    // The timer fires every 100 ms and the answer is only posted, so the same box may still be
    // open at the next tick. Remembering its handle keeps its text from being logged twice.
    static HWND answered = nullptr;
    if (!dlg || dlg == lpKjWiz->hWnd || dlg == answered) return;
    answered = dlg;
    wchar_t text[2048] = L"";
    // The kind of box is told by the controls it holds: 14830 for the record choice, 15060 for the
    // confirmation, and otherwise a plain message box.
    if (HWND list = GetDlgItem(dlg, 14830)) {  // the record choice of an older registration file
        gRecordRows.clear();
        int rows = (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
        for (int r = 0; r < rows; r++) {
            wchar_t cell[256] = L"";
            LVITEMW it = {};
            // The subitem stays 0 from the initialiser, so the text read is that of the first
            // column.
            it.iItem = r;
            it.pszText = cell;
            it.cchTextMax = 256;
            SendMessageW(list, LVM_GETITEMTEXTW, r, (LPARAM)&it);
            gRecordRows.push_back(cell);
        }
        if (gRecordChoice >= 0) {
            LVITEMW it = {};
            it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            it.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(list, LVM_SETITEMSTATE, gRecordChoice, (LPARAM)&it);
        }
        // Posting lets the callback return before the dialog handles the button. The selection
        // above was sent, so it is in place by the time IDOK arrives.
        PostMessageW(dlg, WM_COMMAND, gRecordChoice >= 0 ? IDOK : IDCANCEL, 0);
    } else if (GetDlgItem(dlg, 15060)) {
        GetDlgItemTextW(dlg, 15060, text, 2048);
        gBoxes.push_back(text);
        PostMessageW(dlg, WM_COMMAND, gConfirm ? 15061 : 15062, 0);
    } else {
        // A system message box keeps its text in a static control with the id 0xFFFF.
        GetDlgItemTextW(dlg, 0xFFFF, text, 2048);
        gBoxes.push_back(text);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    }
}

struct ImportWizard : ::testing::Test {
    UINT_PTR timer = 0;
    void SetUp() override
    {
        g.nDpi = 96;
        g.bDataWritable = 1;
        g.bks.bBrowsing = 0;
        gBoxes.clear();
        gConfirm = 1;
        gRecordChoice = 0;
        gRecordRows.clear();
        // Wizard warnings go to an empty function, so they open no box and never show up in
        // gBoxes.
        pfnWizWarning = [](HWND, const wchar_t *) {};
        ClearKojiRecord();
        // The design pack and CORINS.mdb's orderer classes come from the build's program folder.
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
        // The edition, the edit flag and the allocated state have to be in place before the frame
        // is created, because the frame opens its first page from them. With 561 that is page 123.
        nKjWizPlanFlag = 561;
        bKjWizEditBks = 1;
        lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
        ASSERT_TRUE(CreateKjWizFrame(nullptr));
        bKjWizEditBks = 0;
        // Without a window, SetTimer ignores the id passed in and returns a new one, which
        // TearDown needs. The import blocks inside a modal box, and that box's own message loop
        // dispatches the timer that answers it.
        timer = SetTimer(nullptr, 0, 100, Answer);
    }
    // Runs even when SetUp stopped at its assertion, hence the null tests. The timer goes first
    // because Answer reads lpKjWiz, which is released at the end.
    void TearDown() override
    {
        KillTimer(nullptr, timer);
        if (lpKjWiz && lpKjWiz->hWnd) CloseKjWiz(lpKjWiz->hWnd);
        FreeKjWizResource();
        if (lpKjWiz) FreePtr(&lpKjWiz);
    }
    // Reads at most 511 characters. A control that is not on the current page gives an empty
    // string, so a comparison with real text fails cleanly.
    std::wstring Text(int id)
    {
        wchar_t b[512] = L"";
        GetDlgItemTextW(lpKjWiz->hWnd, id, b, 512);
        return b;
    }
};

TEST_F(ImportWizard, CorinsXmlFillsThePageAndTheRecord)
{
    ASSERT_EQ(lpKjWiz->nPageId, 123);
    std::wstring xml = kCorins;
    const std::wstring code = L"<発注機関コード>12345678";
    // The orderer code is exchanged for one whose classes can be looked up. The short name
    // expected further down, 第一建設事務所, is not in the XML and has to come from that lookup.
    xml.replace(xml.find(code), code.size(), L"<発注機関コード>31301001");
    std::wstring path = WriteUtf8(L"kjwiz_corins.xml", xml);
    EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_CORINS, path.c_str()), 1);
    // One box means the confirmation alone: a message box after it would have made the count two.
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_NE(gBoxes[0].find(L"市道１号線舗装工事"), std::wstring::npos);
    EXPECT_NE(gBoxes[0].find(L"アスファルト舗装"), std::wstring::npos);
    // The page is built again from the imported record.
    EXPECT_EQ(Text(305), L"市道１号線舗装工事");
    EXPECT_EQ(Text(307), L"道路");
    EXPECT_EQ(Text(308), L"舗装工事業");
    EXPECT_EQ(Text(317), L"1234567890");
    EXPECT_EQ(GetWizListCell(lpKjWiz->hWnd, 472, 0, 0), L"舗装工");
    EXPECT_EQ(GetWizListCell(lpKjWiz->hWnd, 472, 1, 0), L"区画線工");
    EXPECT_EQ(GetWizListCell(lpKjWiz->hWnd, 501, 0, 0), L"アスファルト舗装");
    EXPECT_STREQ(KjWizZedirInf.工期開始日, L"20240401");
    EXPECT_STREQ(KjWizZedirInf.発注者コード, L"31301001");
    EXPECT_STREQ(KjWizZedirInf.発注者_小分類, L"第一建設事務所");
    EXPECT_STREQ(KjWizZedirInf.請負者名, L"株式会社登録建設");
    EXPECT_STREQ(KjWizZedirInf.施工金額, L"");  // 561 carries no amount
    // The walk over the work types stops at the first empty one.
    int n = 0;
    // Index 0 with no entry asks for the number of stored entries only.
    KMGetKojiInfo(L"KOUSHU_SEC", 0, nullptr, &n);
    EXPECT_EQ(n, 2);
    ZEDIR_HISTORY_ENTRY e = {};
    // Entries count from 1, so 2 is the second place, the end point of the work.
    KMGetKojiInfo(L"JYUSHO_SEC", 2, &e, &n);
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(e.szField[1], L"神奈川県横浜市鶴見区");
}

// The orderer classes belong to the registration's orderer, also in the edition that keeps its
// own orderer code (plan flag 30).
TEST_F(ImportWizard, CorinsOrdererClassesComeFromTheImportedOrderer)
{
    std::wstring xml = kCorins;
    const std::wstring code = L"<発注機関コード>12345678";
    xml.replace(xml.find(code), code.size(), L"<発注機関コード>31301001");
    std::wstring path = WriteUtf8(L"kjwiz_corins30.xml", xml);
    for (int pf : {30, 561}) {
        // Both values are set to something the import cannot produce before each pass, so a result
        // left by the pass before cannot satisfy the checks.
        wcscpy(KjWizZedirInf.発注者コード, L"999999999999");
        wcscpy(KjWizZedirInf.発注者_小分類, L"別の発注者");
        lpKjWiz->nPlanFlag = pf;
        gBoxes.clear();
        EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_CORINS, path.c_str()), 1) << pf;
        // Edition 30 keeps the 999999999999 set above while 561 takes 31301001, yet both must end
        // with the classes of 31301001. The lookup therefore has to use the code in the file, not
        // the one in the record.
        EXPECT_STREQ(KjWizZedirInf.発注者コード, pf == 30 ? L"999999999999" : L"31301001") << pf;
        EXPECT_STREQ(KjWizZedirInf.発注者_小分類, L"第一建設事務所") << pf;
        EXPECT_NE(KjWizZedirInf.発注者_大分類[0], 0) << pf;
    }
}

TEST_F(ImportWizard, BadFilesChangeNothing)
{
    // The name as the user typed it on the page; the checks before the confirmation store it.
    SetDlgItemTextW(lpKjWiz->hWnd, 305, L"元の名前");
    wcscpy(KjWizZedirInf.工事名称, L"元の名前");
    std::wstring whole = kCorins;
    struct Case {
        const wchar_t *pszName;
        std::wstring text;
        bool bUtf16;
        int nKind;
        const wchar_t *pszMessage;
    } cases[] = {
        {L"kjwiz_cut.xml", whole.substr(0, whole.size() / 2), false, KJWIZ_IMPORT_CORINS,
         L"指定したファイルは、コリンズ実績データではありません。"},
        {L"kjwiz_u16.xml", whole, true, KJWIZ_IMPORT_CORINS, L"指定したファイルは、コリンズ実績データではありません。"},
        {L"kjwiz_corins_as_tecris.xml", whole, false, KJWIZ_IMPORT_TECRIS,
         L"指定したファイルは、テクリス実績データではありません。"},
        {L"kjwiz_wrong.txt", whole, false, KJWIZ_IMPORT_TECRIS, L"TECRISデータではありません"},
    };
    // The cases are a file cut in half, a UTF-16 file, CORINS data offered as TECRIS, and an
    // extension that is not accepted.
    for (const Case &k : cases) {
        std::wstring path;
        if (k.bUtf16) {
            wchar_t t[MAX_PATH];
            GetTempPathW(MAX_PATH, t);
            path = std::wstring(t) + k.pszName;
            HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD w = 0;
            WriteFile(h, "\xFF\xFE", 2, &w, nullptr);
            // A wchar_t is two bytes on Windows, so the byte count is twice the character count.
            WriteFile(h, k.text.data(), (DWORD)(k.text.size() * 2), &w, nullptr);
            CloseHandle(h);
        } else {
            path = WriteUtf8(k.pszName, k.text);
        }
        gBoxes.clear();
        EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, k.nKind, path.c_str()), 0) << k.pszName;
        // A single box holding the refusal shows that the file was turned down before the
        // confirmation was offered.
        ASSERT_EQ(gBoxes.size(), 1u) << k.pszName;
        EXPECT_EQ(gBoxes[0], k.pszMessage);
        EXPECT_STREQ(KjWizZedirInf.工事名称, L"元の名前");
    }
    // Cancelling the confirmation changes nothing either.
    gConfirm = 0;
    gBoxes.clear();
    std::wstring path = WriteUtf8(L"kjwiz_corins.xml", kCorins, true);
    EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_CORINS, path.c_str()), 0);
    EXPECT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(Text(305), L"元の名前");
}

// Text in the Shift-JIS bytes of the older registration files.
std::string Sjis(const std::wstring &text)
{
    // The count is in bytes, not characters: in code page 932 a kanji takes two bytes and an ASCII
    // digit one, so 県道５号 gives 8.
    int n = WideCharToMultiByte(932, 0, text.c_str(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(932, 0, text.c_str(), (int)text.size(), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// Takes bytes that are already encoded, so a record laid out by byte offset reaches the file
// unchanged.
std::wstring WriteSjis(const wchar_t *name, const std::string &bytes)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    std::wstring path = std::wstring(t) + name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD w = 0;
    WriteFile(h, bytes.data(), (DWORD)bytes.size(), &w, nullptr);
    CloseHandle(h);
    return path;
}
// Encodes wide text first. The argument type picks the overload: the comma-separated CORINS text
// comes through here, the TECRIS record does not.
std::wstring WriteSjis(const wchar_t *name, const std::wstring &text) { return WriteSjis(name, Sjis(text)); }

// A CORINS registration line: fields 0 to 65 with a comma after each.
std::wstring CorinsLine(std::initializer_list<std::pair<int, const wchar_t *>> fields)
{
    std::wstring line;
    for (int k = 0; k <= 65; k++) {
        // The pairs may come in any order, and a number not listed leaves its field empty. With
        // {2, x} alone the line starts ",,x,". Values are not quoted, so a comma inside one would
        // shift the fields after it.
        for (auto &f : fields)
            if (f.first == k) line += f.second;
        line += L',';
    }
    return line + L"\r\n";
}

TEST_F(ImportWizard, OlderRegistrationFilesFillThePage)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    wcscpy(szKjWizNewBksDir, t);
    // GetTempPathW ends its result with a backslash. It is cut off here because the list path
    // below adds its own.
    szKjWizNewBksDir[wcslen(szKjWizNewBksDir) - 1] = 0;
    szKjWizFolder[0] = 0;
    std::wstring list = std::wstring(szKjWizNewBksDir) + L"\\new1.dat";
    // Two heading lines stand before the registrations. They must not appear as rows in the record
    // choice.
    const std::wstring header = L"CORINS,header,1\r\nfield,names\r\n";
    std::wstring one = CorinsLine({{2, L"県道改良工事"}, {3, L"県道５号"}, {17, L"旧形式建設株式会社"},
                                   {57, L"20030401"}, {58, L"20040331"}});
    SetDlgItemTextW(lpKjWiz->hWnd, 302, L"K-9");  // typed on the page: kept through the import
    EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_CORINS, WriteSjis(L"kjwiz_one.cfd", header + one).c_str()), 1);
    // Files of the older form go through the record choice in place of the confirmation, so
    // nothing is logged here.
    EXPECT_TRUE(gBoxes.empty());
    EXPECT_EQ(Text(305), L"県道改良工事");
    EXPECT_EQ(Text(302), L"K-9");
    EXPECT_STREQ(KjWizZedirInf.河川_路線名等, L"県道５号");
    EXPECT_STREQ(KjWizZedirInf.請負者名, L"旧形式建設株式会社");
    EXPECT_STREQ(KjWizZedirInf.工期終了日, L"20040331");
    // An invalid attribute value means the file does not exist, so the import has removed its
    // record list.
    EXPECT_EQ(GetFileAttributesW(list.c_str()), INVALID_FILE_ATTRIBUTES);

    // The choice is shown even when the file holds a single registration.
    ASSERT_EQ(gRecordRows.size(), 1u);

    // Of several registrations the one picked in the record choice is taken; a cancelled choice
    // changes nothing. The record list goes either way.
    std::wstring two = header + one + CorinsLine({{2, L"二件目の工事"}, {17, L"二件目建設株式会社"}, {58, L"20050331"}});
    std::wstring twoFile = WriteSjis(L"kjwiz_two.cfd", two);
    gRecordChoice = -1;
    EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_CORINS, twoFile.c_str()), 0);
    EXPECT_EQ(gRecordRows.size(), 2u);
    EXPECT_TRUE(gBoxes.empty());
    EXPECT_STREQ(KjWizZedirInf.工事名称, L"県道改良工事");
    EXPECT_EQ(GetFileAttributesW(list.c_str()), INVALID_FILE_ATTRIBUTES);
    // Rows count from 0, so this picks the second registration.
    gRecordChoice = 1;
    EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_CORINS, twoFile.c_str()), 1);
    EXPECT_TRUE(gBoxes.empty());
    EXPECT_EQ(Text(305), L"二件目の工事");
    EXPECT_EQ(Text(302), L"K-9");
    EXPECT_STREQ(KjWizZedirInf.請負者名, L"二件目建設株式会社");
    EXPECT_STREQ(KjWizZedirInf.工期終了日, L"20050331");
    EXPECT_STREQ(KjWizZedirInf.河川_路線名等, L"県道５号");  // empty in the second record: kept
    EXPECT_EQ(GetFileAttributesW(list.c_str()), INVALID_FILE_ATTRIBUTES);

    // A TECRIS record on a design page; the extension is told apart whatever its case, and an
    // empty value of the record leaves the wizard's value alone.
    DestroyWizPageById(123);
    // The edition is changed while no page is open, so page 113 is built under 511.
    lpKjWiz->nPlanFlag = 511;
    ShowKjWizPage(113);
    std::string rec(11740, ' ');  // the fields at their byte offsets
    // Overwrites exactly as many bytes as the encoded value has, which keeps the record length and
    // all later offsets. 旧橋梁設計業務 is 7 characters but 14 bytes and fills 102 to 115.
    auto put = [&](size_t at, const std::wstring &v) { rec.replace(at, Sjis(v).size(), Sjis(v)); };
    put(102, L"旧橋梁設計業務");
    put(192, L"DC-77");
    // Fields can touch with no separator: these ten digits fill 252 to 261 and the next field
    // starts at 262. The two dates at 557 and 565 join in the same way.
    put(252, L"1234567890");
    put(262, L"87654321");
    put(557, L"20040601");
    put(565, L"20050228");
    put(787, L"橋梁の詳細設計");
    put(1445, L"3");
    gBoxes.clear();
    std::wstring fd = WriteSjis(L"kjwiz_one.FD", rec + "\r\n");
    EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_TECRIS, fd.c_str()), 1);
    EXPECT_TRUE(gBoxes.empty());
    EXPECT_EQ(Text(305), L"旧橋梁設計業務");
    EXPECT_EQ(Text(302), L"DC-77");
    EXPECT_EQ(Text(317), L"1234567890");
    EXPECT_STREQ(KjWizZedirInf.発注者コード, L"87654321");
    // The contractor was left blank in this record, so the name from the second CORINS
    // registration stays.
    EXPECT_STREQ(KjWizZedirInf.請負者名, L"二件目建設株式会社");
    EXPECT_STREQ(KjWizZedirInfEx.AGRIS登録番号, L"1234567890");
    EXPECT_STREQ(KjWizZedirInfEx.工事内容, L"橋梁の詳細設計");
    EXPECT_EQ(KjWizZedirInfEx.主な業務の内容, L'3');
    // A CORINS file is no TECRIS data.
    gBoxes.clear();
    EXPECT_EQ(ImportKojiRecordFile(lpKjWiz->hWnd, KJWIZ_IMPORT_TECRIS, WriteSjis(L"kjwiz_c.cfd", two).c_str()), 0);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], L"TECRISデータではありません");
}

// Needs no wizard fixture: the parser works from the file and fills a record without opening a
// page or a box.
TEST(KjWizImport, TecrisElementsByTheScannerRules)
{
    std::wstring path = WriteUtf8(L"kjwiz_tecris.xml",
        L"<テクリス><登録番号>9876543210</登録番号><件名 a=\"1\">属性付き</件名>"
        L"<業務キーワード><業務キーワード>a</業務キーワード><業務キーワード>b</業務キーワード></業務キーワード>"
        L"<業務分野><業務分野名称>1</業務分野名称></業務分野><業務分野><業務分野名称>2</業務分野名称></業務分野>"
        L"<業務分野><業務分野名称>3</業務分野名称></業務分野><業務分野><業務分野名称>4</業務分野名称></業務分野>"
        L"<業務分野><業務分野名称>5</業務分野名称></業務分野><業務分野><業務分野名称>6</業務分野名称></業務分野>"
        L"<業務分野><業務分野名称>7</業務分野名称></業務分野><業務分野><業務分野名称>8</業務分野名称></業務分野>"
        L"<業務分野><業務分野名称>9</業務分野名称></業務分野><業務概要>概要&amp;</業務概要></テクリス>");
    KJWIZ_IMPORT_RECORD rec;
    ASSERT_TRUE(ParseImportXml(path.c_str(), KJWIZ_IMPORT_TECRIS, rec));
    EXPECT_EQ(rec.Get(0), L"9876543210");
    EXPECT_EQ(rec.Get(1), L"");  // a start tag with an attribute is not the element
    // The outer element has the same name as the two inside it, and only the inner ones count as
    // values.
    EXPECT_EQ(rec.values[15].size(), 2u);
    EXPECT_EQ(rec.Get(15, 1), L"b");
    // The file lists nine fields of work and eight are kept. The ninth is dropped without failing
    // the parse.
    EXPECT_EQ(rec.values[10].size(), 8u);
    // Entities are not decoded, so the text keeps &amp; as it was written.
    EXPECT_EQ(rec.Get(16), L"概要&amp;");
    std::wstring listing = FormatImportListing(rec);
    EXPECT_NE(listing.find(L"9876543210"), std::wstring::npos);
    EXPECT_LT(listing.size(), 4096u);
}

}  // namespace
