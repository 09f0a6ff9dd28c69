// The image search workers: they walk the frames of the searched albums under the progress
// display and collect the frames that meet their criterion into the hit list.
#include "main/photoinfo/image_search.h"

#include <functional>
#include <string>
#include <vector>

#include "main/storage/album_empty.h"
#include "main/albumcommands/photo_inf_xml.h"
#include "main/albumwindow/album_open.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_info.h"
#include "main/storage/box_storage.h"
#include "main/storage/frame_attachments.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix.h"

namespace {

constexpr UINT kNoMemory = IDS_NO_MEMORY;
constexpr size_t kChunk = 65536;

ABM_WND *Albums() { return static_cast<ABM_WND *>(g.lpAbm); }
bool IsBoxWebBookshelf() { return g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1; }

enum class Fail { None, Memory, Load, Box };

// The hit list under construction, grown one record at a time.
struct HitList {
    void *block = nullptr;
    int count = 0;
    size_t size;
    explicit HitList(size_t recordSize) : size(recordSize) {}
    bool Add(const void *record)
    {
        void *grown = ReAllocPtr(block, size * size_t(count + 1));
        if (!grown) return false;
        block = grown;
        memcpy(static_cast<uint8_t *>(block) + size * size_t(count), record, size);
        ++count;
        return true;
    }
};

// Frame records loaded for the search, released again when it ends.
struct LoadedAlbum {
    ABM_WND *a;
    bool loaded = false;
    bool Load()
    {
        if (a->lpFrame) return true;
        if (!LoadAlbumProfile(a, 0, 0, 0)) return false;
        loaded = true;
        return true;
    }
    void Release()
    {
        if (loaded) SaveAlbumProfile(a, 1, 0, 0);
        loaded = false;
    }
};

// Whether the walk visits the album at all (the deleted-images album and, searching one
// album, every other one are passed over).
bool Searched(int i, const ABM_WND *only)
{
    ABM_WND *a = &Albums()[i];
    if (IsDeletedImageAlbum(a)) return false;
    return SearchSettings().bAllAbm || a == only;
}

// The frame walk common to every worker; `test` decides on one frame and may add hits.
// Returns the failure that ended it, None after the last frame or an abort.
Fail WalkFrames(HWND owner, ABM_WND *only, bool download, const std::function<Fail(int, ABM_WND *, int)> &test)
{
    const SRCHSTRCT &s = SearchSettings();
    int max = 0;
    for (int i = 0; i < g.nAbm; ++i)
        if (s.bAllAbm || &Albums()[i] == only) max += Albums()[i].nNum;
    StartProgress(nullptr, max > 0 ? max : 1, 1);
    int pos = 0;
    for (int i = 0; i < g.nAbm; ++i) {
        if (!Searched(i, only)) continue;
        ABM_WND *a = &Albums()[i];
        if (IsAlbumEmpty(a)) {
            pos += a->nNum;
            StepProgress(pos);
            continue;
        }
        if (download && IsBoxWebBookshelf() && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, i) < 0) {
            EndProgress();
            return Fail::Box;
        }
        LoadedAlbum la{a};
        if (!la.Load()) {
            EndProgress();
            return Fail::Load;
        }
        for (int k = 0; k < a->nNum; ++k) {
            if (IsProgressAborted()) break;
            StepProgress(pos++);
            const Fail f = test(i, a, k);
            if (f != Fail::None) {
                la.Release();
                EndProgress();
                return f;
            }
        }
        la.Release();
    }
    EndProgress();
    return Fail::None;
}

// Extensions match with the case of the ASCII letters ignored (other letters, full-width ones
// among them, must be the same).
bool SameExtension(const wchar_t *a, const wchar_t *b)
{
    auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    return !*a && !*b;
}

BOOL Publish(HWND owner, HitList &list, Fail f)
{
    SEARCH_STATE &st = SearchState();
    if (f != Fail::None) {
        FreePtr(&list.block);
        if (f == Fail::Memory) ShowErrorMessage(owner, kNoMemory);
        if (f == Fail::Box) ReturnToBksSelection(owner);
        return FALSE;
    }
    st.pSrchHit = list.block;
    st.nSrchHit = list.count;
    return TRUE;
}

void ResetHits()
{
    SEARCH_STATE &st = SearchState();
    FreePtr(&st.pSrchHit);
    st.nSrchHit = 0;
}

Fail AddHit(HitList &list, int nAbm, int nFrame, int nTag)
{
    const SEARCH_HIT h{nAbm, nFrame, nTag};
    return list.Add(&h) ? Fail::None : Fail::Memory;
}

int DateKey(int y, int m, int d) { return y * 372 + m * 31 + d; }

bool FileDatePasses(const FILETIME &written)
{
    const SRCHSTRCT &s = SearchSettings();
    if (!s.bDate) return true;
    FILETIME local;
    SYSTEMTIME t;
    FileTimeToLocalFileTime(&written, &local);
    FileTimeToSystemTime(&local, &t);
    const int key = DateKey(t.wYear, t.wMonth, t.wDay);
    return DateKey(s.wYearFrom, s.byMonthFrom, s.byDayFrom) <= key && key <= DateKey(s.wYearTo, s.byMonthTo, s.byDayTo);
}

// The picture in the file system: its name, size and last write; false when it is missing.
bool FindPicture(const ABM_WND *a, int k, wchar_t *path, WIN32_FIND_DATAW *fd)
{
    if (!GetFrameFilePath(a, k, path) || !path[0]) return false;
    HANDLE h = FindFirstFileW(path, fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return (fd->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The terms of the running search against a text.
bool TermsMatch(const wchar_t *text, bool folded)
{
    const SEARCH_STATE &st = SearchState();
    const SRCHSTRCT &s = SearchSettings();
    for (int i = 0; i < s.nTerm && st.ppszTerm; ++i) {
        const wchar_t *term = st.ppszTerm[i];
        if (!term || !term[0]) continue;
        const bool found = folded ? IsStrStrEx(text, term) != 0 : IsStrStr(text, term) != nullptr;
        if (found && !s.bAll) return true;
        if (!found && s.bAll) return false;
    }
    return s.bAll != 0;
}

bool HasTerms()
{
    const SEARCH_STATE &st = SearchState();
    for (int i = 0; i < SearchSettings().nTerm && st.ppszTerm; ++i)
        if (st.ppszTerm[i] && st.ppszTerm[i][0]) return true;
    return false;
}

// The pieces of a ";" list (at most 256).
std::vector<std::wstring> SplitList(const wchar_t *list)
{
    std::vector<std::wstring> out;
    std::wstring cur;
    for (const wchar_t *p = list;; ++p) {
        if (!*p || *p == L';') {
            if (!cur.empty() && out.size() < 256) out.push_back(cur);
            cur.clear();
            if (!*p) break;
        } else {
            cur += *p;
        }
    }
    return out;
}

bool SameFiles(const wchar_t *a, const wchar_t *b, ULONGLONG len, std::vector<uint8_t> &ba, std::vector<uint8_t> &bb)
{
    HANDLE ha = CreateFileW(a, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (ha == INVALID_HANDLE_VALUE) return false;
    HANDLE hb = CreateFileW(b, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hb == INVALID_HANDLE_VALUE) {
        CloseHandle(ha);
        return false;
    }
    bool same = true;
    for (ULONGLONG left = len; left && same;) {
        const DWORD chunk = DWORD(left < kChunk ? left : kChunk);
        DWORD ra = 0, rb = 0;
        same = ReadFile(ha, ba.data(), chunk, &ra, nullptr) && ReadFile(hb, bb.data(), chunk, &rb, nullptr) && ra == chunk &&
               rb == chunk && EqualPtr(ba.data(), bb.data(), chunk);
        left -= chunk;
        if (same && left) Sleep(1);
    }
    CloseHandle(ha);
    CloseHandle(hb);
    return same;
}

bool InList(const HitList &list, int nAbm, int nFrame)
{
    const auto *h = static_cast<const SEARCH_HIT *>(list.block);
    for (int i = 0; i < list.count; ++i)
        if (h[i].nAbm == nAbm && h[i].nFrame == nFrame) return true;
    return false;
}

// The frame's text file loaded; false when it is missing or unreadable.
bool LoadText(const wchar_t *path, std::wstring *out)
{
    if (CheckFileExistence(path) != 1) return false;
    void *t = LoadFrameText(path);
    if (!t) return false;
    *out = static_cast<const wchar_t *>(t);
    FreePtr(&t);
    return true;
}

enum class TextKind { Memo, PhotoInfo, PhotoInfoForPrint };

BOOL SearchTexts(HWND owner, ABM_WND *only, TextKind kind)
{
    ResetHits();
    HitList list(sizeof(SEARCH_HIT));
    const SRCHSTRCT &s = SearchSettings();
    const int plan = g.bks.nPlanFlag;
    const bool shootingDate = kind == TextKind::PhotoInfoForPrint && plan != 31 && plan != 76;
    Fail f = WalkFrames(owner, only, kind != TextKind::PhotoInfoForPrint, [&](int i, ABM_WND *a, int k) {
        wchar_t pic[MAX_PATH];
        WIN32_FIND_DATAW fd;
        if (!FindPicture(a, k, pic, &fd)) return Fail::None;
        if (!shootingDate && !FileDatePasses(fd.ftLastWriteTime)) return Fail::None;
        if (!HasTerms() && !(shootingDate && s.bDate)) return AddHit(list, i, k, 0);
        wchar_t file[MAX_PATH];
        const bool named = kind == TextKind::Memo ? GetFrameTxtPath(a, k, file) : GetFrameXmlPath(a, k, file);
        std::wstring text;
        if (!named || !LoadText(file, &text)) return Fail::None;
        if (shootingDate && s.bDate) {
            wchar_t date[260] = {};
            uint16_t n = 0;
            if (!GetXmlStrEx(text.c_str(), L"撮影年月日", 1, date, 260, &n) || !date[0]) return Fail::None;
            const long v = wcstol(date, nullptr, 10);
            const long from = s.wYearFrom * 10000L + s.byMonthFrom * 100L + s.byDayFrom;
            const long to = s.wYearTo * 10000L + s.byMonthTo * 100L + s.byDayTo;
            if (v < from || v > to) return Fail::None;
        }
        if (HasTerms() && !TermsMatch(text.c_str(), kind != TextKind::Memo)) return Fail::None;
        return AddHit(list, i, k, 0);
    });
    return Publish(owner, list, f);
}

} // namespace

BOOL SearchMemoText(HWND owner, ABM_WND *abm_w) { return SearchTexts(owner, abm_w, TextKind::Memo); }
BOOL SearchPhotoInfo(HWND owner, ABM_WND *abm_w) { return SearchTexts(owner, abm_w, TextKind::PhotoInfo); }
BOOL SearchPhotoInfoForPrint(HWND owner, ABM_WND *abm_w) { return SearchTexts(owner, abm_w, TextKind::PhotoInfoForPrint); }

BOOL SearchFiles(HWND owner, ABM_WND *abm_w)
{
    ResetHits();
    HitList list(sizeof(SEARCH_HIT));
    const SRCHSTRCT &s = SearchSettings();
    const std::vector<std::wstring> exts = SplitList(s.szExt), names = SplitList(s.szName);
    const bool size = s.nSizeFrom >= 0 && s.nSizeTo >= 0 && s.nSizeFrom <= s.nSizeTo;
    Fail f = WalkFrames(owner, abm_w, true, [&](int i, ABM_WND *a, int k) {
        wchar_t pic[MAX_PATH];
        WIN32_FIND_DATAW fd;
        if (!FindPicture(a, k, pic, &fd) || !FileDatePasses(fd.ftLastWriteTime)) return Fail::None;
        const ULONGLONG len = fd.nFileSizeLow;
        if (size && (len < ULONGLONG(s.nSizeFrom) * 1024 || len > ULONGLONG(s.nSizeTo) * 1024)) return Fail::None;
        if (!names.empty()) {
            bool found = false;
            for (const std::wstring &n : names) found = found || IsStrStr(fd.cFileName, n.c_str());
            if (!found) return Fail::None;
        }
        if (!exts.empty()) {
            const wchar_t *dot = wcsrchr(fd.cFileName, L'.');
            if (!dot || !dot[1]) return Fail::None;
            bool found = false;
            for (const std::wstring &e : exts) found = found || SameExtension(dot + 1, e.c_str());
            if (!found) return Fail::None;
        }
        return AddHit(list, i, k, 0);
    });
    return Publish(owner, list, f);
}

BOOL SearchNoExifImages(HWND owner, ABM_WND *abm_w)
{
    ResetHits();
    HitList list(sizeof(SEARCH_HIT));
    const int plan = g.bks.nPlanFlag;
    auto *info = static_cast<IMAGE_INFO *>(AllocPtr(sizeof(IMAGE_INFO)));
    if (!info) {
        ShowErrorMessage(owner, kNoMemory);
        return FALSE;
    }
    int seq = 0;
    Fail f = WalkFrames(owner, abm_w, false, [&](int i, ABM_WND *a, int k) {
        wchar_t pic[MAX_PATH];
        // A reference drawing, known by its information file or by its link file, has no Exif to miss.
        if (!GetFrameFilePath(a, k, pic) || !GetFileLen(pic) || IsFrameSankouzu(a, k)) return Fail::None;
        if (plan == 4 && IsFrameXmlPhoto(a, k)) return Fail::None;
        if (!IsJpegFile(pic)) return Fail::None;
        wchar_t time[15] = {};
        ImageTimeStr(pic, time);
        if (!GetImageInfo(pic, time, 0, info)) return Fail::None;
        const wchar_t *version = info->exif1[0].szValue;
        if (version[0] && !(plan == 8 && !IsExifVer21OrLater(version))) return Fail::None;
        return AddHit(list, i, k, ++seq);
    });
    FreePtr(&info);
    return Publish(owner, list, f);
}

BOOL SearchSameImages(HWND owner, ABM_WND *abm_w)
{
    ResetHits();
    HitList list(sizeof(SEARCH_HIT));
    std::vector<uint8_t> ba, bb;
    try {
        ba.resize(kChunk);
        bb.resize(kChunk);
    } catch (...) {
        ShowErrorMessage(owner, kNoMemory);
        return FALSE;
    }
    int group = 0;
    Fail f = WalkFrames(owner, abm_w, true, [&](int ri, ABM_WND *ra, int rk) {
        wchar_t ref[MAX_PATH];
        if (!GetFrameFilePath(ra, rk, ref)) return Fail::None;
        const ULONGLONG len = GetFileLen(ref);
        if (!len || IsReserveImageFile(ref)) return Fail::None;
        bool headed = false;
        for (int ci = ri; ci < g.nAbm; ++ci) {
            if (!Searched(ci, abm_w)) continue;
            ABM_WND *ca = &Albums()[ci];
            if (IsAlbumEmpty(ca)) continue;
            LoadedAlbum la{ca};
            if (!la.Load()) return Fail::Load;
            for (int ck = ci == ri ? rk + 1 : 0; ck < ca->nNum; ++ck) {
                if (!headed && InList(list, ri, rk)) break;
                if (headed && InList(list, ci, ck)) continue;
                wchar_t cand[MAX_PATH];
                if (!GetFrameFilePath(ca, ck, cand) || IsReserveImageFile(cand) || GetFileLen(cand) != len) continue;
                if (!SameFiles(ref, cand, len, ba, bb)) continue;
                if (!headed) {
                    ++group;
                    if (AddHit(list, ri, rk, group) != Fail::None) {
                        la.Release();
                        return Fail::Memory;
                    }
                    headed = true;
                }
                if (AddHit(list, ci, ck, group) != Fail::None) {
                    la.Release();
                    return Fail::Memory;
                }
            }
            la.Release();
            if (!headed && InList(list, ri, rk)) break;
        }
        return Fail::None;
    });
    return Publish(owner, list, f);
}

BOOL SearchNonconformingImages(HWND owner, ABM_WND *abm_w)
{
    ResetHits();
    HitList list(sizeof(NONCONFORMING_HIT));
    const int plan = g.bks.nPlanFlag;
    const bool showVerify = GetPrivateProfileIntW(L"common", L"ShowVerifyResult", 0, g.szProfile) != 0;
    int seq = 0;
    Fail f = WalkFrames(owner, abm_w, true, [&](int i, ABM_WND *a, int k) {
        wchar_t pic[MAX_PATH];
        if (!GetFrameFilePath(a, k, pic) || IsReserveImageFile(pic)) return Fail::None;
        const ULONGLONG len = GetFileLen(pic);
        if (!len) return Fail::None;
        bool drawing;
        if (plan == 4) {
            const wchar_t *ext = GetFileExtension(pic);
            if (!_wcsicmp(ext, L"BMP")) return Fail::None;
            drawing = _wcsicmp(ext, L"JPG") && _wcsicmp(ext, L"JPEG");
        } else if (IsFrameXmlSankouzu(a, k)) {
            drawing = true;
        } else if (IsFrameXmlPhoto(a, k)) {
            drawing = false;
        } else {
            return Fail::None;
        }
        DWORD flags;
        if (!drawing && (plan == 90 || plan == 801 || plan == 802))
            flags = GetPicUnstandardItem2(pic, plan, DWORD(len), IsGPSInformation(pic));
        else
            flags = GetPicUnstandardItem(pic, plan, drawing ? 1 : 0);
        const int verify = flags & 0x80 ? 1 : flags & 0x100 ? 2 : flags & 0x200 ? 3 : 0;
        if (showVerify && verify) SetFrameFlag(&a->lpFrame[k], 17 + verify, TRUE);
        if (flags == 0 || flags == 0x80 || flags == 0x200) return Fail::None;
        NONCONFORMING_HIT h{int(flags & 0x1), int(flags & 0x8), int(flags & 0x10), int(flags & 0x20), int(flags & 0x2),
                            int(flags & 0x800), int(flags & 0x40), int(flags & 0x4), int(flags & 0x400), verify, i, k, ++seq};
        return list.Add(&h) ? Fail::None : Fail::Memory;
    });
    return Publish(owner, list, f);
}
