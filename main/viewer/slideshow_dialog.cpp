// SLIDESHOWCONFIGDIALOG: the settings of a slide show asked before it starts.
#include "main/viewer/slideshow.h"
#include "main/startup/colour_dialog.h"
#include "main/viewer/interval_edit.h"
#include "main/startup/globals.h"
#include <commdlg.h>

namespace {

// Asks for the slide show's settings in a modal dialog, filling the controls from g_sld.set and
// writing the choices back only when the user starts the show. Until then the chosen font and
// colours and the pending interval wait in s_dlg, so cancelling leaves the settings as they were.
// The album and the settings in g_sld must be in place before the dialog opens. Both states are
// single globals, so only one such dialog can run at a time.
enum : int {
    IDC_SLD_START = IDOK,
    IDC_SLD_CANCEL = IDCANCEL,
    IDC_SLD_HIDDEN_DEFAULT = 13724,
    IDC_SLD_TIME = 13707,
    IDC_SLD_REPEAT = 13709,
    IDC_SLD_PANEL = 13717,
    IDC_SLD_BGM = 13641,
    IDC_SLD_RANDOM = 13713,
    IDC_SLD_BACK_COLOUR = 13716,
    IDC_SLD_TEXT = 13714,
    IDC_SLD_FONT = 13715,
    IDC_SLD_VOICE = 13719,
    IDC_SLD_ENLARGE = 13718,
    IDC_SLD_TILING = 13712,
};
constexpr UINT kStartText = 2553;

// Reset each time the dialog opens, so no pick from an earlier run remains.
struct DIALOG_STATE {
    INTERVAL_EDIT time;
    int nBgm;         // entries of the album's music list
    LOGFONTW lf;      // the choosers' picks, taken over when the show starts
    COLORREF clrFont, clrBack;
    int bEnding;
} s_dlg;

bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
void Check(HWND dlg, int id, int on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }

LRESULT SldDlgInit(HWND dlg, UINT, WPARAM, LPARAM)
{
    const SLIDESHOW_SETTINGS &st = g_sld.set;
    CenterWindow(dlg);
    SetWindowPos(GetDlgItem(dlg, IDC_SLD_HIDDEN_DEFAULT), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    SetDlgItemTextW(dlg, IDC_SLD_START, LoadMyString(g.hInst, kStartText));
    s_dlg = DIALOG_STATE{};
    s_dlg.lf = st.lfFont;
    s_dlg.clrFont = st.clrFont;
    s_dlg.clrBack = st.clrBack;
    InitIntervalEdit(s_dlg.time, dlg, IDC_SLD_TIME, st.nTime);
    Check(dlg, IDC_SLD_REPEAT, st.bRepeat);
    // The box means "show the panel" while the setting means "hide it", so the value is inverted
    // here and back again in Start.
    Check(dlg, IDC_SLD_PANEL, !st.bHideCtrlPanel);
    Check(dlg, IDC_SLD_RANDOM, st.bRandom);
    Check(dlg, IDC_SLD_TEXT, st.bText);
    Check(dlg, IDC_SLD_VOICE, st.bVoice);
    Check(dlg, IDC_SLD_ENLARGE, st.bResizeSmall);
    Check(dlg, IDC_SLD_TILING, st.bTiling);
    s_dlg.nBgm = CountSlideBgm(g_sld.abm);
    // Without a music list the box is cleared and disabled, whatever the setting says.
    Check(dlg, IDC_SLD_BGM, s_dlg.nBgm ? st.bBgm : 0);
    EnableWindow(GetDlgItem(dlg, IDC_SLD_BGM), s_dlg.nBgm > 0);
    EnableWindow(GetDlgItem(dlg, IDC_SLD_FONT), st.bText != 0);
    SetForegroundWindow(dlg);
    return TRUE;
}

void ChooseTextFont(HWND dlg)
{
    if (!Checked(dlg, IDC_SLD_TEXT)) return;
    // The chooser works on a copy, so a cancelled choice leaves the earlier font in place.
    LOGFONTW lf = s_dlg.lf;
    CHOOSEFONTW cf = {sizeof cf};
    cf.hwndOwner = dlg;
    cf.lpLogFont = &lf;
    cf.rgbColors = s_dlg.clrFont;
    // The size limits set below, 8 to 50 points, count only with CF_LIMITSIZE.
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_TTONLY | CF_NOVERTFONTS | CF_LIMITSIZE;
    cf.nSizeMin = 8;
    cf.nSizeMax = 50;
    if (ChooseFontW(&cf)) {
        s_dlg.lf = lf;
        s_dlg.clrFont = cf.rgbColors;
    }
}

void ChooseBackColour(HWND dlg)
{
    ChooseColourFromWhite(dlg, &s_dlg.clrBack);
}

void Start(HWND dlg)
{
    // EndDialog closes the window only after the message returns, so a second start command could
    // still arrive; it is ignored.
    if (s_dlg.bEnding) return;
    s_dlg.bEnding = 1;
    // Takes over a number still being typed, so that nPending is current when it is read below.
    FlushIntervalEdit(s_dlg.time);
    SLIDESHOW_SETTINGS &st = g_sld.set;
    st.bRepeat = Checked(dlg, IDC_SLD_REPEAT);
    st.bResizeSmall = Checked(dlg, IDC_SLD_ENLARGE);
    st.bHideCtrlPanel = !Checked(dlg, IDC_SLD_PANEL);
    st.bTiling = Checked(dlg, IDC_SLD_TILING);
    st.bRandom = Checked(dlg, IDC_SLD_RANDOM);
    // With no music the box says nothing about the user's wish, so the stored setting is kept for
    // other albums.
    if (s_dlg.nBgm > 0) st.bBgm = Checked(dlg, IDC_SLD_BGM);
    st.bText = Checked(dlg, IDC_SLD_TEXT);
    st.bVoice = Checked(dlg, IDC_SLD_VOICE);
    st.nTime = s_dlg.time.nPending;
    st.lfFont = s_dlg.lf;
    st.clrFont = s_dlg.clrFont;
    st.clrBack = s_dlg.clrBack;
    EndDialog(dlg, IDOK);
}

LRESULT SldDlgCommand(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    switch (LOWORD(wp)) {
    case IDC_SLD_TEXT: EnableWindow(GetDlgItem(dlg, IDC_SLD_FONT), Checked(dlg, IDC_SLD_TEXT)); break;
    case IDC_SLD_FONT: ChooseTextFont(dlg); break;
    case IDC_SLD_BACK_COLOUR: ChooseBackColour(dlg); break;
    case IDC_SLD_TIME:
        if (HIWORD(wp) == EN_UPDATE) OnIntervalEditUpdate(s_dlg.time);
        break;
    case IDC_SLD_START: Start(dlg); break;
    case IDC_SLD_CANCEL:
        FlushIntervalEdit(s_dlg.time);
        EndDialog(dlg, 0);
        break;
    default: break;
    }
    return TRUE;
}

LRESULT SldDlgTimer(HWND, UINT, WPARAM wp, LPARAM)
{
    if (wp == INTERVAL_EDIT_TIMER) OnIntervalEditTimer(s_dlg.time);
    return TRUE;
}

LRESULT SldDlgClose(HWND dlg, UINT, WPARAM, LPARAM)
{
    // Closing the window takes the same path as the cancel button, including the flush of the
    // interval.
    PostMessageW(dlg, WM_COMMAND, IDC_SLD_CANCEL, 0);
    return TRUE;
}

// The entry with the null handler ends the table.
constexpr MSG_HANDLER kSldDlgTable[] = {
    {WM_INITDIALOG, SldDlgInit}, {WM_COMMAND, SldDlgCommand}, {WM_TIMER, SldDlgTimer}, {WM_CLOSE, SldDlgClose}, {0, nullptr},
};

INT_PTR CALLBACK SlideShowConfigDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    // FALSE for a message outside the table leaves it to the system's default dialog handling.
    return WalkMsgTable(kSldDlgTable, dlg, msg, wp, lp, &r) ? INT_PTR(r) : FALSE;
}

} // namespace

INT_PTR RunSlideShowConfigDialog(HWND owner)
{
    // Gives IDOK, which is 1, after a start and 0 after a cancel. A dialog that cannot be created
    // gives -1, so callers should compare with 1 and not just test for non-zero.
    return DialogBoxParamW(g.hInst, L"SLIDESHOWCONFIGDIALOG", owner, SlideShowConfigDlgProc, 0);
}
