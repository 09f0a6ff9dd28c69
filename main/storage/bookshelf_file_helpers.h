// File and text helpers shared by the bookshelf file formats and the bookshelf choice.
#pragma once
#include <windows.h>

// Bookshelf file kinds told by their first bytes.
enum : int {
    BKSFILE_NONE = 0,
    BKSFILE_TYPE1 = 1,    // "Tolvar_BookshelfFileHeader"
    BKSFILE_TYPE2 = 2,    // "Tolvar_BookshelfFileHeade1"
    BKSFILE_TYPE9 = 9,    // "Dorvik_BackupFileHeade2"
    BKSFILE_TYPE10 = 10,  // "Tolvar_BookshelfFileHeadG9", the one written now
};

// The bytes at the start of a bookshelf file that tell its type.
constexpr size_t BKS_FILE_MAGIC_SIZE = 26;
int GetBksFileType(const wchar_t *path);
// The same told by the first `n` bytes of a file, as GetBksFileType reads them.
int BksFileTypeOfHead(const char *head, size_t n);
// The file's size in bytes, 0 when it does not exist.
ULONGLONG GetFileSize64(const wchar_t *path);
// The file's size in megabytes; 0 when there is no path or the file cannot be opened.
double GetFileSizeMB(const wchar_t *path);

// Removes the last "<tag>...</tag>" of the text (and the line feed after it) when the last
// start tag lies before the last end tag. Always 1.
int CutXmlElement(wchar_t *text, const wchar_t *tag);
// Replaces every occurrence of `search` by the shorter `replacement`, in place. Always 1.
int ReplaceString(wchar_t *text, const wchar_t *search, const wchar_t *replacement);
// Deletes the "*.xml" files of the folder (not of its sub-folders): photo information of
// another bookshelf is not carried over with an album. Always 1.
int DeleteXmlToAnotherBks(const wchar_t *folder);

// The hierarchy database "ZEVEZEDARAZ.MDB" of the bookshelf folder `dir`, made from the
// program's template "ZEVEZEDARAZ" of `installDir` and filled from the folder's exchange file
// "VURUD-MASTER.XML", which then goes. The filling is done on a copy beside the database, which
// takes its place only once filled: a database there stays as it was when the exchange file is
// missing or cannot be read (the file then stays for a later try). With `bTemplateWhereNone`
// a folder without a database is given the empty template in that case. True when filled.
bool FillHierarchyDbFromExchange(const wchar_t *dir, const wchar_t *installDir, bool bTemplateWhereNone);
