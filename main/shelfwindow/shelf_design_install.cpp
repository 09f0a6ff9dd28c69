// Installing a dropped bookshelf design pack or bookend file into the program folder.
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/design/design_packs.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

BOOL FindSameBookshelfDesign(const wchar_t *path, wchar_t *out) { return FindInstalledDesign(DESIGN_BOOKSHELF, path, out); }

BOOL FindSameBookend(const wchar_t *path, wchar_t *out) { return FindInstalledDesign(DESIGN_BOOKEND, path, out); }

BOOL InstallBookshelfDesignFile(HWND owner, const wchar_t *path)
{
    return InstallDesignPack(DESIGN_BOOKSHELF, owner, path, nullptr, SelectBookshelfDesignFile) != 0;
}

BOOL InstallBookendFile(HWND owner, const wchar_t *path)
{
    // A bookend keeps its own extension: "bookend.<ext>", made unique.
    wchar_t name[MAX_PATH];
    const wchar_t *ext = path ? GetFileExtension(path) : L"";
    _snwprintf(name, MAX_PATH - 1, L"bookend%ls%ls", ext[0] ? L"." : L"", ext);
    name[MAX_PATH - 1] = 0;
    return InstallDesignPack(DESIGN_BOOKEND, owner, path, name, SelectBookendFile) != 0;
}
