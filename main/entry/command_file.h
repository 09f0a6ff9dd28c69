// Files named on the command line, and the command file "CMDFILE" through which other
// programs hand photos, album settings and an operation to the program.
#pragma once
#include <windows.h>

constexpr int CMDFILE_CMD_SLIDESHOW = 20110;
constexpr int SLIDESHOW_BGM_MAX = 10;

// [album] of the command file, the settings of the album to be made from its photos. The
// "shown" keys are kept inverted, as the album record keeps them (hidden flags).
struct CMDFILE_ALBUM {
    wchar_t szName[260];  // empty: the default title
    int nSpine, nType, nSfc, nMag, nThumbType;
    int bHideSldr, bHidePgNum, nPagingDir, bHideCurl, nDblClk, bHideCvrImgTxt, nCoverImg;
    int bHideSpineTxt, bYokoTitle, bHideSpineIcn, nSpineIcn, bFixFreeImg, bHideFreeSel;
};

struct CMDFILE_STATE {
    wchar_t *lpPhotoList;  // [file] photos, MAX_PATH characters each
    int nPhotoList;
    CMDFILE_ALBUM album;
    int nCommand;  // pending command, 0 none
    wchar_t szBgm[SLIDESHOW_BGM_MAX][MAX_PATH];  // the slide show's music list
    HANDLE hMutex, hMutexGlobal;
};
extern CMDFILE_STATE g_cmdFile;

// 1 when `text` (at least MAX_PATH characters) names a command file, made from a
// "function=<operation> <file>" line when needed; the text then holds its path.
int MakeCommandFile(wchar_t *text);
// Reads the command file into g_cmdFile: -1 when refused (modal state) or without a path, else 0.
int LoadCommandFile(const wchar_t *path);
// A command file's result, or 0 with g.lpFileList/g.nFileList holding the files named.
int ParseCommandLineFiles(const wchar_t *cmdLine);
void FreeCommandLineFiles();
// Ends command-file work: photo list, "CMDTEMP", pending command and the hand-over mutexes.
void ClearCommandFile();
// The mutexes that tell other programs that the command file's photos are being taken in.
void CreateCommandFileMutexes();
