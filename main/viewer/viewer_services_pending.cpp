// Temporary bodies until the viewer is built (PENDING.md).
#include "main/viewer/viewer_services.h"

void LoadImageInfoItems() {}
void SaveImageInfoItems() {}
void FreeSimpleViewerList() {}
void RegisterSimpleViewerClass() {}
HWND GetScopeWindow() { return nullptr; }
HWND CreateScopeWindow() { return nullptr; }

// The general items with their names, all shown; the further groups stay hidden until the
// viewer reads the user's choice.
#include "platform/Corvell/pictures.h"
#include <cwchar>

IMAGE_INFO *GetImageInfoItems()
{
    static IMAGE_INFO items;
    static bool named;
    if (!named) {
        static const wchar_t *const kGeneral[IMAGE_INFO_GENERAL] = {
            L"ファイル名", L"ファイルサイズ", L"メモリサイズ", L"撮影日時", L"ファイル日時", L"フォーマット",
            L"圧縮形式", L"幅×高さ", L"色数", L"再生時間", L"透過色"};
        for (int i = 0; i < IMAGE_INFO_GENERAL; ++i) {
            wcscpy(items.general[i].szLabel, kGeneral[i]);
            items.general[i].bSelected = 1;
        }
        named = true;
    }
    return &items;
}
int IsImageInfoNameHidden() { return 0; }
BOOL IsFullScreenWindow(HWND) { return FALSE; }
