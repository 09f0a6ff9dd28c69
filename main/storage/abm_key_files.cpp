// Turning an album's pictures into key files and back. Every walk runs with the album-animation
// thread suspended and the album's loader stopped, as frame file names change under them; the
// frames are read for the walk when they are not in memory and written back after it.
#include "main/storage/abm_key_files.h"
#include "main/storage/abm_facts.h"

#include <cwchar>
#include <functional>
#include <vector>
#include <iterator>
#include <string>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/frame_media.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/storage_hooks.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"

namespace {

constexpr int kVelmoraKind = 1000;


// What a walk over frames it read itself changed on disk, so that when the profile naming the
// frames cannot be written back every file goes back under its old name. A picture turned into
// a key file or back keeps its old file under a second name until the walk is written back.
class WalkJournal {
public:
    enum Kind { kConvert, kRename, kMove, kRewrite };
    struct Step {
        int k;
        Kind kind;                // a conversion or restore, a picture's move, an attachment's
                                  // move, a file about to be written over
        std::wstring from, to;    // the file before and the file the step made (a rewrite: the file)
        std::wstring kept;        // a conversion's old file under its second name
        ABM_FRAME before;         // a picture step's frame before it
        std::string bytes;        // a rewrite's file before it
        bool existed = false;     // a rewrite's file was there
        bool unread = false;      // ... but its bytes could not be read: it is never put back
        bool picture() const { return kind == kConvert || kind == kRename; }
    };
    ~WalkJournal() { Commit(); }
    // A second name for the file a picture step is about to replace; empty when none can be made.
    static std::wstring Keep(const wchar_t *path);
    void Picture(int k, const ABM_FRAME &before, const wchar_t *from, const wchar_t *to, std::wstring kept)
    {
        steps_.push_back({k, kConvert, from, to, std::move(kept), before});
    }
    void Rename(int k, const ABM_FRAME &before, const wchar_t *from, const wchar_t *to)
    {
        steps_.push_back({k, kRename, from, to, {}, before});
    }
    void Move(int k, const wchar_t *from, const wchar_t *to) { steps_.push_back({k, kMove, from, to, {}, {}}); }
    void Rewrite(const wchar_t *path)
    {
        Step st{-1, kRewrite, path, path, {}, {}};
        DWORD len = 0;
        BYTE *data = static_cast<BYTE *>(LoadFile(path, &len));
        WIN32_FILE_ATTRIBUTE_DATA fa{};
        const bool there = GetFileAttributesExW(path, GetFileExInfoStandard, &fa) != 0;
        st.existed = data != nullptr || there;
        // A file that is there with bytes that could not be read (held by another program) is
        // not put back as an empty one.
        st.unread = !data && there && (fa.nFileSizeHigh || fa.nFileSizeLow);
        if (data) st.bytes.assign(reinterpret_cast<char *>(data), len);
        FreePtr(&data);
        steps_.push_back(std::move(st));
    }
    // The walk is written back: the old files are no longer needed.
    void Commit()
    {
        for (auto &st : steps_)
            if (!st.kept.empty()) DeleteFileW(st.kept.c_str());
        steps_.clear();
    }
    // Puts every file back, latest step first, and the frames with them. A frame whose picture
    // cannot go back names the file that holds it, and its attachments follow that file. The
    // first file that stays is named in `stranded`.
    void Undo(ABM_WND *a, std::wstring &stranded);
    // The first file whose old form could not be kept: the walk stops there.
    std::wstring unsecured;

private:
    std::vector<Step> steps_;
};

WalkJournal *g_journal = nullptr;  // the walk in progress that writes its frames back itself

BOOL KeepUnderSecondName(const wchar_t *path, const wchar_t *kept)
{
    return CreateHardLinkW(kept, path, nullptr) || CopyFileW(path, kept, TRUE);
}
BOOL (*g_keepFile)(const wchar_t *, const wchar_t *) = KeepUnderSecondName;

std::wstring WalkJournal::Keep(const wchar_t *path)
{
    std::wstring folder(path);
    const size_t cut = folder.find_last_of(L"\\/");
    folder.resize(cut == std::wstring::npos ? 0 : cut);
    wchar_t kept[MAX_PATH];
    if (!CreateTolvarTempFileName(folder.c_str(), kept)) return {};
    if (g_keepFile(path, kept)) return kept;
    DeleteFileW(kept);
    return {};
}

// Puts back what the walk changed when its frames could not be written back, and tells the
// first file that stays where the walk put it.
void UndoWalk(ABM_WND *a, WalkJournal &journal)
{
    std::wstring stranded;
    journal.Undo(a, stranded);
    if (!stranded.empty())
        ShowErrorMessage3(a->hWnd ? a->hWnd : g.hwndMain,
                          L"アルバムを保存できなかったため、ファイルの名前を元に戻しましたが、次のファイルは元に戻せませんでした。",
                          stranded.c_str(), 0);
}

// The frames in memory for one walk, with the animation and the loader held still.
class FrameWalk {
public:
    explicit FrameWalk(ABM_WND *a, bool bRead) : a_(a)
    {
        StopAlbumLoaderThread(a_);
        if (bRead && !a_->lpFrame) {
            // An album without frames reads as none in memory: a walk with nothing to do.
            ok_ = LoadAlbumProfile(a_, 0, 1, 0) != 0 && (a_->lpFrame || !a_->nNum);
            loaded_ = ok_ && a_->lpFrame;
        }
        if (loaded_) {
            outer_ = g_journal;
            g_journal = &journal_;
        }
    }
    ~FrameWalk()
    {
        if (loaded_) Save();
    }
    // Writes the frames back when the walk read them; false when they could not be written, as
    // then the stored album no longer names the files the walk renamed: those go back under
    // their old names, and what cannot is told.
    bool Save()
    {
        if (!loaded_) return true;
        loaded_ = false;
        g_journal = outer_;
        const bool saved = SaveAlbumProfile(a_, 0, 0, 1) != 0;
        if (saved) journal_.Commit();
        else UndoWalk(a_, journal_);
        FreeAlbumFrames(a_);
        return saved;
    }
    FrameWalk(const FrameWalk &) = delete;
    FrameWalk &operator=(const FrameWalk &) = delete;
    bool Ok() const { return ok_ && (a_->lpFrame || !a_->nNum); }

private:
    ABM_WND *a_;
    AbmAnimationPause pause_;
    WalkJournal journal_;
    WalkJournal *outer_ = nullptr;
    bool ok_ = true, loaded_ = false;
};

// Moves one attachment, noted for the walk's write-back.
bool MoveAttachment(int k, const wchar_t *from, const wchar_t *to)
{
    if (!MoveFileW(from, to)) return false;
    if (g_journal) g_journal->Move(k, from, to);
    return true;
}

// A conversion or restore of the frame's file, noted for the walk's write-back. Where the old
// file cannot be kept for that, the frame stays as it was and the walk stops there.
bool PictureStep(ABM_WND *a, int k, const wchar_t *from, wchar_t *to,
                 const std::function<BOOL(const wchar_t *, wchar_t *)> &step)
{
    std::wstring kept;
    if (g_journal && (kept = WalkJournal::Keep(from)).empty()) {
        if (g_journal->unsecured.empty()) g_journal->unsecured = from;
        return false;
    }
    const ABM_FRAME before = a->lpFrame[k];
    if (!step(from, to)) {
        if (!kept.empty()) DeleteFileW(kept.c_str());
        return false;
    }
    if (g_journal) g_journal->Picture(k, before, from, to, std::move(kept));
    return true;
}

// The frame's picture file when it has one that exists.
bool ExistingPicture(ABM_WND *a, int k, wchar_t *path)
{
    return HasFrameImage(a, k) && GetFrameFilePath(a, k, path) && CheckFileExistence(path) == 1;
}

// The frame takes the path a conversion or a restore gave: whole for a link frame, else its
// bare name. A restored picture's media kind is that of the file (a link frame stays one).
void TakeFileName(ABM_FRAME &f, const wchar_t *path, bool bRestored)
{
    const bool link = f.nKind == ABM_KIND_LINK;
    lstrcpynW(f.szFile, link ? path : GetFileName(path), int(std::size(f.szFile)));
    if (bRestored && !link) {
        const int kind = IsImage(path);
        if (kind > 0) f.nKind = uint32_t(kind);
    }
}

// Where an attachment of the frame goes to follow the stem of its new picture, keeping its
// extension: empty when it has none or stays where it is.
std::wstring StemTarget(const wchar_t *before, const wchar_t *picture)
{
    if (!before[0] || CheckFileExistence(before) != 1) return {};
    wchar_t after[MAX_PATH];
    wcscpy(after, picture);
    const wchar_t *ext = GetFileExtension(before);
    if (!ChangeFileExtension(after, ext ? ext : L"") || !_wcsicmp(after, before)) return {};
    return after;
}

BOOL (*g_restoreKey)(const wchar_t *, wchar_t *) = RetlieveFromKeyfile;

// Every file of the frame that is found from its picture's stem, where it is now (empty: none):
// its sound, memo, the memo's rich text, photo information and reference-drawing links. A
// conversion and a restore move the same list, so that what went to a key file's stem comes
// back with the picture.
struct Attachments {
    static constexpr int kCount = 6;
    wchar_t at[kCount][MAX_PATH] = {};
};

Attachments FrameAttachments(ABM_WND *a, int k)
{
    Attachments att;
    if (HasFrameWav(a, k)) GetFrameWavPath(a, k, att.at[0]);
    if (HasFrameMemo(a, k) && GetFrameTxtPath(a, k, att.at[1])) {
        wcscpy(att.at[2], att.at[1]);
        ChangeFileExtension(att.at[2], L"rtf");
    }
    GetFrameXmlPath(a, k, att.at[3]);
    // Both drawing-link names, the one the frame reads and the other one, so none stays behind.
    if (GetFrameDrawLinkPath(a, k, att.at[4])) {
        wcscpy(att.at[5], att.at[4]);
        ChangeFileExtension(att.at[5], _wcsicmp(GetFileExtension(att.at[4]), L"XLS") ? L"XLS" : L"NSD");
    }
    // A name listed twice is moved once.
    for (int i = 0; i < Attachments::kCount; ++i)
        for (int j = 0; j < i; ++j)
            if (att.at[i][0] && !_wcsicmp(att.at[i], att.at[j])) att.at[i][0] = 0;
    return att;
}

// Moves every attachment to the stem of `picture`, all of them or none: false when one cannot
// (another file already has that name, or the move fails). Each entry names where its file is
// afterwards.
bool FollowAll(Attachments &att, const wchar_t *picture, int k)
{
    std::wstring afters[Attachments::kCount];
    for (int i = 0; i < Attachments::kCount; ++i) {
        afters[i] = StemTarget(att.at[i], picture);
        if (!afters[i].empty() && GetFileAttributesW(afters[i].c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    }
    for (int i = 0; i < Attachments::kCount; ++i) {
        if (afters[i].empty()) continue;
        if (!MoveAttachment(k, att.at[i], afters[i].c_str())) return false;
        lstrcpynW(att.at[i], afters[i].c_str(), MAX_PATH);
    }
    return true;
}

// Moves each attachment that can to the stem of `picture`; the first that cannot is named in
// `stranded`.
void FollowEach(Attachments &att, const wchar_t *picture, std::wstring &stranded, int k)
{
    for (auto &at : att.at) {
        const std::wstring target = StemTarget(at, picture);
        if (target.empty()) continue;
        if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES && MoveAttachment(k, at, target.c_str()))
            lstrcpynW(at, target.c_str(), MAX_PATH);
        else if (stranded.empty())
            stranded = at;
    }
}

// Converts one frame's picture in the mode; its sound, memo and the memo's rich text follow
// the key file when its stem differs. When one of them cannot (another file already has that
// name, or the move fails), the key file is turned back into the picture and the ones moved go
// back with it, so that no attachment silently leaves its frame. A key file that cannot be
// turned back stays the frame's picture, and the attachments follow it after all. One that can
// follow neither way is named in `stranded`. False when the picture stays as it was.
bool ConvertFrame(ABM_WND *a, int k, const wchar_t *picture, int nMode, std::wstring &stranded,
                  const Attachments *given = nullptr)
{
    Attachments att = given ? *given : FrameAttachments(a, k);
    wchar_t key[MAX_PATH];
    if (!PictureStep(a, k, picture, key,
                     [nMode](const wchar_t *p, wchar_t *out) { return ConvertToKeyfile(p, out, nullptr, nMode); }))
        return false;
    if (FollowAll(att, key, k)) {
        TakeFileName(a->lpFrame[k], key, false);
        return true;
    }
    wchar_t back[MAX_PATH];
    const bool restored = PictureStep(a, k, key, back, g_restoreKey);
    const wchar_t *holder = restored ? back : key;
    TakeFileName(a->lpFrame[k], holder, false);
    // Each attachment goes to the stem of the file that now holds the picture.
    FollowEach(att, holder, stranded, k);
    return !restored;
}

// Turns one frame's key file back into its picture; the picture may come back under another
// stem than the key file's (a renamed frame), and its attachments follow it there.
bool RestoreFrame(ABM_WND *a, int k, const wchar_t *key, wchar_t *picture, std::wstring &stranded,
                  Attachments *left = nullptr)
{
    Attachments att = FrameAttachments(a, k);
    if (!PictureStep(a, k, key, picture, RetlieveFromKeyfile)) return false;
    TakeFileName(a->lpFrame[k], picture, true);
    FollowEach(att, picture, stranded, k);
    if (left) *left = att;
    return true;
}

// A key file of the album password is made again in the mode: turned back into its picture,
// then converted. When the new key file cannot be made, the picture goes back into a key file
// of the password as it was; when that fails too it stays the frame's plain picture.
void RemakeFrame(ABM_WND *a, int k, const wchar_t *key, int nMode, std::wstring &stranded)
{
    wchar_t plain[MAX_PATH];
    Attachments att;
    if (!RestoreFrame(a, k, key, plain, stranded, &att)) return;
    if (ConvertFrame(a, k, plain, nMode, stranded, &att)) return;
    wchar_t now[MAX_PATH];
    if (GetFrameFilePath(a, k, now) && IsKeyFile(now) == 0) ConvertFrame(a, k, now, 0, stranded);
}

void WalkJournal::Undo(ABM_WND *a, std::wstring &stranded)
{
    auto tell = [&](const std::wstring &path) {
        if (stranded.empty()) stranded = path;
    };
    // The frames as the walk left them, for a frame whose picture stays where the walk put it.
    std::vector<ABM_FRAME> walked(a->lpFrame, a->lpFrame + a->nNum);
    std::vector<bool> held(size_t(a->nNum), false);
    std::vector<std::wstring> holder(size_t(a->nNum));
    auto frameOf = [&](const Step &st) { return st.k >= 0 && st.k < a->nNum; };
    for (auto st = steps_.rbegin(); st != steps_.rend(); ++st) {
        if (!st->picture() || !frameOf(*st) || held[size_t(st->k)]) continue;
        ABM_FRAME &f = a->lpFrame[st->k];
        bool back = false;
        if (st->kind == kRename) {
            back = MoveFileW(st->to.c_str(), st->from.c_str()) != 0;
        } else if (!st->kept.empty() && MoveFileW(st->kept.c_str(), st->from.c_str())) {
            back = true;
            st->kept.clear();
            if (!DeleteFileW(st->to.c_str())) tell(st->to);
        }
        if (back) {
            lstrcpynW(f.szFile, st->before.szFile, int(std::size(f.szFile)));
            f.nKind = st->before.nKind;
        } else {
            // The file the step made holds the picture: the frame stays on it.
            held[size_t(st->k)] = true;
            holder[size_t(st->k)] = st->to;
            tell(st->to);
        }
    }
    // Attachments and rewritten files, latest first, so that a file moved or written twice
    // comes back through each of its steps.
    for (auto st = steps_.rbegin(); st != steps_.rend(); ++st) {
        if (st->kind == kMove && frameOf(*st) && !held[size_t(st->k)] &&
            !MoveFileW(st->to.c_str(), st->from.c_str()))
            tell(st->to);
        if (st->kind == kRewrite) {
            const bool ok = st->unread  ? false
                            : st->existed ? SaveFile(st->from.c_str(), st->bytes.data(), DWORD(st->bytes.size()),
                                                   nullptr, nullptr) != 0
                                        : (DeleteFileW(st->from.c_str()) ||
                                           GetFileAttributesW(st->from.c_str()) == INVALID_FILE_ATTRIBUTES);
            if (!ok) tell(st->from);
        }
    }
    for (int k = 0; k < a->nNum; ++k) {
        if (!held[size_t(k)]) continue;
        ABM_FRAME &f = a->lpFrame[k];
        lstrcpynW(f.szFile, walked[size_t(k)].szFile, int(std::size(f.szFile)));
        f.nKind = walked[size_t(k)].nKind;
        Attachments att = FrameAttachments(a, k);
        TakeFileName(f, holder[size_t(k)].c_str(), IsKeyFile(holder[size_t(k)].c_str()) == 0);
        FollowEach(att, holder[size_t(k)].c_str(), stranded, k);
    }
    Commit();
}

void TellStranded(ABM_WND *a, const std::wstring &stranded)
{
    if (!stranded.empty())
        ShowErrorMessage3(a->hWnd ? a->hWnd : g.hwndMain,
                          L"次のファイルは画像のファイル名に合わせて名前を変えられなかったため、フレームから外れました。",
                          stranded.c_str(), 0);
}

bool Unsecured() { return g_journal && !g_journal->unsecured.empty(); }

// A walk that stopped because a file's old form could not be kept beside it (no hard link and
// no room for a copy): the user learns which file; the frames from it on are as they were.
// False then.
bool TellUnsecured(ABM_WND *a)
{
    if (!Unsecured()) return true;
    const std::wstring file = g_journal->unsecured;
    g_journal->unsecured.clear();
    ShowErrorMessage3(a->hWnd ? a->hWnd : g.hwndMain,
                      L"次のファイルの控えを作れなかったため、ここから後のファイルは変えずに処理を止めました。",
                      file.c_str(), 0);
    return false;
}

// Converts every picture that is not a key file yet; with bImagesOnly only image files. With
// bRemake a key file of the album password is made again in the mode as well (a key file
// already of the mode's family stays). An attachment left behind under the picture's old name
// is told. False when the walk stopped at a file whose old form could not be kept (told).
bool ConvertAll(ABM_WND *a, int nMode, bool bImagesOnly, bool bRemake = false)
{
    std::wstring stranded;
    StartProgress(L"", a->nNum, 0);
    for (int k = 0; k < a->nNum && !Unsecured(); ++k) {
        wchar_t picture[MAX_PATH];
        const int kind = ExistingPicture(a, k, picture) ? IsKeyFile(picture) : -1;
        if (kind == 0 && (!bImagesOnly || GetFrameImageType(a, k)))
            ConvertFrame(a, k, picture, nMode, stranded);
        else if (bRemake && kind > 0 && kind < kVelmoraKind)
            RemakeFrame(a, k, picture, nMode, stranded);
        StepProgress(k + 1);
    }
    EndProgress();
    TellStranded(a, stranded);
    return TellUnsecured(a);
}

// Restores the key files whose kind lies in [lo, hi]; with bThumbs the frame's thumbnail is
// made again from the picture. An attachment that cannot follow its picture is told. False
// when the walk stopped at a file whose old form could not be kept (told).
bool RestoreAll(ABM_WND *a, int lo, int hi, bool bThumbs)
{
    std::wstring stranded;
    StartProgress(L"", a->nNum, 0);
    for (int k = 0; k < a->nNum && !Unsecured(); ++k) {
        wchar_t key[MAX_PATH], picture[MAX_PATH];
        if (ExistingPicture(a, k, key)) {
            const int kind = IsKeyFile(key);
            if (kind >= lo && kind <= hi && RestoreFrame(a, k, key, picture, stranded) && bThumbs)
                RebuildAlbumThumbs(a, k);
        }
        StepProgress(k + 1);
    }
    EndProgress();
    TellStranded(a, stranded);
    return TellUnsecured(a);
}

void Repaint(ABM_WND *a, bool bShelf)
{
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    if (bShelf && g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
}

} // namespace

BOOL AbmKeyFileWalksAllowed() { return !g.bViewer && g.bDataWritable; }

void ConvertAbmPicturesToKeyFiles(ABM_WND *abm_w)
{
    if (!abm_w || !AbmKeyFileWalksAllowed()) return;
    FrameWalk walk(abm_w, false);
    if (walk.Ok()) ConvertAll(abm_w, 0, true);
}

int RestoreAbmPasswordKeyFiles(ABM_WND *abm_w)
{
    if (!abm_w || !AbmKeyFileWalksAllowed()) return 0;
    FrameWalk walk(abm_w, true);
    if (!walk.Ok()) return 0;
    const bool done = RestoreAll(abm_w, 1, kVelmoraKind - 1, false);
    return walk.Save() && done ? 1 : 0;
}

int HasAbmVelmoraKeyFiles(ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    FrameWalk walk(abm_w, true);
    if (!walk.Ok()) return 0;
    for (int k = 0; k < abm_w->nNum; ++k) {
        wchar_t picture[MAX_PATH];
        if (ExistingPicture(abm_w, k, picture) && IsKeyFile(picture) >= kVelmoraKind) return 1;
    }
    return 0;
}

int UnlockAbmVelmoraKeyFiles(ABM_WND *abm_w)
{
    if (!abm_w || !AbmKeyFileWalksAllowed()) return 0;
    FrameWalk walk(abm_w, true);
    if (!walk.Ok()) return 0;
    bool done = RestoreAll(abm_w, kVelmoraKind, 0x7FFFFFFF, true);
    if (done && abm_w->nAbmKind != 0) {
        done = ConvertAll(abm_w, 1, false, true);
        Repaint(abm_w, true);
    }
    return walk.Save() && done ? 1 : 0;
}

int RelockAbmVelmoraKeyFiles(ABM_WND *abm_w)
{
    if (!abm_w || !AbmKeyFileWalksAllowed()) return 0;
    FrameWalk walk(abm_w, true);
    if (!walk.Ok()) return 0;
    const bool done = ConvertAll(abm_w, 1, false, true);
    Repaint(abm_w, true);
    return walk.Save() && done ? 1 : 0;
}

void SetKeyFileRestorerForTests(BOOL (*restore)(const wchar_t *key, wchar_t *picture))
{
    g_restoreKey = restore ? restore : RetlieveFromKeyfile;
}

void SetSecondNameMakerForTests(BOOL (*keep)(const wchar_t *path, const wchar_t *kept))
{
    g_keepFile = keep ? keep : KeepUnderSecondName;
}

struct AbmKeyFileWalkJournal::Held {
    WalkJournal journal;
    WalkJournal *outer = nullptr;
};

AbmKeyFileWalkJournal::AbmKeyFileWalkJournal(ABM_WND *abm_w) : a_(abm_w), held_(new Held)
{
    held_->outer = g_journal;
    g_journal = &held_->journal;
}

AbmKeyFileWalkJournal::~AbmKeyFileWalkJournal()
{
    if (g_journal == &held_->journal) g_journal = held_->outer;
    held_->journal.Commit();
}

void AbmKeyFileWalkJournal::Undo()
{
    if (g_journal == &held_->journal) g_journal = held_->outer;
    if (a_ && a_->lpFrame) UndoWalk(a_, held_->journal);
    held_->journal.Commit();
}

void NoteAbmFrameFileMoved(int k, const ABM_FRAME &before, const wchar_t *from, const wchar_t *to)
{
    if (g_journal) g_journal->Rename(k, before, from, to);
}

void NoteAbmAttachmentMoved(int k, const wchar_t *from, const wchar_t *to)
{
    if (g_journal) g_journal->Move(k, from, to);
}

void NoteAbmFileRewrite(const wchar_t *path)
{
    if (g_journal && path && path[0]) g_journal->Rewrite(path);
}
