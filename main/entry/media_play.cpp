// Playing sound and media files with the configured player or the common library's.
#include "main/entry/media_playback.h"

#include <string>

#include "main/albumwindow/album_thumbs.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/sound_effects.h"
#include "main/storage/album_animation_thread.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/media_files.h"

namespace {

LONG s_playing = 0;
int (*s_player)(HWND, const wchar_t *) = nullptr;

// The program the entry names: an existing file, or a bare name found on the search path.
bool FindPlayer(const wchar_t *entry, std::wstring *exe)
{
    if (!entry || !entry[0]) return false;
    if (CheckFileExistence(entry) == 1) {
        *exe = entry;
        return true;
    }
    if (wcspbrk(entry, L"\\/:")) return false;
    wchar_t found[MAX_PATH];
    DWORD n = SearchPathW(nullptr, entry, nullptr, MAX_PATH, found, nullptr);
    if (!n || n >= MAX_PATH) return false;
    *exe = found;
    return true;
}

} // namespace

int GetSoundPlayerEntry(const wchar_t *path)
{
    // Sound kinds 1 to 7 and 10 use the entries 28 + kind.
    static const struct {
        const wchar_t *ext;
        int entry;
    } kinds[] = {
        {L"wav", 29}, {L"aif", 30}, {L"aiff", 30}, {L"aifc", 30}, {L"au", 31}, {L"ra", 32}, {L"snd", 33},
        {L"mp3", 34}, {L"mp2", 34}, {L"mpa", 34}, {L"mpe", 34}, {L"mid", 35}, {L"midi", 35}, {L"rmi", 35},
        {L"wma", 37},
    };
    const wchar_t *ext = path ? GetFileExtension(path) : L"";
    for (const auto &k : kinds)
        if (ext[0] && CompareStringOrdinal(ext, -1, k.ext, -1, TRUE) == CSTR_EQUAL) return k.entry;
    return -1;
}

int PlayMediaFile(HWND owner, const wchar_t *path)
{
    if (!path || !path[0] || !SoundAvailable()) return 0;
    int entry = GetSoundPlayerEntry(path);
    std::wstring exe;
    if (entry >= 0 && entry < KANREN_COUNT && FindPlayer(g.set.Kanren[entry], &exe)) {
        std::wstring cmd = L"\"" + exe + L"\" \"" + path + L"\"";
        RunProgramAndWait(owner, cmd.c_str(), SW_SHOWNORMAL);
        return 1;
    }
    CloseBalloonHelp();
    RestartBalloonHelpIdle();
    AbmAnimationPause pause;
    ImgWndPause imgPause;
    InterlockedIncrement(&s_playing);
    int r = (s_player ? s_player : PlaySoundMediaFile)(owner, path);
    InterlockedDecrement(&s_playing);
    return r;
}

int GetMediaPlayingCount() { return int(InterlockedCompareExchange(&s_playing, 0, 0)); }

void SetLibraryMediaPlayer(int (*fn)(HWND, const wchar_t *)) { s_player = fn; }
