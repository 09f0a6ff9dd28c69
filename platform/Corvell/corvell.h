// Corvell: the common library of the programs (CORVELL.DLL). Memory blocks, paths and files,
// checksums, worker threads, string tables and message boxes, frame flags and small
// rectangle and window helpers. Plain extern "C" functions so that programs can also bind
// them by name. Paths are wide and at most MAX_PATH (260) characters including the NUL.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

#ifdef CORVELL_BUILD
#define CORVELL_API extern "C" __declspec(dllexport)
#else
#define CORVELL_API extern "C"
#endif

// ---------------------------------------------------------------------------------------
// Memory blocks. A block knows its own size. Every block is zero-filled when made, and bytes
// added by growing it are zero-filled too. Blocks live on the process heap, so a block made
// by one module may be freed by another.

CORVELL_API void *AllocPtr(size_t cb);                                 // null when out of memory
CORVELL_API void *ReAllocPtr(void *pBlock, size_t cb);                 // null block: a new one; null result: the old block is untouched
CORVELL_API void *ReAllocPtr2(void *pBlock, size_t cb, size_t cbStep); // as ReAllocPtr, but room is reserved in multiples of cbStep
CORVELL_API void FreePtr(void *ppBlock);                               // takes the ADDRESS of a block pointer; frees it and sets it to null
CORVELL_API DWORD GetPtrLen(const void *pBlock);                       // size in bytes as last requested; 0 for null
CORVELL_API void *GetPtrCopy(const void *pBlock);                      // a new block with the same bytes, null on failure
CORVELL_API BOOL EqualPtr(const void *a, const void *b, size_t cb);    // the first cb bytes are equal
// Tests only: the next resize of this block fails as an exhausted heap would (null result, the
// block untouched); null clears a pending failure.
CORVELL_API void FailNextResizeForTests(const void *pBlock);
// Tests only: the next AllocPtr of exactly cb bytes fails as an exhausted heap would; 0 clears it.
CORVELL_API void FailNextAllocForTests(size_t cb);
// A block as a movable global memory handle (clipboard, add-ons) and back. PtrToHandle frees
// the block once the handle holds a copy; on failure the block stays the caller's.
// HandleToPtr makes a new block from the handle's bytes and leaves the handle as it was.
CORVELL_API HGLOBAL PtrToHandle(void *pBlock);
CORVELL_API void *HandleToPtr(HGLOBAL hMem);
// Frees a picture (or any block) held in a global memory handle, as plug-ins and scanners hand
// them over, and clears the handle; harmless when it is already null. Takes the ADDRESS of it.
CORVELL_API void FreeH(HGLOBAL *phMem);

// The frame picture of a stored frame record holds 1 when the picture stayed in the file.
// Such a value is not a block: every function above treats it as null.
constexpr uintptr_t CORVELL_NOT_A_BLOCK = 0x10000;

// ---------------------------------------------------------------------------------------
// Checksums.
// CalcCheckSum: the byte sum of the buffer, wrapped to 32 bits. The value of a buffer equals
// the wrapped sum of the values of any split of it, so writers may sum piece by piece.
CORVELL_API DWORD CalcCheckSum(const void *pData, size_t cb);
// CalcCheckSum2: a CRC-32 of the buffer, for telling whether a picture or file has changed.
CORVELL_API DWORD CalcCheckSum2(const void *pData, size_t cb);
// CRC-32 of a file's content; 0 when it cannot be read.
CORVELL_API DWORD CalcFileCheckSum(const wchar_t *pszPath);

// ---------------------------------------------------------------------------------------
// Paths. Functions that change a path in place leave it unchanged and return FALSE when the
// result would not fit into MAX_PATH characters.

CORVELL_API BOOL CatPath(wchar_t *pszPath, const wchar_t *pszName);             // one backslash between
CORVELL_API wchar_t *GetFileName(const wchar_t *pszPath);                       // after the last backslash (or slash)
CORVELL_API wchar_t *GetFileExtension(const wchar_t *pszPath);                  // after the name's last dot; "" when none
CORVELL_API BOOL ChangeFileExtension(wchar_t *pszPath, const wchar_t *pszExt);  // "abm" or ".abm"; "" removes it
CORVELL_API int CheckFileExistence(const wchar_t *pszPath);                     // 0 nothing, 1 a file, 2 a folder
CORVELL_API BOOL GetLongPath(const wchar_t *pszPath, wchar_t *pszOut);          // long form; a copy when there is none
CORVELL_API BOOL GetShortPath(const wchar_t *pszPath, wchar_t *pszOut);         // 8.3 form; a copy when there is none
CORVELL_API BOOL GetCurrentDirectoryShortPath(wchar_t *pszOut);                 // short form of the current directory
// Makes the path name something no file or folder has yet: "name(2).ext", "name(3).ext", ...
// An unused path stays as it is. FALSE when no free name fits.
CORVELL_API BOOL GetUniqueFileName(wchar_t *pszPath);
// A new name "tmpXXXX.tmp" in the folder that no file has yet. The file is not created.
CORVELL_API BOOL CreateTolvarTempFileName(const wchar_t *pszFolder, wchar_t *pszOut);
CORVELL_API DWORD MyGetTempPath(wchar_t *pszOut);                               // the system's temporary folder, ending in "\"; its length, 0 on failure

// ---------------------------------------------------------------------------------------
// Files.

// The whole file in a new block (its length also in *pdwLen when given); null on failure or
// for a file of 4 GB or more.
CORVELL_API void *LoadFile(const wchar_t *pszPath, DWORD *pdwLen);
// Writes the bytes as the file (created or replaced) and gives it the two times when given, in
// the order GetFileFileTime returns them. The old file is replaced only after the new bytes are
// completely written.
CORVELL_API BOOL SaveFile(const wchar_t *pszPath, const void *pData, DWORD cb, const FILETIME *pft1, const FILETIME *pft2);
// The file's last write time and last access time. Creation times are left out: not every file
// system the programs run on can set them back.
CORVELL_API BOOL GetFileFileTime(const wchar_t *pszPath, FILETIME *pft1, FILETIME *pft2);
CORVELL_API BOOL SetFileFileTime(const wchar_t *pszPath, const FILETIME *pft1, const FILETIME *pft2);
CORVELL_API ULONGLONG GetFileLen(const wchar_t *pszPath);                       // bytes, 0 when missing
CORVELL_API BOOL EqualFile(const wchar_t *pszPath1, const wchar_t *pszPath2);   // same length and bytes
// Removes the folder with everything under it (read-only marks are cleared first).
CORVELL_API BOOL DeleteAllFilesUnderDir(const wchar_t *pszFolder);
// Copies the folder's content into the destination folder (made when missing), sub-folders
// included. bOverwrite 0: an existing file of the same name is a failure.
CORVELL_API BOOL RecursiveCopy(const wchar_t *pszSrc, const wchar_t *pszDst, BOOL bOverwrite);
// Total size of the files under the folder in megabytes (bytes / 1,048,576) and their count.
CORVELL_API BOOL GetFileSizeUnderDir(const wchar_t *pszFolder, double *pdMB, int *pnFiles);

// Every path under the folder as a block of MAX_PATH-character entries (free it with FreePtr),
// null when there is none; *pnCount gets the number of entries. bFolders also lists the
// folders; bRecurse descends into sub-folders (a folder comes before what it holds).
CORVELL_API void *CollectFilePathUnderDir(const wchar_t *pszFolder, int bFolders, int bRecurse, int *pnCount);
// Sorts such a list by path, ignoring letter case.
CORVELL_API void SortPathList(void *pList, int nCount);
// Gives every file under the folder (sub-folders included) the attributes.
CORVELL_API BOOL SetAllFileAttributesUnderDir(const wchar_t *pszFolder, DWORD dwAttributes);
// Deletes the file (a read-only mark does not stop it), into the recycle bin when bTrash is set.
// TRUE when the file is gone, also when it was not there.
CORVELL_API BOOL MyDeleteFile(const wchar_t *pszPath, int bTrash);
// A sound file beside the path with the same name and a sound extension; its full path in
// pszOut. FALSE and pszOut unchanged when there is none.
CORVELL_API BOOL FindSoundFile(const wchar_t *pszPath, wchar_t *pszOut);
CORVELL_API BOOL IsSoundExtension(const wchar_t *pszExt);        // "wav", "mp3", ... any case, without the dot
// The command line that opens the file with the program associated with its extension, into a
// buffer of CORVELL_CMDLINE_CHARS characters.
constexpr size_t CORVELL_CMDLINE_CHARS = 1024;
CORVELL_API BOOL GetAssociatedExecutableNew(const wchar_t *pszFile, wchar_t *pszCmdLine);
// The volume serial number of the drive that holds the path; 0 when none can be read.
CORVELL_API DWORD GetMediaId2(const wchar_t *pszPath);
// The file lies on a removable disk other than a floppy (a magneto-optical or similar drive).
CORVELL_API BOOL IsThisFileOnMOdisk(const wchar_t *pszPath);

// ---------------------------------------------------------------------------------------
// Small text and file helpers.
// Writes UTF-16 text as a file that starts with the mark FF FE (the text itself without it);
// cb counts bytes. The two times as SaveFile takes them, or null.
CORVELL_API BOOL SaveUnicodeFile(const wchar_t *pszPath, const void *pText, DWORD cb, const FILETIME *pft1, const FILETIME *pft2);
CORVELL_API BOOL GetFileLastWriteTime(const wchar_t *pszPath, FILETIME *pft);
// The first occurrence of the term in the text, ignoring letter case; null when none.
CORVELL_API wchar_t *IsStrStr(const wchar_t *pszText, const wchar_t *pszTerm);
CORVELL_API BOOL IsStrStrEx(const wchar_t *pszText, const wchar_t *pszTerm);
// A name that can be a file or folder name: not empty, not "." or "..", none of \ / : , ; * ? " < > |
// and no control characters.
CORVELL_API BOOL IsValidFileName(const wchar_t *pszName);
// Makes a text whole characters only, in place: a surrogate without its partner (half a
// character, as a length limit or a cut leaves it) is taken out.
CORVELL_API void MakeCertainOfDBCS(wchar_t *pszText);
// A size given in megabytes as text ("512 KB", "1.50 MB", "2.00 GB") into 64 characters.
CORVELL_API BOOL GetByteSizeString(double dMB, wchar_t *pszOut);
// The user is neither an administrator nor a power user.
CORVELL_API BOOL IsRestrictedUser(void);
CORVELL_API BOOL IsWow64(void);                                    // a 32-bit process on 64-bit Windows
CORVELL_API BOOL IsAdministrator(void);                            // the user is in the administrators group
// The Photo CD reading size; kept only, as Photo CD pictures are not read.
CORVELL_API void SetPcdSize(int nSize);
CORVELL_API int GetPcdSize(void);

// ---------------------------------------------------------------------------------------
// Drives and writability.

CORVELL_API double GetFreeDiskSpace(const wchar_t *pszPath);     // free megabytes of the path's drive, 0 on failure
// The drive kind of a root such as "C:\" with the system's codes (DRIVE_REMOVABLE 2, DRIVE_FIXED 3,
// DRIVE_REMOTE 4, DRIVE_CDROM 5, ...), and 100 for a floppy drive.
CORVELL_API UINT MyGetDriveType(const wchar_t *pszRoot);
constexpr UINT CORVELL_DRIVE_FLOPPY = 100;
// The drive roots ("A:\", "C:\", ...) one after another, each NUL-terminated, ending with an
// empty one; cchMax characters at most. The length written without the final NUL.
CORVELL_API DWORD MyGetLogicalDriveStrings(DWORD cchMax, wchar_t *pszOut);
// Nonzero when the path lies on a drive of this machine; 0 for a network share, whether
// reached through a mapped drive letter or a UNC path.
CORVELL_API BOOL IsMappedDrive(const wchar_t *pszPath);
CORVELL_API BOOL IsNetworkPath(const wchar_t *pszPath);           // mapped network drive or UNC path
CORVELL_API BOOL IsThisDirWritable(const wchar_t *pszFolder);     // a file can be made in the folder
CORVELL_API BOOL IsThisDriveWritable(const wchar_t *pszPath);     // the nearest existing folder of the path can be written
// The file can be written: an existing file opens for writing, a missing one can be made.
// On 0, GetLastError tells why (ERROR_ACCESS_DENIED for a read-only file or folder).
CORVELL_API BOOL IsThisFileWritable(const wchar_t *pszPath);

// ---------------------------------------------------------------------------------------
// Text files.

CORVELL_API BOOL IsUnicodeTextFile(const wchar_t *pszPath);      // begins with the UTF-16LE mark FF FE
// Converts a text file of the 8-bit system code page to UTF-16LE with its mark. Source and
// target may be the same path; the target is replaced only once the conversion is complete.
// A file that is already UTF-16 is copied unchanged; one marked as UTF-8 is read as UTF-8.
CORVELL_API BOOL AnsiFile2UnicodeFile(const wchar_t *pszSrc, const wchar_t *pszDst);
// A UTF-16LE text file with its mark to Shift_JIS (code page 932), or to UTF-8 without a
// mark. Source and target may be the same path. FALSE for a missing file or one without the mark.
CORVELL_API BOOL UnicodeFile2AnsiFile(const wchar_t *pszSrc, const wchar_t *pszDst);
CORVELL_API BOOL UnicodeFile2Unicode8File(const wchar_t *pszSrc, const wchar_t *pszDst);

// ---------------------------------------------------------------------------------------
// Worker threads. The owner zero-fills the record, sets pfnBody and calls CreateMyThread.
// A body loops: dwStop set -> return; dwPause set -> dwPauseAck = 1, Sleep(10), again;
// otherwise dwPauseAck = 0, work inside cs, Sleep(10).
// Suspends nest: each SuspendMyThread needs its ResumeMyThread, and the body runs again only
// when the last one is resumed. While a thread runs its record must stay where it is (its
// critical section and the thread's pointer live there); KillMyThread first, then move it.

struct MY_THREAD;
typedef int (*MY_THREAD_BODY)(MY_THREAD *t);

struct MY_THREAD {
    HANDLE hThread;               // 0 while no thread has been started
    volatile DWORD dwStop;        // stop request, set by KillMyThread
    volatile LONG nSuspend;       // library: nesting count of SuspendMyThread
    DWORD dwThreadId;             // library
    CRITICAL_SECTION cs;          // the body's lock, made by CreateMyThread
    MY_THREAD_BODY pfnBody;       // set by the owner before CreateMyThread
    volatile DWORD dwPause;       // pause request (library only)
    volatile DWORD dwPauseAck;    // pause acknowledged (body only)
    DWORD dwCsReady;              // library: cs is initialised
    INT_PTR nUser;                // the owner's value
};

CORVELL_API BOOL CreateMyThread(MY_THREAD *t);   // FALSE when no body, a thread still runs, or it cannot start
// Asks the body to pause and returns once it has acknowledged, or at once when no thread runs.
CORVELL_API void SuspendMyThread(MY_THREAD *t);
CORVELL_API void ResumeMyThread(MY_THREAD *t);
// Sets the stop request, waits for the thread to end, closes and zeroes the handle. Harmless
// with no thread or one that has ended by itself.
CORVELL_API void KillMyThread(MY_THREAD *t);
CORVELL_API BOOL IsMyThreadRunning(const MY_THREAD *t);
// The body loop above for a body whose work is one step: runs step(t, pCtx) inside the critical
// section, then sleeps dwSleepMs, until the stop request; a pause is acknowledged meanwhile.
CORVELL_API int RunMyThreadSteps(MY_THREAD *t, void (*step)(MY_THREAD *t, void *pCtx), void *pCtx, DWORD dwSleepMs);

// ---------------------------------------------------------------------------------------
// String tables and message boxes. Texts come from the string table of the module given.
// LoadMyString gives a text that stays valid until eight more calls on the same thread, so a
// caller may hold two at once; a missing entry gives "".
CORVELL_API const wchar_t *LoadMyString(HINSTANCE hInst, UINT uId);
// The caption of every box below; the program sets its title once at start-up. Until then the
// boxes have no caption text.
CORVELL_API void SetMessageBoxCaption(const wchar_t *pszCaption);
CORVELL_API const wchar_t *GetMessageBoxCaption(void);

// By string number. The question and confirmation boxes give nonzero for Yes; the DN forms
// make No the default button.
CORVELL_API void DispErrorMessage(HWND hOwner, HINSTANCE hInst, UINT uId);
CORVELL_API void DispInformation(HWND hOwner, HINSTANCE hInst, UINT uId);
CORVELL_API int DispQuestion(HWND hOwner, HINSTANCE hInst, UINT uId);
CORVELL_API int DispQuestionDN(HWND hOwner, HINSTANCE hInst, UINT uId);
CORVELL_API int ConfirmTheOperation(HWND hOwner, HINSTANCE hInst, UINT uId);
CORVELL_API int ConfirmTheOperationDN(HWND hOwner, HINSTANCE hInst, UINT uId);
// By ready text: the text, an optional second text shown after a blank line (null or ""
// for none), and further MB_ flags (0 for none).
CORVELL_API void DispErrorMessage3(HWND hOwner, HINSTANCE hInst, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra);
CORVELL_API void DispInformation3(HWND hOwner, HINSTANCE hInst, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra);
CORVELL_API int DispQuestion3(HWND hOwner, HINSTANCE hInst, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra);
CORVELL_API int DispQuestionDN3(HWND hOwner, HINSTANCE hInst, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra);
CORVELL_API int ConfirmTheOperation3(HWND hOwner, HINSTANCE hInst, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra);
CORVELL_API int ConfirmTheOperationDN3(HWND hOwner, HINSTANCE hInst, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra);
// "ファイル <path> が見つかりません。" as an error box.
CORVELL_API void DispFileNotFoundErrorMessage(HWND hOwner, HINSTANCE hInst, const wchar_t *pszPath);

// ---------------------------------------------------------------------------------------
// Windows, fonts and the display.
CORVELL_API void CenterWindow(HWND hWnd);                          // over its owner, or the screen's work area
// A page of a tab control takes the ground of the tab's body: the page and its static texts,
// check boxes and radio buttons are drawn on the window colour, which the tab control here
// fills its body with. Called once for a page made as a child dialog; the page's own
// procedure no longer needs to answer the colour messages for them.
CORVELL_API void TabBkgroundColor(HWND hPage);
// The window's top-left corner on the other window's (its owner's when null), kept on the work area.
CORVELL_API void TopLeftWindow(HWND hWnd, HWND hOver);
CORVELL_API BOOL GetDefFont(LOGFONTW *plf, int nHeight);           // the default GUI face; nHeight as LOGFONT's lfHeight
CORVELL_API BOOL GetDefAbmTxtFont(LOGFONTW *plf);                  // the default face for album texts
CORVELL_API const wchar_t *GetDefAbmName();                        // what an album without a name is called
CORVELL_API BOOL GetDefAbmBkTitleFont(LOGFONTW *plf);              // the default face for cover and spine titles
CORVELL_API HWND MyFindWindow(const wchar_t *pszClassName);        // a top-level window of that class, or null
// Fits a rectangle's size into cx x cy keeping its proportions; the result is (0, 0, width,
// height) in *prc, never below 1 x 1. nMode 1 also enlarges; 0 only shrinks.
CORVELL_API BOOL GetJustifyedRect(RECT *prc, int cx, int cy, int nMode);
// A frame nWidth pixels wide drawn inside the rectangle in the colour.
CORVELL_API void DrawWaku(HDC hdc, int left, int top, int right, int bottom, int nWidth, COLORREF cr);
// Breaks the text into lines no wider than nWidth in the font selected into hdc, at line breaks
// (CR LF, LF or CR) and where a line would grow too wide. The lines are copied, each ending in
// NUL, into pszBuffer, which must hold 2 x the text's length + 1 characters; ppLines gets up to
// nMax pointers to them and *pnLines their number.
CORVELL_API BOOL GetTextArray(HDC hdc, int nWidth, const wchar_t *pszText, wchar_t **ppLines, int *pnLines, int nMax, wchar_t *pszBuffer);
CORVELL_API BOOL WinExecUC(const wchar_t *pszCmdLine, UINT uShow); // 1 when the program started; does not wait
CORVELL_API BOOL IsPaletteMode(void);                              // the display uses a palette (256 colours or fewer)
CORVELL_API int GetDisplayBpp(void);                               // bits per pixel of the display
CORVELL_API BOOL GetSystemFolderPath(int nCsidl, wchar_t *pszOut); // a CSIDL_ folder
// The input method for the window: off (bEnable 0), or back to the system's default.
CORVELL_API void EnableIME(HWND hWnd, BOOL bEnable);
// The pixel size of a GDI bitmap; FALSE for none.
CORVELL_API BOOL GetBitmapSize(HBITMAP hbm, SIZE *pSize);
// The system is Windows 95 (whose CD player is the "cdaudio" device); never on the systems this
// library runs on.
CORVELL_API BOOL IsWin95(void);

// ---------------------------------------------------------------------------------------
// Pictures of the program's raw-data resources (RCDATA holding a bitmap file, or a PNG or
// JPEG file). A picture is a packed DIB in a memory block, freed with FreePtr.
CORVELL_API void *GetDibFromRawDataRes(HINSTANCE hInst, const wchar_t *pszName);  // null when missing or unreadable
CORVELL_API HBITMAP GetBitmapFromRawDataRes(HINSTANCE hInst, const wchar_t *pszName);
// The bytes of a raw-data resource as they stand: in a new block (its length in *pdwLen when
// given), or written as a file (created or replaced). Null / FALSE when the resource is missing.
CORVELL_API void *LoadRawResData(HINSTANCE hInst, const wchar_t *pszName, DWORD *pdwLen);
CORVELL_API BOOL SaveRawResData(HINSTANCE hInst, const wchar_t *pszName, const wchar_t *pszPath);
CORVELL_API BOOL GetDibSize(const void *pDib, int *pnWidth, int *pnHeight);     // pixels; FALSE for no picture
// The picture's rectangle (0, 0, width, height); FALSE, and an empty rectangle, for no picture.
CORVELL_API BOOL GetDibRect(const void *pDib, RECT *prc);
CORVELL_API int GetDibBitCount(const void *pDib);                               // bits per pixel; 0 for no picture
// Picture files. DibFromFile reads the first picture of a JPEG, PNG, GIF, BMP or TIFF file as
// a 24-bit bottom-up packed DIB block; with a wanted size a larger picture is shrunk to fit,
// keeping its proportions; with pbAnimation an animated GIF comes back as an animation block.
// Null when the file cannot be read. The whole picture API is in platform/Corvell/pictures.h.
CORVELL_API void *DibFromFile(const wchar_t *pszPath, int *pbAnimation, const SIZE *pWant);
// Writes a packed DIB block of this library as a Windows bitmap file (created or replaced).
CORVELL_API BOOL SaveDib(const wchar_t *pszPath, const void *pDib);
// The program that opens web addresses; "" and FALSE when none is registered.
CORVELL_API BOOL GetDefaultBrowserPath(wchar_t *pszOut);

// ---------------------------------------------------------------------------------------
// Process set-up.
CORVELL_API BOOL InitializeCommonDll(int nFlags);                  // once at start-up; nFlags 0
CORVELL_API void SetInstallFolder(const wchar_t *pszFolder);       // the program folder
CORVELL_API const wchar_t *GetInstallFolder(void);
// The per-user data folder for a program folder: the folders "Istrelco", "TOLVAR" and the
// installation's instance name (the program folder's short path with "\" and ":" made "0",
// upper case) below the user's application-data folder, made when missing; the environment
// check finds it there. When none can be formed (or its path has characters the 8-bit system
// code page cannot hold) it is the program folder itself.
CORVELL_API BOOL GetMyDataDir(const wchar_t *pszProgramFolder, wchar_t *pszOut);
// The file version of a program file: high and low doubleword of its version resource.
CORVELL_API BOOL GetProgramVersion(const wchar_t *pszPath, DWORD *pdwMS, DWORD *pdwLS);
CORVELL_API BOOL IsWin2KorXP(void);                                // an NT-family system with per-user folders
// Removes the print-screen keyboard hook when the library holds one; this library sets none,
// so there is nothing to undo and the answer is TRUE.
CORVELL_API BOOL ResetPrintScreenKeyHook(void);

// ---------------------------------------------------------------------------------------
// Rectangles and points of stored records: SRECT is four signed 16-bit values.

struct SRECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
static_assert(sizeof(SRECT) == 8, "SRECT is stored as 8 bytes");

CORVELL_API void SetSrect(SRECT *pr, int left, int top, int right, int bottom);
CORVELL_API void CopySrect(SRECT *pDst, const SRECT *pSrc);
CORVELL_API BOOL IsSrectEmpty(const SRECT *pr);                   // right <= left or bottom <= top
CORVELL_API void SetSrectEmpty(SRECT *pr);
CORVELL_API void SetPoint(POINT *pp, int x, int y);
CORVELL_API void CopyPoint(POINT *pDst, const POINT *pSrc);

// ---------------------------------------------------------------------------------------
// Frame flags: bits 0 to 23 of a frame record, kept in the first three bytes of the record's
// 136-byte flag area (stored at offset 744 of the 880-byte record), bit n in byte n / 8 at
// bit n % 8. A frame record type names that area `abFlags`; GetFrameFlag and SetFrameFlag
// take the frame record itself.
constexpr int FRAME_FLAG_COUNT = 24;
constexpr size_t FRAME_FLAG_AREA_SIZE = 136;

CORVELL_API BOOL GetFrameFlagBits(const uint8_t *pFlagArea, int nFlag);        // 0 for a number outside 0..23
CORVELL_API void SetFrameFlagBits(uint8_t *pFlagArea, int nFlag, BOOL bValue); // a number outside 0..23 changes nothing

template <class Frame>
inline BOOL GetFrameFlag(const Frame *pFrame, int nFlag)
{
    static_assert(sizeof(pFrame->abFlags) == FRAME_FLAG_AREA_SIZE, "frame flag area");
    return GetFrameFlagBits(pFrame->abFlags, nFlag);
}
template <class Frame>
inline void SetFrameFlag(Frame *pFrame, int nFlag, BOOL bValue)
{
    static_assert(sizeof(pFrame->abFlags) == FRAME_FLAG_AREA_SIZE, "frame flag area");
    SetFrameFlagBits(pFrame->abFlags, nFlag, bValue);
}
