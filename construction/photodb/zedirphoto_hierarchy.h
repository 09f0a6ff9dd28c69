// The hierarchy item ("ZEVEZEDARAZ") that a photo's five classification levels name, for the
// photo-database build of the building-repair standards (plan flags 4 and 31).
#pragma once
#include "platform/Brisova/brisova.h"
#include "shared/photo_inf.h"
#include <string>

// One level query: SQL with "?" placeholders and its values.
struct ZEVEZ_QUERY {
    std::wstring sql;
    JETDAO::CDaoParams params;
};

// Opens `rs` (closed) read-only on the query and returns "項目ＩＤ" of the first row, 0 when
// there is none. A database error is shown to the user; the id read before it is returned.
int GetZevezEdarazItemId(ZEVEZ_QUERY query, JETDAO::CDaoRecordset *rs);
// Walks the levels from "写真-大分類" down; *pnId is the item of the deepest non-empty level
// (0 when not found) and pszName (255 units) that level's text.
void FindZevezEdarazItem(PHOTO_INF inf, JETDAO::CDaoRecordset *rs, int *pnId, wchar_t *pszName);
