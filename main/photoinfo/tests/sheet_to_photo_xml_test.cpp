// From the sheet to the delivery: every value a user enters for a photo through the sheet's
// controls (classification levels, title, reference drawing, shooting place and date,
// management value, explanation, representative and frequency marks) comes out in the
// delivered PHOTO.XML as entered, for editions of different issuing bodies, and comes back
// as entered when the delivery is taken in again.
#include <gtest/gtest.h>
#include <commdlg.h>
#include <dlgs.h>
#include <map>
#include "delivery_fixture.h"
#include "main/albumcommands/tests/box_answerer.h"

using namespace photoinfotest;

namespace {

// Types two fixed photos into the property sheet, exports the album and checks PHOTO.XML, then
// imports the delivery and checks the information files, once for each edition. EnterSteps turns a
// PhotoValues into a list of callbacks that a SheetDriver takes while EditFramePhotoInfo has the
// sheet open. The callbacks keep a reference to the values and a pointer to the caller's message
// text, so both must outlive the driver. PhotoRecords and Unescaped turn the exported XML back
// into plain text, so the same PhotoValues serve as input and as expected result.
struct PhotoValues {
    const wchar_t *title, *major, *kind, *work, *type, *detail, *reserve;
    const wchar_t *place;
    WORD year, month, day;
    const wchar_t *management, *explanation;
    // Each sample photo sets just one of the two marks, so a mix-up of the marks shows as a
    // mismatch in both.
    bool representative, frequency;
    const wchar_t *drawingTitle, *drawingReserve;  // null: no drawing
};

// The &, <, > and quote characters make the export escape and the import unescape. The one-digit
// month and day make zero padding matter: 2024-03-09.
const PhotoValues kFirst = {L"堤防掘削 & 床付完了", L"工事", L"施工状況写真", L"河川土工", L"掘削工", L"床掘り",
                            L"区分予備<1>",        L"No.12+5 左岸", 2024, 3, 9, L"H=1.20m", L"立会\"済\"",
                            true,                  false,           L"平面図", L"縮尺1/500"};
// The counterpart with empty detail, reserve and explanation and no drawing: empty values must
// stay empty and must not pick up those of the first photo.
const PhotoValues kSecond = {L"護岸基礎", L"工事", L"品質管理写真", L"護岸工", L"基礎工", L"",
                             L"",         L"No.14",  2024, 11, 30, L"t=0.30m", L"",
                             false,       true,      nullptr,  nullptr};

// The class #32770 is common to dialogs of every process on the desktop, so the process id keeps
// the test from driving a foreign window.
bool Ours(HWND h)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return pid == GetCurrentProcessId() && IsWindowVisible(h);
}

// A visible dialog of this process holding the control, other than `except`.
HWND WaitForDialogWith(int control, HWND except)
{
    // Polls up to 500 times with a 10 ms pause, so a missing dialog costs about five seconds
    // before null comes back.
    for (int i = 0; i < 500; ++i) {
        for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr))
            if (h != except && Ours(h) && GetDlgItem(h, control)) return h;
        Sleep(10);
    }
    return nullptr;
}

void WaitClosed(HWND h)
{
    // Gives up silently after about three seconds; a dialog that stays open has to be noticed by
    // the caller's own checks.
    for (int i = 0; i < 300 && IsWindow(h) && IsWindowVisible(h); ++i) Sleep(10);
}

// Sets a check box of the current page as a click does, when it shows.
void ClickTo(HWND page, int id, bool on)
{
    HWND box = GetDlgItem(page, id);
    // A mark the edition hides or disables is left alone without an error, which lets the same
    // steps serve every edition.
    if (!box || !IsWindowVisible(box) || !IsWindowEnabled(box)) return;
    // BM_CLICK toggles the box and notifies the page, so it is sent only when the present state
    // differs from the wanted one.
    if ((SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != on) SendMessageW(box, BM_CLICK, 0, 0);
}

// The steps a user takes on the three pages: classification and marks, shooting and
// management, and a reference drawing chosen through the open dialog and described in the
// drawing dialog.
std::vector<SheetDriver::Step> EnterSteps(const PhotoValues &v, const std::wstring &drawing, std::wstring *box)
{
    std::vector<SheetDriver::Step> steps;
    steps.push_back([&v](SheetDriver &, HWND sheet) {
        HWND p = SheetPage(sheet, 0);
        const wchar_t *texts[7] = {v.title, v.major, v.kind, v.work, v.type, v.detail, v.reserve};
        // The seven controls have consecutive ids, 32770 to 32776, so the order of the array
        // decides which text goes where.
        for (int i = 0; i < 7; ++i) SetDlgItemTextW(p, 32770 + i, texts[i]);
        // The representative mark is the one of the two boxes that the edition shows.
        ClickTo(p, 31012, v.representative);
        ClickTo(p, 31016, v.representative);
        ClickTo(p, 31014, v.frequency);
    });
    steps.push_back([&v](SheetDriver &, HWND sheet) {
        HWND p = SheetPage(sheet, 1);
        SetDlgItemTextW(p, 32783, v.place);
        ClickTo(p, 32779, true);
        SYSTEMTIME st{};
        st.wYear = v.year, st.wMonth = v.month, st.wDay = v.day;
        SendDlgItemMessageW(p, 32780, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
        SetDlgItemTextW(p, 32785, v.management);
        SetDlgItemTextW(p, 32788, v.explanation);
    });
    if (v.drawingTitle)
        steps.push_back([&v, drawing](SheetDriver &, HWND sheet) {
            HWND p = SheetPage(sheet, 2);
            // Posted, not sent: the handler opens a modal dialog, and a sent message would not
            // return until that closed, leaving this step unable to fill it in.
            PostMessageW(p, WM_COMMAND, MAKEWPARAM(32793, BN_CLICKED), LPARAM(GetDlgItem(p, 32793)));
            // The sheet is passed as the exception because it is a visible dialog of this process
            // too. The name field is looked for as a combo box first, then as an edit control.
            HWND open = WaitForDialogWith(cmb13, sheet);
            if (!open) open = WaitForDialogWith(edt1, sheet);
            // ASSERT_TRUE leaves only this callback, not the test; the following OK step is a
            // separate entry in the list.
            ASSERT_TRUE(open) << "the open dialog of the drawing";
            Sleep(50);
            // The path is written by dialog message and to both possible ids; a call for a control
            // that does not exist has no effect.
            SendMessageW(open, CDM_SETCONTROLTEXT, edt1, LPARAM(drawing.c_str()));
            SetDlgItemTextW(open, edt1, drawing.c_str());
            SetDlgItemTextW(open, cmb13, drawing.c_str());
            PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(open, IDOK)));
            HWND info = WaitForDialogWith(31473, sheet);
            ASSERT_TRUE(info) << "the drawing's information dialog";
            SetDlgItemTextW(info, 31473, v.drawingTitle);
            SetDlgItemTextW(info, 31474, v.drawingReserve);
            PostMessageW(info, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(info, IDOK)));
            WaitClosed(info);
            // Counted only after the information dialog has gone, since the entry is expected once
            // its OK has been handled.
            EXPECT_EQ(ListView_GetItemCount(GetDlgItem(p, 32799)), 1);
        });
    // Must stay the last step: it presses OK on the sheet and stores the text of a message box,
    // which the test expects to be empty.
    steps.push_back([box](SheetDriver &d, HWND sheet) {
        PressOk(d, sheet);
        *box = d.AnswerBox(sheet);
    });
    return steps;
}

std::wstring Unescaped(std::wstring t)
{
    // &amp; has to come last. Decoded first, the text "&amp;lt;" would become "&lt;" and then
    // wrongly "<".
    static const std::pair<const wchar_t *, const wchar_t *> kRefs[] = {
        {L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&quot;", L"\""}, {L"&apos;", L"'"}, {L"&amp;", L"&"}};
    // The search goes on behind the inserted character, so "&amp;amp;" gives "&amp;" and is not
    // decoded a second time.
    for (auto [ref, ch] : kRefs)
        for (size_t at = 0; (at = t.find(ref, at)) != std::wstring::npos; at += wcslen(ch)) t.replace(at, wcslen(ref), ch);
    return t;
}

// The leaf elements of each <写真情報> of PHOTO.XML, unescaped, by element name (the first of
// a repeated one).
std::vector<std::map<std::wstring, std::wstring>> PhotoRecords(const std::wstring &xml)
{
    std::vector<std::map<std::wstring, std::wstring>> out;
    const std::wstring open = L"<写真情報>", close = L"</写真情報>";
    for (size_t at = xml.find(open); at != std::wstring::npos; at = xml.find(open, at)) {
        size_t end = xml.find(close, at);
        // A record without its closing tag ends the scan; the records found so far are returned.
        if (end == std::wstring::npos) break;
        std::map<std::wstring, std::wstring> leaves;
        // Walks from one "<" to the next inside the record; npos is larger than any end, so
        // running out of tags ends the loop too.
        for (size_t p = xml.find(L'<', at + open.size()); p < end; p = xml.find(L'<', p + 1)) {
            size_t gt = xml.find(L'>', p);
            std::wstring tag = xml.substr(p + 1, gt - p - 1);
            if (tag.empty() || tag[0] == L'/') continue;
            size_t next = xml.find(L'<', gt);
            // An element is a leaf when the next "<" opens its own closing tag. For a
            // two-character tag, five characters are compared: "</", the tag and ">". A container
            // is followed by a child's tag and is skipped, while its children are still visited.
            if (xml.compare(next, tag.size() + 3, L"</" + tag + L">") != 0) continue;
            leaves.emplace(tag, Unescaped(xml.substr(gt + 1, next - gt - 1)));
        }
        out.push_back(std::move(leaves));
        at = end;
    }
    return out;
}

struct Edition {
    int plan;
    const wchar_t *issuer;
    bool marks;          // the representative and frequency marks are delivered
    bool frequencyKept;  // the frequency mark comes out as entered (else always 0)
    // The element name under which the explanation is delivered; it differs between editions.
    const wchar_t *explanationTag;
};

TEST(SheetToPhotoXml, EveryValueEnteredThroughTheSheetComesOutAsEntered)
{
    // The first two editions deliver both marks as entered, the third turns the frequency mark
    // into 0, and the fourth has no marks and another explanation element.
    const Edition editions[] = {
        {16, L"land ministry", true, true, L"請負者説明文"},
        {301, L"metropolitan", true, true, L"請負者説明文"},
        {80, L"agriculture ministry", true, false, L"請負者説明文"},
        {90, L"expressway company", false, false, L"受注者説明文"},
    };
    for (const Edition &e : editions) {
        SCOPED_TRACE(e.issuer);
        wchar_t cwd[MAX_PATH] = L"";
        // The file open dialog can change the current directory of the process, so it is
        // remembered here and put back before the export.
        GetCurrentDirectoryW(MAX_PATH, cwd);
        DeliveryShelf shelf(e.plan);
        std::wstring drawings = shelf.root / L"図面";
        CreateDirectoryW(drawings.c_str(), nullptr);
        const std::wstring drawing = drawings + L"\\平面図.JPG";
        WritePicture(drawing);
        const PhotoValues *values[2] = {&kFirst, &kSecond};
        // The second photo first: a drawing that becomes a frame of its own goes after the first.
        for (int k : {1, 0}) {
            std::wstring box;
            {
                // The inner block destroys the driver before the message text is read; that text
                // lives outside because the last step writes to it.
                SheetDriver d(EnterSteps(*values[k], drawing, &box));
                EXPECT_EQ(EditFramePhotoInfo(nullptr, &shelf.A(), k), 1);
                EXPECT_TRUE(d.sawSheet);
            }
            EXPECT_EQ(box, L"") << "the sheet took photo " << k;
            ASSERT_TRUE(Exists(shelf.Info(k ? L"P1.XML" : L"P0.XML")));
        }
        SetCurrentDirectoryW(cwd);
        SaveAlbumProfile(&shelf.A(), 0, 0, 1);
        shelf.Answer(L"folder", shelf.out);
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            ASSERT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
            // Guards the index Count() - 1 below. Only the last box is compared, so earlier ones
            // may say anything.
            ASSERT_GT(boxes.Count(), 0);
            EXPECT_EQ(boxes.Text(boxes.Count() - 1), L"電子納品データの出力を完了しました。");
        }
        const std::wstring photo = shelf.out + L"\\DISK1\\PHOTO";
        auto records = PhotoRecords(XmlText(photo + L"\\PHOTO.XML"));
        ASSERT_EQ(records.size(), 2u);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const PhotoValues &v = *values[k];
            auto &r = records[size_t(k)];
            wchar_t date[16];
            // The delivery has the date with hyphens, 2024-03-09, whereas the information file
            // checked further down has 20240309.
            wsprintfW(date, L"%04d-%02d-%02d", int(v.year), int(v.month), int(v.day));
            const std::pair<const wchar_t *, std::wstring> expected[] = {
                {L"写真ファイル名", k ? L"P0000002.JPG" : L"P0000001.JPG"},
                {L"写真タイトル", v.title},
                {L"写真-大分類", v.major},
                {L"写真区分", v.kind},
                {L"工種", v.work},
                {L"種別", v.type},
                {L"細別", v.detail},
                {L"工種区分予備", v.reserve},
                {L"撮影箇所", v.place},
                {L"撮影年月日", date},
                {L"施工管理値", v.management},
                {e.explanationTag, v.explanation},
                {L"代表写真", !e.marks ? L"" : v.representative ? L"1" : L"0"},
                {L"提出頻度写真", !e.marks ? L"" : v.frequency && e.frequencyKept ? L"1" : L"0"},
                {L"参考図タイトル", v.drawingTitle ? v.drawingTitle : L""},
                {L"付加情報予備", v.drawingReserve ? v.drawingReserve : L""},
            };
            for (const auto &[tag, value] : expected) {
                auto it = r.find(tag);
                // A missing element reads as empty, so an edition may either omit a value or
                // deliver it blank. With marks off "" is expected; the second photo's frequency
                // mark is "1", or "0" where it is not kept.
                const std::wstring got = it == r.end() ? L"" : it->second;
                EXPECT_EQ(got, value) << testing::PrintToString(std::wstring(tag));
            }
            if (v.drawingTitle) {
                // Presence is tested directly here, because the comparison above cannot tell a
                // missing element from an empty one.
                ASSERT_TRUE(r.count(L"参考図ファイル名"));
                const std::wstring name = r[L"参考図ファイル名"];
                EXPECT_EQ(name, L"D0000001.JPG");
                EXPECT_TRUE(Exists(photo + L"\\DRA\\" + name)) << "the drawing goes with its entry";
            } else {
                EXPECT_FALSE(r.count(L"参考図ファイル名"));
            }
        }

        // Back in: each delivered photo becomes an album whose information file holds the
        // values as entered.
        Imported in(shelf, 1);
        ASSERT_EQ(in.photos, 2);
        // The imported albums are expected at the end of the list, so photo k is album before + k.
        const int before = g.nAbm;
        const std::wstring pic = photo + L"\\PIC", dra = photo + L"\\DRA";
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            CreateCountAlbumsFromImport(nullptr, in.photos, 1, pic.c_str(), in.work.c_str(), dra.c_str(), 1);
            EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Text(0) : L"");
        }
        ASSERT_EQ(g.nAbm, before + 2);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const PhotoValues &v = *values[k];
            PHOTO_INF inf{};
            ASSERT_TRUE(KXPhotoInfGet(FrameInfo(before + k, 0).c_str(), &inf));
            wchar_t date[16];
            wsprintfW(date, L"%04d%02d%02d", int(v.year), int(v.month), int(v.day));
            // The explanation lands in the same field for every edition, whichever element name
            // carried it.
            const std::pair<const wchar_t *, const wchar_t *> fields[] = {
                {inf.写真タイトル, v.title}, {inf.写真_大分類, v.major},  {inf.写真区分, v.kind},
                {inf.工種, v.work},          {inf.種別, v.type},           {inf.細別, v.detail},
                {inf.工種区分予備, v.reserve}, {inf.撮影箇所, v.place},     {inf.撮影年月日, date},
                {inf.施工管理値, v.management}, {inf.請負者説明文, v.explanation},
            };
            for (const auto &[got, want] : fields) EXPECT_STREQ(got, want);
            if (e.marks) {
                EXPECT_EQ(inf.代表写真, v.representative ? 1 : 0);
                EXPECT_EQ(inf.提出頻度写真, v.frequency && e.frequencyKept ? 1 : 0);
            }
            // The drawing comes with its photo, as a copy the photo lists or as a frame of its own.
            std::wstring infos;
            WIN32_FIND_DATAW fd;
            const std::wstring folder = shelf.Folder(before + k);
            // The texts of all XML files in the album folder are joined, so the drawing is found
            // whether it sits in the photo's file or in another.
            HANDLE h = FindFirstFileW((folder + L"\\*.XML").c_str(), &fd);
            for (bool more = h != INVALID_HANDLE_VALUE; more; more = FindNextFileW(h, &fd))
                infos += XmlText(folder + L"\\" + fd.cFileName);
            if (h != INVALID_HANDLE_VALUE) FindClose(h);
            // These literals repeat the drawing title and reserve of kFirst and must change with
            // them. For kSecond neither may lead to a match.
            const bool drawing = infos.find(L"<参考図タイトル>平面図</参考図タイトル>") != std::wstring::npos &&
                                 infos.find(L"<付加情報予備>縮尺1/500</付加情報予備>") != std::wstring::npos;
            EXPECT_EQ(drawing, v.drawingTitle != nullptr);
        }
    }
}

} // namespace
