#include "construction/photodb/zedirphoto_hierarchy.h"
#include "construction/photodb/photoinf_file.h"

namespace {

constexpr int kTopParent = 1;

int LookUpLevel(const wchar_t *name, int parent, JETDAO::CDaoRecordset *rs)
{
    return GetZevezEdarazItemId({L"select 項目ＩＤ from ZEVEZEDARAZ where 名称 = ? and 親ＩＤ = ? order by 項目ＩＤ",
                                 {name, parent}},
                                rs);
}

} // namespace

int GetZevezEdarazItemId(ZEVEZ_QUERY query, JETDAO::CDaoRecordset *rs)
{
    int id = 0;
    if (!rs) return 0;
    try {
        rs->Open(JETDAO::dbOpenDynaset, query.sql.c_str(), JETDAO::dbReadOnly, query.params);
        if (rs->GetRecordCount() > 0) {
            rs->MoveFirst();
            JETDAO::CDaoVariant v = rs->GetFieldValue(L"項目ＩＤ");
            if (v.vt == VT_I4) id = v.lVal;
        }
        rs->Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        if (rs->IsOpen()) rs->Close();
    }
    return id;
}

void FindZevezEdarazItem(PHOTO_INF inf, JETDAO::CDaoRecordset *rs, int *pnId, wchar_t *pszName)
{
    const wchar_t *levels[] = {inf.写真_大分類, inf.写真区分, inf.工種, inf.種別, inf.細別};
    int id = 0, parent = kTopParent;
    const wchar_t *name = L"";
    for (const wchar_t *level : levels) {
        if (!*level) break;
        name = level;
        // A level that is not found leaves every level below it unfound: looking them up
        // under parent 0 would tie the photo to unrelated items.
        id = parent ? LookUpLevel(level, parent, rs) : 0;
        parent = id;
    }
    if (pnId) *pnId = id;
    CopyInfText(name, pszName, 255);
}
