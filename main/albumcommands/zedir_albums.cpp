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
#include "main/startup/message_boxes.h"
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
    // The first divider opened the album's window, which holds the frames from then on.
    if (loaded) SaveFramesReadForRequest(a);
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

namespace {

std::wstring AlbumSection(int n) { return L"album" + std::to_wstring(n); }

// A key of the list whole, however long: a cut hierarchy path would name another album.
std::wstring ReadWholeKey(const std::wstring &section, const wchar_t *key, const std::wstring &dat)
{
    std::vector<wchar_t> buf(256);
    for (;;) {
        DWORD got = GetPrivateProfileStringW(section.c_str(), key, L"", buf.data(), DWORD(buf.size()), dat.c_str());
        if (got + 1 < buf.size() || buf.size() >= 1u << 20) return std::wstring(buf.data(), got);
        buf.resize(buf.size() * 2);
    }
}

// A whole section of the list: its "key=value" lines, each ended by a null.
std::vector<wchar_t> ReadSection(const std::wstring &section, const std::wstring &dat)
{
    std::vector<wchar_t> buf(4096);
    for (;;) {
        DWORD got = GetPrivateProfileSectionW(section.c_str(), buf.data(), DWORD(buf.size()), dat.c_str());
        if (got + 2 < buf.size() || buf.size() >= 1u << 22) {
            buf.resize(got + 2, 0);
            return buf;
        }
        buf.resize(buf.size() * 2);
    }
}

// Leaves in the list only the entries whose albums were not made, numbered again from album0,
// in the list's own encoding; false (the list left as it was) when that cannot be written.
bool KeepUnmadeEntries(const std::wstring &dat, const std::vector<int> &unmade)
{
    const std::wstring work = dat + L".tmp";
    DeleteFileW(work.c_str());
    bool unicode = false;
    if (HANDLE h = CreateFileW(dat.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        h != INVALID_HANDLE_VALUE) {
        unsigned char mark[2] = {};
        DWORD got = 0;
        unicode = ReadFile(h, mark, 2, &got, nullptr) && got == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
        CloseHandle(h);
    }
    if (unicode) {
        HANDLE h = CreateFileW(work.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        DWORD put = 0;
        const bool marked = WriteFile(h, "\xFF\xFE", 2, &put, nullptr) && put == 2;
        CloseHandle(h);
        if (!marked) {
            DeleteFileW(work.c_str());
            return false;
        }
    }
    bool ok = true;
    for (size_t k = 0; ok && k < unmade.size(); ++k) {
        const std::vector<wchar_t> lines = ReadSection(AlbumSection(unmade[k]), dat);
        ok = WritePrivateProfileSectionW(AlbumSection(int(k)).c_str(), lines.data(), work.c_str()) != 0;
    }
    ok = ok && MoveFileExW(work.c_str(), dat.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(work.c_str());
    return ok;
}

} // namespace

void KjCreateZedirAlbums()
{
    const std::wstring dat = std::wstring(g.bks.szDataDir) + L"\\new.dat";
    wchar_t t[MAX_PATH + 64];
    swprintf(t, MAX_PATH + 64, L"%ls  %ls:%ls", L"in. ", L"DatNewFile", dat.c_str());
    Trace(L"KjCreateZedirAlbums", t);
    if (CheckFileExistence(dat.c_str()) == 1) {
        std::vector<std::wstring> kaisou;
        for (;;) {
            std::wstring k = ReadWholeKey(AlbumSection(int(kaisou.size())), L"kaisou", dat);
            if (k.empty()) break;
            kaisou.push_back(std::move(k));
        }
        const int count = int(kaisou.size());
        HWND owner = g.hwndMain;
        StartProgress(L"", count, 0);
        // Each entry is large (about 31 KB): one on the heap, zeroed for every section.
        auto e = std::make_unique<NEW_DAT_ALBUM>();
        // An album that cannot be made does not cost the ones after it.
        std::vector<int> unmade;
        for (int n = 0; n < count; ++n) {
            *e = NEW_DAT_ALBUM{};
            ReadNewDatAlbum(AlbumSection(n).c_str(), kaisou[size_t(n)].c_str(), dat.c_str(), e.get());
            if (!KjCreateZedirAlbum(owner, *e)) unmade.push_back(n);
            StepProgress(n);
        }
        EndProgress();
        if (unmade.empty()) {
            DeleteFileW(dat.c_str());
        } else {
            // The list keeps what is still to be made (all of it, if even that cannot be
            // written), and the user learns which albums are missing.
            std::wstring text = L"次のアルバムを作成できませんでした。";
            constexpr size_t kNamed = 10;
            for (size_t i = 0; i < unmade.size() && i < kNamed; ++i) text += L"\r\n" + kaisou[size_t(unmade[i])];
            if (unmade.size() > kNamed) text += L"\r\nほか " + std::to_wstring(unmade.size() - kNamed) + L" 件";
            if (!KeepUnmadeEntries(dat, unmade)) Trace(L"KjCreateZedirAlbums", L"new.dat kept whole.");
            ShowErrorMessage3(owner, text.c_str(), L"", 0);
        }
    }
    Trace(L"KjCreateZedirAlbums", L"out.");
}
