// The image search commands of the bookshelf and album windows: condition dialog, worker,
// and the display of the hits.
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/image_search.h"

#include "main/shelfwindow/shelf_bks_services.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"

namespace {

// Runs each image search command through one shared sequence: condition dialog, worker, display of
// the hits, clean-up. The dialog leaves its conditions in SearchSettings() and its split search
// text in SearchState(), and the results are shown from SearchState(). The button that closed the
// dialog decides whether hits are browsed, extracted or printed. Both records are shared by all
// searches, so EndSearchState() has to run on every way out.
constexpr wchar_t kNothingFound[] = L"該当するものは見つかりませんでした。";
constexpr wchar_t kNoSameImage[] = L"同一画像は見つかりませんでした。";

// Besides naming the search, the kind picks the nothing-found message, the result dialog and
// whether the owner is activated again. Print also skips the broadcast and the external tool.
enum class Kind { SameImage, NoExif, File, Text, PhotoInfo, Print };

struct SearchCommand {
    Kind kind;
    const wchar_t *tmpl;
    DLGPROC proc;
    BOOL (*worker)(HWND, ABM_WND *);
};

// The Exif check has a message of its own for plan 8; the photo-information, text, file and print
// searches share the general one.
void ReportNothing(HWND owner, Kind kind)
{
    if (kind == Kind::SameImage) ShowInformation3(owner, kNoSameImage, nullptr, 0);
    else if (kind == Kind::NoExif) ShowInformation(owner, g.bks.nPlanFlag == 8 ? 1287 : 1288);
    else ShowInformation3(owner, kNothingFound, nullptr, 0);
}

int RunSearch(HWND owner, ABM_WND *abm_w, const SearchCommand &c)
{
    // The plan goes along as the dialog parameter; SearchXmlDlgProc takes it over when it opens.
    const INT_PTR button = DialogBoxParamW(g.hInst, c.tmpl, owner, c.proc, g.bks.nPlanFlag);
    // Cancel ends the dialog with 0 and a dialog that could not be created gives -1. Both return
    // 1, whereas a worker that fails returns its 0.
    if (button <= 0) {
        EndSearchState();
        return 1;
    }
    SEARCH_STATE &st = SearchState();
    int result = c.worker(owner, abm_w);
    if (result) {
        if (c.kind != Kind::Print) PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TavrelonZedirEndApp"), 0, 0);
        if (st.nSrchHit > 0) {
            // The same-image and Exif searches leave this at 0, the value EndSearchState() resets
            // it to.
            if (c.kind == Kind::File) st.nSrchMemo = 0;
            if (c.kind == Kind::Text) st.nSrchMemo = 1;
            if (c.kind == Kind::PhotoInfo || c.kind == Kind::Print) st.nSrchMemo = 2;
            if (button == IDC_SRCH_SEARCH) {
                if (c.kind == Kind::SameImage)
                    DialogBoxParamW(g.hInst, L"EXECSEARCHSAMEIMGDIALOG", nullptr, ExecSearchSameImgDlgProc, 0);
                else
                    DialogBoxParamW(g.hInst, L"EXECSEARCHDIALOG", nullptr, ExecSearchDlgProc, 0);
                // The result dialog has no owner and runs its own message loop, so the owner
                // window may have been destroyed meanwhile.
                if (owner && IsWindow(owner)) InvalidateRect(owner, nullptr, FALSE);
            } else if (button == IDC_SRCH_EXTRACT) {
                // Extracting or printing replaces the worker's result, so its outcome is what the
                // caller gets.
                result = ExtractSearchResults(owner);
            } else if (button == IDC_SRCH_PRINT) {
                result = PrintSearchResults(owner);
            }
        } else {
            ReportNothing(owner, c.kind);
        }
        if (c.kind != Kind::Print && g.set.kptool) ExecKpTool();
    }
    // The hits and terms must live until the results have been shown, extracted or printed, so
    // they are freed only here.
    EndSearchState();
    if (c.kind == Kind::SameImage || c.kind == Kind::NoExif || c.kind == Kind::File) {
        // Falls back to the main window when there is no owner or it no longer exists.
        HWND back = owner && IsWindow(owner) ? owner : g.hwndMain;
        if (back) SetActiveWindow(back);
    }
    return result;
}

} // namespace

int SearchSameImageCmdProc(HWND owner, ABM_WND *abm_w)
{
    return RunSearch(owner, abm_w, {Kind::SameImage, L"SRCHSAMEIMGDIALOG", SrchSameImgDlgProc, SearchSameImages});
}

int SearchNoExifImageCmdProc(HWND owner, ABM_WND *abm_w)
{
    const wchar_t *tmpl = g.bks.nPlanFlag == 8 ? L"SRCHEXILESSV21DIALOG" : L"SRCHNOEXIFIMGDIALOG";
    return RunSearch(owner, abm_w, {Kind::NoExif, tmpl, SrchImgCheckDlgProc, SearchNoExifImages});
}

int SearchFileCmdProc(HWND owner, ABM_WND *abm_w)
{
    return RunSearch(owner, abm_w, {Kind::File, L"SRCHFILEDIALOG", SrchFileDlgProc, SearchFiles});
}

int SearchTextCmdProc(HWND owner, ABM_WND *abm_w)
{
    return RunSearch(owner, abm_w, {Kind::Text, L"SEARCHTEXTDIALOG", SearchTextDlgProc, SearchMemoText});
}

int SearchPhotoInfoCmdProc(HWND owner, ABM_WND *abm_w)
{
    const wchar_t *tmpl = g.bks.nPlanFlag == 31 ? L"SEARCHXMLDIALOG1" : L"SEARCHXMLDIALOG";
    return RunSearch(owner, abm_w, {Kind::PhotoInfo, tmpl, SearchXmlDlgProc, SearchPhotoInfo});
}

// Shares the dialog procedure with the photo-information search; only the templates and the worker
// differ.
int SearchPhotoInfoForPrintCmdProc(HWND owner, ABM_WND *abm_w)
{
    const wchar_t *tmpl = g.bks.nPlanFlag == 31 ? L"PRNSRCHXMLDIALOG1" : L"PRNSRCHXMLDIALOG";
    return RunSearch(owner, abm_w, {Kind::Print, tmpl, SearchXmlDlgProc, SearchPhotoInfoForPrint});
}

// ---- The settings and the running search's state -----------------------------------

SRCHSTRCT &SearchSettings()
{
    // The settings live as raw bytes in g. A field added to SRCHSTRCT without resizing that block
    // stops the build here.
    static_assert(sizeof(g.abSrchStrct) == sizeof(SRCHSTRCT), "the stored block is the settings record");
    return *reinterpret_cast<SRCHSTRCT *>(g.abSrchStrct);
}

SEARCH_STATE &SearchState()
{
    static SEARCH_STATE state;
    return state;
}

// ppszTerm points into pszText, so the two go together. The scope, dates, names and sizes in the
// settings are kept for the next dialog; only the text pointers there are cleared, so that no old
// address stays behind.
void EndSearchState()
{
    SEARCH_STATE &st = SearchState();
    FreePtr(&st.pSrchHit);
    st.nSrchHit = 0;
    FreePtr(&st.pszText);
    FreePtr(&st.ppszTerm);
    SearchSettings().pszText = SearchSettings().ppszTerm = 0;
    st.nSrchMemo = 0;
}
