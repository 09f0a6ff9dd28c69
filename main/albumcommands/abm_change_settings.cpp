// The album settings command: the dialog run for an existing album and what it changed put
// into effect (covers, music, password, file names, display settings, photo-organising values).
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/abm_settings_apply.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/page_layout.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_media.h"
#include "main/composer/composer_commands.h"
#include "main/design/album_covers.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_key_files.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/box_storage.h"
#include "main/viewer/album_loader.h"
#include "platform/Corvell/corvell.h"

#include <optional>
#include <string>

namespace {

// The album's "Password" file as it was before the command, to be put back when the command's
// write of a closed album fails.
class PasswordKeep {
public:
    explicit PasswordKeep(const ABM_WND *abm_w)
    {
        if (GetAbmPasswordPath(abm_w, path_) <= 0) {
            path_[0] = 0;
            return;
        }
        DWORD len = 0;
        BYTE *data = static_cast<BYTE *>(LoadFile(path_, &len));
        WIN32_FILE_ATTRIBUTE_DATA fa{};
        existed_ = data != nullptr || GetFileAttributesExW(path_, GetFileExInfoStandard, &fa);
        // A file that is there with bytes in it but cannot be read could not be put back.
        readable_ = data != nullptr || !existed_ || (fa.nFileSizeLow == 0 && fa.nFileSizeHigh == 0);
        if (data) bytes_.assign(reinterpret_cast<char *>(data), len);
        FreePtr(&data);
    }
    bool Readable() const { return readable_; }
    // Written whole beside it and moved over, so a failed write leaves what is there; false
    // when "Password" is not as it was.
    bool PutBack() const
    {
        if (!path_[0]) return true;
        if (!existed_) return DeleteFileW(path_) || GetFileAttributesW(path_) == INVALID_FILE_ATTRIBUTES;
        wchar_t temp[MAX_PATH + 8];
        swprintf(temp, MAX_PATH + 8, L"%ls.new", path_);
        if (!SaveFile(temp, bytes_.data(), DWORD(bytes_.size()), nullptr, nullptr) ||
            !MoveFileExW(temp, path_, MOVEFILE_REPLACE_EXISTING)) {
            DeleteFileW(temp);
            return false;
        }
        return true;
    }

private:
    wchar_t path_[MAX_PATH] = {};
    bool existed_ = false, readable_ = true;
    std::string bytes_;
};

bool BoxWebShelf() { return g.bks.nSyncFolder == 1 && g.bks.nSyncType == BKS_SYNC_BOXWEB; }

int AlbumIndex(const ABM_WND *abm_w)
{
    const ABM_WND *A = static_cast<const ABM_WND *>(g.lpAbm);
    for (int i = 0; i < g.nAbm; ++i)
        if (&A[i] == abm_w) return i;
    return g.bks.nFocusAbm;
}

// The picture's base name without its folder and extension.
void FrameBaseName(const ABM_FRAME &f, wchar_t *out)
{
    lstrcpynW(out, GetFileName(f.szFile), MAX_PATH);
    wchar_t *dot = wcsrchr(out, L'.');
    if (dot) *dot = 0;
}

void RenameFramePictures(HWND owner, ABM_WND *abm_w, const wchar_t *prefix)
{
    StartProgress(L"", 2 * abm_w->nNum, 0);
    int k = 0;
    for (int j = 0; j < abm_w->nNum; ++j) {
        if (HasFrameImage(abm_w, j)) {
            ++k;
            wchar_t name[300], base[MAX_PATH];
            swprintf(name, 300, L"%ls%04d", prefix, k);
            FrameBaseName(abm_w->lpFrame[j], base);
            // A picture that has its new name already stays as it is.
            if (_wcsicmp(base, name) && !RenameFrameFile(owner, abm_w, j, name, 1) && ShowQuestion(owner, 2036))
                break;
        }
        StepProgress(j + 1);
    }
    EndProgress();
}

} // namespace

int ChangeAbmSettings(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    const int index = AlbumIndex(abm_w);
    if (BoxWebShelf() && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, index) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    bool loadedHere = false;
    if (!abm_w->lpFrame) {
        if (!LoadAlbumProfile(abm_w, 1, 1, 0)) return 0;
        loadedHere = true;
    }
    // A closed album's "Password" as it was, read before anything changes: one that is there but
    // cannot be read could not be put back after a failed write, so nothing starts.
    std::optional<PasswordKeep> kept;
    if (loadedHere) {
        kept.emplace(abm_w);
        if (!kept->Readable()) {
            FreeAlbumFrames(abm_w);
            ShowErrorMessage(owner, 1609);
            return 0;
        }
    }
    StopAlbumThread(abm_w);

    ABM_SETTING_STATE &st = g_abmSetting;
    FreeAbmBgmList(&st);
    memset(&st, 0, sizeof st);
    st.abm_w = abm_w;
    st.work = *abm_w;
    const bool hadPassword = ExistAbmPassword(abm_w) != 0;
    st.bPassword = hadPassword ? 1 : 0;
    st.bEncrypt = st.bEncryptShown = st.bPassword;
    // The stored form of a password cannot be read back: the fields start empty, and leaving
    // them empty keeps the album's password as it is.
    st.szPassword[0] = st.szConfirm[0] = 0;
    st.bLink = CheckAbmLinkFolder(abm_w) ? 1 : 0;
    lstrcpynW(st.szLinkDir, abm_w->szLinkDir, MAX_PATH);
    st.bRename = 0;
    lstrcpyW(st.szRenamePrefix, L"P000");
    CreateDefaultAlbumCovers(abm_w);
    StopAbmBgm(abm_w);
    StopFrameSound(abm_w);
    ReadAbmBgmList(abm_w, &st);
    ReadAbmSeiriValues(abm_w, &st);
    SetCreatingNewAlbum(0);
    AllocCoverCatalog();
    const int framesAtOpening = abm_w->nNum;

    if (RunAbmSettingDialog(owner) == 0) {
        if (loadedHere) SaveAlbumProfile(abm_w, 1, 1, 1);
        FreeAbmBgmList(&st);
        FreeCoverCatalog();
        return 1;
    }

    int builtin;
    wchar_t front[MAX_PATH];
    if (GetCoverChoice(&st, g_lpCoverCatalog, &builtin, front) && ShowQuestion(owner, 2007))
        ApplyCoverChoice(abm_w, builtin, front);
    FreeCoverCatalog();
    ApplyAbmBgmList(owner, abm_w, &st);

    // A closed album's frames are written back at the end: until then the files the key-file
    // walks and the renaming move or write over are noted, so that a failed write puts them
    // back with "Password".
    std::optional<AbmKeyFileWalkJournal> walked;
    std::optional<PasswordKeep> password;
    if (loadedHere) {
        password.emplace(*kept);
        walked.emplace(abm_w);
    }
    if (st.bPassword) {
        if (st.szPassword[0] || !hadPassword) {
            if (!LockAbmKeyFiles(owner, abm_w, st.szPassword, st.bEncrypt)) ShowErrorMessage(owner, 1609);
        } else if (st.bEncrypt != st.bEncryptShown) {
            // The password stays as it is; the pictures follow the encryption switch alone.
            if (st.bEncrypt) ConvertAbmPicturesToKeyFiles(abm_w);
            else if (!RestoreAbmPasswordKeyFiles(abm_w)) ShowErrorMessage(owner, 1609);
            if (abm_w->hWnd) InvalidateRect(abm_w->hWnd, nullptr, FALSE);
        }
    } else if (ExistAbmPassword(abm_w)) {
        if (!UnlockAbmKeyFiles(abm_w)) ShowErrorMessage(owner, 1609);
    }
    if (st.bRename) RenameFramePictures(owner, abm_w, st.szRenamePrefix);

    CopyWorkDisplaySettings(owner, abm_w, &st.work, 0);
    if (memcmp(&abm_w->AbmTxtF, &st.work.AbmTxtF, sizeof(LOGFONTW))) {
        abm_w->AbmTxtF = st.work.AbmTxtF;
        for (int k = 0; abm_w->lpFrame && k < abm_w->nNum; ++k) abm_w->lpFrame[k].lfMemo = abm_w->AbmTxtF;
    }
    abm_w->XmlView = g.bks.nPlanFlag == 4 ? 0 : st.work.XmlView;
    WriteAbmSeiriValues(abm_w, &st);
    // An open window is made again on a new layout type; a closed album only takes the value.
    const bool relayout = abm_w->hWnd && abm_w->nLayout != st.work.nLayout;
    if (!abm_w->hWnd) abm_w->nLayout = st.work.nLayout;

    if (st.bLayoutChosen) {
        SaveLayoutChoice(st.szLayoutFile);
        wchar_t cfg[MAX_PATH];
        if (GetAbmPageCfgPath(abm_w, cfg) && CheckFileExistence(st.szLayoutFile) == 1)
            CopyFileW(st.szLayoutFile, cfg, FALSE);
        ApplyPageConfigToAlbum(abm_w, 1, 0);
    }
    for (int k = 0; abm_w->lpFrame && k < abm_w->nNum && k < framesAtOpening; ++k)
        SetFrameFlagBits(abm_w->lpFrame[k].abFlags, 5, TRUE);
    if (relayout) SetAbmLayoutType(abm_w, st.work.nLayout, 1);
    if (abm_w->hWnd) {
        // The closed book is composed again: its cover, its title and picture shown or not.
        DropAlbumCoverPictures(abm_w, 0);
        SetForegroundWindow(abm_w->hWnd);
        abm_w->bSpineRedraw = 1;
        InvalidateRect(abm_w->hWnd, nullptr, TRUE);
        // The caption buttons show settings too (frames fixed or free).
        InvalidateAbmButtons(abm_w);
    }
    if (abm_w->lpFrame) SetFramePositions(abm_w);
    // An open album window writes its profile itself later. When a closed album's frames cannot
    // be written (the save told it), the files renamed for them and "Password" go back.
    if (loadedHere) {
        const bool saved = SaveAlbumProfile(abm_w, 0, 1, 1) != 0;
        if (!saved) {
            walked->Undo();
            if (!password->PutBack()) ShowErrorMessage(owner, 1609);
        }
        walked.reset();
        FreeAlbumFrames(abm_w);
        if (!saved) {
            if (IsTreeViewMode()) TvRefreshTree();
            if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
            return 0;
        }
    }
    CreateDefaultAlbumCovers(abm_w);
    if (IsTreeViewMode()) TvRefreshTree();
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);

    if (BoxWebShelf()) {
        wchar_t folder[MAX_PATH];
        swprintf(folder, MAX_PATH, L"%ls\\%d", g.bks.szDataDir, index);
        if (BoxUploadAlbum(g.szInstallDir, folder, index) < 0) {
            ReturnToBksSelection(owner);
            return 0;
        }
    }
    return 1;
}
