// Shared pieces of the folder-tree delivery: the run's state, names that become path
// components, and the copy steps of a photo, its memo and its drawings.
#pragma once
#include <windows.h>
#include <string>

namespace JETDAO { class CDaoDatabase; }

struct TREE_RUN {
    std::wstring outputFolder;  // without a trailing separator
    int nMediaNo = 1;           // the caller's medium, from 1
    int nPhotoType = 1;         // 1: delivery names ("写真ファイル名"), else the photos' own names
    bool bRemovable = false;    // the output is a drive ("E:"), one call per medium
    bool bIncomplete = false;   // something of this medium was not delivered
};

// The stored medium value of the photos that belong to this call's medium. The media count
// stores the medium number itself for plan flag 4 (1 for output into a folder) and the number
// minus one for the others, while the caller counts media from 1.
int TreeStoredMedium(const TREE_RUN &run, bool bHierarchy);

// A hierarchy, classification, construction or file name as one path component: characters
// that no file name may hold become "_"; false (refused) for a name that is empty or only
// dots and blanks, which would name the parent folder or climb out of it.
bool MakeTreeComponent(const std::wstring &name, std::wstring &out);

// Creates the folder and every missing folder above it below the output folder.
bool CreateTreeFolder(const TREE_RUN &run, const std::wstring &folder);

// Replaces a path whose file or folder exists by the first free "stem(n).ext"; the buffer
// holds MAX_PATH characters. False when no free name fits.
bool MakeUniqueFilePath(wchar_t *pszPath);

bool TreePathExists(const std::wstring &path);

// The extension of a path without the dot, "" when none.
std::wstring TreePathExtension(const std::wstring &path);
std::wstring TreeWithExtension(const std::wstring &path, const wchar_t *ext);

// Copies a photo to its destination (made unique when taken) and its memo text beside it as
// ANSI text with CR LF line ends.
void CopyTreePhoto(TREE_RUN &run, const std::wstring &source, const std::wstring &destination);

// The reference drawings of a photo beside its first-formed destination: TIFF as "TIF",
// JPEG converted to "BMP", anything else copied as "BMP".
void CopyTreeDrawings(TREE_RUN &run, JETDAO::CDaoDatabase &db, const std::wstring &serial,
                      const std::wstring &photoDestination);

// The two trees; database errors leave as the bridge's exception.
void BuildHierarchyTree(TREE_RUN &run, JETDAO::CDaoDatabase &photoDb, const std::wstring &kojiName);
void BuildClassificationTree(TREE_RUN &run, JETDAO::CDaoDatabase &photoDb, const std::wstring &kojiName);

// Text and integer of a field, empty or 0 for null.
std::wstring TreeFieldText(const VARIANT &v);
long TreeFieldInt(const VARIANT &v);
