// The import wizard's state, shared by all its pages (the application object holds it).
#pragma once
#include <string>
#include <vector>

// One album of building-repair folder data; the keys of G_INPUTXML.dat.
struct ImportAlbum {
    int foldernum = 0;
    int photonum = 0;
    std::wstring albumname, box;
    int nLevel = 0;
    std::wstring szBunrui, szKubun, szKousyu, szSyubetu, szSaibetu;
    std::vector<std::wstring> folders; // entries 1.. foldernum
    std::vector<int> hasChild;         // same numbering
};

constexpr int kMaxImportAlbums = 100;
constexpr int kMaxAlbumFolders = 100;

struct QuillinState {
    std::wstring m_strDeliveryRoot;
    bool m_bDeliveryRead = false;
    bool m_bPhotoListFilled = false;
    bool m_bTreeBuilt = false;
    int m_nRootKind = 0;
    std::wstring m_strStandardName;
    int m_nPlanFlag = 0;  // of the delivery, as its index file tells it (0: not told)
    int m_bByFileName = 1;
    int m_bByJapaneseName = 0;
    int m_nAlbumMode = 1;
    int m_nPhotoCount = 200;
    int m_nClassification = 2;
    int m_bCreateBookshelf = 1;
    int m_bReferenceOnly = 0;
    std::wstring m_strBookshelfDir;
    std::wstring m_strDefaultBookshelfDir;
    bool m_bDefaultDirMade = false;
    std::wstring m_strDataDir;
    int m_nBookshelfNumber = 0;
    int m_bNoNewBookshelf = 0;
    std::wstring m_strProgramDir; // ends with a separator
    int m_nAlbumCount = 0;
    std::vector<ImportAlbum> m_albums;
    int m_bFinished = 0;
    // The temporary folder (ends with a separator); the system's unless a test sets it.
    std::wstring m_strTempDir;
};
