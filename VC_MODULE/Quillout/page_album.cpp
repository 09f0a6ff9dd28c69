// 108: the selection tree of the albums to deliver and the photo-database fill.
#include <algorithm>
#include <vector>
#include "shared/tremmel.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/quillout_tables.h"

BOOL CDialog0A::OnSetActive()
{
    SetButtons(PSWIZB_NEXT);
    m_bPhotoDbReady = false;
    if (st.m_bTreeCreated) return TRUE;
    HDC screen = GetDC(nullptr);
    const int d = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    wchar_t root[261] = L"";
    GetPrivateProfileStringW(L"COMMON", L"DataDir", L"", root, 261, st.m_strAlbumList.c_str());
    const int bks = int(GetPrivateProfileIntW(L"COMMON", L"SelectedBks", 0, st.m_strAlbumList.c_str()));
    const int count = int(GetPrivateProfileIntW(L"COMMON", L"SelectedAbmNum", 0, st.m_strAlbumList.c_str()));
    std::vector<int32_t> albums(size_t(count > 0 && count < 100000 ? count : 0));
    // A list that does not read back whole (cut off or damaged) checks nothing.
    if (!albums.empty() && !GetPrivateProfileStructW(L"COMMON", L"SelectedAbm", albums.data(),
                                                     UINT(albums.size() * sizeof(int32_t)), st.m_strAlbumList.c_str()))
        albums.clear();
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    // The tree takes the page between the two texts, inset from the sides; it ends above the
    // lower text wherever the page's font puts that.
    int bottom = rc.bottom - 80 * d / 96;
    RECT note;
    if (HWND h = GetDlgItem(m_hWnd, IDC_PAGE_NOTE); h && GetWindowRect(h, &note)) {
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT *>(&note), 2);
        bottom = std::min(bottom, int(note.top) - 6 * d / 96);
    }
    m_bTreeOk = CreateTremmel(root, bks, albums.empty() ? nullptr : albums.data(), int(albums.size()), 52 * d / 96,
                              80 * d / 96, rc.right - 65 * d / 96, bottom, m_hWnd, TREMMEL_MODE_EXPORT) != 0;
    if (!m_bTreeOk) MessageBoxW(m_hWnd, L"ツリービューが作成できません。", L"", MB_OK);
    st.m_bTreeCreated = true;
    return TRUE;
}

LRESULT CDialog0A::OnWizardNext()
{
    if (m_bPhotoDbReady) return 0;
    if (!m_bTreeOk) return -1;
    EnableWindow(GetSheet()->m_hWnd, FALSE);
    CreatePhotoMdb();
    return -1;
}

INT_PTR CDialog0A::OnPhotoMdbCreated(WPARAM serial, LPARAM outcome)
{
    EnableWindow(GetSheet()->m_hWnd, TRUE);
    SetForegroundWindow(GetSheet()->m_hWnd);
    if (outcome == TREMMEL_FILL_FAILED) {
        // An album could not be added: the database lacks photos, and delivering it would
        // leave them out unsaid. The user may try Next again.
        MessageBoxW(m_hWnd, L"アルバムの工事写真情報を写真データベースに登録できませんでした。電子納品データは出力されません。",
                    L"Tavrelon　Seldarin", MB_OK | MB_ICONWARNING);
    } else if (serial) {
        st.m_bOtherData = GetOtherData();
        m_bPhotoDbReady = true;
        GetSheet()->PressButton(PSBTN_NEXT);
    } else {
        MessageBoxW(m_hWnd, IsBuildingRepair(st.m_nStandard) ? L"工事写真が１枚も登録されていません" : L"工事写真情報が１件も登録されていません",
                    L"Tavrelon　Seldarin", MB_OK | MB_ICONWARNING);
    }
    return 0;
}
