// Renaming a frame's picture together with the files of its base name.
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_key_files.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <cwchar>
#include <string>

namespace {

std::wstring BaseOf(const wchar_t *name)
{
    std::wstring s = name;
    size_t dot = s.find_last_of(L'.');
    return dot == std::wstring::npos ? s : s.substr(0, dot);
}

} // namespace

int RenameFrameFile(HWND owner, ABM_WND *abm_w, int n, const wchar_t *newNameIn, int bKeepExt)
{
    wchar_t oldPath[MAX_PATH];
    if (!HasFrameImage(abm_w, n) || !newNameIn || !newNameIn[0] || !GetFrameFilePath(abm_w, n, oldPath)) return 0;
    ABM_FRAME &f = abm_w->lpFrame[n];
    std::wstring folder(oldPath, GetFileName(oldPath) - oldPath);
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    std::wstring name = newNameIn;
    if (!name.empty() && name.back() == L'\\') name.pop_back();
    if (!name.empty() && name.back() == L'.') name.pop_back();
    if (bKeepExt && *GetFileExtension(oldPath)) {
        wchar_t buf[MAX_PATH];
        lstrcpynW(buf, name.c_str(), MAX_PATH);
        if (ChangeFileExtension(buf, GetFileExtension(oldPath))) name = buf;
    }
    if (folder.size() + 1 + name.size() >= MAX_PATH) {
        ShowErrorMessage(owner, IDS_NAME_TOO_LONG);
        return 0;
    }
    // The new name stays a name in the picture's folder: no separators, no "." or "..", nothing Windows refuses
    // in a file name (a comma or semicolon is a fine file name).
    auto staysInFolder = [](const std::wstring &s) {
        if (s.empty() || s == L"." || s == L"..") return false;
        for (wchar_t c : s)
            if (c < 0x20 || wcschr(L"\\/:*?\"<>|", c)) return false;
        return true;
    };
    if (!staysInFolder(name)) {
        ShowErrorMessage(owner, IDS_RENAME_FAILED);
        return 0;
    }
    const std::wstring newPath = folder + L"\\" + name;
    const std::wstring oldBase = BaseOf(GetFileName(oldPath)), newBase = BaseOf(name.c_str());
    const ABM_FRAME before = f;
    auto frameName = [&](const std::wstring &path) {
        lstrcpynW(f.szFile, f.nKind == ABM_KIND_LINK ? path.c_str() : GetFileName(path.c_str()), MAX_PATH);
    };
    // A command that writes the album back itself puts these back when it cannot.
    auto moveAttachment = [&](const std::wstring &from, const std::wstring &to) {
        if (MoveFileW(from.c_str(), to.c_str())) NoteAbmAttachmentMoved(n, from.c_str(), to.c_str());
    };
    if (!newBase.empty() && !_wcsicmp(oldBase.c_str(), newBase.c_str())) {
        if (_wcsicmp(oldPath, newPath.c_str())) {
            if (!MoveFileW(oldPath, newPath.c_str())) {
                ShowErrorMessage(owner, IDS_RENAME_FAILED);
                return 0;
            }
            NoteAbmFrameFileMoved(n, before, oldPath, newPath.c_str());
        }
        // Only the extension changes: the attachments keep their names.
        frameName(newPath);
    } else {
        if (FileStemTaken(folder, newBase)) {
            ShowErrorMessage(owner, IDS_RENAME_FAILED);
            return 0;
        }
        wchar_t sound[MAX_PATH] = L"";
        FindSoundFile(oldPath, sound);
        if (!MoveFileW(oldPath, newPath.c_str())) {
            wchar_t text[600];
            wsprintfW(text, LoadMyString(g.hInst, IDS_RENAME_NO_PICTURE), GetFileName(oldPath));
            ShowErrorMessage3(owner, text, nullptr, 0);
            return 0;
        }
        NoteAbmFrameFileMoved(n, before, oldPath, newPath.c_str());
        frameName(newPath);
        const std::wstring oldStem = folder + L"\\" + oldBase, newStem = folder + L"\\" + newBase;
        if (sound[0]) moveAttachment(sound, newStem + L"." + GetFileExtension(sound));
        // The attachments follow as far as they can; only the picture's move decides.
        for (const wchar_t *ext : {L"txt", L"rtf", L"nsd", L"mpp", L"xls", L"XML"}) {
            std::wstring from = oldStem + L"." + ext;
            if (CheckFileExistence(from.c_str()) == 1) moveAttachment(from, newStem + L"." + ext);
        }
    }
    // Its drawings list the photo, its photos the drawing, under the new name.
    RelinkFrameDrawings(abm_w, n, GetFileName(oldPath), newPath.c_str());
    std::wstring xml = folder + L"\\" + newBase + L".XML";
    if (CheckFileExistence(xml.c_str()) == 1 && KXxmCheck(xml.c_str()) == 1) {
        NoteAbmFileRewrite(xml.c_str());
        KXPhotoInfoRename(xml.c_str(), name.c_str());
    }
    if (abm_w->hWnd) InvalidateRect(abm_w->hWnd, nullptr, FALSE);
    return 1;
}
