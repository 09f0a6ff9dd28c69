// SET_INFO: the program settings, the one global record g.set, mirrored in "Profile.dat".
// Never stored as bytes. A member that mirrors a settings-file key carries the key's name.
#pragma once
#include <windows.h>
#include <cstdint>

constexpr int KANREN_COUNT = 40;
constexpr int J2KOPT_SIZE = 152;
constexpr int SRCHSTRCT_SIZE = 1080;

// One registered viewer program ([ViewerPrg] name%d / path%d).
struct VIEWER_PRG {
    wchar_t name[MAX_PATH];
    wchar_t path[MAX_PATH];
};

struct SET_INFO {
    int PcdSize;
    wchar_t Kanren[KANREN_COUNT][MAX_PATH];  // program per media kind, "" = our own viewer or player
    wchar_t TextEditor[MAX_PATH];
    wchar_t SoundRecorder[MAX_PATH];
    wchar_t PicTool[MAX_PATH];
    wchar_t PicToolPara[MAX_PATH];
    wchar_t PaintPrg[MAX_PATH];   // the paint program of the picture-edit commands, "" = "mspaint"
    VIEWER_PRG *lpViewerPrg;  // grown by one entry per program read; kept until exit
    int nViewerPrg;
    int BHelp, FiBh, TiBh, DspMenuBtn;
    int bPageAnime;      // page-turn animation, off at every start
    int bD3DFlip;        // 3-D page flip, off at every start
    int nD3DFlipSpeed;
    int nPageAnimeSteps;
    int bAbmFadeIn, nAbmFadeSteps;
    int bBksFadeIn, nBksFadeSteps;
    int bShelfGradient;
    int JpegQuality;
    int JpegTnQuality;   // thumbnail quality override from the one-time key, -1 = none
    int j2kq;
    uint8_t j2kopt[J2KOPT_SIZE];
    LOGFONTW MenuFont;
    int ImgWndType, CntrScrn, AdjustImg, MoveToCenter, FulType;
    COLORREF FulBkClr;
    int nFulExtra;
    int ImageSnd, Link, FastThumb, Jpeg, UseXaudio;
    int pimoff;
    int OldEdit, OldPrnt;
    int bOldDispPage3;
    int IdMedia;
    int TrashAbm, DspDate;
    int nDeleteFlag, bAbmDeleteSwitch;
    int InhSnd;
    int MenuRec;
    int JpegThumb;       // thumbnail type for every album of the next opened bookshelf, -1 = none
    int menutype, easymenu;
    int abmexe, siconw;
    int kptool;
    int bSpool, oldsankouzu, AbmLayout, offline;
    wchar_t RootDir[MAX_PATH];
    wchar_t szImageBackupDir[MAX_PATH];  // intake work folder, emptied at start
    int VerifyWhileReading, ShowVerifyResult;
    int PeskMenu, PeskMessage;  // [PESK] Menu, Message
    int DateFormat, XMLWRN, InitScrn, title, sort_type, img_rotate;
    int bChangeBaseDir;  // the settings dialog's base-folder change check box

    // Kept beside the settings and written with them.
    int AbmFrmLimit, AbmDataLimit;
    int bhlpwait;        // balloon-help delay in ms; read, never written
    int zoom;            // [frame] zoom of the frame settings dialog
};
