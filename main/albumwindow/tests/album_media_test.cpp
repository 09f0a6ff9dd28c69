// Sound, movies and links of an open album window: the play list, the frame sounds, the
// movie batch with its retries and the link windows, with the MCI windows as Wine gives them.
#include <gtest/gtest.h>
#include "main/composer/pc_state.h"
#include "main/albumwindow/album_search_view.h"
#include "album_fixture.h"
#include "main/albumwindow/album_media.h"
#include "main/entry/balloon_help.h"
#include "main/entry/balloon_texts.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_sound.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/globals.h"
#include "shared/testing/message_boxes.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/media_files.h"
#include <vfw.h>
#include <algorithm>

using namespace abmwtest;

namespace {

// What each MCI window was asked to open: a file copy's first byte, or the device path.
std::vector<std::wstring> s_opened;

// The observer that SoundOn installs. It reads the file during the call, because a copy goes away
// with its window and could not be identified afterwards. The first byte tells the copies apart
// whatever their names are: a copy of a file holding "A" is logged as "copy of A". A path that
// cannot be opened as a file, such as the device "Q:", is logged as it stands.
void RecordOpen(HWND, const wchar_t *path)
{
    std::wstring what = path;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        char c = 0;
        DWORD n = 0;
        ReadFile(h, &c, 1, &n, nullptr);
        CloseHandle(h);
        what = std::wstring(L"copy of ") + wchar_t(c);
    }
    s_opened.push_back(what);
}

// Replaces a file that is already there. The length comes from the string's size, so zero bytes
// inside it are written too. The folder must exist beforehand.
void WriteBytes(const std::wstring &path, const std::string &bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr);
    CloseHandle(h);
}

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Counts plain files only: subfolders, and with them the "." and ".." entries, add nothing. A
// folder that cannot be listed counts as 0.
int FilesIn(const std::wstring &folder)
{
    int n = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    // FindFirstFileW has already delivered an entry, so the body has to run once before
    // FindNextFileW moves on.
    do n += !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

// The album's play list: entry i is file names[i] of its "_BGM_" folder.
void SetPlayList(ABM_WND &a, const std::vector<std::pair<std::wstring, std::string>> &entries)
{
    wchar_t dir[MAX_PATH];
    GetAbmBgmDir(&a, dir);
    CreateDirectoryW(dir, nullptr);
    std::wstring dat = std::wstring(dir) + L"\\BGM.DAT";
    for (size_t i = 0; i < entries.size(); ++i) {
        // The keys are "0", "1" and so on in list order. The path is the full one below the music
        // folder, since the profile functions look for a bare file name in the Windows directory.
        WritePrivateProfileStringW(L"BGM", std::to_wstring(i).c_str(), entries[i].first.c_str(), dat.c_str());
        std::wstring file = std::wstring(dir) + L"\\" + entries[i].first;
        // The length is tested first because size() - 4 would wrap round for a shorter name and
        // substr would throw. The comparison is case-sensitive, and a name that is nothing but
        // ".cdl" is written as an ordinary file.
        if (entries[i].first.size() > 4 && entries[i].first.substr(entries[i].first.size() - 4) == L".cdl")
            CreateCDDAtrackLinkFile(file.c_str(), L"Q:", 2, -1);
        else
            WriteBytes(file, entries[i].second);
    }
}

// The member initializer saves g.bSound before the constructor's body overwrites it, so the
// destructor can put it back. An object must exist before the album is opened, or the first piece
// is missing from the log. Each new one starts with an empty log.
struct SoundOn {
    int was = g.bSound;
    SoundOn() { g.bSound = 1; SetAbmMciOpenObserver(RecordOpen); s_opened.clear(); }
    ~SoundOn() { g.bSound = was; SetAbmMciOpenObserver(nullptr); }
};

// The background-music window says it stopped, as at the end of a piece.
void EndOfPiece(ABM_WND &a)
{
    // The window is looked up anew for every call, since each piece may run in another one. The
    // assertion leaves only this helper when there is no music window; the calling test goes on.
    HWND mci = GetAbmView(&a)->hBgmWnd;
    ASSERT_NE(mci, nullptr);
    SendMessageW(a.hWnd, MCIWNDM_NOTIFYMODE, WPARAM(mci), 525);
    Pump(30);
}

// A newly opened album shows its front cover, and the Right key turns to the first spread. Tests
// that need the cover call OpenAlbumWindow themselves and send no key.
void OpenBook(ABM_WND &a)
{
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
}

} // namespace

// Each case lists the opens that are expected, the first from opening the album and one more for
// each end of a piece. The list is walked cyclically: with a.wav and t.cdl, two ends lead from
// a.wav to the track and back to a.wav.
TEST(AlbumMedia, TheBackgroundMusicWalksThePlayListAndStartsOver)
{
    struct Case {
        const char *what;
        std::vector<std::pair<std::wstring, std::string>> list;
        std::vector<std::wstring> played;  // at opening, then after each end of a piece
    };
    const Case cases[] = {
        {"one piece repeats", {{L"a.wav", "A"}}, {L"copy of A", L"copy of A", L"copy of A"}},
        {"a file, then a CD track as a track", {{L"a.wav", "A"}, {L"t.cdl", ""}}, {L"copy of A", L"Q:", L"copy of A"}},
        {"a CD track first opens its first track file", {{L"t.cdl", ""}, {L"b.mid", "B"}},
         {L"Q:\\track01.cda", L"copy of B", L"Q:"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchShelf shelf(6);
        ABM_WND &a = shelf[0];
        // The switch is read when the album opens, so it is set before OpenAlbumWindow.
        a.bBgmOnOpen = 1;
        SetPlayList(a, c.list);
        SoundOn sound;
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        // Starts at 1 because opening the album has already produced played[0].
        for (size_t i = 1; i < c.played.size(); ++i) EndOfPiece(a);
        EXPECT_EQ(s_opened, c.played);
        // The index wraps at the list's length. Three pieces played from a list of two give 2 % 2
        // = 0, the first entry again.
        EXPECT_EQ(GetAbmView(&a)->nBgmIndex, int(c.played.size() - 1) % int(c.list.size()));
        DestroyWindow(a.hWnd);
        Pump(20);
        EXPECT_EQ(FilesIn(shelf.temp.path), 0) << "every copy went with its window";
    }
}

// Opening a silent album leaves the other one's music alone; opening one that plays takes the
// music over. The second album is therefore opened twice, first with its switch off and then with
// it on.
TEST(AlbumMedia, OnlyOneAlbumPlaysAndASwitchedOffAlbumStaysSilent)
{
    ScratchShelf shelf(6, 2);
    SetPlayList(shelf[0], {{L"a.wav", "A"}});
    SetPlayList(shelf[1], {{L"b.wav", "B"}});
    shelf[0].bBgmOnOpen = 1;
    SoundOn sound;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &shelf[0], 1), 1);
    EXPECT_NE(GetAbmView(&shelf[0])->hBgmWnd, nullptr);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &shelf[1], 1), 1);
    EXPECT_EQ(GetAbmView(&shelf[1])->hBgmWnd, nullptr) << "its switch is off";
    EXPECT_NE(GetAbmView(&shelf[0])->hBgmWnd, nullptr);
    DestroyWindow(shelf[1].hWnd);
    shelf[1].bBgmOnOpen = 1;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &shelf[1], 1), 1);
    EXPECT_NE(GetAbmView(&shelf[1])->hBgmWnd, nullptr);
    EXPECT_EQ(GetAbmView(&shelf[0])->hBgmWnd, nullptr) << "the first album fell silent";
    EXPECT_EQ(GetAbmView(&shelf[0])->szBgmTemp[0], 0);
    // The one file left is the copy the second album is playing; the first album's copy went when
    // its music stopped.
    EXPECT_EQ(FilesIn(shelf.temp.path), 1);
}

// The sound flag is set in every case before the message is sent, so a cleared flag afterwards is
// the handler's doing. A missing or placeholder sound clears the flag, and the placeholder file is
// deleted as well. A cover, the print composer or a search only keeps the sound from playing and
// leaves flag and file as they were.
TEST(AlbumMedia, AFrameSoundPlaysFromACopyUnlessItIsGone)
{
    struct Case {
        const char *what;
        std::string sound;  // empty: no sound file
        bool cover;
        bool plays, flagAfter, fileAfter;
        int holder = 0;  // 1 the print composer is open, 2 a search shows its hits
    };
    const Case cases[] = {
        {"a sound file plays", "S-sound", false, true, true, true},
        {"a deleted sound clears the flag", "", false, false, false, false},
        {"the 58-byte placeholder is no sound", std::string(58, 'P'), false, false, false, false},
        {"nothing plays on a cover", "S-sound", true, false, true, true},
        {"nothing plays while the print composer is open", "S-sound", false, false, true, true, 1},
        {"nothing plays while a search shows its hits", "S-sound", false, false, true, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchShelf shelf(6);
        ABM_WND &a = shelf[0];
        // The sound belongs to frame 1 by its name, IMG_1, which is also the frame number sent
        // with WM_ABM_PLAY_SOUND.
        std::wstring wav = shelf.Folder(0) + L"\\IMG_1.wav";
        if (!c.sound.empty()) WriteBytes(wav, c.sound);
        SetFrameFlag(&a.lpFrame[1], FRMFLAG_SOUND, TRUE);
        SoundOn sound;
        if (c.cover) ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        else OpenBook(a);
        // The composer state lives on this block's stack, so the global pointer to it has to be
        // taken back before the block ends.
        PC_STATE composer{};
        HWND searchDialog = c.holder == 2 ? CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr) : nullptr;
        if (c.holder == 1) SetPcStateForTests(&composer);
        if (searchDialog) SetSearchResultWindows(searchDialog, nullptr);
        SendMessageW(a.hWnd, WM_ABM_PLAY_SOUND, 1, 0);
        // Both holders are removed before anything is checked, so that they cannot silence the
        // cases that follow.
        SetPcStateForTests(nullptr);
        if (searchDialog) SetSearchResultWindows(nullptr, nullptr), DestroyWindow(searchDialog);
        ABM_VIEW *v = GetAbmView(&a);
        EXPECT_EQ(s_opened.size(), c.plays ? 1u : 0u);
        if (c.plays) {
            EXPECT_EQ(s_opened[0], L"copy of S");
            EXPECT_NE(v->hSoundWnd, nullptr);
            // Taken as a string of its own, because the path is still needed after the end of the
            // sound has closed the window.
            std::wstring copy = v->szSoundTemp;
            EXPECT_TRUE(Exists(copy));
            // Its end closes the window and removes the copy.
            SendMessageW(a.hWnd, MCIWNDM_NOTIFYMODE, WPARAM(v->hSoundWnd), 525);
            Pump(30);
            EXPECT_EQ(v->hSoundWnd, nullptr);
            EXPECT_FALSE(Exists(copy));
        }
        EXPECT_EQ(bool(GetFrameFlag(&a.lpFrame[1], FRMFLAG_SOUND)), c.flagAfter);
        EXPECT_EQ(Exists(wav), c.fileAfter);
        DestroyWindow(a.hWnd);
        Pump(10);
    }
}

// Everything that could play is in place: a frame sound, a play list and the switch for music on
// opening. Only the missing device is left to explain the silence.
TEST(AlbumMedia, WithoutASoundDeviceNothingPlays)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    WriteBytes(shelf.Folder(0) + L"\\IMG_1.wav", "S");
    SetFrameFlag(&a.lpFrame[1], FRMFLAG_SOUND, TRUE);
    a.bBgmOnOpen = 1;
    SetPlayList(a, {{L"a.wav", "A"}});
    SoundOn sound;
    // SoundOn turns the device on, so it is turned off again after it and before the album opens.
    // The observer stays installed, and SoundOn's destructor still restores the earlier value.
    g.bSound = 0;
    OpenBook(a);
    SendMessageW(a.hWnd, WM_ABM_PLAY_SOUND, 1, 0);
    EXPECT_TRUE(s_opened.empty());
    EXPECT_EQ(GetAbmView(&a)->hBgmWnd, nullptr);
    EXPECT_EQ(GetAbmView(&a)->hSoundWnd, nullptr);
}

namespace {

// One call of the movie player. The file names are kept without their folders; requestsDuring
// stays 0 except for the first call, which sends requests while it runs.
struct MovieCall {
    HWND owner;
    std::vector<std::wstring> files;
    int requestsDuring;
};
std::vector<MovieCall> s_movieCalls;
// Belongs to the code that calls the player. The test reads it after the handler has returned, so
// the word has to outlive the player's call.
volatile LONG *s_stopWord;

// Plays nothing; while "playing", the album window is asked ten more times to play movies.
int FakePlayer(HWND owner, const wchar_t (*files)[MAX_PATH], const RECT *, int n, volatile LONG *stop)
{
    MovieCall c{owner, {}, 0};
    for (int i = 0; i < n; ++i) c.files.push_back(GetFileName(files[i]));
    s_stopWord = stop;
    // Only the first batch sends requests, as later calls find s_movieCalls filled. SendMessageW
    // enters the album's window procedure at once, while its own handler is still waiting for this
    // player to return.
    if (s_movieCalls.empty()) {
        for (int i = 0; i < 10; ++i) SendMessageW(owner, WM_ABM_OPEN_HTML, 0, 0);
        c.requestsDuring = 10;
    }
    s_movieCalls.push_back(c);
    return n;
}

// Counting removes the messages, so a second call finds only what was posted since. That makes it
// serve also to empty the queue before a test begins.
int PostedOpenRequests(HWND hwnd)
{
    int n = 0;
    MSG m;
    while (PeekMessageW(&m, hwnd, WM_ABM_OPEN_HTML, WM_ABM_OPEN_HTML, PM_REMOVE)) ++n;
    return n;
}

void WriteUrl(const std::wstring &path, const std::wstring &url)
{
    WritePrivateProfileStringW(L"InternetShortcut", L"URL", url.c_str(), path.c_str());
}

} // namespace

// What the movie player was handed: whether each file was there, and its first bytes.
static std::vector<std::string> s_movieHeads;
// Entry i here and entry i of s_movieHeads describe the same file, since the player adds to both
// in one pass.
static std::vector<std::wstring> s_moviePaths;

// The files are read while the player runs, because decoded copies are deleted afterwards. At most
// four bytes are kept, so "RIFFmovie" is recorded as "RIFF"; a file that cannot be opened is
// recorded as "gone".
static int RecordingPlayer(HWND, const wchar_t (*files)[MAX_PATH], const RECT *, int n, volatile LONG *)
{
    for (int i = 0; i < n; ++i) {
        s_moviePaths.push_back(files[i]);
        std::string head = "gone";
        HANDLE h = CreateFileW(files[i], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            char b[4] = {};
            DWORD got = 0;
            ReadFile(h, b, 4, &got, nullptr);
            CloseHandle(h);
            head.assign(b, got);
        }
        s_movieHeads.push_back(head);
    }
    return n;
}

TEST(AlbumMedia, ALockedAlbumsMoviesAndLinksOpenFromDecodedCopies)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    const wchar_t *names[] = {L"MOV.avi", L"LINK.url"};
    WriteBytes(shelf.Folder(0) + L"\\MOV.avi", "RIFFmovie");
    WriteUrl(shelf.Folder(0) + L"\\LINK.url", L"http://127.0.0.1/page.html");
    for (int k = 0; k < 2; ++k) {
        ABM_FRAME &f = a.lpFrame[k];
        f.nPage = 0;
        SetSrect(&f.rcFrame, 20 + k * 300, 40, 300 + k * 300, 400);
        wchar_t key[MAX_PATH];
        // The conversion hands back the path of the key file, and the frame is then given that
        // name without its folder. From here on the album knows the locked file and not the plain
        // one.
        ASSERT_TRUE(ConvertToKeyfile((shelf.Folder(0) + L"\\" + names[k]).c_str(), key, nullptr, 0)) << k;
        ASSERT_GT(IsKeyFile(key), 0);
        lstrcpynW(f.szFile, GetFileName(key), MAX_PATH);
        SetFrameFlag(&f, k ? FRMFLAG_WEBLINK : FRMFLAG_MOVIE, TRUE);
    }
    SaveAlbumProfile(&a, 0, 0, 1);
    OpenBook(a);
    // Drops requests still waiting from opening the book, so that the one sent below is the one
    // that is tested.
    PostedOpenRequests(a.hWnd);
    s_movieHeads.clear();
    s_moviePaths.clear();
    SetAbmMoviePlayer(RecordingPlayer);
    SendMessageW(a.hWnd, WM_ABM_OPEN_HTML, 0, 0);
    ASSERT_EQ(s_movieHeads.size(), 1u) << "the locked movie plays";
    EXPECT_EQ(s_movieHeads[0], "RIFF") << "from its decoded picture";
    EXPECT_FALSE(Exists(s_moviePaths[0])) << "the decoded copy goes once the movies have played";
    EXPECT_GT(IsKeyFile((shelf.Folder(0) + L"\\" + a.lpFrame[0].szFile).c_str()), 0) << "the album keeps its key file";
    EXPECT_EQ(GetBrowserWindowCount(a.hWnd), 1) << "the locked link opens";
    SetAbmMoviePlayer(nullptr);
    DestroyWindow(a.hWnd);
    Pump(10);
}

TEST(AlbumMedia, MoviesAndLinksOfTheSpreadOpenOverTheirFrames)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    // Twelve frames on the first spread: ten movies and two links.
    for (int k = 0; k < 12; ++k) {
        ABM_FRAME &f = a.lpFrame[k];
        f.nPage = 0;
        // Six frames to a row, 140 wide with gaps of 20. Frame 7 is second in the lower row: left
        // 20 + 160 = 180, top 40 + 480 = 520, right 320, bottom 880.
        SetSrect(&f.rcFrame, 20 + k % 6 * 160, 40 + k / 6 * 480, 160 + k % 6 * 160, 400 + k / 6 * 480);
        if (k < 10) {
            wsprintfW(f.szFile, L"MOV_%02d.avi", k);
            WriteBytes(shelf.Folder(0) + L"\\" + f.szFile, "RIFF");
            SetFrameFlag(&f, FRMFLAG_MOVIE, TRUE);
        } else {
            wsprintfW(f.szFile, L"LINK_%d.url", k);
            SetFrameFlag(&f, FRMFLAG_WEBLINK, TRUE);
        }
    }
    WriteUrl(shelf.Folder(0) + L"\\LINK_10.url", L"file:page.html");
    WriteUrl(shelf.Folder(0) + L"\\LINK_11.url", L"file:..\\..\\outside.html");
    CreateDirectoryW((shelf.Folder(0) + L"\\_HTML_").c_str(), nullptr);
    WriteBytes(shelf.Folder(0) + L"\\_HTML_\\page.html", "<html></html>");
    WriteBytes(shelf.data.path + L"\\outside.html", "<html></html>");
    SaveAlbumProfile(&a, 0, 0, 1);
    OpenBook(a);
    // The count of returned requests further down is exact only if the queue is empty here.
    PostedOpenRequests(a.hWnd);
    s_movieCalls.clear();
    SetAbmMoviePlayer(FakePlayer);
    SendMessageW(a.hWnd, WM_ABM_OPEN_HTML, 0, 0);
    ASSERT_EQ(s_movieCalls.size(), 1u);
    const MovieCall &c = s_movieCalls[0];
    EXPECT_EQ(c.owner, a.hWnd);
    ASSERT_EQ(c.files.size(), 8u) << "at most eight movies";
    EXPECT_EQ(c.files.front(), L"MOV_00.avi");
    EXPECT_EQ(c.files.back(), L"MOV_07.avi");
    EXPECT_EQ(*s_stopWord, 1) << "the requests meanwhile asked the batch to stop";
    EXPECT_EQ(PostedOpenRequests(a.hWnd), 9) << "ten requests while busy: nine come back";
    // The links: a local page of the album's "_HTML_" folder is shown from there; a name that
    // climbs out of it stays the link's own text.
    ASSERT_EQ(GetBrowserWindowCount(a.hWnd), 2);
    std::vector<std::wstring> targets;
    // The children come in stacking order, and other kinds of child windows may be among them.
    // Hence the test of the class name and the sort before the targets are compared.
    for (HWND w = GetWindow(a.hWnd, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        wchar_t cls[64], text[MAX_PATH];
        GetClassNameW(w, cls, 64);
        if (wcscmp(cls, L"CorvellLinkWindow")) continue;
        GetWindowTextW(w, text, MAX_PATH);
        targets.push_back(text);
    }
    ASSERT_EQ(targets.size(), 2u);
    std::sort(targets.begin(), targets.end());  // the local path ("C:\\...") first
    EXPECT_EQ(_wcsicmp(targets[0].c_str(), (shelf.Folder(0) + L"\\_HTML_\\page.html").c_str()), 0) << targets[0].c_str();
    EXPECT_EQ(targets[1], L"file:..\\..\\outside.html");
    // A turn of the wheel closes them (even one too small to turn the page), a double click
    // does, and so does a drop, here of an album backup this program cannot read.
    SendMessageW(a.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 0);
    EXPECT_EQ(GetBrowserWindowCount(a.hWnd), 0);
    // Opens the links again so that the next action has something to close. The player sends no
    // requests of its own this time, since s_movieCalls already holds the first batch.
    SendMessageW(a.hWnd, WM_ABM_OPEN_HTML, 0, 0);
    ASSERT_EQ(GetBrowserWindowCount(a.hWnd), 2);
    SendMessageW(a.hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(170, 200));  // between two frames
    EXPECT_EQ(GetBrowserWindowCount(a.hWnd), 0);
    SendMessageW(a.hWnd, WM_ABM_OPEN_HTML, 0, 0);
    ASSERT_EQ(GetBrowserWindowCount(a.hWnd), 2);
    WriteBytes(shelf.data.path + L"\\old.abm", "not an album");
    {
        // Must exist before the drop is sent: SendMessageW returns only after the handler's
        // message box has been answered.
        testing_util::BoxAnswerer boxes(IDOK);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({shelf.data.path + L"\\old.abm"}, POINT{100, 100})), 0);
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    EXPECT_EQ(GetBrowserWindowCount(a.hWnd), 0);
    SendMessageW(a.hWnd, WM_ABM_OPEN_HTML, 0, 0);
    ASSERT_EQ(GetBrowserWindowCount(a.hWnd), 2);
    // Closing the book closes the windows over its frames.
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_HOME, 0);
    Pump(20);
    EXPECT_TRUE(GetAbmView(&a)->bFrontCover);
    EXPECT_EQ(GetBrowserWindowCount(a.hWnd), 0);
    SetAbmMoviePlayer(nullptr);
    DestroyWindow(a.hWnd);
    Pump(10);
}

TEST(AlbumMedia, TrackLinkFilesAndMediaKinds)
{
    ScratchDir dir{L"abm_media"};
    std::wstring link = dir.path + L"\\t.cdl";
    // First and last track differ, so the reading below would show if the two were swapped.
    ASSERT_TRUE(CreateCDDAtrackLinkFile(link.c_str(), L"E:", 3, 5));
    wchar_t dev[MAX_PATH];
    int first = 0, last = 0;
    ASSERT_TRUE(GetTrackNumberFromCDDAtrackLinkFile(link.c_str(), dev, &first, &last));
    EXPECT_STREQ(dev, L"E:");
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 5);
    // Out-of-range values and other files are no track links.
    std::wstring bad = dir.path + L"\\bad.cdl";
    // The first track, 7, lies after the last, 5. Whether or not a file results, it must not pass
    // as a track link.
    CreateCDDAtrackLinkFile(bad.c_str(), L"E:", 7, 5);
    EXPECT_FALSE(IsCDDAtrackLinkFile(bad.c_str()));
    WriteBytes(dir.path + L"\\a.wav", "RIFF");
    EXPECT_FALSE(IsCDDAtrackLinkFile((dir.path + L"\\a.wav").c_str()));
    EXPECT_FALSE(IsCDDAtrackLinkFile((dir.path + L"\\none.cdl").c_str()));
    // The kind follows from the last extension, whatever its case: "CLIP.AVI" is a movie, while
    // "clip.avi.jpg" is not.
    EXPECT_TRUE(IsMovFile(L"x\\CLIP.AVI"));
    EXPECT_TRUE(IsMovFile(L"clip.mp4"));
    EXPECT_FALSE(IsMovFile(L"clip.avi.jpg"));
    EXPECT_TRUE(IsUrlLinkFile(L"site.URL"));
    EXPECT_FALSE(IsUrlLinkFile(L"site.url.txt"));
}

namespace {

// What the balloon help answered while the spread's movies played.
struct BalloonDuringMovies {
    // The player is passed as a plain function pointer and cannot carry an object, so it leaves
    // its answers in static members. The test resets them before each use.
    static inline BOOL busy, shown;
    static int Player(HWND, const wchar_t (*)[MAX_PATH], const RECT *, int n, volatile LONG *)
    {
        // Both answers are taken while the handler that called this player is still running, which
        // is the moment the test is about.
        busy = AbmOpenHtmlBusy();
        shown = ShowBalloonHelp();
        return n;
    }
};

} // namespace

// No balloon opens while the handler that opens the spread's movies and links runs; the same
// rest over the album opens one once it is done.
TEST(AlbumMedia, NoBalloonWhileTheSpreadsMoviesAreOpened)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ABM_FRAME &f = a.lpFrame[0];
    wcscpy(f.szFile, L"MOV_00.avi");
    WriteBytes(shelf.Folder(0) + L"\\MOV_00.avi", "RIFF");
    SetFrameFlag(&f, FRMFLAG_MOVIE, TRUE);
    SaveAlbumProfile(&a, 0, 0, 1);
    OpenBook(a);
    ShowWindow(a.hWnd, SW_SHOW);
    SetForegroundWindow(a.hWnd);
    SetFocus(a.hWnd);
    Pump(50);
    g.set.BHelp = g.set.TiBh = 1;
    g.set.FiBh = g.set.DspMenuBtn = 0;
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    POINT was;
    GetCursorPos(&was);
    // The pointer over the spread, clear of the frame that holds the movie.
    RECT rc;
    GetClientRect(a.hWnd, &rc);
    // Three quarters across and half way down: a client area of 800 by 600 gives (600, 300).
    // SetCursorPos wants screen coordinates, so the point is converted before use.
    POINT pt = {rc.right * 3 / 4, rc.bottom / 2};
    ClientToScreen(a.hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
    BalloonDuringMovies::busy = BalloonDuringMovies::shown = FALSE;
    SetAbmMoviePlayer(BalloonDuringMovies::Player);
    SendMessageW(a.hWnd, WM_ABM_OPEN_HTML, 0, 0);
    SetAbmMoviePlayer(nullptr);
    EXPECT_TRUE(BalloonDuringMovies::busy);
    EXPECT_FALSE(BalloonDuringMovies::shown) << "a balloon opened while the movies were being opened";
    EXPECT_FALSE(HasBalloonHelp());
    EXPECT_FALSE(AbmOpenHtmlBusy());
    BuildBalloonHelpText();
    // Kept as a string so that the checks below judge the text found at this moment, even after
    // ShowBalloonHelp has run.
    const std::wstring said = GetBalloonHelpValue(0);
    // If the point has no tip, this check passes and the next one fails, so the report names the
    // real cause. With a tip, the balloon must now open at the very place where it was refused
    // during the movies.
    EXPECT_TRUE(ShowBalloonHelp() || said.empty()) << "no balloon afterwards either";
    EXPECT_FALSE(said.empty()) << "the point has no tip: the test shows nothing";
    DestroyBalloonHelpTimerWindow();
    SetCursorPos(was.x, was.y);  // the later windows do not find the pointer over them
    DestroyWindow(a.hWnd);
    Pump(10);
}
