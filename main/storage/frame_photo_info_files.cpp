// Taking in and removing a frame's photo-information file, with the reference drawings that
// belong to the frame rather than to the file.
#include "main/storage/abm_key_files.h"
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/photo_info_lists.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"

namespace {

constexpr UINT IDS_WRITE_FAILED = 1609;

struct Registered {
    std::wstring name, title, reserve;
};

std::vector<Registered> RegisteredFiles(const wchar_t *xml)
{
    std::vector<Registered> out;
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, reserves = nullptr;
    const int n = KXSanKouFileInfoGet(xml, &names, &titles, &reserves);
    for (int i = 0; i < n; ++i) {
        Registered r;
        if (names && names[i]) r.name = names[i];
        if (titles && titles[i]) r.title = titles[i];
        if (reserves && reserves[i]) r.reserve = reserves[i];
        if (!r.name.empty()) out.push_back(r);
    }
    for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) {
        if (!a) continue;
        for (int i = 0; i < n; ++i)
            if (a[i]) GlobalFree(a[i]);
        GlobalFree(a);
    }
    return out;
}

// The frame's picture and its bare name.
bool FramePicture(ABM_WND *a, int k, wchar_t *path, std::wstring &bare)
{
    if (!GetFrameFilePath(a, k, path)) return false;
    bare = GetFileName(path);
    return !bare.empty();
}

// The folder of a path, without its last '\'.
std::wstring FolderOf(const wchar_t *path)
{
    const wchar_t *name = GetFileName(path);
    std::wstring dir(path, size_t(name - path));
    while (!dir.empty() && (dir.back() == L'\\' || dir.back() == L'/')) dir.pop_back();
    return dir;
}

// The photos a drawing's information file lists.
} // namespace

std::vector<std::wstring> LinkedPhotoNames(const wchar_t *drawingXml)
{
    std::vector<std::wstring> out;
    auto list = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXSLinkPCount(drawingXml);
    if (n > 0 && KXSLinkPListGet(drawingXml, list.get()))
        for (int i = 0; i < n && i < 256; ++i)
            if (list->szValue[i][0]) out.push_back(list->szValue[i]);
    return out;
}

std::wstring GetLinkedInfoPath(ABM_WND *a, int k, const wchar_t *picture, const wchar_t *other, LINKED_INFO_LOOKUP lookup)
{
    const wchar_t *bare = GetFileName(other);
    if (!a || !a->lpFrame || !bare || !bare[0]) return L"";
    wchar_t albumDir[MAX_PATH] = L"";
    const bool hasAlbumDir = GetAbmDir(a, albumDir) > 0;
    const bool albumOnly = lookup == LINKED_INFO_ALBUM_ONLY;
    if (albumOnly && !hasAlbumDir) return L"";
    // A frame of the album that holds the picture of that name knows where its file lies.
    for (int j = 0; j < a->nNum; ++j) {
        wchar_t path[MAX_PATH], xml[MAX_PATH];
        if (j == k || !a->lpFrame[j].szFile[0] || !GetFrameFilePath(a, j, path)) continue;
        if (!lstrcmpiW(GetFileName(path), bare) && GetFrameXmlPath(a, j, xml)) {
            if (albumOnly && _wcsicmp(FolderOf(xml).c_str(), albumDir)) return L"";
            return xml;
        }
    }
    std::vector<std::wstring> folders;
    const std::wstring beside = picture && !albumOnly ? FolderOf(picture) : std::wstring();
    const bool besideFirst = a->lpFrame[k].nKind == ABM_KIND_LINK && lookup == LINKED_INFO_BESIDE_FIRST;
    if (besideFirst && !beside.empty()) folders.push_back(beside);
    if (hasAlbumDir) folders.push_back(albumDir);
    if (!besideFirst && !beside.empty()) folders.push_back(beside);
    std::wstring first;
    for (const std::wstring &dir : folders) {
        wchar_t info[MAX_PATH];
        if (swprintf(info, MAX_PATH, L"%ls\\%ls", dir.c_str(), bare) < 0 || !ChangeFileExtension(info, L"XML")) continue;
        if (CheckFileExistence(info) == 1) return info;
        if (first.empty()) first = info;
    }
    return first;
}

void RelinkFrameDrawings(ABM_WND *a, int k, const wchar_t *oldName, const wchar_t *newPath)
{
    const wchar_t *newName = GetFileName(newPath);
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !oldName || !lstrcmpiW(oldName, newName)) return;
    wchar_t info[MAX_PATH];
    lstrcpynW(info, newPath, MAX_PATH);
    if (!ChangeFileExtension(info, L"XML")) return;
    if (HasFrameSankouzuLink(a, k)) {
        // Linking again under the new name adds the drawing to the photo a second time.
        for (const std::wstring &drawing : LinkedDrawingNames(info)) {
            const std::wstring drawInfo = GetLinkedInfoPath(a, k, newPath, drawing.c_str(), LINKED_INFO_ALBUM_FIRST);
            if (drawInfo.empty()) continue;
            NoteAbmFileRewrite(info);
            NoteAbmFileRewrite(drawInfo.c_str());
            if (KXSankouzuSet(info, newName, drawInfo.c_str(), drawing.c_str())) {
                KXSLinkPListDel(drawInfo.c_str(), oldName);
                KXSankouzuDel(info, drawing.c_str());
            }
        }
    }
    if (IsFrameXmlSankouzu(a, k)) {
        // And the photo to the drawing.
        for (const std::wstring &photo : LinkedPhotoNames(info)) {
            const std::wstring photoInfo = GetLinkedInfoPath(a, k, newPath, photo.c_str(), LINKED_INFO_ALBUM_FIRST);
            if (photoInfo.empty()) continue;
            NoteAbmFileRewrite(info);
            NoteAbmFileRewrite(photoInfo.c_str());
            if (KXSankouzuSet(photoInfo.c_str(), photo.c_str(), info, newName)) {
                KXSankouzuDel(photoInfo.c_str(), oldName);
                KXSLinkPListDel(info, photo.c_str());
            }
        }
    }
}

void UnlinkFrameDrawings(ABM_WND *a, int k, bool bAlbumFilesOnly, bool bKeepDrawingFiles)
{
    const LINKED_INFO_LOOKUP lookup = bAlbumFilesOnly ? LINKED_INFO_ALBUM_ONLY : LINKED_INFO_BESIDE_FIRST;
    wchar_t picture[MAX_PATH], xml[MAX_PATH];
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !GetFrameFilePath(a, k, picture) || !GetFrameXmlPath(a, k, xml) ||
        CheckFileExistence(xml) != 1)
        return;
    const wchar_t *name = GetFileName(picture);
    const int kind = KXxmCheck(xml);
    if (kind == 1) {
        for (const std::wstring &drawing : LinkedDrawingNames(xml)) {
            const std::wstring info = GetLinkedInfoPath(a, k, picture, drawing.c_str(), lookup);
            if (info.empty() || CheckFileExistence(info.c_str()) != 1) continue;
            if (bKeepDrawingFiles)
                KXSLinkPListRemove(info.c_str(), name);
            else
                KXSLinkPListDel(info.c_str(), name);
        }
    } else if (kind == 2) {
        for (const std::wstring &photo : LinkedPhotoNames(xml)) {
            const std::wstring info = GetLinkedInfoPath(a, k, picture, photo.c_str(), lookup);
            if (!info.empty() && CheckFileExistence(info.c_str()) == 1) KXSankouzuDel(info.c_str(), name);
        }
    }
}


std::vector<std::wstring> LinkedDrawingNames(const wchar_t *xml)
{
    std::vector<std::wstring> out;
    auto list = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(xml, list.get());
    for (int i = 0; i < n && i < 256; ++i)
        if (list->szValue[i][0]) out.push_back(list->szValue[i]);
    return out;
}

int ImportFrameXml(HWND owner, ABM_WND *a, int k, const wchar_t *source)
{
    // Nothing taken in is no import: the caller must not go on as if the frame had the source's
    // information now (and fill in a shooting date, say).
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return 0;
    wchar_t target[MAX_PATH];
    if (!source || !source[0] || CheckFileExistence(source) != 1 || !GetFrameXmlPath(a, k, target)) return 0;
    const bool hadTarget = CheckFileExistence(target) == 1;
    if ((hadTarget && KXxmCheck(target) == 2) || KXxmCheck(source) == 2) return 0;

    auto kept = std::make_unique<PHOTO_INF>();
    std::vector<std::wstring> links;
    std::vector<Registered> files;
    bool keptInfo = false;
    if (hadTarget) {
        keptInfo = KXPhotoInfGet(target, kept.get()) != 0;
        links = LinkedDrawingNames(target);
        files = RegisteredFiles(target);
    }

    // The new information is made up beside the frame's file and moved over it only when whole:
    // a copy or a write that fails half-way leaves the frame's own information as it was. The
    // work file takes a name no file had, so that no file of the user's beside it is written over.
    wchar_t work[MAX_PATH] = L"";
    const bool made = MakeWorkFileBeside(target, L"xml", work);
    const bool copied = made && (IsUnicodeTextFile(source) ? CopyFileW(source, work, FALSE) != 0
                                                           : AnsiFile2UnicodeFile(source, work) != 0);
    if (!copied) {
        if (made) {
            SetFileAttributesW(work, FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(work);
        }
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    SetFileAttributesW(work, FILE_ATTRIBUTE_NORMAL);

    for (const std::wstring &d : LinkedDrawingNames(work)) KXSankouzuDel(work, d.c_str());
    for (const Registered &r : RegisteredFiles(work)) KXSanKouFileInfoDel(work, r.name.c_str());

    wchar_t picture[MAX_PATH];
    std::wstring bare;
    const bool hasPicture = FramePicture(a, k, picture, bare);
    // The shooting date is the frame's own: with none kept, the source's date does not stay.
    KXPhotoDateSet(work, keptInfo ? kept->撮影年月日 : L"");
    for (const std::wstring &d : links) {
        // A drawing that already lists the picture loses that entry, so the link is written once
        // (its file, with its title and reserve, stays while the link is re-pointed); a drawing
        // without an information file keeps the link on the photo's side only.
        const std::wstring info = hasPicture ? GetLinkedInfoPath(a, k, picture, d.c_str()) : L"";
        const bool mirrored = !info.empty() && CheckFileExistence(info.c_str()) == 1;
        if (mirrored) KXSLinkPListRemove(info.c_str(), bare.c_str());
        KXSankouzuSet(work, bare.c_str(), mirrored ? info.c_str() : nullptr, d.c_str());
    }
    for (const Registered &r : files) KXSanKouFileInfoSet(work, r.name.c_str(), r.title.c_str(), r.reserve.c_str());
    if (hasPicture && KXxmCheck(work) == 1) KXPhotoInfoRename(work, bare.c_str());
    if (hadTarget) SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExW(work, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(work);
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    return 1;
}

void DateImportedFrameXml(ABM_WND *a, int k, const wchar_t *source)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !source || a->lpFrame[k].nKind == ABM_KIND_RESERVED) return;
    wchar_t xml[MAX_PATH], picture[MAX_PATH], when[15] = {};
    if (!GetFrameXmlPath(a, k, xml) || CheckFileExistence(xml) != 1) return;
    auto taken = std::make_unique<PHOTO_INF>();
    auto inf = std::make_unique<PHOTO_INF>();
    if (KXPhotoInfGet(source, taken.get()) && taken->撮影年月日[0] && KXPhotoInfGet(xml, inf.get()) &&
        !inf->撮影年月日[0] && GetFrameFilePath(a, k, picture) && ImageTimeStr(picture, when))
        KXPhotoDateSet(xml, when);
}

int DeleteFramePhotoInfo(HWND owner, ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return 1;
    wchar_t xml[MAX_PATH];
    if (!GetFrameXmlPath(a, k, xml) || CheckFileExistence(xml) != 1 || KXxmCheck(xml) != 1) return 1;
    if (!RegisteredFiles(xml).empty() &&
        ShowMessageBox(owner, L"登録された参考図も一緒に削除します。よろしいですか？", L"質問",
                       MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return 1;
    const std::vector<std::wstring> links = LinkedDrawingNames(xml);
    // The file is first moved aside: one that another program holds cannot be, and then it stays
    // the frame's whole, with the drawings it registers and the links it names.
    // The aside name is a free one: a file already named so is the user's and stays.
    wchar_t work[MAX_PATH + 16];
    swprintf(work, std::size(work), L"%ls.del", xml);
    for (int n = 2; GetFileAttributesW(work) != INVALID_FILE_ATTRIBUTES; ++n) {
        if (n > 999) {
            ShowErrorMessage3(owner, L"ファイルを削除できませんでした。", xml, 0);
            return 0;
        }
        swprintf(work, std::size(work), L"%ls.del%d", xml, n);
    }
    if (!MoveFileExW(xml, work, 0)) {
        ShowErrorMessage3(owner, L"ファイルを削除できませんでした。", xml, 0);
        return 0;
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_PHOTOXML, FALSE);
    DeleteAllNewSanKouZuInfo(work, 1);
    // The frame no longer has the information; a copy that cannot be removed is named.
    const bool removed = MyDeleteFile(work, FALSE) || GetFileAttributesW(work) == INVALID_FILE_ATTRIBUTES;
    wchar_t picture[MAX_PATH];
    std::wstring bare;
    if (FramePicture(a, k, picture, bare))
        for (const std::wstring &d : links) {
            const std::wstring info = GetLinkedInfoPath(a, k, picture, d.c_str());
            if (!info.empty()) KXSLinkPListDel(info.c_str(), bare.c_str());
        }
    if (owner) InvalidateRect(owner, nullptr, TRUE);
    if (!removed) {
        ShowErrorMessage3(owner, L"ファイルを削除できませんでした。", work, 0);
        return 0;
    }
    return 1;
}
