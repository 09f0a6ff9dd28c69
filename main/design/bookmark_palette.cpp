/*
 * Supplies the fixed table of sixteen bookmark colours, built once and shared by pointer; callers
 * index it from 0 to 15 and never free it.
 */
#include "main/design/bookmark_tabs.h"

const COLORREF *GetBookmarkPalette()
{
    static const COLORREF kPalette[BOOKMARK_COLOURS] = {
        RGB(208, 208, 255), RGB(208, 255, 208), RGB(255, 208, 208), RGB(255, 255, 255),
        RGB(255, 224, 192), RGB(192, 255, 224), RGB(224, 192, 255), RGB(255, 192, 224),
        RGB(224, 255, 192), RGB(192, 224, 255), RGB(255, 208, 208), RGB(208, 255, 208),
        RGB(208, 208, 255), RGB(255, 255, 160), RGB(160, 255, 255), RGB(255, 160, 255),
    };
    return kPalette;
}
