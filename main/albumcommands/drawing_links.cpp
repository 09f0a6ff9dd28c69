// Reference drawings drawn in a spreadsheet workbook beside the drawing frame.
#include "main/albumcommands/drawing_links.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_convert.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/app_log.h"
#include "main/entry/clipboard_formats.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/removable_media.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "shared/caldrix.h"
#include <shlwapi.h>
#include <cstdarg>
#include <cwchar>
#include <string>

// Makes reference drawings in a workbook: a working copy is opened, a marker file beside it tells
// when to paste, and the picture on the clipboard then goes into the album. EditAlbumDrawCmdProc
// sets g_nDrawMode to 1 and SetLinkDraAddCmdProc sets it to 0 before they enter KjExecProgram,
// which blocks until a marker appears or the program ends. KjPasteFromCBCmdProc reads that mode to
// replace frame n's picture or to insert a new frame after it. Working files pass through
// g.szTempDir.
int g_nDrawMode = 0;
// When set, an edited drawing is converted to JPEG even if its frame already held a bitmap.
int g_bDrawDoubleClick = 0;
int g_bDrawingLink = 0;

namespace {

constexpr UINT kCopyFailed = 1649, kNotWritable = 1713;
constexpr int kPasteCommand = 20025;
constexpr DWORD kIdleWaitMs = 10000;

// Takes the place of KExecExcelProc while it is not null.
HWND (*g_openWorkbook)(const wchar_t *) = nullptr;


// Works in a MAX_PATH buffer, so a longer path is cut. Template5.xls with "loc" gives
// Template5.loc, the name of a marker.
std::wstring WithExtension(const std::wstring &path, const wchar_t *ext)
{
    wchar_t p[MAX_PATH];
    lstrcpynW(p, path.c_str(), MAX_PATH);
    ChangeFileExtension(p, ext);
    return p;
}

std::wstring InTemp(const wchar_t *name) { return std::wstring(g.szTempDir) + L'\\' + name; }

// The program that opens workbooks; empty when none is associated with "xls".
std::wstring SpreadsheetProgram()
{
    wchar_t exe[MAX_PATH] = L"";
    DWORD n = MAX_PATH;
    // ASSOCF_NOTRUNCATE makes a path too long for the buffer fail instead of coming back cut, so
    // it counts as no program.
    if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".xls", L"open", exe, &n))) return L"";
    return exe;
}

std::wstring QuotedCommandLine(const std::wstring &program, const std::wstring &workbook)
{
    return L"\"" + program + L"\" \"" + workbook + L"\"";
}

// A copy that the spreadsheet program may write to.
bool CopyWritable(const std::wstring &from, const std::wstring &to)
{
    // A read-only file left at the target would make the copy fail, and CopyFileW carries the
    // source's attributes over, so they are reset both before and after it. When the target does
    // not exist yet, this first call simply has no effect.
    SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) return false;
    SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    return true;
}

bool Exists(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 1; }

// A temporary file name in the temporary folder with the extension.
std::wstring TempName(const wchar_t *ext)
{
    wchar_t name[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, name) || !ChangeFileExtension(name, ext)) return L"";
    return name;
}


// Frames copied from another album come in after frame n from a temporary folder.
int PasteFrames(HWND hwnd, ABM_WND *a, int n, const void *atoms)
{
    WriteDebugTrace(L"KjPasteFromCBCmdProc", L"pAtoms");
    wchar_t dir[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, dir) || !CreateDirectoryW(dir, nullptr)) {
        ShowErrorMessage(hwnd, IDS_WRITE_FAILED);
        return 0;
    }
    // A block that cannot be read or written out, or an insertion that does not run, pastes
    // nothing and is no paste (each said why).
    int ok = SaveAtomsToFolder(hwnd, atoms, dir);
    if (ok) ok = StartInsertJob(hwnd, dir, a, n + 1, 0);
    // The folder goes after success and failure alike. It must be emptied first, since
    // RemoveDirectoryW removes only an empty one.
    DeleteAllFilesUnderDir(dir);
    RemoveDirectoryW(dir);
    return ok;
}

// The edited drawing: the pasted picture and the working workbook replace frame n's picture
// and drawing link. The new picture is in place before the old one goes.
int TakeEditedDrawing(ABM_WND *a, int n, const std::wstring &pasted, const wchar_t *workbook)
{
    const wchar_t *label = L"KjPasteFromCBCmdProc";
    WriteDebugTraceF(label, L"%ls  %ls", L"編集", pasted.c_str());
    // Nothing has been moved at this point, so a call without a workbook leaves picture and link
    // as they were.
    if (!workbook) return 0;
    wchar_t pic[MAX_PATH] = {}, xml[MAX_PATH] = {}, link[MAX_PATH] = {};
    GetFrameFilePath(a, n, pic);
    GetFrameXmlPath(a, n, xml);
    GetFrameDrawLinkPath(a, n, link);
    const std::wstring bookCopy = InTemp(GetFileName(link));
    CopyWritable(workbook, bookCopy);
    const std::wstring bmp = WithExtension(pic, L"bmp");
    const std::wstring pictureCopy = InTemp(GetFileName(bmp.c_str()));
    MoveFileExW(pasted.c_str(), pictureCopy.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    // Has to be asked before the move below creates the file. For 0001.jpg with no 0001.bmp beside
    // it this is true; for a frame already on 0001.bmp it is false, and the move overwrites that
    // picture in place.
    const bool converted = !Exists(bmp);
    if (converted) WriteDebugTrace(label, L"BITMAPに変換");
    WriteDebugTraceF(label, L"%ls  %ls:%ls  %ls:%ls  %ls:%ls", L"参考図情報", L"Img", bmp.c_str(), L"Xml", xml, L"EXL", link);
    // When the new picture cannot be put in, both working copies are deleted and the frame keeps
    // its old picture and workbook.
    if (!MoveFileExW(pictureCopy.c_str(), bmp.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        DeleteFileW(pictureCopy.c_str());
        DeleteFileW(bookCopy.c_str());
        return 0;
    }
    if (converted) {
        // The comparison ignores case so that the bitmap just moved in is not deleted as the old
        // picture. The record then takes the new extension, which must happen before the
        // conversion, as that is given only the album and the frame number.
        if (_wcsicmp(pic, bmp.c_str())) DeleteFileW(pic);
        ChangeFileExtension(a->lpFrame[n].szFile, L"bmp");
    }
    // A failed move drops the copy and leaves the former workbook in place; the new picture stays
    // and the result is still 1.
    if (MoveFileExW(bookCopy.c_str(), link, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) == FALSE)
        DeleteFileW(bookCopy.c_str());
    if (converted || g_bDrawDoubleClick) {
        ConvertFramePictureToJpeg(a, n);
        if (converted) {
            WriteDebugTrace(label, L"BITMAPから変換");
            // The path is asked for again because the conversion may have changed the file's
            // extension.
            GetFrameFilePath(a, n, pic);
            WriteDebugTraceF(label, L"%ls:%ls", L"変換後のファイル", pic);
        }
    }
    WriteDebugTrace(label, L"アルバムの再作成");
    RebuildThumbs(a, n);
    return 1;
}

// True when a file of the base name, with any extension, is in the folder.
bool BaseNameTaken(const std::wstring &dir, const std::wstring &base)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L'\\' + base + L".*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

// The drawing's picture in the temporary folder, named after the photo with "bmp": a base name
// that neither the album folder nor the temporary folder has with any extension, as the
// drawing's JPEG, workbook and information file take the same base name beside the photo's.
bool UniqueDrawingName(const ABM_WND *a, const wchar_t *photo, wchar_t *out)
{
    wchar_t dir[MAX_PATH] = {}, base[MAX_PATH];
    GetAbmDir(a, dir);
    lstrcpynW(base, GetFileName(photo), MAX_PATH);
    ChangeFileExtension(base, L"");
    // With the base name P001 the tries are P001, P001(2), P001(3) and so on to P001(9999). A hit
    // in either folder rules a name out.
    for (int k = 1; k < 10000; ++k) {
        std::wstring name = base;
        if (k > 1) name += L"(" + std::to_wstring(k) + L")";
        if (BaseNameTaken(dir, name) || BaseNameTaken(g.szTempDir, name)) continue;
        const std::wstring path = InTemp(name.c_str()) + L".bmp";
        // A path that would not fit with its terminator is refused, since cutting it would damage
        // the "bmp" extension.
        if (path.size() >= MAX_PATH) return false;
        lstrcpynW(out, path.c_str(), MAX_PATH);
        return true;
    }
    return false;
}

// The new drawing after frame n, with the workbook beside it and linked with frame n's photo
// both ways. A failed insertion leaves the photo's information as it was.
int TakeNewDrawing(HWND hwnd, ABM_WND *a, int n, const std::wstring &pasted, const wchar_t *workbook)
{
    const wchar_t *label = L"KjPasteFromCBCmdProc";
    WriteDebugTraceF(label, L"%ls  %ls", L"登録", pasted.c_str());
    wchar_t pic[MAX_PATH] = {}, xml[MAX_PATH] = {};
    GetFrameFilePath(a, n, pic);
    GetFrameXmlPath(a, n, xml);
    // Working copies of both information files, under one temporary name.
    const std::wstring work = TempName(L"");
    // Without a temporary name both strings stay empty: the drawing is still inserted, but the
    // linking step is left out.
    const std::wstring photoInfo = work.empty() ? work : work + L"_p.xml";
    const std::wstring drawInfo = work.empty() ? work : work + L"_d.xml";
    if (!photoInfo.empty()) CopyFileW(xml, photoInfo.c_str(), FALSE);
    WriteDebugTraceF(label, L"%ls  %ls:%ls  %ls:%ls", L"写真情報", L"Img", pic, L"Xml", xml);
    wchar_t drawing[MAX_PATH];
    if (!UniqueDrawingName(a, pic, drawing)) {
        DeleteFileW(pasted.c_str());
        DeleteFileW(photoInfo.c_str());
        return 0;
    }
    MoveFileExW(pasted.c_str(), drawing, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    if (!InsertFileToFrame(hwnd, drawing, a, n + 1, 0, 0, 0)) {
        WriteDebugTrace(label, L"参考図登録失敗.");
        DeleteFileW(photoInfo.c_str());
        return 0;
    }
    DeleteFileW(drawing);
    // Must come after the insertion: only then is n + 1 the new drawing, where before it could be
    // the frame that followed the photo.
    wchar_t dpic[MAX_PATH] = {}, dxml[MAX_PATH] = {};
    GetFrameFilePath(a, n + 1, dpic);
    GetFrameXmlPath(a, n + 1, dxml);
    const std::wstring book = WithExtension(dpic, L"XLS");
    WriteDebugTraceF(label, L"%ls  %ls:%ls  %ls:%ls  %ls:%ls", L"参考図情報", L"Img", dpic, L"Xml", dxml, L"EXL", book.c_str());
    if (!CopyWritable(workbook, book))
        WriteDebugTraceF(label, L"%ls  %ls:%ls  %ls:%ls", L"XLSコピー失敗", L"TmpFile", drawing, L"DraExl", book.c_str());
    if (Exists(dxml) && !drawInfo.empty()) CopyFileW(dxml, drawInfo.c_str(), FALSE);
    // The link is entered in the working copies, and they go back to the album only when that
    // succeeds. On failure the drawing stays in the album without the link, and the result is
    // still 1.
    if (!photoInfo.empty() && !drawInfo.empty() &&
        KXSankouzuSet(photoInfo.c_str(), GetFileName(pic), drawInfo.c_str(), GetFileName(dpic))) {
        CopyFileW(photoInfo.c_str(), xml, FALSE);
        CopyFileW(drawInfo.c_str(), dxml, FALSE);
    } else {
        WriteDebugTrace(label, L"参考図情報の登録に失敗");
    }
    DeleteFileW(photoInfo.c_str());
    DeleteFileW(drawInfo.c_str());
    return 1;
}

// The watch's handling of one marker: the paste (once), the marker gone.
void PasteAtMarker(HWND hwnd, ABM_WND *a, int n, const wchar_t *workbook, const std::wstring &marker, bool &pasted)
{
    const wchar_t *label = L"KjExecProgram";
    if (!pasted) {
        WriteDebugTrace(label, L"PASTE.");
        if (!KjPasteFromCBCmdProc(hwnd, a, n, kPasteCommand, workbook)) WriteDebugTrace(label, L"PASTE失敗.");
        // Set after a failed paste as well, so one watch does not try the same drawing twice.
        pasted = true;
    }
    DeleteFileW(marker.c_str());
    WriteDebugTrace(label, L"PASTE完了.");
    Sleep(300);
}

} // namespace

void SetWorkbookOpenerForTests(HWND (*open)(const wchar_t *)) { g_openWorkbook = open; }

int IsExecDrawPr(ABM_WND *a, int n)
{
    wchar_t picture[MAX_PATH], link[MAX_PATH];
    // A frame that is no reference drawing, has no picture path or has a key file as its picture
    // is refused before its link is looked at.
    if (!IsFrameSankouzu(a, n) || !GetFrameFilePath(a, n, picture) || IsKeyFile(picture)) return 0;
    if (GetFrameDrawLinkPath(a, n, link) && !_wcsicmp(GetFileExtension(link), L"XLS") && g.bExcel == 1) {
        WriteDebugTrace(L"IsExecDrawPr", L"out. you can exec excel.");
        return 1;
    }
    WriteDebugTrace(L"IsExecDrawPr", L"out. you can not exec draw program.");
    return 0;
}

int EditAlbumDrawCmdProc(HWND hwnd, ABM_WND *a, int n)
{
    const wchar_t *label = L"EditAlbumDrawCmdProc";
    wchar_t pic[MAX_PATH] = {}, link[MAX_PATH] = {};
    if (!a || a->nAbmKind != 0 || !a->lpFrame || n < 0 || n >= a->nNum || !GetFrameFilePath(a, n, pic) ||
        CheckFileExistence(pic) != 1)
        return 0;
    GetFrameDrawLinkPath(a, n, link);
    if (link[0] && IsRemovableDrive(link)) {
        wchar_t dir[MAX_PATH];
        lstrcpynW(dir, link, MAX_PATH);
        PathRemoveFileSpecW(dir);
        // The edited workbook is moved back into this folder at the end, so a medium that cannot
        // be written to is refused before the user starts drawing. An empty link skips the test.
        if (!IsThisDirWritable(dir)) {
            ShowErrorMessage(hwnd, kNotWritable);
            return 0;
        }
    }
    g_nDrawMode = 1;
    WriteDebugTraceF(label, L"%ls %d ", L"in. n:", n);
    const std::wstring program = SpreadsheetProgram();
    if (!_wcsicmp(GetFileExtension(link), L"XLS") && !program.empty()) {
        const std::wstring book = InTemp(L"Template5.xls");
        if (CopyWritable(link, book)) {
            KjExecProgram(hwnd, a, n, QuotedCommandLine(program, book).c_str(), 0, book.c_str());
            DeleteFileW(book.c_str());
        }
    }
    WriteDebugTrace(label, L"out.");
    // 1 tells that the frame passed the checks, not that a drawing was taken: a link that is no
    // workbook, an absent program and a failed copy end here too.
    return 1;
}

void SetLinkDraAddCmdProc(HWND hwnd, ABM_WND *a, int n)
{
    const wchar_t *label = L"SetLinkDraAddCmdProc";
    g_nDrawMode = 0;
    const std::wstring program = SpreadsheetProgram();
    if (program.empty()) {
        WriteDebugTrace(label, L"No Excel AP.");
        return;
    }
    const std::wstring templates = std::wstring(g.szInstallDir) + L"\\EXTEMPLATE\\";
    const std::wstring mamezu = InTemp(L"mamezu.xls"), book = InTemp(L"Template5.xls");
    // mamezu.xls is copied first, so it is the file to clear away when the second copy fails.
    // EXLTEMPLATE5 gets the name Template5.xls, which also settles the marker names.
    const std::pair<std::wstring, std::wstring> copies[] = {{templates + L"mamezu.xls", mamezu},
                                                            {templates + L"EXLTEMPLATE5", book}};
    for (const auto &c : copies) {
        if (!CopyWritable(c.first, c.second)) {
            WriteDebugTraceF(label, L"%ls %ls %ls", L"Failed Copy.", c.first.c_str(), c.second.c_str());
            DeleteFileW(mamezu.c_str());
            ShowErrorMessage(hwnd, kCopyFailed);
            return;
        }
    }
    const std::wstring cmd = QuotedCommandLine(program, book);
    WriteDebugTrace(label, cmd.c_str());
    // Returns when the watch is over, so the temporary workbooks must be deleted after it and not
    // before.
    KjExecProgram(hwnd, a, n, cmd.c_str(), 0, book.c_str());
    DeleteFileW(mamezu.c_str());
    DeleteFileW(book.c_str());
    WriteDebugTrace(label, L"out.");
}

int KjExecProgram(HWND hwnd, ABM_WND *a, int n, const wchar_t *cmdLine, int, const wchar_t *workbook)
{
    const wchar_t *label = L"KjExecProgram";
    // The command line serves the trace alone. What is opened is workbook, which also gives the
    // marker names and so must not be null.
    WriteDebugTrace(label, cmdLine ? cmdLine : L"");
    // A marker left from an earlier watch would paste before the workbook has drawn.
    const std::wstring loc = WithExtension(workbook, L"loc"), lc2 = WithExtension(workbook, L"lc2");
    DeleteFileW(loc.c_str());
    DeleteFileW(lc2.c_str());
    HWND sheet = g_openWorkbook ? g_openWorkbook(workbook) : KExecExcelProc(workbook);
    DWORD pid = 0;
    HANDLE process = sheet && GetWindowThreadProcessId(sheet, &pid)
                         ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, pid)
                         : nullptr;
    // Without a process handle the loop below could not see the program end, so a workbook that
    // gave no window is not watched at all.
    if (!process) return 0;
    WaitForInputIdle(process, kIdleWaitMs);
    bool sawLoc = false, pasted = false;
    MSG msg;
    for (;;) {
        // Wakes after 200 ms at the latest, sooner on input or when the process ends. Of the
        // posted messages only WM_PAINT is dispatched, so the windows keep being redrawn while
        // clicks and keys stay in the queue.
        MsgWaitForMultipleObjects(1, &process, FALSE, 200, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
        // "loc" is looked for before "lc2" and decides the ending: after loc the program is
        // terminated, after lc2 it is left running. Both come before the exit test, so a marker
        // from a program that has closed since still gets its paste.
        if (Exists(loc)) {
            sawLoc = true;
            PasteAtMarker(hwnd, a, n, workbook, loc, pasted);
            break;
        }
        if (Exists(lc2)) {
            PasteAtMarker(hwnd, a, n, workbook, lc2, pasted);
            break;
        }
        DWORD code = 0;
        if (!GetExitCodeProcess(process, &code) || code != STILL_ACTIVE) break;
        Sleep(200);
    }
    DWORD code = 0;
    if (sawLoc) {
        if (GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, kIdleWaitMs);
        }
        WriteDebugTrace(label, L"監視終了");
    }
    DeleteFileW(loc.c_str());
    DeleteFileW(lc2.c_str());
    // The code is 259 (STILL_ACTIVE) while the program is left running, and 0 is also the result
    // when no process was found, so the return value does not tell whether a picture was pasted.
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    // Mouse and key-down messages queued during the watch are thrown away; otherwise they would
    // act on the album all at once afterwards.
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
    return int(code);
}

int KjPasteFromCBCmdProc(HWND hwnd, ABM_WND *a, int n, int nCmd, const wchar_t *workbook)
{
    const wchar_t *label = L"KjPasteFromCBCmdProc";
    WriteDebugTraceF(label, L"%ls %d  %ls", L"in. n:", n, workbook ? workbook : L"");
    if (!a) return 0;
    WriteDebugTraceF(label, L"%ls:%d   %ls:%d", L"abm_w->nFocus", a->nFocus, L"abm_w->nSelect", a->nSelect);
    // The helpers below use n as an index without testing it again, so the range and the loaded
    // frames are settled here.
    if (g.bViewer || a->nAbmKind != 0 || !a->lpFrame || n < 0 || n >= a->nNum) return 0;
    if (nCmd != kPasteCommand) {
        WriteDebugTrace(label, L"nCmd != IDM_ADDFROMCB");
        return 0;
    }
    if (!IsImageOnClipboard(hwnd)) {
        WriteDebugTrace(label, L"!bAtoms");
        return 0;
    }
    WriteDebugTrace(label, L"start");
    MemBlock picture, atoms;
    if (!GetImageFromClipboard(hwnd, picture.put(), atoms.put())) {
        WriteDebugTrace(label, L"GetAtomsFromCripboard() FALSE");
        return 0;
    }
    WriteDebugTrace(label, L"after GetAtomsFromCripboard()");
    int ok = 0;
    // Copied frames win over a picture when the clipboard gives both, and this route uses neither
    // g_nDrawMode nor workbook.
    if (atoms.get()) {
        ok = PasteFrames(hwnd, a, n, atoms.get());
    } else if (picture.get()) {
        WriteDebugTrace(label, L"pDib");
        const std::wstring pasted = TempName(L"BMP");
        // SaveDib may leave a partial file behind, so the name is deleted on failure whenever
        // there is one.
        if (pasted.empty() || !SaveDib(pasted.c_str(), picture.get())) {
            if (!pasted.empty()) DeleteFileW(pasted.c_str());
            ShowErrorMessage(hwnd, IDS_WRITE_FAILED);
            return 0;
        }
        WriteDebugTrace(label, pasted.c_str());
        // The picture is in a file by now, so the marker can go before the album is changed;
        // PasteAtMarker deleting the same name later does no harm.
        if (workbook) DeleteFileW(WithExtension(workbook, L"loc").c_str());
        ok = g_nDrawMode == 1 ? TakeEditedDrawing(a, n, pasted, workbook)
                              : TakeNewDrawing(hwnd, a, n, pasted, workbook);
    }
    // A block that gave neither frames nor a picture also ends here with 0, and the window is
    // redrawn only after a change.
    if (!ok) return 0;
    RedrawAlbumWindow(a, nullptr);
    WriteDebugTrace(label, L"out.TRUE");
    return 1;
}
