// A scratch data-management root with bookshelves built in code, and the project list opened
// over it as a modeless dialog so that a test can read its rows and press its buttons.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/bookshelf_folders.h"
#include "main/shelfwindow/project_list.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "main/storage/tests/dialog_driver.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/program_folder.h"

namespace pltest {

using namespace bkstest;

// Takes the array size from the argument's type, so a text that is too long is cut and still
// terminated: an array of 16 keeps at most 15 characters.
template <size_t N> void Put(wchar_t (&f)[N], const wchar_t *t) { lstrcpynW(f, t, int(N)); }

// Input for WriteProject. The name has to be given first in the braces; an end date left out stays
// empty, which the list shows as "****".
struct PROJECT {
    const wchar_t *name;
    int plan = 2;
    const wchar_t *start = L"20240401";
    const wchar_t *end = L"";
};

// Points the process-wide g at a scratch root for the length of one test. Bookshelves are made
// before Open, because the dialog has its rows as soon as it is created.
class ProjectList : public ::testing::Test {
protected:
    GLOBAL_DATA saved_;
    std::wstring root_;
    HWND dlg_ = nullptr;
    // The dialog writes its outcome here through the pointer passed in Open. The tests expect -1,
    // 0 or 1 from it, so a remaining -7 means that nothing was written.
    int result_ = -7;

    void SetUp() override
    {
        // Has to come before the first assignment to g, since TearDown puts this copy back.
        saved_ = g;
        g.hInst = GetModuleHandleW(nullptr);
        root_ = NewDir(L"worklist");
        wcscpy(g.szAppDataDir, root_.c_str());
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
        wcscpy(g.szProfile, Join(root_, L"Profile.dat").c_str());
        WriteEmptyIni(g.szProfile);
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.bks.bBrowsing = 0;
        g.bks.nActive = 0;
        g.bks.nNum = 0;
        g.bks.nSyncType = 0;
        // MAKELONG takes the low word first, so the major number 26 lands in the high word.
        g.dwVersionMS = MAKELONG(2, 26);  // this program: version 26.2
    }

    void TearDown() override
    {
        // The dialog goes while its folders and the scratch paths in g still exist. IsWindow
        // passes over one that a test or a button has already closed.
        if (dlg_ && IsWindow(dlg_)) DestroyWindow(dlg_);
        RemoveTree(root_);
        g = saved_;
    }

    // Bookshelf 0 has the bare name "data" and bookshelf 2 has "data2". The list counts from one,
    // so bookshelf 0 is shown as "0001".
    std::wstring Mng(int n) const { return n ? Join(root_, L"data" + std::to_wstring(n)) : Join(root_, L"data"); }
    std::wstring Prof(int n) const { return Join(Mng(n), L"BKSPROF.DAT"); }

    // Bookshelf n with a name that tells it apart, and construction information when given.
    void MakeBks(int n, const PROJECT *p, const wchar_t *tag)
    {
        MakeDir(Mng(n));
        WriteEmptyIni(Prof(n));
        WritePrivateProfileStringW(L"common", L"bksname", tag, Prof(n).c_str());
        if (p) WriteProject(Mng(n), *p);
        // Keeps nNum one above the highest number made, whatever the order of the calls; gaps
        // count too, so MakeBks(3) alone gives 4.
        if (n + 1 > g.bks.nNum) g.bks.nNum = n + 1;
    }

    static void WriteProject(const std::wstring &folder, const PROJECT &p)
    {
        ZEDIR_INF_SET *s = new ZEDIR_INF_SET{};
        Put(s->inf.発注年度, L"2024");
        Put(s->inf.工事番号, L"K-1");
        Put(s->inf.工事名称, p.name);
        Put(s->inf.工期開始日, p.start);
        Put(s->inf.工期終了日, p.end);
        Put(s->inf.発注者_大分類, L"国土交通省");
        Put(s->inf.発注者_中分類, L"関東地方整備局");
        Put(s->inf.発注者_小分類, L"河川事務所");
        ASSERT_TRUE(KXZedirInfSet(p.plan, folder.c_str(), *s));
        delete s;
    }

    // The name lies inside the folder and travels with it, so Tag(1) giving "2" shows that the
    // former bookshelf 2 is now number 1.
    std::wstring Tag(int n) const
    {
        wchar_t buf[256] = {};
        GetPrivateProfileStringW(L"common", L"bksname", L"", buf, 256, Prof(n).c_str());
        return buf;
    }

    void Open()
    {
        dlg_ = CreateDialogParamW(g.hInst, L"WORKLISTDIALOG", nullptr, WorkListDlgProc, LPARAM(&result_));
        ASSERT_NE(dlg_, nullptr);
    }

    HWND List() const { return GetDlgItem(dlg_, IDC_WORKLIST_LIST); }
    int Rows() const { return int(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0)); }

    std::wstring Cell(int row, int column) const
    {
        wchar_t buf[600] = {};
        LVITEMW it = {};
        it.iSubItem = column;
        it.pszText = buf;
        it.cchTextMax = 600;
        // The row goes in wParam here, whereas LVM_GETITEMW in Image reads it from iItem.
        SendMessageW(List(), LVM_GETITEMTEXTW, row, LPARAM(&it));
        return buf;
    }

    int Image(int row) const
    {
        LVITEMW it = {};
        it.mask = LVIF_IMAGE;
        it.iItem = row;
        SendMessageW(List(), LVM_GETITEMW, 0, LPARAM(&it));
        return it.iImage;
    }

    std::vector<std::wstring> Column(int column) const
    {
        std::vector<std::wstring> out;
        for (int r = 0; r < Rows(); ++r) out.push_back(Cell(r, column));
        return out;
    }

    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg_, id)) != 0; }

    void Select(int row) { SelectWorkListRow(List(), row); }

    // Sends the dialog the notification that a click on a column heading produces, so no mouse
    // input is needed.
    void ClickHeader(int column)
    {
        NMLISTVIEW nm = {};
        nm.hdr.hwndFrom = List();
        nm.hdr.idFrom = IDC_WORKLIST_LIST;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = column;
        SendMessageW(dlg_, WM_NOTIFY, IDC_WORKLIST_LIST, LPARAM(&nm));
    }

    // Presses a button of the list and answers what comes up with the steps.
    void Press(int id, std::vector<DialogStep> steps = {})
    {
        // A modal box holds up the click until it is closed, so the steps have to be handed over
        // together with the click.
        RunDialogSteps([&] { Click(dlg_, id); return INT_PTR(0); }, std::move(steps));
    }
};

// A step that checks the text of the box that came up and presses one of its buttons.
inline DialogStep Answer(const std::wstring &expectText, int button, std::wstring *seen = nullptr)
{
    // Captures by value because the step runs after Answer has returned. The string behind seen is
    // shared, though, and must outlive the box. An empty expectText matches whatever the box says.
    return [=](HWND box) {
        std::wstring text = MessageBoxText(box);
        if (seen) *seen += text + L"|";
        EXPECT_NE(text.find(expectText), std::wstring::npos) << "box text: " << testing::PrintToString(text);
        // Posted rather than sent, so the step returns before the box begins to close.
        PostMessageW(box, WM_COMMAND, button, 0);
    };
}

} // namespace pltest
