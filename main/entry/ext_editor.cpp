// The image-editing add-on: loaded once for the run; a picture is handed over in memory and
// comes back edited, inside the modal state and with the add-on's folder as the current one.
#include "main/entry/ext_editor.h"
#include "main/startup/globals.h"
#include "main/storage/frame_media.h"
#include "main/startup/modal.h"
#include "main/albumcommands/frame_full_dib.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

HMODULE g_editor;
EXT_EDITOR_ENTRY g_entry;

void EditorFolder(wchar_t *out)
{
    _snwprintf(out, MAX_PATH - 1, L"%ls\\TAVREDIT", g.szInstallDir);
    out[MAX_PATH - 1] = 0;
}

// Steps from the checksum on; takes the picture over.
void *Edit(HWND owner, void *pDib)
{
    if (!g_entry) {
        FreePtr(&pDib);
        return nullptr;
    }
    const DWORD before = CalcCheckSum2(pDib, GetPtrLen(pDib));
    HGLOBAL h = PtrToHandle(pDib);
    if (!h) {
        FreePtr(&pDib);
        return nullptr;
    }
    wchar_t current[MAX_PATH] = L"", folder[MAX_PATH];
    if (!GetCurrentDirectoryShortPath(current)) GetCurrentDirectoryW(MAX_PATH, current);
    BeginModal();
    EditorFolder(folder);
    SetCurrentDirectoryW(folder);
    const int finished = g_entry(&h);
    SetCurrentDirectoryW(current);
    EndModal(owner);
    void *edited = finished && h ? HandleToPtr(h) : nullptr;
    if (h) GlobalFree(h);
    if (edited && CalcCheckSum2(edited, GetPtrLen(edited)) == before) FreePtr(&edited);
    return edited;
}

} // namespace

int LoadExtEditor()
{
    wchar_t folder[MAX_PATH], path[MAX_PATH];
    EditorFolder(folder);
    _snwprintf(path, MAX_PATH - 1, L"%ls\\TAVREDIT.DLL", folder);
    path[MAX_PATH - 1] = 0;
    g_editor = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!g_editor) return 0;
    g_entry = reinterpret_cast<EXT_EDITOR_ENTRY>(GetProcAddress(g_editor, "KickTavrelonMoralt"));
    if (!g_entry) {
        FreeExtEditor();
        return 0;
    }
    return 1;
}

void FreeExtEditor()
{
    if (g_editor) FreeLibrary(g_editor);
    g_editor = nullptr;
    g_entry = nullptr;
}

int IsExtEditorLoaded() { return g_entry != nullptr; }

void *EditImageByExtEditor(HWND owner, void *pDib, const wchar_t *path)
{
    if (!pDib) return nullptr;
    if (!path || !GetStillImageType(path)) {
        FreePtr(&pDib);
        return nullptr;
    }
    return Edit(owner, pDib);
}

void *EditFrameByExtEditor(HWND owner, ABM_WND *abm_w, int nFrame)
{
    if (!GetFrameImageType(abm_w, nFrame)) return nullptr;
    int value = 0;
    void *dib = GetFrameFullDib(owner, abm_w, nFrame, nullptr, nullptr, &value, 0);
    return dib ? Edit(owner, dib) : nullptr;
}
