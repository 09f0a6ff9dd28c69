#include "main/albumcommands/abm_info_text.h"
#include "main/albumwindow/album_geometry.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/bks_commands.h"
#include "shared/caldrix/photodb.h"
#include "platform/Corvell/corvell.h"
#include <string>

namespace {

constexpr size_t kTextBytes = 12288;

struct SizeStat {
    int count = 0;
    double total = 0, largest = 0, smallest = -1;
    void Add(double bytes)
    {
        ++count;
        total += bytes;
        if (bytes > largest) largest = bytes;
        if (smallest < 0 || bytes < smallest) smallest = bytes;
    }
};

double FileBytes(const wchar_t *path)
{
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &fa) || (fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    return double((uint64_t(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow);
}

std::wstring SizeText(double bytes)
{
    wchar_t s[64] = {};
    GetByteSizeString(bytes < 0 ? 0 : bytes / 1048576.0, s);
    return s;
}

void AddIfThere(SizeStat &st, const wchar_t *path)
{
    if (!path[0]) return;
    const double b = FileBytes(path);
    if (b >= 0) st.Add(b);
}

double NamedFileBytes(const ABM_WND *abm_w, const wchar_t *name)
{
    wchar_t p[MAX_PATH];
    lstrcpynW(p, name, MAX_PATH);
    if (!GetAbmFilePath(abm_w, p)) return 0;
    const double b = FileBytes(p);
    return b < 0 ? 0 : b;
}

} // namespace

int GetAbmInfoText(const ABM_WND *abm_w, wchar_t **ppText)
{
    *ppText = nullptr;
    wchar_t *text = static_cast<wchar_t *>(AllocPtr(kTextBytes));
    if (!text) return 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    int pictures = 0;
    SizeStat shown, sounds, memos, infos;
    int drawings = 0;
    double drawingBytes = 0;
    wchar_t dra[MAX_PATH] = {};
    GetAbmDraDir(abm_w, dra);
    for (int i = 0; abm_w->lpFrame && i < abm_w->nNum; ++i) {
        wchar_t path[MAX_PATH], xml[MAX_PATH];
        if (!abm_w->lpFrame[i].szFile[0]) continue;
        ++pictures;
        if (!GetFrameFilePath(abm_w, i, path)) continue;
        const double b = FileBytes(path);
        if (b >= 0) {
            shown.Add(b);
            wchar_t p[MAX_PATH];
            if (GetFrameWavPath(abm_w, i, p)) AddIfThere(sounds, p);
            if (GetFrameTxtPath(abm_w, i, p)) AddIfThere(memos, p);
        }
        if (!GetFrameXmlPath(abm_w, i, xml) || FileBytes(xml) < 0) continue;
        if (b >= 0) infos.Add(FileBytes(xml));
        GLOBAL_STRING_ARRAY names = nullptr;
        const int n = KXSanKouFileInfoGet(xml, &names, nullptr, nullptr);
        for (int k = 0; names && k < n; ++k) {
            if (!names[k]) continue;
            const wchar_t *name = names[k];
            if (!_wcsnicmp(name, L"_DRA_/", 6) || !_wcsnicmp(name, L"_DRA_\\", 6)) name += 6;
            if (dra[0] && name[0] && !wcschr(name, L'\\') && !wcschr(name, L'/')) {
                const double db = FileBytes((std::wstring(dra) + L"\\" + name).c_str());
                if (db > 0) {
                    ++drawings;
                    drawingBytes += db;
                }
            }
            GlobalFree(names[k]);
        }
        if (names) GlobalFree(names);
    }
    int music = 0;
    double musicBytes = 0;
    for (int n = 0;; ++n) {
        wchar_t p[MAX_PATH];
        if (!GetAbmPageBgm(abm_w, p, n)) break;
        ++music;
        const double b = FileBytes(p);
        if (b > 0) musicBytes += b;
    }
    const double covers = NamedFileBytes(abm_w, ABM_FRONT_COVER) + NamedFileBytes(abm_w, ABM_SPINE_COVER) +
                          NamedFileBytes(abm_w, ABM_BACK_COVER);
    const double layout = NamedFileBytes(abm_w, ABM_PAGECFG_NAME);
    const double management = NamedFileBytes(abm_w, L"MMalbum");
    const double data = shown.total + memos.total + sounds.total + infos.total + musicBytes + covers + layout;

    wchar_t folder[MAX_PATH] = {}, longFolder[MAX_PATH] = {};
    GetAbmDir(abm_w, folder);
    if (!GetLongPathNameW(folder, longFolder, MAX_PATH)) lstrcpynW(longFolder, folder, MAX_PATH);
    std::wstring t;
    auto line = [&]<class... Args>(SwprintfFormat<Args...> fmt, Args... args) {
        wchar_t buf[1024];
        swprintf(buf, 1024, fmt, args...);
        t += buf;
    };
    auto sizes = [&](const SizeStat &s) {
        line(L"    合計サイズ:           %ls\r\n", SizeText(s.total).c_str());
        line(L"    最大サイズ:           %ls\r\n", SizeText(s.largest).c_str());
        line(L"    最小サイズ:           %ls\r\n\r\n", SizeText(s.smallest < 0 ? 0 : s.smallest).c_str());
    };
    line(L"アルバムの名前:           %ls\r\n", abm_w->szName);
    line(L"データフォルダ:           %ls\r\n", longFolder);
    line(L"パスワード:               %ls\r\n", ExistAbmPassword(abm_w) ? L"設定されています" : L"設定されていません");
    if (abm_w->szLinkDir[0]) line(L"リンクフォルダ:           %ls\r\n", abm_w->szLinkDir);
    wchar_t pages[128];
    swprintf(pages, 128, L"ページ数:                 %d ページ (%d フレーム)", GetFramePage(abm_w, abm_w->nNum),
             abm_w->nNum);
    line(L"%ls\r\n\r\n", pages);
    line(L"画像総数:                 %d\r\n\r\n", pictures);
    line(L"表示可能な画像数:         %d\r\n", shown.count);
    sizes(shown);
    line(L"工事写真情報数:           %d\r\n", infos.count);
    sizes(infos);
    line(L"表示可能な文章数:         %d\r\n", memos.count);
    sizes(memos);
    line(L"再生可能な音声数:         %d\r\n", sounds.count);
    sizes(sounds);
    line(L"レイアウトデータのサイズ: %ls\r\n\r\n", SizeText(layout).c_str());
    line(L"ブックカバーのサイズ:     %ls\r\n\r\n", SizeText(covers).c_str());
    line(L"参考図の個数:             %d\r\n", drawings);
    line(L"    参考図のサイズ:       %ls\r\n\r\n", SizeText(drawingBytes).c_str());
    line(L"BGMの個数:                %d\r\n", music);
    line(L"    BGMのサイズ:          %ls\r\n\r\n", SizeText(musicBytes).c_str());
    line(L"データの合計サイズ:       %ls\r\n\r\n", SizeText(data).c_str());
    line(L"管理情報のサイズ:         %ls\r\n\r\n", SizeText(management).c_str());
    line(L"アルバムの合計サイズ:     %ls", SizeText(data + management).c_str());
    lstrcpynW(text, t.c_str(), int(kTextBytes / sizeof(wchar_t)));
    SetCursor(old);
    *ppText = text;
    return 1;
}
