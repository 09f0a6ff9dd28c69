// The quality dialogs. The preview compresses the source at the quality in the edit a while
// after the last change and shows a square of it beside the same square of the source; the
// album form measures the album's size after compression by compressing a duplicate of it and
// exporting that, and the duplicate is the result when the user presses OK.
#include "main/viewer/quality_dialog.h"
#include "main/albumcommands/abm_create.h"
#include "main/composer/composer_commands.h"
#include "main/entry/modal_loop.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/albumcommands/frame_ops.h"
#include "main/viewer/img_convert.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

constexpr int kEdit = 13682, kScroll = 13699, kExplanation = 10743, kSizeBefore = 13262, kSizeAfter = 13263,
              kAlbumBefore = 13267, kAlbumAfter = 13268, kRecalculate = 13269, kPictureArea = 13700,
              kSquare1 = 13678, kSquare2 = 13779, kSpare = 13701;
// The identifier passed to StartTimer or StopTimer also picks the pending flag that goes with it:
// kPreviewTimer the preview's, anything else the measurement's. A third timer would need a flag of
// its own.
constexpr UINT_PTR kPreviewTimer = 1, kMeasureTimer = 2;
constexpr UINT kCaptionAlbum = 1017, kCaptionJpeg = 1014, kCaptionJ2k = 1015, kTextBefore = 1401, kTextAfter = 1402,
               kTextRatio = 1403, kTextAlbumBefore = 1430, kTextAlbumAfter = 1431;
constexpr int kMaxQuality = 255;

// Milliseconds from the last edit or scroll to the preview. The first preview and a click in a
// picture pass 0 instead and do not wait for it.
UINT s_previewDelay = 1000;

// One static record serves the dialog procedure and all its helpers, so two quality dialogs cannot
// be open at once. Init fills it anew for each dialog. The controls work on block, a copy of the
// caller's parameters; the caller's own are written only in Ok, so cancelling leaves them as they
// were.
struct QUALITY_STATE {
    QUALITY_DIALOG_PARAM block;
    QUALITY_DIALOG_PARAM *caller;
    HWND owner;
    void *source;          // the picture to compress
    RECT rcSource;         // (0, 0, w, h)
    void *shown;           // the source fitted into the picture area
    RECT rcShown;          // where it lies in the dialog
    // A source 1600 wide shown 400 wide gives 0.25. Multiplying by it turns source pixels into
    // shown ones, and Preview divides by it to get back.
    double ratio;          // shown width / source width
    RECT rcSel;            // the selection square, in shown-picture coordinates
    RECT rcSquare1, rcSquare2;
    RECT rcCompressed;     // the compressed picture's place: rcShown moved right
    void *cropSource;      // the source's square
    void *compressedShown; // the compressed picture fitted for display
    void *cropCompressed;  // its square
    bool previewPending, measurePending;
    int nAbm;              // the album's index, -1 without
    bool duplicate;        // a compressed duplicate exists (right after the album)
    // The quality the album size on display was last brought in line with. Init's -1 lies outside
    // 0 to 255, so the first preview counts as a change.
    int measuredQuality;
    bool quiet;            // the program itself sets the controls
    bool ended;            // a failed measurement has ended the dialog with 0
} s;

// Init calls this before it resets the state, since the reset would lose the pointers, and
// WM_DESTROY calls it at the end.
void FreePictures()
{
    FreePtr(&s.source);
    FreePtr(&s.shown);
    FreePtr(&s.cropSource);
    FreePtr(&s.compressedShown);
    FreePtr(&s.cropCompressed);
}

ABM_WND *Album(int n) { return n >= 0 && n < g.nAbm && g.lpAbm ? static_cast<ABM_WND *>(g.lpAbm) + n : nullptr; }

template <typename... A> void SetText(HWND hdlg, int id, UINT fmt, A... args)
{
    // The text is cut at 255 characters. _snwprintf writes no terminator when the buffer is full,
    // so the last place is set by hand. The arguments must match the resource's format: strings go
    // in as plain wchar_t pointers, not as std::wstring.
    wchar_t text[256];
    _snwprintf(text, 255, LoadMyString(g.hInst, fmt), args...);
    text[255] = 0;
    SetDlgItemTextW(hdlg, id, text);
}

std::wstring SizeText(double bytes)
{
    wchar_t t[64] = L"";
    // The size is handed over in units of 1024 * 1024 bytes: 3145728 bytes become 3.0.
    GetByteSizeString(bytes / 1024.0 / 1024.0, t);
    return t;
}

RECT ControlRect(HWND hdlg, int id)
{
    RECT r{};
    HWND c = GetDlgItem(hdlg, id);
    GetWindowRect(c, &r);
    // The two points are the rectangle's corners, taken from screen to dialog client coordinates,
    // the ones Paint and Click work in.
    MapWindowPoints(nullptr, hdlg, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

void StartTimer(HWND hdlg, UINT_PTR id, UINT ms)
{
    // Setting a timer that is already running starts its wait again, so a run of quick changes
    // ends in one preview after the last of them.
    SetTimer(hdlg, id, ms, nullptr);
    (id == kPreviewTimer ? s.previewPending : s.measurePending) = true;
}

// These timers repeat until killed, so Preview and Measure call this first to run once per start.
// The lowered flag is also what lets the wait in Ok come to an end.
void StopTimer(HWND hdlg, UINT_PTR id)
{
    KillTimer(hdlg, id);
    (id == kPreviewTimer ? s.previewPending : s.measurePending) = false;
}

// The selection square centred on the point, then pushed back inside the shown picture.
void CentreSelection(POINT centre)
{
    const int side = s.rcSel.right - s.rcSel.left;
    const int w = s.rcShown.right - s.rcShown.left, h = s.rcShown.bottom - s.rcShown.top;
    // With side 20, a picture 200 wide and a click at 195, left would be 185; it is held to 180
    // and the square covers 180 to 200. The max with 0 keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow.
    int left = std::clamp<int>(centre.x - side / 2, 0, std::max(0, w - side));
    int top = std::clamp<int>(centre.y - side / 2, 0, std::max(0, h - side));
    s.rcSel = {left, top, left + side, top + side};
}

// Does nothing when no duplicate exists, so every way out may call it. It relies on the duplicate
// still standing directly after the album at nAbm + 1.
void RemoveDuplicate(HWND hdlg)
{
    if (!s.duplicate) return;
    DeleteAbmEntry(hdlg, s.nAbm + 1);
    s.duplicate = false;
}

// Whether frame k's picture lies in the album's own folder: a linked picture that could not be
// copied in stays outside, and the measurement never rewrites it.
bool IsInDuplicateFolder(ABM_WND *a, int k)
{
    wchar_t path[MAX_PATH], dir[MAX_PATH];
    if (!GetFrameFilePath(a, k, path) || GetAbmDir(a, dir) <= 0) return false;
    std::wstring folder = dir;
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    const wchar_t *name = GetFileName(path);
    const size_t len = size_t(name - path);
    // The part before the file name must be the folder plus one separator, compared without regard
    // to case. For the folder C:\A\B (6 characters) the name in C:\A\B\x.jpg starts at 7 and
    // matches; in C:\A\B\sub\x.jpg it starts at 11, so a picture in a subfolder does not count.
    return len == folder.size() + 1 && !_wcsnicmp(path, folder.c_str(), folder.size());
}

// The album's size as its transfer file: written to a temporary file and measured; -1 failed.
double ExportedSize(HWND hdlg, ABM_WND *a)
{
    wchar_t path[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, path) || !ChangeFileExtension(path, L"abm")) return -1;
    if (!ExportAlbumToFile(hdlg, path, a, 0, 1, 0)) {
        // A failed export may have left part of the file behind, so it is deleted here as well.
        DeleteFileW(path);
        return -1;
    }
    const double size = double(GetFileLen(path));
    DeleteFileW(path);
    return size;
}

}  // namespace

void SetQualityDialogDelayForTest(UINT ms) { s_previewDelay = ms; }

namespace {

void SetQualityControls(HWND hdlg, QUALITY_DIALOG_PARAM *p)
{
    p->nQuality = std::clamp(p->nQuality, 0, kMaxQuality);
    // Setting the edit's text sends EN_UPDATE at once, which would start the preview timer as if
    // the user had typed. The flag makes the dialog procedure pass over it; Scroll starts the
    // timer itself.
    s.quiet = true;
    SetDlgItemInt(hdlg, kEdit, UINT(p->nQuality), FALSE);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, kMaxQuality, 0, p->nQuality, 0};
    SetScrollInfo(GetDlgItem(hdlg, kScroll), SB_CTL, &si, TRUE);
    s.quiet = false;
}

// Brings the quality, the edit and the scroll bar into line, with the edit leading. The number is
// read as signed, so -5 becomes 0 rather than failing to parse; 300 becomes 255 and an empty edit
// 0.
void ReadQualityEdit(HWND hdlg, QUALITY_DIALOG_PARAM *p)
{
    BOOL ok = FALSE;
    int q = int(GetDlgItemInt(hdlg, kEdit, &ok, TRUE));
    if (!ok) q = 0;
    const int clamped = std::clamp(q, 0, kMaxQuality);
    // The edit is rewritten only when its text is not a valid quality, which leaves the caret
    // alone during normal typing. The test of ok catches an empty edit, where q is already 0 and
    // equals the clamped value.
    if (clamped != q || !ok) {
        s.quiet = true;
        SetDlgItemInt(hdlg, kEdit, UINT(clamped), FALSE);
        s.quiet = false;
    }
    p->nQuality = clamped;
    SetScrollPos(GetDlgItem(hdlg, kScroll), SB_CTL, clamped, TRUE);
}

UINT ExplanationText(const QUALITY_DIALOG_PARAM &p)
{
    const bool jpeg = p.nKind == QUALITY_KIND_JPEG;
    // The album form has its own text and ignores nExplanation. A result of 0 makes Init leave the
    // control's text as the template has it.
    if (p.pAbm) return jpeg ? 1080 : 1079;
    switch (p.nExplanation) {
    case 0: return jpeg ? 1071 : 1072;
    case 1: return jpeg ? 1073 : 1074;
    case 2: return jpeg ? 1075 : 1076;
    case 3: return jpeg ? 1077 : 1078;
    default: return 0;
    }
}

bool Init(HWND hdlg, QUALITY_DIALOG_PARAM *p)
{
    FreePictures();
    s = QUALITY_STATE{};
    s.caller = p;
    s.block = *p;
    s.owner = GetWindow(hdlg, GW_OWNER);
    s.nAbm = -1;
    s.measuredQuality = -1;
    SetWindowTextW(hdlg, LoadMyString(g.hInst, p->pAbm ? kCaptionAlbum : p->nKind == QUALITY_KIND_JPEG ? kCaptionJpeg : kCaptionJ2k));
    if (const UINT text = ExplanationText(*p)) SetDlgItemTextW(hdlg, kExplanation, LoadMyString(g.hInst, text));

    // Without a file the built-in PREVIEW picture stands in as the sample, and Preview then
    // reports a ratio instead of a file size.
    s.source = p->pszFile ? LoadDibFromFile(p->pszFile, nullptr, nullptr) : GetDibFromRawDataRes(g.hInst, L"PREVIEW");
    int sw = 0, sh = 0;
    if (!s.source || !GetDibSize(s.source, &sw, &sh)) return false;
    s.rcSource = {0, 0, sw, sh};
    const RECT area = ControlRect(hdlg, kPictureArea);
    s.shown = GetJustifyedDib(s.source, area.right - area.left, area.bottom - area.top, 1, 1, 0);
    int dw = 0, dh = 0;
    if (!s.shown || !GetDibSize(s.shown, &dw, &dh)) return false;
    // The picture is centred across the area but kept at its top: an area 300 wide starting at 10
    // puts a picture 200 wide at 60.
    const int left = area.left + (area.right - area.left - dw) / 2;
    s.rcShown = {left, area.top, left + dw, area.top + dh};
    s.ratio = double(dw) / sw;
    int side = 0;
    // Looks for the smallest even number of source pixels, from 16 up, that shows at least 10
    // pixels wide. At ratio 0.25, 36 gives 9 and 38 gives 10, so the side is 10; at ratio 1 the
    // first try gives 16. The result is then held to the shown picture's width and height.
    for (int n = 16; n < 4 * std::max(sw, sh) + 16; n += 2) {
        side = int(n * s.ratio + 0.5);
        if (side > 9) break;
    }
    side = std::min({side, dw, dh});
    s.rcSel = {0, 0, side, side};
    CentreSelection(POINT{dw / 2, dh / 2});
    auto square = [&](int id) {
        RECT r = ControlRect(hdlg, id);
        // The control's height becomes the side, centred on its width: a control from 100 to 200
        // and 60 high gives a square from 120 to 180.
        const int h = r.bottom - r.top, cx = (r.left + r.right) / 2;
        return RECT{cx - h / 2, r.top, cx - h / 2 + h, r.bottom};
    };
    s.rcSquare1 = square(kSquare1);
    s.rcSquare2 = square(kSquare2);
    s.rcCompressed = s.rcShown;
    // The compressed picture moves by the distance between the two squares, so each picture lies
    // the same way to its own square.
    OffsetRect(&s.rcCompressed, s.rcSquare2.left - s.rcSquare1.left, 0);
    // These controls only mark places. They are shrunk to nothing once their rectangles have been
    // read, because Paint draws there itself; reading them after this would give empty places.
    for (int id : {kPictureArea, kSquare1, kSquare2, kSpare})
        if (HWND c = GetDlgItem(hdlg, id)) SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);

    SetQualityControls(hdlg, &s.block);
    ReadQualityEdit(hdlg, &s.block);
    if (p->pszFile) {
        const std::wstring file = SizeText(double(GetFileLen(p->pszFile))), bitmap = SizeText(double(GetPtrLen(s.source)) + 14);
        SetText(hdlg, kSizeBefore, kTextBefore, file.c_str(), bitmap.c_str());
    }
    if (ABM_WND *a = p->pAbm) {
        // The album is kept by its index, which Measure uses to look it up again and to find the
        // duplicate behind it. If it is not in the array the index stays -1 and Measure ends the
        // dialog.
        for (int i = 0; i < g.nAbm; ++i)
            if (Album(i) == a) s.nAbm = i;
        const double size = ExportedSize(hdlg, a);
        if (size < 0) return false;
        SetText(hdlg, kAlbumBefore, kTextAlbumBefore, SizeText(size).c_str());
    }
    // Both jobs are left to the message loop, so the slow compression does not run inside
    // WM_INITDIALOG. The preview is due first, the measurement after it.
    StartTimer(hdlg, kPreviewTimer, 0);
    if (p->pAbm) StartTimer(hdlg, kMeasureTimer, 100);
    return true;
}

void Preview(HWND hdlg)
{
    StopTimer(hdlg, kPreviewTimer);
    FreePtr(&s.cropSource);
    FreePtr(&s.compressedShown);
    FreePtr(&s.cropCompressed);
    ReadQualityEdit(hdlg, &s.block);
    // The selection goes back to source pixels, rounded to the nearest: at ratio 0.25 a square
    // from 95 to 105 becomes 380 to 420.
    const RECT crop{int(s.rcSel.left / s.ratio + 0.5), int(s.rcSel.top / s.ratio + 0.5), int(s.rcSel.right / s.ratio + 0.5),
                    int(s.rcSel.bottom / s.ratio + 0.5)};
    if (CropDib(s.source, &crop, &s.cropSource)) {
        WaitCursor wait;
        void *compressed = nullptr;
        DWORD bytes = 0;
        double ratio = 0;
        // The whole picture is compressed and the same crop is then cut from the result, so both
        // squares show the same pixels and the size is that of the full picture.
        const bool ok = GetCompressedImage(s.source, s.block.nQuality, s.block.abOptions, s.block.nKind, &compressed, &bytes,
                                           &ratio) &&
                        CropDib(compressed, &crop, &s.cropCompressed);
        if (!ok) {
            // Paint draws the squares only when both crops exist; dropping this one leaves both
            // places empty after a failure.
            FreePtr(&s.cropSource);
            SetDlgItemTextW(hdlg, kSizeAfter, L"");
        } else {
            if (s.block.pszFile) {
                SetText(hdlg, kSizeAfter, kTextAfter, SizeText(bytes).c_str());
            } else {
                SetText(hdlg, kSizeBefore, kTextRatio, ratio);
                SetDlgItemTextW(hdlg, kSizeAfter, L"");
            }
            s.compressedShown = GetJustifyedDib(compressed, s.rcCompressed.right - s.rcCompressed.left,
                                                s.rcCompressed.bottom - s.rcCompressed.top, 1, 1, 0);
        }
        FreePtr(&compressed);
        InvalidateRect(hdlg, nullptr, TRUE);
    }
    // The album size on display belongs to another quality, so it is blanked. Noting the new
    // quality keeps later previews at the same one, such as after a click, from blanking it again.
    if (s.block.nQuality != s.measuredQuality) {
        s.measuredQuality = s.block.nQuality;
        if (s.block.pAbm) SetDlgItemTextW(hdlg, kAlbumAfter, L"");
    }
}

// A measurement that cannot go on ends the dialog with 0, also while OK waits for it.
void EndFailed(HWND hdlg)
{
    // EndDialog only marks the dialog as ending, and code already running goes on. Without the
    // flag, Ok would return from its wait, copy the settings to the caller and end with IDOK.
    s.ended = true;
    EndDialog(hdlg, 0);
}

// The album's size after compression, measured on a compressed duplicate right after it.
void Measure(HWND hdlg)
{
    StopTimer(hdlg, kMeasureTimer);
    SetDlgItemTextW(hdlg, kAlbumAfter, L"");
    // An earlier duplicate has to go first: the new one is expected at nAbm + 1, the place the old
    // one holds.
    RemoveDuplicate(hdlg);
    ABM_WND *a = Album(s.nAbm);
    if (!a) {
        EndFailed(hdlg);
        return;
    }
    s.block.pAbm = a;
    // DuplicateAlbum is not told which album to take, so the shelf's focus is lent to this one for
    // the call. It is put back before the result is tested, so a failure leaves it as it was too.
    const int focus = g.bks.nFocusAbm;
    g.bks.nFocusAbm = s.nAbm;
    const int made = DuplicateAlbum(hdlg);
    g.bks.nFocusAbm = focus;
    if (!made) {
        EndFailed(hdlg);
        return;
    }
    // Set before anything else can fail, as RemoveDuplicate does nothing without it.
    s.duplicate = true;
    ABM_WND *dup = Album(s.nAbm + 1);
    // Linked frames exist with or without a linked folder (the scrap store makes them without
    // one): copies of their pictures come into the duplicate's folder, and only what lies
    // there is compressed.
    if (!dup || !MoveLinkedFilesToAlbum(hdlg, dup, 0) || (!dup->lpFrame && !LoadAlbumProfile(dup, 1, 1, 0))) {
        RemoveDuplicate(hdlg);
        EndFailed(hdlg);
        return;
    }
    const int target = s.block.nKind == QUALITY_KIND_JPEG ? 10 : 164;
    bool aborted = false;
    int failed = -1;  // the frame that could not be compressed
    {
        // The inner block ends the progress scope before the message box and the export below.
        ProgressScope progress(nullptr, dup->nNum, 1);
        for (int k = 0; k < dup->nNum; ++k) {
            // Frames without an image, or with one outside the duplicate's folder, are passed over
            // but still advance the progress. The conversion comes last in the condition, so it is
            // not tried on them.
            if (HasFrameImage(dup, k) && IsInDuplicateFolder(dup, k) &&
                !ConvertFrameImage(hdlg, dup, k, target, 1, 0, 0, s.block.nQuality)) {
                failed = k;
                break;
            }
            StepProgress(k + 1);
            if (IsProgressAborted()) {
                aborted = true;
                break;
            }
        }
    }
    // A duplicate not compressed whole is no compressed album: it goes, and the size after
    // compression stays empty.
    if (failed >= 0) {
        // The text is built before the duplicate is removed, because the file name is read from
        // the duplicate's own frames.
        wchar_t text[MAX_PATH + 96];
        _snwprintf(text, MAX_PATH + 95, L"「%ls」を圧縮できませんでした。\r\nアルバムは圧縮されていません。",
                   GetFileName(dup->lpFrame[failed].szFile));
        text[MAX_PATH + 95] = 0;
        SaveAlbumProfile(dup, 1, 1, 1);
        RemoveDuplicate(hdlg);
        ShowMessageBox(hdlg, text, L"エラー", MB_OK | MB_ICONWARNING);
        return;
    }
    // The user stopped it, so no message follows; the dialog stays open with the size after
    // compression empty.
    if (aborted) {
        SaveAlbumProfile(dup, 1, 1, 1);
        RemoveDuplicate(hdlg);
        return;
    }
    const double size = ExportedSize(hdlg, dup);
    SaveAlbumProfile(dup, 1, 1, 1);
    if (size < 0) {
        RemoveDuplicate(hdlg);
        EndFailed(hdlg);
        return;
    }
    // With the quality noted, a later preview at the same quality leaves this size standing.
    s.measuredQuality = s.block.nQuality;
    SetText(hdlg, kAlbumAfter, kTextAlbumAfter, SizeText(size).c_str());
}

void Paint(HWND hdlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hdlg, &ps);
    SetStretchBltMode(dc, COLORONCOLOR);
    // A missing picture is skipped, as with the compressed one before the first preview has run.
    auto draw = [&](const void *dib, const RECT &at) {
        int w = 0, h = 0;
        if (dib && GetDibSize(dib, &w, &h)) DibBlt(dc, at.left, at.top, w, h, dib, 0, 0);
    };
    // The source is drawn second, so it lies on top where the two places overlap.
    draw(s.compressedShown, s.rcCompressed);
    draw(s.shown, s.rcShown);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The selection is relative to the picture, so one rectangle serves both: with its left at 95
    // and a picture at 60, the frame starts at 155. The null brush leaves the picture visible
    // inside it.
    for (const RECT &pic : {s.rcShown, s.rcCompressed}) {
        RECT r = s.rcSel;
        OffsetRect(&r, pic.left, pic.top);
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
    // The old objects go back first, since a pen still selected into a device context must not be
    // deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    int w = 0, h = 0;
    if (s.cropSource && s.cropCompressed) {
        GetDibSize(s.cropSource, &w, &h);
        StretchDibBlt(dc, s.rcSquare1.left, s.rcSquare1.top, s.rcSquare1.right - s.rcSquare1.left,
                      s.rcSquare1.bottom - s.rcSquare1.top, s.cropSource, 0, 0, w, h);
        GetDibSize(s.cropCompressed, &w, &h);
        StretchDibBlt(dc, s.rcSquare2.left, s.rcSquare2.top, s.rcSquare2.right - s.rcSquare2.left,
                      s.rcSquare2.bottom - s.rcSquare2.top, s.cropCompressed, 0, 0, w, h);
    }
    EndPaint(hdlg, &ps);
}

void Scroll(HWND hdlg, WPARAM wp)
{
    int q = s.block.nQuality;
    switch (LOWORD(wp)) {
    case SB_LINELEFT: q -= 1; break;
    case SB_LINERIGHT: q += 1; break;
    case SB_PAGELEFT: q -= 10; break;
    case SB_PAGERIGHT: q += 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: q = short(HIWORD(wp)); break;
    // Other codes, such as the SB_ENDSCROLL that closes a scroll, change nothing and do not start
    // the preview's wait again.
    default: return;
    }
    // A page step near the end stops at the limit: 250 plus 10 gives 255.
    s.block.nQuality = std::clamp(q, 0, kMaxQuality);
    SetQualityControls(hdlg, &s.block);
    StartTimer(hdlg, kPreviewTimer, s_previewDelay);
}

void Click(HWND hdlg, LPARAM lp)
{
    // The cast to short keeps the sign of the coordinates.
    const POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    for (const RECT &pic : {s.rcShown, s.rcCompressed})
        if (PtInRect(&pic, pt)) {
            // A click in either picture is taken relative to that picture, so the same spot in
            // both selects the same square.
            CentreSelection(POINT{pt.x - pic.left, pt.y - pic.top});
            InvalidateRect(hdlg, nullptr, TRUE);
            StartTimer(hdlg, kPreviewTimer, 0);
            return;
        }
}

void Ok(HWND hdlg)
{
    // A change still waiting for its preview or measurement is made first.
    ModalLoopHooks hooks;
    // The loop goes on while either flag is up and lets the timers fire meanwhile; Preview and
    // Measure lower the flags.
    hooks.going = [] { return s.previewPending || s.measurePending; };
    hooks.dialog = hdlg;
    hooks.balloonHelp = false;
    RepostQuit(RunModalLoop(hdlg, hooks));
    // The measurement failed meanwhile: the dialog has ended with 0, and the caller's
    // settings stay as they were.
    if (s.ended) return;
    ReadQualityEdit(hdlg, &s.block);
    *s.caller = s.block;
    EndDialog(hdlg, IDOK);
}

// Serves both the cancel button and WM_CLOSE. The timers stop first, so that no new measurement is
// started for a dialog on its way out.
void Cancel(HWND hdlg)
{
    StopTimer(hdlg, kPreviewTimer);
    StopTimer(hdlg, kMeasureTimer);
    RemoveDuplicate(hdlg);
    EndDialog(hdlg, 0);
}

} // namespace

INT_PTR CALLBACK ImageQualityDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        BeginModal();
        CenterWindow(hdlg);
        // A failed Init ends the dialog with 0. WM_DESTROY still arrives, so the pictures are
        // freed and EndModal matches the BeginModal above.
        if (!Init(hdlg, reinterpret_cast<QUALITY_DIALOG_PARAM *>(lp))) EndDialog(hdlg, 0);
        return TRUE;
    case WM_TIMER:
        if (wp == kPreviewTimer) Preview(hdlg);
        else if (wp == kMeasureTimer) Measure(hdlg);
        return TRUE;
    case WM_HSCROLL:
        if (HWND(lp) == GetDlgItem(hdlg, kScroll)) Scroll(hdlg, wp);
        return TRUE;
    case WM_LBUTTONDOWN: Click(hdlg, lp); return TRUE;
    case WM_PAINT: Paint(hdlg); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kEdit:
            if (HIWORD(wp) == EN_UPDATE && !s.quiet) StartTimer(hdlg, kPreviewTimer, s_previewDelay);
            break;
        case kRecalculate: StartTimer(hdlg, kMeasureTimer, 0); break;
        case IDOK: Ok(hdlg); break;
        case IDCANCEL: Cancel(hdlg); break;
        default: break;
        }
        return TRUE;
    case WM_CLOSE: Cancel(hdlg); return TRUE;
    case WM_DESTROY:
        KillTimer(hdlg, kPreviewTimer);
        KillTimer(hdlg, kMeasureTimer);
        FreePictures();
        EndModal(s.owner);
        return FALSE;
    default: return FALSE;
    }
}

// The block must stay alive until this returns: it is read at the start and written when OK is
// pressed. A result of 1 means it holds the chosen settings; cancelling, a failure inside or a
// dialog that could not be created all give 0.
int RunQualityDialog(HWND owner, QUALITY_DIALOG_PARAM *p)
{
    if (!p) return 0;
    const wchar_t *tpl = p->pAbm ? L"SETABMQTYDIALOG" : L"SETQTYDIALOG";
    return DialogBoxParamW(g.hInst, tpl, owner, ImageQualityDlgProc, LPARAM(p)) == IDOK ? 1 : 0;
}

// The zeroed block has neither album nor file, so the plain form opens on the built-in sample. The
// result is a quality from 0 to 255, or -1 without OK; 0 is a valid choice, so callers must test
// for -1.
int AskPictureQuality(HWND owner, int nKind, int nTextChoice, int nQuality)
{
    QUALITY_DIALOG_PARAM p{};
    p.nKind = nKind;
    p.nQuality = nQuality;
    p.nExplanation = nTextChoice;
    return RunQualityDialog(owner, &p) ? p.nQuality : -1;
}
