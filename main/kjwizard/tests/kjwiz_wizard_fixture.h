// The registration wizard frame made for a test: a new bookshelf's run in a temporary
// folder, with the warnings caught and helpers that type, click and read back.
#pragma once
#include <gtest/gtest.h>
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

std::vector<std::wstring> gWarnings;
void Capture(HWND, const wchar_t *text) { gWarnings.push_back(text); }

std::wstring TempDir(const wchar_t *name)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    std::wstring d = std::wstring(t) + name;
    CreateDirectoryW(d.c_str(), nullptr);
    return d;
}

void RemoveFiles(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((dir + L"\\" + fd.cFileName).c_str());
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// The character tables the construction library reads beside the running program.
void CopyCharacterTables()
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring here = exe;
    here = here.substr(0, here.find_last_of(L'\\') + 1);
    for (const wchar_t *f : {L"unicode_list.dat", L"NeedTransformation.dat"})
        CopyFileW((std::wstring(L"" ORV_PROGRAM_DIR) + L"/" + f).c_str(), (here + f).c_str(), FALSE);
}

// A UTF-16 file's text after its byte-order mark.
inline std::wstring XmlText(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return L"";
    DWORD size = GetFileSize(h, nullptr), got = 0;
    std::wstring text(size / 2, L'\0');
    ReadFile(h, text.data(), size, &got, nullptr);
    CloseHandle(h);
    return text.size() > 1 ? text.substr(1) : L"";
}

struct WizardFixture : ::testing::Test {
    std::wstring shelf, profile;
    void SetUp() override
    {
        CopyCharacterTables();
        g.nDpi = 96;
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.bks.bBrowsing = 0;
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());  // the design pack
        shelf = TempDir(L"kjwiz_shelf");
        RemoveFiles(shelf);
        std::wstring root = TempDir(L"kjwiz_root");
        wcscpy(g.szDataMngDir, root.c_str());
        profile = root + L"\\Profile.dat";
        DeleteFileW(profile.c_str());
        wcscpy(g.szProfile, profile.c_str());
        gWarnings.clear();
        pfnWizWarning = Capture;
        // A new bookshelf: what RunKjWizForNewBookshelf and RunKjWiz set before the modal loop.
        bKjWizFinished = 0;
        nKjWizPlanFlag = 0;
        bKjWizEditBks = 0;
        bKjWizNoCancel = 0;
        szKjWizFolder[0] = 0;
        nKjWizPrevKind = -1;
        wcscpy(szKjWizNewBksDir, shelf.c_str());
        ClearKojiRecord();
        lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
        ASSERT_TRUE(CreateKjWizFrame(nullptr));
    }
    void TearDown() override
    {
        if (lpKjWiz && lpKjWiz->hWnd) CloseKjWiz(lpKjWiz->hWnd);
        FreeKjWizResource();
        if (lpKjWiz) FreePtr(&lpKjWiz);
    }
    HWND F() { return lpKjWiz->hWnd; }
    int Page() { return lpKjWiz && lpKjWiz->hWnd ? lpKjWiz->nPageId : 0; }
    void Command(int id, int code = BN_CLICKED) { SendMessageW(F(), WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(F(), id)); }
    void Next() { Command(IDC_KJWIZ_NEXT); }
    void Back() { Command(IDC_KJWIZ_BACK); }
    void Type(int id, const wchar_t *text) { SetDlgItemTextW(F(), id, text); }
    std::wstring Text(int id)
    {
        wchar_t b[1024] = L"";
        GetDlgItemTextW(F(), id, b, 1024);
        return b;
    }
    void Cell(int list, int row, int col, const wchar_t *text)
    {
        ASSERT_TRUE(GetDlgItem(F(), list)) << "no list " << list << " on page " << Page();
        while (GetWizListRowCount(F(), list) <= row) InsertWizListItem(F(), list, L"", GetWizListRowCount(F(), list), 0);
        SetWizListItemText(F(), list, text, row, col);
        // As the cell editor does: typing into the blank last row gives a new blank row.
        if (*text && row == GetWizListRowCount(F(), list) - 1) InsertWizListItem(F(), list, L"", row + 1, 0);
    }
    void Date(int id, WORD y, WORD m, WORD d)
    {
        SYSTEMTIME st = {};
        st.wYear = y, st.wMonth = m, st.wDay = d;
        SendDlgItemMessageW(F(), id, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    }
    void ClickTile(int index)
    {
        const RECT &r = lpKjWiz->tiles[index].rc;
        SendMessageW(F(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    // One field of a page walk: a text box, a cell of a list or a date picker, filled in the
    // order the table gives.
    struct Field {
        enum Kind { TEXT, CELL, DATE } kind;
        int id;
        const wchar_t *text = L"";
        int row = 0, col = 0;
        WORD year = 0, month = 0, day = 0;
        bool bIfPresent = false;  // filled only when the page has the field
        Field IfPresent() const
        {
            Field f = *this;
            f.bIfPresent = true;
            return f;
        }
    };
    static Field Typed(int id, const wchar_t *text) { return {Field::TEXT, id, text}; }
    static Field InCell(int list, int row, int col, const wchar_t *text) { return {Field::CELL, list, text, row, col}; }
    static Field OnDate(int id, WORD y, WORD m, WORD d) { return {Field::DATE, id, L"", 0, 0, y, m, d}; }
    void Fill(const std::vector<Field> &fields)
    {
        for (const Field &f : fields) {
            if (f.bIfPresent && !GetDlgItem(F(), f.id)) continue;
            if (f.kind == Field::TEXT) Type(f.id, f.text);
            if (f.kind == Field::DATE) Date(f.id, f.year, f.month, f.day);
            if (f.kind == Field::CELL) {
                Cell(f.id, f.row, f.col, f.text);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
    // One step of a walk: the fields of the page, then Next, and the page that must follow.
    struct Step {
        std::vector<Field> fields;
        int nextPage;
    };
    // The steps in turn; the first page that is not the one expected stops the walk with the
    // warning the wizard gave.
    void Walk(const std::vector<Step> &steps)
    {
        for (const Step &step : steps) {
            ASSERT_NO_FATAL_FAILURE(Fill(step.fields));
            Next();
            ASSERT_EQ(Page(), step.nextPage) << LastWarning();
        }
    }
    // The four boundary coordinates of a location page, then the fields given.
    static std::vector<Field> Bounds(std::vector<Field> more = {})
    {
        std::vector<Field> f = {Typed(366, L"1394500"), Typed(367, L"1394600"), Typed(368, L"0354000"),
                                Typed(369, L"0353900")};
        f.insert(f.end(), more.begin(), more.end());
        return f;
    }
    void TypeBounds() { Fill(Bounds()); }
    // From the folder page through the photo-sort and finish pages; the written construction information.
    void FinishAndRead(int pf, ZEDIR_INF &inf, ZEDIR_INF_EX &ex)
    {
        ASSERT_EQ(Page(), 250);
        Next();
        Next();
        Next();
        EXPECT_EQ(bKjWizFinished, 1);
        ASSERT_TRUE(KXZedirInfGet((shelf + L"\\VURUD.XML").c_str(), &inf, &ex, pf));
    }
    // The wizard of a stored bookshelf with plan flag pf in the test folder, the record as it
    // stands in KjWizZedirInf and KjWizZedirInfEx (the frame of the new bookshelf goes first).
    void OpenStored(int pf)
    {
        if (lpKjWiz->hWnd) {
            ZEDIR_INF inf = KjWizZedirInf;
            ZEDIR_INF_EX ex = KjWizZedirInfEx;
            CloseKjWiz(lpKjWiz->hWnd);
            KjWizZedirInf = inf;
            KjWizZedirInfEx = ex;
        }
        bKjWizEditBks = 1;
        nKjWizBks = g.bks.nActive;  // the open bookshelf, as its construction-information button edits
        nKjWizPlanFlag = pf;
        wcscpy(szKjWizBksDir, shelf.c_str());
        wcscpy(szKjWizBksProf, (shelf + L"\\BKSPROF.DAT").c_str());
        ASSERT_TRUE(CreateKjWizFrame(nullptr));
    }
    // Next on the last page of a stored bookshelf: the wizard closes as finished and the
    // construction information is read back.
    void FinishStored(int pf, ZEDIR_INF &inf, ZEDIR_INF_EX &ex)
    {
        Next();
        ASSERT_FALSE(lpKjWiz->hWnd) << "still on page " << lpKjWiz->nPageId << " "
                                    << (gWarnings.empty() ? L"" : gWarnings.back());
        EXPECT_EQ(bKjWizFinished, 1);
        ASSERT_TRUE(KXZedirInfGet((shelf + L"\\VURUD.XML").c_str(), &inf, &ex, pf));
        EXPECT_EQ(KCheckStandard(shelf.c_str()), pf);
    }
    std::wstring LastWarning() { return gWarnings.empty() ? L"" : gWarnings.back(); }
    int Limit(int id) { return (int)SendDlgItemMessageW(F(), id, EM_GETLIMITTEXT, 0, 0); }
    bool Visible(int id) { return GetDlgItem(F(), id) && IsWindowVisible(GetDlgItem(F(), id)); }
};

}  // namespace
