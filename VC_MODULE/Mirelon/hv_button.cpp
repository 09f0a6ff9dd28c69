// The owner-drawn buttons of the notice window and their shaded texture.
#include "VC_MODULE/Mirelon/hv_button.h"
#include "VC_MODULE/Mirelon/hv_request.h"
#include <commctrl.h>
#include <cstdlib>
#include <cstring>

// ---- CHvDib ----

bool CHvDib::Create(int width, int height)
{
    // Refused before anything is touched, so an earlier image stays as it was.
    if (width < 1 || height < 1) return false;
    m_width = width;
    m_height = height;
    // DIB rows start on 4-byte boundaries; at one byte a pixel a width of 5 takes 8 bytes a row.
    m_stride = (width + 3) & ~3;
    // Header, 256 colours and pixels lie in one block, in the order GDI expects of a BITMAPINFO,
    // so Draw can pass its start as it is. Everything begins as 0: black palette, index 0 in every
    // pixel.
    m_block.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + size_t(m_stride) * height, 0);
    auto *h = reinterpret_cast<BITMAPINFOHEADER *>(m_block.data());
    h->biSize = sizeof *h;
    h->biWidth = width;
    h->biHeight = height;  // bottom-up
    h->biPlanes = 1;
    h->biBitCount = 8;
    h->biCompression = BI_RGB;
    h->biSizeImage = DWORD(m_stride) * height;
    h->biClrUsed = 256;
    return true;
}

// Null until an image exists. The pointer goes into the vector's storage, so do not keep it across
// Create or CopyFrom.
BYTE *CHvDib::Bits() { return m_block.empty() ? nullptr : m_block.data() + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD); }

void CHvDib::SetPaletteEntry(int index, int red, int green, int blue)
{
    if (m_block.empty() || index < 0 || index > 255) return;
    auto *pal = reinterpret_cast<RGBQUAD *>(m_block.data() + sizeof(BITMAPINFOHEADER));
    // RGBQUAD stores blue first, the reverse of the parameters. The casts keep the low 8 bits, so
    // 256 would become 0.
    pal[index] = RGBQUAD{BYTE(blue), BYTE(green), BYTE(red), 0};
}

RGBQUAD CHvDib::PaletteEntry(int index) const
{
    if (m_block.empty() || index < 0 || index > 255) return RGBQUAD{};
    return reinterpret_cast<const RGBQUAD *>(m_block.data() + sizeof(BITMAPINFOHEADER))[index];
}

void CHvDib::SetPixel(int x, int y, BYTE value)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Callers count y from the top but rows are stored from the bottom: in an image 10 high, y = 0
    // is row 9.
    Bits()[size_t(m_height - 1 - y) * m_stride + x] = value;
}

BYTE CHvDib::Pixel(int x, int y) const
{
    // Outside the image the answer is 0, which a real pixel can hold as well.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_block[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + size_t(m_height - 1 - y) * m_stride + x];
}

void CHvDib::BlendPalette(COLORREF c, int percent)
{
    if (m_block.empty()) return;
    // Clamped so the two weights below add up to 100 and the mix stays within a byte.
    if (percent > 100) percent = 100;
    if (percent < 0) percent = 0;
    auto *pal = reinterpret_cast<RGBQUAD *>(m_block.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < 256; ++i) {
        // Mixes c into the palette and leaves the pixels alone, so the whole image changes at the
        // cost of 256 entries. With 25 percent, 200 over 100 gives (5000 + 7500) / 100 = 125.
        pal[i].rgbRed = BYTE((GetRValue(c) * percent + pal[i].rgbRed * (100 - percent)) / 100);
        pal[i].rgbGreen = BYTE((GetGValue(c) * percent + pal[i].rgbGreen * (100 - percent)) / 100);
        pal[i].rgbBlue = BYTE((GetBValue(c) * percent + pal[i].rgbBlue * (100 - percent)) / 100);
    }
}

void CHvDib::Fill(BYTE value)
{
    if (BYTE *bits = Bits()) memset(bits, value, size_t(m_stride) * m_height);
}

bool CHvDib::CopyFrom(const CHvDib &other)
{
    if (other.m_block.empty()) return false;
    // An existing image accepts only one of the same size; an empty object takes any size.
    if (!m_block.empty() && (m_width != other.m_width || m_height != other.m_height)) return false;
    m_width = other.m_width;
    m_height = other.m_height;
    m_stride = other.m_stride;
    m_block = other.m_block;
    return true;
}

void CHvDib::Draw(HDC dc, int x, int y) const
{
    if (m_block.empty()) return;
    SetStretchBltMode(dc, COLORONCOLOR);
    const BYTE *bits = m_block.data() + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    // Copied one to one, all rows in a single call; DIB_RGB_COLORS says the palette holds colours
    // and not indexes into the DC's palette.
    SetDIBitsToDevice(dc, x, y, m_width, m_height, 0, 0, 0, m_height, bits,
                      reinterpret_cast<const BITMAPINFO *>(m_block.data()), DIB_RGB_COLORS);
}

// ---- CHvButton ----

CHvButton::CHvButton()
{
    // Colours 0 and 1 are background and text while the mouse is over the button or it is pressed,
    // 2 and 3 those at rest.
    m_colours[0] = GetSysColor(COLOR_BTNFACE);
    m_colours[1] = GetSysColor(COLOR_BTNTEXT);
    m_colours[2] = GetSysColor(COLOR_BTNFACE);
    m_colours[3] = GetSysColor(COLOR_BTNTEXT);
}

CHvButton::~CHvButton()
{
    DropSavedBackground();
    // The icons and the cursor are loaded without LR_SHARED, so they belong to this object and
    // have to be destroyed here.
    if (m_iconIn) DestroyIcon(m_iconIn);
    if (m_iconOut) DestroyIcon(m_iconOut);
    if (m_cursor) DestroyCursor(m_cursor);
    if (m_tooltip) DestroyWindow(m_tooltip);
}

bool CHvButton::Subclass(HWND button)
{
    LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    DWORD type = DWORD(style) & BS_TYPEMASK;
    // The kind has to be read first: BS_OWNERDRAW takes the place of the type bits, and afterwards
    // Windows no longer knows a default button or a check box.
    m_default = type == BS_DEFPUSHBUTTON;
    m_checkBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    SetWindowLongPtrW(button, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | BS_OWNERDRAW);
    return CSubclass::Subclass(button);
}

void CHvButton::SetIcon(UINT inId, UINT outId)
{
    if (m_iconIn) DestroyIcon(m_iconIn);
    if (m_iconOut) DestroyIcon(m_iconOut);
    m_iconIn = m_iconOut = nullptr;
    auto load = [](UINT id, HICON &icon, int &w, int &h) {
        icon = id ? HICON(LoadImageW(HvModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0)) : nullptr;
        w = h = 0;
        ICONINFO info;
        if (icon && GetIconInfo(icon, &info)) {
            // An icon's hotspot is its centre, so twice that gives its size: 8 becomes 16.
            w = int(info.xHotspot) * 2;
            h = int(info.yHotspot) * 2;
            // GetIconInfo creates these bitmaps for the caller; without deleting them each call
            // would leak two GDI objects.
            if (info.hbmMask) DeleteObject(info.hbmMask);
            if (info.hbmColor) DeleteObject(info.hbmColor);
        }
    };
    load(inId, m_iconIn, m_inW, m_inH);
    load(outId, m_iconOut, m_outW, m_outH);
    if (m_hSubclassed) {
        InvalidateRect(m_hSubclassed, nullptr, TRUE);
        UpdateWindow(m_hSubclassed);
    }
}

bool CHvButton::SetBtnCursor(UINT id)
{
    if (m_cursor) DestroyCursor(m_cursor);
    m_cursor = id ? HCURSOR(LoadImageW(HvModule(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, 0)) : nullptr;
    // False both for id 0, which removes the cursor, and for a load that failed.
    return m_cursor != nullptr;
}

int CHvButton::SetColor(int index, COLORREF colour, bool repaint)
{
    // A bad index returns 3 and changes nothing; success is 0.
    if (index < 0 || index > 3) return 3;
    m_colours[index] = colour;
    if (repaint && m_hSubclassed) InvalidateRect(m_hSubclassed, nullptr, TRUE);
    return 0;
}

void CHvButton::SetCheck(bool checked)
{
    // Without effect on a button that was not a check box when it was subclassed.
    if (!m_checkBox) return;
    m_checked = checked;
    if (m_hSubclassed) InvalidateRect(m_hSubclassed, nullptr, TRUE);
}

void CHvButton::DrawTransparent(bool repaint)
{
    m_transparent = true;
    // Makes the next DrawItem take a new copy of what the parent shows behind the button.
    DropSavedBackground();
    if (repaint && m_hSubclassed) InvalidateRect(m_hSubclassed, nullptr, TRUE);
}

void CHvButton::SetTooltipText(const wchar_t *text, bool activate)
{
    if (!m_hSubclassed || !text) return;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof ti;
    // With TTF_SUBCLASS the tip picks up the mouse messages of the button itself and nothing has
    // to relay them.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = m_hSubclassed;
    ti.uId = 1;
    ti.lpszText = const_cast<wchar_t *>(text);
    GetClientRect(m_hSubclassed, &ti.rect);
    if (!m_tooltip) {
        m_tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, m_hSubclassed, nullptr, HvModule(), nullptr);
        if (!m_tooltip) return;
        SendMessageW(m_tooltip, TTM_ACTIVATE, FALSE, 0);
        // Setting a maximum width is also what lets a tip break into several lines.
        SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    // The tip holds a single tool, id 1. The first call adds it with its rectangle; later ones
    // replace just the text.
    if (SendMessageW(m_tooltip, TTM_GETTOOLCOUNT, 0, 0) == 0)
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, LPARAM(&ti));
    else
        SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, LPARAM(&ti));
    SendMessageW(m_tooltip, TTM_ACTIVATE, activate, 0);
}

void CHvButton::DropSavedBackground()
{
    if (m_savedDc) {
        // A bitmap still selected in a DC cannot be deleted, so the old one goes back in first.
        SelectObject(m_savedDc, m_savedOld);
        DeleteObject(m_savedBmp);
        DeleteDC(m_savedDc);
    }
    // The null handle tells DrawItem to capture again and makes a second call here harmless.
    m_savedDc = nullptr;
    m_savedBmp = m_savedOld = nullptr;
}

void CHvButton::TrackLeave()
{
    if (!m_mouseOver) return;
    m_mouseOver = false;
    InvalidateRect(m_hSubclassed, nullptr, TRUE);
}

bool CHvButton::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result)
{
    // True means the message is finished and result holds its answer; false leaves it to the usual
    // handling, which most cases want because they merely keep track of state.
    switch (msg) {
    case WM_LBUTTONDBLCLK:  // a double click is one press
        result = DefProc(WM_LBUTTONDOWN, wp, lp);
        return true;
    case WM_SETCURSOR:
        if (m_cursor) {
            SetCursor(m_cursor);
            result = TRUE;
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
        if (m_flat) {
            // Dragging onto the button with the left button held does not light it up.
            if ((wp & MK_LBUTTON) && !m_mouseOver) return false;
            if (GetCapture() != m_hSubclassed) {
                if (GetParent(m_hSubclassed) && GetActiveWindow()) {
                    m_mouseOver = true;
                    // The capture is how leaving is noticed: while it is held, moves outside the
                    // button still arrive here.
                    SetCapture(m_hSubclassed);
                    InvalidateRect(m_hSubclassed, nullptr, TRUE);
                }
            } else {
                // Under capture the pointer can be left of or above the button. The casts keep the
                // sign; without them -5 would read as 65531.
                POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
                ClientToScreen(m_hSubclassed, &pt);
                if (WindowFromPoint(pt) != m_hSubclassed) {
                    m_mouseOver = false;
                    InvalidateRect(m_hSubclassed, nullptr, TRUE);
                    // During a press the capture is still needed for the release, so it is kept.
                    // m_mouseOver is already false here, so the WM_CAPTURECHANGED this causes does
                    // nothing more.
                    if (!(wp & MK_LBUTTON)) ReleaseCapture();
                }
            }
        }
        return false;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        if (m_flat) TrackLeave();
        return false;
    case WM_ACTIVATE:
        if (m_flat && LOWORD(wp) == WA_INACTIVE) TrackLeave();
        return false;
    case WM_ENABLE:
        if (m_flat && !wp) TrackLeave();
        return false;
    case WM_CAPTURECHANGED:
        if (m_flat && m_mouseOver) TrackLeave();
        return false;
    case WM_SYSCOLORCHANGE:
        // The saved copy shows the parent in the old colours.
        DropSavedBackground();
        return false;
    case WM_LBUTTONUP:
        // An owner-drawn button keeps no check state, so it is toggled here. The pushed state must
        // be read before the usual handling of the release clears it, and a release outside the
        // button changes nothing.
        if (m_checkBox && (SendMessageW(m_hSubclassed, BM_GETSTATE, 0, 0) & BST_PUSHED)) {
            POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
            RECT rc;
            GetClientRect(m_hSubclassed, &rc);
            if (PtInRect(&rc, pt)) {
                m_checked = !m_checked;
                InvalidateRect(m_hSubclassed, nullptr, TRUE);
            }
        }
        return false;
    default:
        return false;
    }
}

HICON CHvButton::CurrentIcon(bool pressed) const
{
    // The out icon needs a button at rest; a check box ignores the mouse for this. In all other
    // cases, or when no out icon is loaded, the in icon is used, which may be null.
    if ((m_checkBox || !m_mouseOver) && !pressed && m_iconOut) return m_iconOut;
    return m_iconIn;
}

void CHvButton::DrawBackground(HDC dc, const RECT &rc, bool pressed)
{
    HBRUSH brush = CreateSolidBrush((m_mouseOver || pressed) ? m_colours[0] : m_colours[2]);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

void CHvButton::DrawBorder(HDC dc, const RECT &rc, bool pressed)
{
    // Swapping light and shadow is what makes a pressed border look sunken.
    COLORREF topLeft = GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHILIGHT);
    COLORREF bottomRight = GetSysColor(pressed ? COLOR_BTNHILIGHT : COLOR_BTNSHADOW);
    RECT r = rc;
    HBRUSH tl = CreateSolidBrush(topLeft), br = CreateSolidBrush(bottomRight);
    RECT top = {r.left, r.top, r.right, r.top + 1}, left = {r.left, r.top, r.left + 1, r.bottom};
    RECT bottom = {r.left, r.bottom - 1, r.right, r.bottom}, right = {r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, tl);
    FillRect(dc, &left, tl);
    // Drawn after the top and left lines, so the corners they share get the bottom and right
    // colour.
    FillRect(dc, &bottom, br);
    FillRect(dc, &right, br);
    DeleteObject(tl);
    DeleteObject(br);
}

void CHvButton::DrawItem(const DRAWITEMSTRUCT &dis)
{
    HDC dc = dis.hDC;
    RECT rc = dis.rcItem;
    bool selected = (dis.itemState & ODS_SELECTED) != 0;
    // A checked box is drawn like a button held down.
    bool pressed = selected || (m_checkBox && m_checked);
    bool focused = (dis.itemState & ODS_FOCUS) != 0, disabled = (dis.itemState & ODS_DISABLED) != 0;
    SetBkMode(dc, TRANSPARENT);
    if (!m_flat && (focused || m_default)) {
        FrameRect(dc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
        // Everything after this is laid out inside the black frame.
        InflateRect(&rc, -1, -1);
    }
    if (m_transparent) {
        int w = rc.right - rc.left, h = rc.bottom - rc.top;
        // The parent's pixels are captured on the first paint and reused from then on; a later
        // capture would contain the button itself.
        if (!m_savedDc) {
            HWND parent = GetParent(m_hSubclassed);
            HDC parentDc = GetDC(parent);
            POINT at = {rc.left, rc.top};
            MapWindowPoints(m_hSubclassed, parent, &at, 1);
            m_savedDc = CreateCompatibleDC(dc);
            m_savedBmp = CreateCompatibleBitmap(dc, w, h);
            m_savedOld = HBITMAP(SelectObject(m_savedDc, m_savedBmp));
            BitBlt(m_savedDc, 0, 0, w, h, parentDc, at.x, at.y, SRCCOPY);
            ReleaseDC(parent, parentDc);
        }
        BitBlt(dc, rc.left, rc.top, w, h, m_savedDc, 0, 0, SRCCOPY);
    } else {
        DrawBackground(dc, rc, pressed);
    }
    if (pressed) {
        if (!m_flat) {
            HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
            FrameRect(dc, &rc, shadow);
            DeleteObject(shadow);
        } else if (m_drawBorder) {
            DrawBorder(dc, rc, true);
        }
    } else if (!m_flat) {
        DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT);
    } else if (m_drawBorder && m_mouseOver) {
        DrawBorder(dc, rc, false);
    }
    wchar_t text[256] = L"";
    GetWindowTextW(m_hSubclassed, text, 256);
    RECT textArea = rc;
    HICON icon = CurrentIcon(pressed);
    if (icon) {
        // The icon chosen is recognised by its handle, as the two may differ in size.
        int iw = icon == m_iconOut ? m_outW : m_inW, ih = icon == m_iconOut ? m_outH : m_inH;
        int x, y;
        if (text[0]) {
            // 1 puts the icon on top, 2 on the right, anything else on the left, 3 pixels from the
            // edge. The text area loses that much: 100 wide with a 16 pixel icon on the right, the
            // icon starts at 81 and the text ends there.
            if (m_align == 1) {
                x = rc.left + ((rc.right - rc.left) - iw) / 2;
                y = rc.top + 3;
                textArea.top += ih + 3;
            } else if (m_align == 2) {
                x = rc.right - 3 - iw;
                y = rc.top + ((rc.bottom - rc.top) - ih) / 2;
                textArea.right -= iw + 3;
            } else {
                x = rc.left + 3;
                y = rc.top + ((rc.bottom - rc.top) - ih) / 2;
                textArea.left += iw + 3;
            }
        } else {
            x = rc.left + ((rc.right - rc.left) - iw) / 2;
            y = m_align == 1 ? rc.top + 3 : rc.top + ((rc.bottom - rc.top) - ih) / 2;
        }
        // A check box can stay pressed for long, so its contents do not shift.
        if (pressed && !m_checkBox) {
            ++x;
            ++y;
        }
        DrawStateW(dc, nullptr, nullptr, LPARAM(icon), 0, x, y, iw, ih, DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
    }
    if (text[0]) {
        HGDIOBJ oldFont = SelectObject(dc, HFONT(SendMessageW(m_hSubclassed, WM_GETFONT, 0, 0)));
        RECT measured = textArea;
        // DT_CALCRECT draws nothing; it wraps the text to the area's width and returns the size
        // used, needed because DT_WORDBREAK has no vertical centring.
        DrawTextW(dc, text, -1, &measured, DT_WORDBREAK | DT_CALCRECT);
        int mw = measured.right - measured.left, mh = measured.bottom - measured.top;
        RECT place = {textArea.left + ((textArea.right - textArea.left) - mw) / 2,
                      textArea.top + ((textArea.bottom - textArea.top) - mh) / 2, 0, 0};
        place.right = place.left + mw;
        place.bottom = place.top + mh;
        if (pressed && !m_checkBox) OffsetRect(&place, 1, 1);
        if (disabled) {
            RECT hi = place;
            // The light copy, one pixel down and right, must come first; the shadow text over it
            // gives the engraved look.
            OffsetRect(&hi, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
            DrawTextW(dc, text, -1, &hi, DT_WORDBREAK | DT_CENTER);
            SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
        } else {
            SetTextColor(dc, (m_mouseOver || pressed) ? m_colours[1] : m_colours[3]);
        }
        DrawTextW(dc, text, -1, &place, DT_WORDBREAK | DT_CENTER);
        // The DC belongs to the caller and has to go back with its own font.
        SelectObject(dc, oldFont);
    }
}

// ---- CHvTextureButton ----

void CHvTextureButton::MakeTexture(int pattern, int noise, int lighten, int tint, COLORREF tintColour)
{
    (void)pattern;  // the vertical shading is the one pattern the window uses
    // Before Subclass there is no window to measure, and a texture of one pixel is made.
    RECT rc = {0, 0, 1, 1};
    if (m_hSubclassed) GetWindowRect(m_hSubclassed, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    m_base = CHvDib();
    m_base.Create(w, h);
    COLORREF s = GetSysColor(COLOR_BTNSHADOW), f = GetSysColor(COLOR_BTNFACE), hi = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Runs from a at i = 0 to b at i = 128: 100 and 200 give 150 at 64.
    auto mix = [](int a, int b, int i) { return ((128 - i) * a + i * b) / 128; };
    // The palette is a ramp of brightness: 0 to 127 go from shadow towards face, 128 to 255 from
    // face to highlight. A pixel value is thus a shade.
    for (int i = 0; i < 128; ++i)
        m_base.SetPaletteEntry(i, mix(GetRValue(s), GetRValue(f), i), mix(GetGValue(s), GetGValue(f), i),
                               mix(GetBValue(s), GetBValue(f), i));
    for (int k = 1; k <= 128; ++k)
        m_base.SetPaletteEntry(127 + k, mix(GetRValue(f), GetRValue(hi), k), mix(GetGValue(f), GetGValue(hi), k),
                               mix(GetBValue(f), GetBValue(hi), k));
    // Scales rand(), taken as at most 32767, to 0 to 2 * noise, and subtracting noise centres it.
    // For 8 the divisor is 2047, the quotient at most 16 and the offset -8 to 8.
    int divisor = noise ? 32767 / (2 * noise) : 32767;
    if (divisor < 1) divisor = 1;
    BYTE *bits = m_base.Bits();
    // Must equal the row length Create computed.
    int stride = (w + 3) & ~3;
    for (int r = 0; r < h; ++r) {  // r = 0 is the bottom row
        int c = r * 255 / h - 127;
        // The cube keeps the middle flat and bends at the edges: without noise c = 0 gives 128, 64
        // gives 144 and -127 gives 3. The factor (128 - noise) / 128 makes room for the noise, so
        // with 8 the lowest pixel is still 128 - 117 - 8 = 3.
        int v = (c * c * c / 16384) * (128 - noise) / 128 + 128;
        for (int x = 0; x < w; ++x) bits[size_t(r) * stride + x] = BYTE(v + rand() / divisor - noise);
    }
    m_base.BlendPalette(tintColour, tint);
    // Emptied first because CopyFrom refuses a target of another size, as after a resize.
    m_over = CHvDib();
    m_over.CopyFrom(m_base);
    // Both images share pixels and tint; the one for the mouse differs in its palette alone.
    m_over.BlendPalette(GetSysColor(COLOR_HIGHLIGHT), lighten);
}

void CHvTextureButton::DrawBackground(HDC dc, const RECT &rc, bool pressed)
{
    // The shift by one pixel when pressed applies just while the mouse is over the button. Drawing
    // starts at the DC's origin, not at rc.
    if (m_mouseOver)
        m_over.Draw(dc, pressed ? 1 : 0, pressed ? 1 : 0);
    else
        m_base.Draw(dc, 0, 0);
    (void)rc;
}
