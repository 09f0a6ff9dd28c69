// The albums the hierarchy tool asks for when a bookshelf is made: "new.dat" in the album data
// folder, read once when the bookshelf is first opened without albums, then deleted.
#include "main/albumcommands/zedir_albums.h"

#include <memory>
#include <string>
#include <vector>

#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/design/bookmark_add.h"
#include "main/photoinfo/divider_image.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"

namespace {

constexpr int kPieceChars = 127;
constexpr int kClassChars = 255;

// The path cut at every "\" and at its end; a surrogate pair is never cut; each piece holds
// at most 127 characters.
std::vector<std::wstring> SplitLevels(const wchar_t *path)
{
    std::vector<std::wstring> out;
    std::wstring piece;
    for (const wchar_t *p = path;; ++p) {
        if (*p == 0 || *p == L'\\') {
            out.push_back(piece.substr(0, kPieceChars));
            piece.clear();
            if (*p == 0) break;
            continue;
        }
        piece += *p;
        if (IS_HIGH_SURROGATE(*p) && p[1]) piece += *++p;
    }
    return out;
}

void Copy(wchar_t *dst, size_t cap, const std::wstring &src) { lstrcpynW(dst, src.c_str(), int(cap)); }

std::wstring Cut(const wchar_t *s) { return std::wstring(s).substr(0, kClassChars); }

void Trace(const wchar_t *label, const wchar_t *text) { WriteDebugTrace(label, text); }

ABM_WND *LastAlbum() { return g.nAbm > 0 ? &static_cast<ABM_WND *>(g.lpAbm)[g.nAbm - 1] : nullptr; }

} // namespace

void ReadNewDatAlbum(const wchar_t *section, const wchar_t *kaisou, const wchar_t *datPath, NEW_DAT_ALBUM *out)
{
    const std::vector<std::wstring> levels = SplitLevels(kaisou);
    out->nLevels = int(levels.size());
    for (int i = 0; i < NEW_DAT_LEVELS && i < out->nLevels; ++i) Copy(out->level[i], 129, levels[size_t(i)]);
    Copy(out->name, 129, levels.empty() ? std::wstring() : levels.back());
    out->nBookmarks = 0;
    for (int b = 0; b < NEW_DAT_BOOKMARKS; ++b) {
        wchar_t key[16];
        swprintf(key, 16, L"bookmark%d", b);
        wchar_t v[515] = L"";
        GetPrivateProfileStringW(section, key, L"", v, 515, datPath);
        if (!v[0]) break;
        Copy(out->bookmark[b], 515, v);
        out->nBookmarks = b + 1;
    }
}

int KjCreateZedirAlbum(HWND owner, NEW_DAT_ALBUM e)
{
    wchar_t t[512];
    swprintf(t, 512, L"%ls  %ls:%ls  %ls:%d  %ls:%d", L"in. ", L"アルバム", e.name, L"しおり数", e.nBookmarks, L"Lvl",
             e.nLevels);
    Trace(L"KjCreateZedirAlbum", t);
    if (!CreateNewAlbum(owner, -1, 0)) return 0;
    ABM_WND *a = LastAlbum();
    if (!a) return 0;
    Copy(a->szName, 128, e.name);
    if (e.nBookmarks > 0) {
        SetAbmFrameCount(owner, a, e.nBookmarks, 0);
        a = LastAlbum();
    }
    bool loaded = false;
    if (e.nBookmarks > 0 && !a->lpFrame) loaded = LoadAlbumProfile(a, 1, 1, 0) != 0;
    for (int q = 0; q < e.nBookmarks && q < a->nNum; ++q) {
        std::wstring L[NEW_DAT_LEVELS];
        for (int i = 0; i < NEW_DAT_LEVELS; ++i) L[i] = e.level[i];
        // The pieces continue the album's own path on the levels below it.
        const std::vector<std::wstring> pieces = SplitLevels(e.bookmark[q]);
        int counter = e.nLevels - 1;
        for (const std::wstring &piece : pieces) {
            ++counter;
            if (counter >= 1 && counter <= 4) L[counter] = piece;
        }
        const std::wstring title = pieces.empty() ? std::wstring() : pieces.back();
        InsertDividerImage(owner, a, q, title.c_str());
        wchar_t xml[MAX_PATH] = L"";
        if (GetFrameXmlPath(a, q, xml) > 0)
            KXPhotoInfSet(xml, Cut(L[0].c_str()).c_str(), Cut(L[1].c_str()).c_str(), Cut(L[2].c_str()).c_str(),
                          Cut(L[3].c_str()).c_str(), Cut(L[4].c_str()).c_str());
        AddBookmark(a, title.c_str(), q, -1, 1);
        swprintf(t, 512, L"%ls %ls   %ls", L"しおり", title.c_str(), xml);
        Trace(L"KjCreateZedirAlbum", t);
    }
    if (loaded) SaveAlbumProfile(a, 1, 0, 1);
    SaveToAlbumProfile(owner, a);
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    if (GetAbmFilePath(a, ini) > 0)
        for (int i = 0; i < NEW_DAT_LEVELS; ++i) {
            wchar_t key[4];
            swprintf(key, 4, L"%d", i);
            SetProfileString(L"ALBUMXML", key, e.level[i], ini);
        }
    if (a->hWnd) {
        DestroyWindow(a->hWnd);
        a->hWnd = nullptr;
    }
    Trace(L"KjCreateZedirAlbum", L"out.");
    return 1;
}

void KjCreateZedirAlbums()
{
    const std::wstring dat = std::wstring(g.bks.szDataDir) + L"\\new.dat";
    wchar_t t[MAX_PATH + 64];
    swprintf(t, MAX_PATH + 64, L"%ls  %ls:%ls", L"in. ", L"DatNewFile", dat.c_str());
    Trace(L"KjCreateZedirAlbums", t);
    if (CheckFileExistence(dat.c_str()) == 1) {
        auto kaisouOf = [&](int n, wchar_t *out) {
            wchar_t section[24];
            swprintf(section, 24, L"album%d", n);
            GetPrivateProfileStringW(section, L"kaisou", L"", out, 128, dat.c_str());
            return out[0] != 0;
        };
        int count = 0;
        wchar_t kaisou[128];
        while (kaisouOf(count, kaisou)) ++count;
        HWND owner = g.hwndMain;
        StartProgress(L"", count, 0);
        // Each entry is large (about 31 KB): one on the heap, zeroed for every section.
        auto e = std::make_unique<NEW_DAT_ALBUM>();
        for (int n = 0; n < count; ++n) {
            wchar_t section[24];
            swprintf(section, 24, L"album%d", n);
            kaisouOf(n, kaisou);
            *e = NEW_DAT_ALBUM{};
            ReadNewDatAlbum(section, kaisou, dat.c_str(), e.get());
            if (!KjCreateZedirAlbum(owner, *e)) break;
            StepProgress(n);
        }
        EndProgress();
        DeleteFileW(dat.c_str());
    }
    Trace(L"KjCreateZedirAlbums", L"out.");
}
