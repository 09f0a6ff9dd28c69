// The export wizard's state, shared by all its pages (the application object holds it).
#pragma once
#include <string>
#include <vector>

// A picture of the chosen albums the photo database did not take, for want of photo information.
struct LeftOutPhoto {
    std::wstring album;
    int frame = 0;
    std::wstring file;
};

struct QuilloutState {
    int m_nStandard = 0;
    int m_nPhotoEdition = 0;
    std::wstring m_strShelfDir;
    int m_nCheckValue = 0;
    std::wstring m_strCheckText1, m_strCheckText2;
    std::wstring m_strSupportDir;
    std::wstring m_strUserDir;
    bool m_bTreeCreated = false;
    int m_nOutputKind = 1;
    std::wstring m_strOutputDir;
    int m_nSplitMB = 600;
    int m_bRenameSerial = 0;
    int m_bKeepNames = 1;
    int m_nStartMedia = 1;
    int m_bJapaneseNames = 0;
    int m_bXmlOnly = 0;
    int m_bStyleSheet = 0;
    int m_nSheetFormat = 0;
    int m_bBrowser = 0;
    int m_bIndexPath = 0;
    int m_bOtherData = 0;
    int m_bOtherDataAvailable = 0;
    wchar_t m_szOtherFlags[6] = {};
    wchar_t m_szTekiyou[256] = {};
    int m_bCooperate = 0;
    int m_bCooperatorFound = 0;
    int m_nCooperatorSel = 0;
    int m_cooperatorIds[10] = {};
    std::wstring m_strIndexStdName, m_strPhotoStdName;
    std::wstring m_strRowColours;
    int m_nExitCode = 0;
    // Read from the photo database when the summary shows; the user agrees to them on Finish.
    std::vector<LeftOutPhoto> m_leftOut;

    // The hand-off files of the temporary folder.
    std::wstring m_strAlbumList;   // G_ALBUMLIST.dat
    std::wstring m_strOutputXml;   // G_OUTPUTXML.dat
    std::wstring m_strProgramDir;  // with its trailing backslash
};

// The nine arguments into the state, with the values the standard code gives.
void TakeArguments(QuilloutState &s, const std::wstring (&args)[9]);
// "CALS.mdb" of the support folder holds registrations (table XML has a row); a database
// error is reported by the bridge and reads as none.
bool SupportToolHasData(const QuilloutState &s);
std::wstring TempPath(const wchar_t *name);
