// The library's own buttons on the notice window: CHvButton, an owner-drawn push button with
// icons, colours, a hand cursor, a tool tip, a flat look that follows the mouse, transparency
// over its parent and a check-box mode; CHvTextureButton, whose face is a generated shaded
// texture drawn from an 8-bit palette picture (CHvDib).
//
//   CHvTextureButton next;
//   next.Subclass(GetDlgItem(pane, 1085));   // the pane sends WM_DRAWITEM on to next.DrawItem
//   next.SetIcon(1049, 0); next.SetFlat(false); next.MakeTexture(4, 8, 20, 5, RGB(55, 55, 255));
#pragma once
#include <windows.h>
#include <vector>
#include "platform/ClassLib/modeless.h"

// A bottom-up 8-bit picture with a 256-entry palette.
class CHvDib {
public:
    bool Create(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    BYTE *Bits();
    void SetPaletteEntry(int index, int red, int green, int blue);
    RGBQUAD PaletteEntry(int index) const;
    void SetPixel(int x, int y, BYTE value);  // y from the top
    BYTE Pixel(int x, int y) const;
    void BlendPalette(COLORREF colour, int percent);
    void Fill(BYTE value);
    bool CopyFrom(const CHvDib &other);
    void Draw(HDC dc, int x, int y) const;

private:
    int m_width = 0, m_height = 0, m_stride = 0;
    std::vector<BYTE> m_block;  // BITMAPINFOHEADER, palette, rows
};

class CHvButton : public ClassLib::CSubclass {
public:
    CHvButton();
    ~CHvButton() override;

    // Notes the button's style (default button, check box) and makes it owner-drawn.
    bool Subclass(HWND button);
    HWND Handle() const { return m_hSubclassed; }

    void SetIcon(UINT inId, UINT outId);
    bool SetBtnCursor(UINT id);
    void SetFlat(bool flat) { m_flat = flat; }
    void SetDrawBorder(bool draw) { m_drawBorder = draw; }
    // Index 0 background under the mouse or pressed, 1 its text, 2 background otherwise,
    // 3 its text. Another index changes nothing and returns 3.
    int SetColor(int index, COLORREF colour, bool repaint = true);
    void SetCheck(bool checked);
    bool GetCheck() const { return m_checked; }
    void DrawTransparent(bool repaint);
    void SetTooltipText(const wchar_t *text, bool activate = true);
    void SetAlign(int align) { m_align = align; }

    // The parent's WM_DRAWITEM for this button.
    void DrawItem(const DRAWITEMSTRUCT &dis);

    bool IsMouseOver() const { return m_mouseOver; }
    bool IsCheckBoxMode() const { return m_checkBox; }
    // The icon the button shows now (for the tests).
    HICON CurrentIcon(bool pressed) const;

protected:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;
    virtual void DrawBackground(HDC dc, const RECT &rc, bool pressed);
    void DrawBorder(HDC dc, const RECT &rc, bool pressed);

    bool m_mouseOver = false;
    bool m_flat = true, m_drawBorder = true, m_default = false, m_checkBox = false, m_checked = false;
    bool m_transparent = false;
    int m_align = 0;
    COLORREF m_colours[4];
    HDC m_savedDc = nullptr;
    HBITMAP m_savedBmp = nullptr, m_savedOld = nullptr;
    HCURSOR m_cursor = nullptr;
    HICON m_iconIn = nullptr, m_iconOut = nullptr;
    int m_inW = 0, m_inH = 0, m_outW = 0, m_outH = 0;
    HWND m_tooltip = nullptr;

private:
    void DropSavedBackground();
    void TrackLeave();
};

class CHvTextureButton : public CHvButton {
public:
    // Builds the base texture and the lighter one shown under the mouse, at the button's size.
    void MakeTexture(int pattern, int noise, int lighten, int tint, COLORREF tintColour);
    const CHvDib &BaseTexture() const { return m_base; }
    const CHvDib &OverTexture() const { return m_over; }

protected:
    void DrawBackground(HDC dc, const RECT &rc, bool pressed) override;

private:
    CHvDib m_base, m_over;
};
