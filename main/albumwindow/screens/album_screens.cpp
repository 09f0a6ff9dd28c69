// The album window on a scratch album of 24 pictures: the closed book, the first spreads (with
// shadows, white borders, verification marks, a missing and a linked file), a spread with
// memos, the same spread showing the photo information with its warnings of missing items, the
// back cover and the album list view, each saved as a picture.
#include "main/albumwindow/album_text_fx.h"
#include "main/albumwindow/album_geometry.h"
#include "platform/Corvell/text_effects.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/design/album_covers.h"
#include "main/design/album_skin.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/settings.h"
#include "main/menus/window_menus.h"
#include "main/startup/globals.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_paths.h"
#include "main/storage/bookshelf_profile.h"
#include "shared/caldrix/photodb.h"
#include <string>
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include <cstdio>
#include <vector>

namespace {

int s_failures;

void Save(HWND hwnd, const wchar_t *name)
{
    orvtest::PumpFor(400);
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        orvtest::Log(L"album_screens: %ls not saved\n", name);
        s_failures++;
    }
}

void Key(HWND hwnd, UINT vk)
{
    SendMessageW(hwnd, WM_KEYDOWN, vk, 0);
    orvtest::PumpFor(300);
}

// The command sheet over the album window with its first frame chosen: its tiles show the
// album as the window draws it.
void ShotCommandSheet(ABM_WND &a)
{
    const int keptType = g.set.menutype;
    g.set.menutype = 2;
    RegisterMenuSheetClasses();
    a.nFocus = 1;
    RedrawAlbumWindow(&a, nullptr);
    orvtest::PumpFor(200);
    SetTimer(nullptr, 0, 1200, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        HWND sheet = GetMenuSheetWindow();
        Save(sheet, L"album_command_sheet_frame");
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    ABM_MENU_STATE s = {};
    s.spreadShown = s.frame = s.file = s.filePresent = true;
    s.pszAlbumTitle = a.szName;
    s.pszFrameFile = L"IMG_1.BMP";
    POINT pt = {300, 300};
    ClientToScreen(a.hWnd, &pt);
    ShowAbmPopupMenu(a.hWnd, &pt, &s);
    g.set.menutype = keptType;
}

void WriteWide(const std::wstring &path, const std::wstring &text)
{
    std::wstring body = L"\xFEFF" + text;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, body.data(), DWORD(body.size() * sizeof(wchar_t)), &n, nullptr);
    CloseHandle(h);
}

// The frames of each spread of the open window, by the first frame of the spread they lie on,
// in page order: what the album's layout puts on a spread, whatever its frame count.
std::vector<std::vector<int>> SpreadFrames(const ABM_WND &a)
{
    std::vector<std::vector<int>> spreads;
    int top = -1;
    for (int k = 0; a.lpFrame && k < a.nNum; ++k) {
        const int t = GetPageTopFrame(&a, k);
        if (spreads.empty() || t != top) spreads.emplace_back();
        top = t;
        spreads.back().push_back(k);
    }
    return spreads;
}

// The frames of the third spread get memos; two of every three have photo information:
// complete, or without its photo title and class (the warning mark when the information is
// shown).
void AddMemosAndPhotoInfo(abmwtest::ScratchShelf &shelf, const std::vector<int> &frames)
{
    static const wchar_t *const kMemos[] = {
        L"橋脚P1 基礎配筋状況\r\n主筋 D25 @200 かぶり 70mm", L"橋脚P1 型枠組立完了", L"コンクリート打設前 清掃状況",
        L"橋台A2 埋戻し 締固め状況", L"排水工 U字溝 据付状況", L"出来形 幅員 測定 7.50m"};
    ABM_WND &a = shelf[0];
    int n = 0;
    for (int k : frames) {
        std::wstring stem = shelf.Folder(0) + L"\\IMG_" + std::to_wstring(k);
        WriteWide(stem + L".txt", kMemos[n % 6]);
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, TRUE);
        if (!HasFrameMemoRect(&a, k) && a.lpFrame[k].rcMemo.right < 0) InvertSrect(&a.lpFrame[k].rcMemo);  // shown
        if (n++ % 3 == 2) continue;
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_PHOTOXML, TRUE);
        std::wstring xml = stem + L".XML", name = L"IMG_" + std::to_wstring(k) + L".BMP";
        KXCreateXmlInfo(xml.c_str(), name.c_str());
        if (n % 4 != 0)
            KXPhotoInfSetJacic(xml.c_str(), L"工事", L"施工状況写真", L"コンクリート工", L"", L"", kMemos[(n - 1) % 6], L"",
                               L"橋脚P1", L"20190501", L"", L"", 32, 32);
    }
}

// The second spread carries the attachment marks: a sound, a memo whose rectangle is hidden,
// both, and a photo the camera stored on its side; the first one a shadow, a white border, the
// two verification results and a missing file.
void AddAttachments(abmwtest::ScratchShelf &shelf, const std::vector<int> &first, const std::vector<int> &second)
{
    ABM_WND &a = shelf[0];
    a.DspIco = 1;
    g.bSound = 1;
    auto at = [](const std::vector<int> &frames, size_t i) { return frames[i % frames.size()]; };
    for (size_t i : {size_t(0), size_t(2)}) {
        const int k = at(second, i);
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_SOUND, TRUE);
        WriteWide(shelf.Folder(0) + L"\\IMG_" + std::to_wstring(k) + L".wav", L"RIFF");
    }
    for (size_t i : {size_t(1), size_t(2)}) {
        const int k = at(second, i);
        WriteWide(shelf.Folder(0) + L"\\IMG_" + std::to_wstring(k) + L".txt", L"床掘り 完了");
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, TRUE);
        if (HasFrameMemoRect(&a, k)) InvertSrect(&a.lpFrame[k].rcMemo);
    }
    a.lpFrame[at(second, 3)].nRotation = 90;
    SetFrameFlag(&a.lpFrame[at(first, 0)], 9, TRUE);
    SetFrameFlag(&a.lpFrame[at(first, 1)], 10, TRUE);
    SetFrameFlag(&a.lpFrame[at(first, 1)], 9, TRUE);
    SetFrameFlag(&a.lpFrame[at(first, 2)], 18, TRUE);
    SetFrameFlag(&a.lpFrame[at(first, 3)], 19, TRUE);
    g.set.ShowVerifyResult = 1;
    const int missing = first.size() > 3 ? first[3] : second.back();
    DeleteFileW((shelf.Folder(0) + L"\\IMG_" + std::to_wstring(missing) + L".BMP").c_str());
}

} // namespace

int wmain()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    LoadAlbumDesign();  // the album skin of the default album pack
    {
        abmwtest::ScratchShelf shelf(24);
        ABM_WND &a = shelf[0];
        a.nCover = 1;
        CreateDefaultAlbumCovers(&a);  // as a new album gets them
        // The album keeps its own page configuration (six frames a spread, each with its memo
        // area) instead of taking the program's list of its layout type when it opens.
        a.nLayout = 7;
        SaveAlbumProfile(&a, 0, 0, 1);
        for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
        FreePtr(&a.lpFrame);  // the window reads the profile itself
        if (OpenAlbumWindow(nullptr, &a, 1) != 1 || !IsWindow(a.hWnd)) {
            orvtest::Log(L"album_screens: the album window did not open\n");
            return 1;
        }
        // The frames the pictures below show are those the album's layout puts on the spreads.
        const std::vector<std::vector<int>> spreads = SpreadFrames(a);
        if (spreads.size() < 3) {
            orvtest::Log(L"album_screens: the album has %d spreads\n", int(spreads.size()));
            return 1;
        }
        AddAttachments(shelf, spreads[0], spreads[1]);
        AddMemosAndPhotoInfo(shelf, spreads[2]);
        SaveAlbumProfile(&a, 0, 0, 1);
        SetWindowPos(a.hWnd, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
        Save(a.hWnd, L"album_front_cover");
        {
            // A long title goes onto several lines over a cover frame with a light picture.
            wchar_t kept[128];
            lstrcpynW(kept, a.szName, 128);
            lstrcpynW(a.szName, L"令和六年度 国道１２号線 橋梁補修工事 第二工区 施工状況写真 （上部工・下部工）", 128);
            RedrawAlbumWindow(&a, nullptr);
            Save(a.hWnd, L"album_front_cover_long_title");
            lstrcpynW(a.szName, kept, 128);
            RedrawAlbumWindow(&a, nullptr);
        }
        {
            // A digital book's closed cover carries the cover mark beside it.
            const int kind = a.nAbmKind;
            a.nAbmKind = 1;
            DropAlbumCoverPictures(&a, 0);  // as a change of the album's settings does
            RedrawAlbumWindow(&a, nullptr);
            Save(a.hWnd, L"album_front_cover_digital_book");
            a.nAbmKind = kind;
            DropAlbumCoverPictures(&a, 0);
            RedrawAlbumWindow(&a, nullptr);
        }
        Key(a.hWnd, VK_RIGHT);
        Save(a.hWnd, L"album_first_spread");
        ShotCommandSheet(a);
        Key(a.hWnd, VK_NEXT);
        Save(a.hWnd, L"album_second_spread");
        Key(a.hWnd, VK_NEXT);
        Save(a.hWnd, L"album_memo_spread");
        g.set.XMLWRN = 1;
        g.bks.nPlanFlag = 11;
        lstrcpynW(g.bks.szPhotoXmlInfo, DefaultPhotoXmlInfo(11), 23);
        a.XmlView = 1;
        InvalidateRect(a.hWnd, nullptr, FALSE);
        orvtest::PumpFor(200);
        Save(a.hWnd, L"album_photo_info_spread");
        a.XmlView = 0;
        InvalidateRect(a.hWnd, nullptr, FALSE);
        // A free-form text standing between its two guides, then the frame it became.
        if (ABM_VIEW *v = GetAbmView(&a)) {
            TEXTFX_OBJ &fx = v->textFx;
            const int l = GetPageAreaLeft(&a) + 70, t = GetPageAreaTop(&a) + 40;
            const POINT top[] = {{l, t + 10}, {l + 130, t - 6}, {l + 270, t + 10}};
            const POINT foot[] = {{l, t + 60}, {l + 135, t + 48}, {l + 270, t + 60}};
            fx.pGuide1 = static_cast<POINT *>(AllocPtr(sizeof top));
            fx.pGuide2 = static_cast<POINT *>(AllocPtr(sizeof foot));
            memcpy(fx.pGuide1, top, sizeof top);
            memcpy(fx.pGuide2, foot, sizeof foot);
            fx.nGuide1 = fx.nGuide2 = 3;
            const wchar_t text[] = L"橋脚P1 基礎完了";
            fx.pszText = static_cast<wchar_t *>(AllocPtr(sizeof text));
            memcpy(fx.pszText, text, sizeof text);
            GetDefFont(&fx.lf, 24);
            fx.cr = RGB(180, 20, 20);
            InvalidateRect(a.hWnd, nullptr, FALSE);
            orvtest::PumpFor(200);
            Save(a.hWnd, L"album_free_text");
            CommitTextFx(&a);
            orvtest::PumpFor(200);
            Save(a.hWnd, L"album_free_text_frame");
        }
        Key(a.hWnd, VK_END);
        Save(a.hWnd, L"album_back_cover");
        Key(a.hWnd, VK_HOME);
        Key(a.hWnd, VK_HOME);
        Key(a.hWnd, VK_RIGHT);
        SwitchAbmToListView(&a);
        orvtest::PumpFor(800);
        HWND list = nullptr;
        for (HWND h : orvtest::WindowsOf(GetCurrentProcessId()))
            if (IsAbmListWindow(h)) list = h;
        Save(list, L"album_list_view");
        if (list) {
            // The frames with memos at the top of the list, the first of them in the preview;
            // then their photo information, and the medium cells.
            ABM_VIEW *v = GetAbmView(&a);
            // The free-form text became a frame before them: the first of them is found by its memo.
            int memo = spreads[2][0];
            while (memo + 1 < a.nNum && !GetFrameFlag(&a.lpFrame[memo], FRMFLAG_MEMO)) ++memo;
            a.nFocus = memo;
            UpdateAbmListStatus(&a);
            int cols = 2;
            if (v && v->hListPane) {
                RECT pc;
                GetClientRect(v->hListPane, &pc);
                cols = GetListColumns(pc.right, v->nListThumb);
                SendMessageW(v->hListPane, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, GetListCellPos(memo, cols, v->nListThumb, 0).y - 2), 0);
            }
            Save(list, L"album_list_memos");
            SendMessageW(list, WM_COMMAND, IDM_ABMLIST_PHOTOINFO, 0);
            Save(list, L"album_list_photo_info");
            SendMessageW(list, WM_COMMAND, IDM_ABMLIST_MEMO, 0);
            SendMessageW(list, WM_COMMAND, IDM_ABMLIST_MEDIUM, 0);
            if (v && v->hListPane) SendMessageW(v->hListPane, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
            Save(list, L"album_list_medium");
            DestroyWindow(list);
        }
        if (a.hWnd) DestroyWindow(a.hWnd);
        orvtest::PumpFor(100);
    }
    return s_failures ? 1 : 0;
}
