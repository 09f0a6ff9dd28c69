// Album folder layout: path builders, attachment names, memo rectangles, BGM list, folder
// renumbering.
#include "main/storage/abm_paths.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_profile.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/url_links.h"
#include "shared/confined_path/confined_path.h"
#include <string>

namespace {

bool CopyOut(wchar_t *out, const std::wstring &s)
{
    if (s.size() >= MAX_PATH) {
        out[0] = 0;
        return false;
    }
    wcscpy(out, s.c_str());
    return true;
}

std::wstring AbmFolderByNum(int nAbm) { return std::wstring(g.bks.szDataDir) + L"\\" + std::to_wstring(nAbm); }

int AbmFileIn(const ABM_WND *abm_w, const wchar_t *name, wchar_t *out)
{
    wchar_t dir[MAX_PATH];
    if (GetAbmDir(abm_w, dir) < 0) {
        out[0] = 0;
        return 0;
    }
    return CopyOut(out, std::wstring(dir) + L"\\" + name) ? 1 : 0;
}

// The frame record of a closed album, walked out of its profile by the record lengths.
bool ReadFrameOfClosedAlbum(const ABM_WND *abm_w, int nFrame, ABM_FRAME *f)
{
    wchar_t path[MAX_PATH];
    if (!GetAbmProfilePath(abm_w, path)) return false;
    ABM_PROFILE_READER r;
    bool found = false;
    if (OpenAbmProfile(&r, path)) {
        for (int i = 0; i <= nFrame; ++i) {
            uint32_t t = 0;
            if (!ReadAbmFrameHead(&r, f, &t)) break;
            if (i == nFrame) {
                found = true;
                break;
            }
            if (!SkipAbmBytes(&r, t)) break;
        }
    }
    CloseAbmProfile(&r);
    return found;
}

// The frame's picture path with another extension.
int FrameSibling(const ABM_WND *abm_w, int nFrame, const wchar_t *ext, wchar_t *out)
{
    wchar_t pic[MAX_PATH];
    if (!GetFrameFilePath(abm_w, nFrame, pic)) {
        out[0] = 0;
        return 0;
    }
    if (g.bks.bBrowsing && wcscmp(ext, L"NSD") != 0) {
        // A browsed bookshelf keeps every frame's texts in the album folder by the bare name.
        wchar_t name[MAX_PATH];
        wcscpy(name, GetFileName(pic));
        if (!AbmFileIn(abm_w, name, out)) return 0;
    } else {
        wcscpy(out, pic);
    }
    if (!ChangeFileExtension(out, ext)) {
        out[0] = 0;
        return 0;
    }
    return 1;
}

} // namespace

int GetAbmDir(const ABM_WND *abm_w, wchar_t *out)
{
    int n = GetAbmIndex(abm_w);
    if (n < 0) return -1;
    return CopyOut(out, AbmFolderByNum(n)) ? 1 : -1;
}

int GetAbmFilePath(const ABM_WND *abm_w, wchar_t *inoutName)
{
    std::wstring name = inoutName;
    return AbmFileIn(abm_w, name.c_str(), inoutName);
}

int MakeAbmFilePathByNum(int nAbm, wchar_t *inoutName)
{
    std::wstring p = AbmFolderByNum(nAbm);
    if (inoutName[0]) p += std::wstring(L"\\") + inoutName;
    return CopyOut(inoutName, p) ? 1 : 0;
}

int GetAbmBgmDir(const ABM_WND *abm_w, wchar_t *out) { return AbmFileIn(abm_w, ABM_BGM_DIR, out); }
int GetAbmDraDir(const ABM_WND *abm_w, wchar_t *out) { return AbmFileIn(abm_w, ABM_DRA_DIR, out); }
int GetAbmHtmlDir(const ABM_WND *abm_w, wchar_t *out) { return AbmFileIn(abm_w, ABM_HTML_DIR, out); }
int GetAbmPasswordPath(const ABM_WND *abm_w, wchar_t *out) { return AbmFileIn(abm_w, ABM_PASSWORD_NAME, out); }
int GetAbmPageCfgPath(const ABM_WND *abm_w, wchar_t *out) { return AbmFileIn(abm_w, ABM_PAGECFG_NAME, out); }
int GetAbmProfilePath(const ABM_WND *abm_w, wchar_t *out) { return AbmFileIn(abm_w, ABM_PROFILE_NAME, out); }

int GetFrameFilePath(const ABM_WND *abm_w, int nFrame, wchar_t *out)
{
    out[0] = 0;
    if (!abm_w || nFrame < 0 || nFrame >= abm_w->nNum) return 0;
    ABM_FRAME closed;
    const ABM_FRAME *f = nullptr;
    if (abm_w->lpFrame) {
        f = &abm_w->lpFrame[nFrame];
    } else if (ReadFrameOfClosedAlbum(abm_w, nFrame, &closed)) {
        f = &closed;
    }
    if (!f || !f->szFile[0]) return 0;
    if (f->nKind == ABM_KIND_LINK) return CopyOut(out, f->szFile) ? 1 : 0;
    // A stored name leading out of the album folder ("..\\x.jpg", "sub/../../x.jpg", a device
    // name) names no picture of the album.
    wchar_t dir[MAX_PATH];
    std::wstring path;
    if (GetAbmDir(abm_w, dir) < 0 || !ConfinePath(dir, f->szFile, &path)) return 0;
    return CopyOut(out, path) ? 1 : 0;
}

int GetFrameTxtPath(const ABM_WND *abm_w, int nFrame, wchar_t *out) { return FrameSibling(abm_w, nFrame, L"txt", out); }
int GetFrameXmlPath(const ABM_WND *abm_w, int nFrame, wchar_t *out) { return FrameSibling(abm_w, nFrame, L"XML", out); }

int GetFrameWavPath(const ABM_WND *abm_w, int nFrame, wchar_t *out)
{
    wchar_t pic[MAX_PATH];
    if (!GetFrameFilePath(abm_w, nFrame, pic)) {
        out[0] = 0;
        return 0;
    }
    if (FindSoundFile(pic, out)) return 1;
    wcscpy(out, pic);
    if (!ChangeFileExtension(out, L"wav")) {
        out[0] = 0;
        return 0;
    }
    return 1;
}

int GetFrameDrawLinkPath(const ABM_WND *abm_w, int nFrame, wchar_t *out)
{
    if (g.bks.bBrowsing) return FrameSibling(abm_w, nFrame, L"XML", out);
    if (!FrameSibling(abm_w, nFrame, L"XLS", out)) return 0;
    if (CheckFileExistence(out) == 0) ChangeFileExtension(out, L"NSD");
    return 1;
}

int ExistDrawLinkFile(wchar_t *inoutPath)
{
    if (!ChangeFileExtension(inoutPath, L"XLS")) return 0;
    if (CheckFileExistence(inoutPath) == 1) return 1;
    ChangeFileExtension(inoutPath, L"NSD");
    return CheckFileExistence(inoutPath) == 1 ? 1 : 0;
}

void PlaceFrameMemoRect(ABM_FRAME *f)
{
    const int L = f->rcFrame.left, T = f->rcFrame.top, R = f->rcFrame.right, B = f->rcFrame.bottom;
    struct Place {
        bool fits;
        int l, t, r, b;
    };
    const Place places[] = {
        {R + 132 < 1000, R + 32, T, R + 232, B}, {L - 132 > 0, L - 232, T, L - 32, B},
        {B + 132 < 1000, L, B + 32, R, B + 232}, {T - 132 > 0, L, T - 232, R, T - 32},
        {R < 1000, R, T, R + 200, B},           {L > 0, L - 200, T, L, B},
        {B < 1000, L, B, R, B + 200},           {T > 0, L, T - 200, R, T},
    };
    for (const Place &p : places) {
        if (p.fits) {
            SetSrect(&f->rcMemo, p.l, p.t, p.r, p.b);
            return;
        }
    }
}

void InvertSrect(SRECT *r)
{
    r->left = int16_t(~r->left);
    r->top = int16_t(~r->top);
    r->right = int16_t(~r->right);
    r->bottom = int16_t(~r->bottom);
}

int HasFrameMemoRect(const ABM_WND *abm_w, int nFrame)
{
    if (!abm_w || !abm_w->lpFrame || nFrame < 0 || nFrame >= abm_w->nNum) return 0;
    const SRECT &r = abm_w->lpFrame[nFrame].rcMemo;
    return !IsSrectEmpty(&r) && r.left <= 1000 && r.top <= 1000 && r.right >= 0 && r.bottom >= 0;
}

void *LoadFrameText(const wchar_t *path)
{
    DWORD len = 0;
    void *p = LoadFile(path, &len);
    if (!p) return nullptr;
    if (_wcsicmp(GetFileExtension(path), L"txt") != 0) return p;
    // The text after the byte-order mark, with room for its terminator.
    void *text = AllocPtr(len + sizeof(wchar_t));
    if (text && len > 2) memcpy(text, static_cast<uint8_t *>(p) + 2, len - 2);
    FreePtr(&p);
    return text;
}

int SetAbmPageBgm(const ABM_WND *abm_w, const wchar_t *musicPath, int nPage)
{
    wchar_t dat[MAX_PATH];
    if (!GetAbmBgmDir(abm_w, dat) || !CatPath(dat, ABM_BGM_DAT)) return 0;
    std::wstring key = std::to_wstring(nPage);
    return SetProfileString(L"BGM", key.c_str(), musicPath ? GetFileName(musicPath) : nullptr, dat) ? 1 : 0;
}

int GetAbmPageBgm(const ABM_WND *abm_w, wchar_t *out, int nPage)
{
    out[0] = 0;
    wchar_t dir[MAX_PATH], dat[MAX_PATH];
    if (!GetAbmBgmDir(abm_w, dir)) return 0;
    wcscpy(dat, dir);
    if (!CatPath(dat, ABM_BGM_DAT)) return 0;
    std::wstring key = std::to_wstring(nPage);
    wchar_t name[MAX_PATH] = {};
    GetPrivateProfileStringW(L"BGM", key.c_str(), L"", name, MAX_PATH, dat);
    if (!name[0]) return 0;
    wchar_t path[MAX_PATH];
    wcscpy(path, dir);
    if (!CatPath(path, name) || CheckFileExistence(path) != 1) {
        SetProfileString(L"BGM", key.c_str(), nullptr, dat);  // the music file is gone
        return 0;
    }
    wcscpy(out, path);
    return 1;
}

int ExistTextMaster()
{
    wchar_t path[MAX_PATH];
    wcscpy(path, g.szAppDataDir);
    return CatPath(path, TEXT_MASTER_NAME) && CheckFileExistence(path) == 1;
}

int OpenTextMaster(HWND owner, const ABM_WND *)
{
    wchar_t path[MAX_PATH];
    wcscpy(path, g.szAppDataDir);
    if (!CatPath(path, TEXT_MASTER_NAME)) return 0;
    if (CheckFileExistence(path) != 1) {
        static const uint8_t bom[2] = {0xFF, 0xFE};
        if (!SaveFile(path, bom, 2, nullptr, nullptr)) return 0;
    } else if (!IsUnicodeTextFile(path)) {
        AnsiFile2UnicodeFile(path, path);
    }
    std::wstring cmd = std::wstring(L"NOTEPAD.EXE \"") + path + L"\"";
    return RunProgramAndWait(owner, cmd.c_str(), SW_SHOWNORMAL) ? 1 : 0;
}

int RenameAbmFolder(int a, int b)
{
    return MoveFileExW(AbmFolderByNum(a).c_str(), AbmFolderByNum(b).c_str(), 0) ? 1 : 0;
}

int RemoveAbmFolder(int a)
{
    const std::wstring folder = AbmFolderByNum(a);
    DeleteAllFilesUnderDir(folder.c_str());
    // A folder that stays (a file of it held open by another program) keeps its number: the
    // folders after it moved down would no longer be those of their albums.
    if (CheckFileExistence(folder.c_str()) != 0) return 0;
    // All or nothing: when a later folder cannot move down, those moved already go back, so that
    // every remaining album still has its own folder under its own number.
    for (int i = a; i < g.nAbm - 1; ++i) {
        if (RenameAbmFolder(i + 1, i)) continue;
        for (int k = i - 1; k >= a; --k) RenameAbmFolder(k, k + 1);
        return 0;
    }
    return 1;
}

namespace {

// The local target of a web-link file, joined to the album's "_HTML_" folder; empty when the
// link is not local or its relative path climbs out of the folder.
std::wstring HtmlLinkPath(const ABM_WND *abm_w, const wchar_t *linkFile)
{
    wchar_t target[MAX_PATH], dir[MAX_PATH];
    if (!linkFile || !IsLocalUrlLinkFile(linkFile, target) || wcslen(target) <= 5) return L"";
    if (GetAbmHtmlDir(abm_w, dir) != 1) return L"";
    std::wstring rel = target + 5;
    for (wchar_t &c : rel)
        if (c == L'/') c = L'\\';
    for (size_t at = 0; at <= rel.size();) {
        size_t end = rel.find(L'\\', at);
        if (end == std::wstring::npos) end = rel.size();
        if (rel.compare(at, end - at, L"..") == 0) return L"";
        at = end + 1;
    }
    std::wstring full = std::wstring(dir) + L"\\" + rel;
    return full.size() < MAX_PATH ? full : L"";
}

} // namespace

int GetHtmlLinkTarget(const ABM_WND *abm_w, const wchar_t *linkFile, wchar_t *out)
{
    out[0] = 0;
    std::wstring full = HtmlLinkPath(abm_w, linkFile);
    if (full.empty() || GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
    wcscpy(out, full.c_str());
    return 1;
}

int GetHtmlLinkDir(const ABM_WND *abm_w, const wchar_t *linkFile, wchar_t *out)
{
    out[0] = 0;
    std::wstring full = HtmlLinkPath(abm_w, linkFile);
    size_t cut = full.rfind(L'\\');
    if (full.empty() || cut == std::wstring::npos) return 0;
    wcscpy(out, full.substr(0, cut).c_str());
    return 1;
}
