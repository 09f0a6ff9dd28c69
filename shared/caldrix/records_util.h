// Exports of CALDRIX.DLL: entry history, characters, cooperating applications, office
// documents, file utilities, the library's message box, item checks, hierarchy copy and the
// legacy record imports.
#pragma once
#include <windows.h>
#include "shared/export.h"
#include "shared/caldrix/zedir.h"

// One entry of a repeated construction item in "MALTREVIRUINI.INI".
struct ZEDIR_HISTORY_ENTRY {
    wchar_t szField[6][256];
};
static_assert(sizeof(ZEDIR_HISTORY_ENTRY) == 3072);

// Entry history
CALDRIX_API bool KMInitKojiInfo();
CALDRIX_API bool KMGetKojiInfo(const wchar_t *section, int index, ZEDIR_HISTORY_ENTRY *entry, int *count);
CALDRIX_API bool KMSetKojiInfo(const wchar_t *section, int index, ZEDIR_HISTORY_ENTRY *entry, int *count);
// The history file as it stands, held so that a change of several entries is done whole or not
// at all: KMHoldKojiInfo takes a copy (null when the file cannot be read whole);
// KMReleaseKojiInfo frees it, first putting the file back byte for byte when `restore` is set
// (false when that failed).
CALDRIX_API void *KMHoldKojiInfo();
CALDRIX_API bool KMReleaseKojiInfo(void *hold, bool restore);
// Tests only: the nth KMSetKojiInfo call from now (1 the next) fails without writing; 0 clears it.
CALDRIX_API void KMFailKojiInfoWriteForTests(int nth);

// Prohibited characters and substitution.
// GetProhibitionCharacter: 1 the check ran (out lists the prohibited characters, empty when
// clean); 0 wrong arguments or an empty text; -1 "unicode_list.dat" is missing or damaged, so
// the text could not be checked (out untouched) -- never to be taken as a clean text.
CALDRIX_API int GetProhibitionCharacter(const wchar_t *text, wchar_t *out, int capacity, int flag);
// What a report says in place of a finding when the list could not be read: the text was not
// checked, and the report must say so rather than pass it.
inline constexpr wchar_t kCharListUnreadableText[] =
    L"使用可能文字一覧(unicode_list.dat)を読み込めないため、禁則文字を確認できません。";
// The same finding in a report whose head already names the list it could not read.
inline constexpr wchar_t kCharsUncheckedText[] = L"禁則文字を確認できません。";
CALDRIX_API int strcnv(const wchar_t *in, wchar_t *out, int capacity, int flag);
CALDRIX_API int strcnt(const wchar_t *text);

// The library's warning box (caption "Tavrelon Seldarin") and message pump
CALDRIX_API int KZMessage(const wchar_t *text);
CALDRIX_API void KDoEvents();
CALDRIX_API bool KZNetPath(const wchar_t *networkPath, wchar_t *out, int capacity);
CALDRIX_API bool KZNetPathCancel(const wchar_t *drivePath);

// Cooperating applications named in "Cooperation.ini"
CALDRIX_API int GetCooperatorCount(const wchar_t *file);
CALDRIX_API wchar_t *GetCooperatorAppName(const wchar_t *file, int index, wchar_t *out, int capacity);
CALDRIX_API int IsCooperatorInstalled(const wchar_t *file, int index, int mode);
CALDRIX_API int ExecuteCooperator(const wchar_t *file, int index, int mode, const wchar_t *argument);

// Spreadsheet and word-processor documents
CALDRIX_API bool KExecExcel(const wchar_t *path);
CALDRIX_API HWND KExecExcelProc(const wchar_t *path);
CALDRIX_API int KExecExcelWait(const wchar_t *path);
CALDRIX_API bool KExecWord(const wchar_t *path);
CALDRIX_API int KExcelCheck();

// File, folder and medium utilities. Folder sizes are 64-bit.
CALDRIX_API int CheckFolderChangeable(const wchar_t *folder, const int *flag);
CALDRIX_API int CheckPhotoFolder(const wchar_t *folder);
CALDRIX_API unsigned long long GetFolderSize(const wchar_t *path);
CALDRIX_API bool ConvertFileCRLF(const wchar_t *path, int flag);
CALDRIX_API int KZFileCheck(const wchar_t *path1, const wchar_t *path2);
CALDRIX_API unsigned int KXPhotoSizeGet(const wchar_t *path);

// Item checks against fixed value sets and the master-code databases
CALDRIX_API int MasterCheck(int type, const wchar_t *value, wchar_t *message, const wchar_t *codeFolder);
CALDRIX_API int MCPKouxyuContent(int planFlag, const wchar_t *kousyu, const wchar_t *shubetsu, const wchar_t *saibetsu,
                                 wchar_t *message, int messageSize, const wchar_t *folder);

// Legacy registration files: kind 0 TECRIS "fd", kind 1 CORINS "cfd"
CALDRIX_API int KReadFd1(const wchar_t *recordFile, int kind, const wchar_t *listFile);
CALDRIX_API int KReadFd2(const wchar_t *recordFile, int kind, int index, const wchar_t *codeFolder, ZEDIR_INF *info,
                         ZEDIR_INF_EX *infoEx);

// Bookshelf hierarchy, the old construction database and two further master databases
CALDRIX_API bool KXZevezEdarazCopy(const wchar_t *exchangeFile, const wchar_t *mdbPath);
// *names receives a zero-filled global-memory block of wchar_t[255] entries (free with GlobalFree).
CALDRIX_API int KMSeiriInfo(const wchar_t *mdbPath, wchar_t **names, int level);
CALDRIX_API int KMVerCheck(const wchar_t *mdbPath);
CALDRIX_API bool KMZedirRecCpy(const wchar_t *mdbPath, const wchar_t *outFile, int kojiId);
CALDRIX_API bool KMKaisouRecCpy(const wchar_t *mdbPath, const wchar_t *outFile, int kojiId);
// The three classes are cut to 16, 32 and 30 characters, the widths of the registry's own fields.
CALDRIX_API bool KMGetszHashu(const wchar_t *folder, const wchar_t *ordererCode, wchar_t *chuName, wchar_t *syoName,
                              wchar_t *saiName);
// out holds MAX_PATH characters.
CALDRIX_API bool CXGetDefaultPath(const wchar_t *folder, wchar_t *out);

// Construction-management database of another application
CALDRIX_API bool CMZedirInfGet(const wchar_t *databasePath, const wchar_t *projectNumber, ZEDIR_INF *info);

// Records a reduced photo copy in "G_PHOTO.mdb" of the temporary folder.
CALDRIX_API void KXPhotoSizeSet(const wchar_t *sourcePath, const wchar_t *copyPath, unsigned int newSize);

// Reading a delivered electronic delivery (preview, and import into a work folder)
CALDRIX_API bool KXXmlRead(const wchar_t *deliveryFolder, int planFlag);
CALDRIX_API int KXXmlRead2(const wchar_t *deliveryFolder, const wchar_t *workFolder, int option, int planFlag);
