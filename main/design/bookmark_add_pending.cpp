// Temporary body until subsystem 22 lands (PENDING.md): the slot is set; the full-slots message
// and the refresh of an open album window's bookmark tabs are left to the real body.
#include "main/design/bookmark_add.h"
#include "main/storage/abm_wnd.h"
#include <cstdlib>
#include <cwchar>

int AddBookmark(ABM_WND *abm_w, const wchar_t *text, int nFrame, int nColor, int)
{
    if (!abm_w || !text || nFrame < 0 || nFrame > 0xFFFF) return 0;
    int free = -1;
    for (int s = 0; s < ABM_BOOKMARK_MAX; ++s) {
        const ABM_BOOKMARK &b = abm_w->bookmark[s];
        if (!b.szText[0]) {
            if (free < 0) free = s;
        } else if (b.nFrame == nFrame) {
            return 0;
        }
    }
    if (free < 0) return 0;
    ABM_BOOKMARK &b = abm_w->bookmark[free];
    wcsncpy(b.szText, text, _countof(b.szText) - 1);
    b.szText[_countof(b.szText) - 1] = 0;
    b.nFrame = uint16_t(nFrame);
    b.nStyle = uint8_t(nColor >= 0 && nColor < 16 ? nColor : std::rand() % 16);
    return 1;
}
