#include "main/shelfwindow/tree_geometry.h"

RECT TvFrameRect(const RECT &r, const RECT &wa, int dpi, bool writable)
{
    bool keep = writable && r.right - r.left != 0 && r.bottom - r.top != 0 && r.top >= wa.top &&
                r.top < wa.bottom - 32 && r.left < wa.right - 32 && r.right >= wa.left + 32;
    if (keep) return r;
    int w = 800 * dpi / 96, h = 600 * dpi / 96, ww = wa.right - wa.left, wh = wa.bottom - wa.top;
    if (ww < w || wh < h) return wa;
    return RECT{(ww - w) / 2 + wa.left, (wh - h) / 2 + wa.top, (ww + w) / 2 + wa.left, (wh + h) / 2 + wa.top};
}

void TvSplit(int W, int treeWidth, int pMin, int *pT, int *pP)
{
    int P = W - treeWidth - TV_SPLITTER;
    if (P < pMin) P = pMin;
    int T = W - P - TV_SPLITTER;
    if (T < TV_MIN_TREE_WIDTH) {
        T = TV_MIN_TREE_WIDTH;
        P = W - TV_MIN_TREE_WIDTH - TV_SPLITTER;
    }
    *pT = T;
    *pP = P;
}

int TvSplitterTreeWidth(int c, int W, int pMin)
{
    int T = c < 0 ? 0 : (c > W - TV_SPLITTER ? W - TV_SPLITTER : c);
    if (T < TV_MIN_TREE_WIDTH || W - T - TV_SPLITTER < pMin) {
        if (c < TV_MIN_TREE_WIDTH) T = TV_MIN_TREE_WIDTH;
        if (W - pMin - TV_SPLITTER < c) T = W - pMin - TV_SPLITTER;
    }
    return T;
}

int TvThumbColumns(int paneWidth, int S)
{
    int c = paneWidth / (S + 6);
    return c < 1 ? 1 : c;
}

POINT TvThumbPos(int i, int columns, int S)
{
    return POINT{(i % columns) * (S + 6) + 2, (i / columns) * (S + 6) + 2};
}
