#include "VC_MODULE/Quillout/quillout_state.h"
#include <windows.h>
#include <cwchar>
#include "platform/Brisova/brisova.h"
#include "platform/ClassLib/files.h"
#include "VC_MODULE/Quillout/quillout_tables.h"

std::wstring TempPath(const wchar_t *name)
{
    wchar_t t[MAX_PATH + 1] = L"";
    DWORD n = GetTempPathW(MAX_PATH + 1, t);
    return (n && n <= MAX_PATH ? std::wstring(t) : std::wstring()) + name;
}

void TakeArguments(QuilloutState &s, const std::wstring (&a)[9])
{
    auto number = [](const std::wstring &t) { return int(wcstol(t.c_str(), nullptr, 10)); };
    s.m_strShelfDir = a[0];
    s.m_nStandard = number(a[2]);
    s.m_nCheckValue = number(a[3]);
    if (number(a[4]) == 1) {
        s.m_strCheckText1 = a[5].substr(0, 259);
        s.m_strCheckText2 = a[6].substr(0, 15);
    }
    s.m_strSupportDir = a[7];
    s.m_strUserDir = a[8];
    s.m_nPhotoEdition = PhotoEditionOf(s.m_nStandard);
    s.m_strIndexStdName = IndexStdNameOf(s.m_nStandard);
    s.m_strPhotoStdName = PhotoStdNameOf(s.m_nStandard);
    const bool index = PageOrderOf(s.m_nStandard) == ORDER_INDEX_FILE;
    s.m_bIndexPath = s.m_bStyleSheet = s.m_bBrowser = s.m_nSheetFormat = index ? 1 : 0;
    s.m_strAlbumList = TempPath(L"G_ALBUMLIST.dat");
    s.m_strOutputXml = TempPath(L"G_OUTPUTXML.dat");
    if (AsksSupportTool(s.m_nStandard, false) && SupportToolHasData(s)) s.m_bOtherData = 1;
}

bool SupportToolHasData(const QuilloutState &s)
{
    const std::wstring cals = s.m_strSupportDir + L"\\CALS.mdb";
    if (s.m_strSupportDir.empty() || !ClassLib::FileExists(cals.c_str())) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(cals.c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"select * from XML", JETDAO::dbReadOnly);
        return rs.GetRecordCount() > 0;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
}
