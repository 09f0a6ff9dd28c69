// The shooting date on pictures and the missing-file and link marks.
#include "main/albumwindow/album_frame_extras.h"

#include <memory>

#include "main/albumwindow/album_marks.h"
#include "main/design/album_skin.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/caldrix/photodb.h"
#include "shared/photo_inf.h"

namespace {

constexpr uint32_t kLinkFrame = MEDIA_KIND_LINK, kReservedFrame = MEDIA_KIND_RESERVED;
constexpr COLORREF kDateColour = 0x0080FF;

} // namespace

int GetFrameShotDate(const ABM_WND *a, int k, wchar_t *out, const wchar_t *path)
{
    out[0] = 0;
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return 1;
    if (g.set.DateFormat == 3) {
        wchar_t xml[MAX_PATH];
        auto inf = std::make_unique<PHOTO_INF>();
        *inf = PHOTO_INF{};
        if (GetFrameXmlPath(a, k, xml) && KXPhotoInfGet(xml, inf.get()) && wcslen(inf->撮影年月日) >= 8) {
            const wchar_t *d = inf->撮影年月日;
            swprintf(out, 17, L"%.4ls/%.2ls/%.2ls", d, d + 4, d + 6);
        }
        return 1;
    }
    if (!path || !path[0] || !IsExifFile(path)) return 1;
    wchar_t t[15] = {};
    if (!ImageTimeStr(path, t) || !IsCorrectImgTime(t)) return 1;
    if (g.set.DateFormat == 2) swprintf(out, 17, L"%.4ls/%.2ls/%.2ls %.2ls:%.2ls", t, t + 4, t + 6, t + 8, t + 10);
    else swprintf(out, 17, L"%.4ls/%.2ls/%.2ls", t, t + 4, t + 6);
    return 1;
}

BOOL DrawFrameShotDate(HDC hdc, const ABM_WND *a, int k, const RECT &pic)
{
    if (!g.set.DspDate || !a || !a->lpFrame || k < 0 || k >= a->nNum || a->lpFrame[k].nKind == kReservedFrame)
        return TRUE;
    wchar_t path[MAX_PATH], date[17];
    if (!GetFrameFilePath(a, k, path)) return TRUE;
    GetFrameShotDate(a, k, date, path);
    if (!date[0]) return TRUE;
    int h = pic.bottom - pic.top, w = pic.right - pic.left;
    LOGFONTW lf{};
    GetDefFont(&lf, 28);
    lf.lfHeight = g.set.DateFormat == 2 ? h / 20 : h / 18;
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return FALSE;
    HGDIOBJ old = SelectObject(hdc, font);
    SIZE s{};
    GetTextExtentPoint32W(hdc, date, int(wcslen(date)), &s);
    int x = w - GetAbmMarkCellWidth() - s.cx - 2, y = h - s.cy - s.cy / 2;
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(hdc, kDateColour);
    TextOutW(hdc, pic.left + x, pic.top + y, date, int(wcslen(date)));
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, old);
    DeleteObject(font);
    return TRUE;
}

int GetFrameFileMark(const ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !a->lpFrame[k].szFile[0]) return 0;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, k, path) || CheckFileExistence(path) != 1) return 1;
    return a->lpFrame[k].nKind == kLinkFrame && !a->hidelm ? 2 : 0;
}

int DrawFrameFileMark(HDC hdc, const ABM_WND *a, int k, int x, int y)
{
    int mark = GetFrameFileMark(a, k);
    // The album design's marks, in the size of its link mark.
    const ABM_SKIN &skin = GetAlbumSkin();
    if (skin.hbmLink && skin.hbmLoss && skin.szLink.cx > 0 && skin.szLink.cy > 0) {
        if (mark) MyBitBlt(hdc, x, y, skin.szLink.cx, skin.szLink.cy, mark == 1 ? skin.hbmLoss : skin.hbmLink, 0, 0, 100, -1);
        return int(skin.szLink.cx);
    }
    int dpi = g.nDpi > 0 ? g.nDpi : 96, side = 16 * dpi / 96;
    if (!mark) return side;
    // Without the album design's marks: a white tile with a red cross for a missing file, a
    // blue arrow for a link.
    COLORREF ink = mark == 1 ? RGB(220, 0, 0) : RGB(0, 70, 200);
    RECT r{x, y, x + side, y + side};
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, side >= 24 ? 3 : 2, ink);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    int m = side / 4;
    if (mark == 1) {
        MoveToEx(hdc, x + m, y + m, nullptr);
        LineTo(hdc, x + side - m, y + side - m);
        MoveToEx(hdc, x + side - m, y + m, nullptr);
        LineTo(hdc, x + m, y + side - m);
    } else {
        MoveToEx(hdc, x + m, y + side - m, nullptr);
        LineTo(hdc, x + side - m, y + m);
        MoveToEx(hdc, x + side / 2, y + m, nullptr);
        LineTo(hdc, x + side - m, y + m);
        LineTo(hdc, x + side - m, y + side / 2);
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    return side;
}
