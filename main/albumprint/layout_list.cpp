// The layout-list dialog "LAYOUTLISTDLG".
#include "main/albumprint/page_layout.h"

namespace {
int s_newAlbumMode;
}

void SetLayoutListNewAlbumMode(int bOn) { s_newAlbumMode = bOn; }

int SelectLayoutFile(ABM_WND *, wchar_t *) { return 1; }
