// The delivery output after the export wizard: the two output procedures and the steps that
// finish an output.
#pragma once
#include <windows.h>
#include <set>
#include <string>

struct DELIVERY_CHOICES {
    int nPlanFlag;     // of the delivery
    int nPhotoType;
    int nKind;         // 1 folder, 2 removable medium
    int bReduce;
    int nReduceKB;
    int nFirstMedia;
    int bXmlOnly;
    wchar_t szFolder[MAX_PATH];
    int nMediaMB;      // media size (folder output)
    int nEdition;
    unsigned nTotalMB;
    // The support-tool database "CALS.mdb" of the bookshelf: the data-management folder as
    // the size of the delivery extended it.
    wchar_t szCalsMdb[MAX_PATH];
};

enum DELIVERY_OUTCOME { DELIVERY_STOPPED, DELIVERY_FAILED, DELIVERY_FINISHED };

// The copy position the photo copy advances: the serial of the last photo copied, 0 when no
// copy runs.
extern int g_nDeliveryCopyPos;

// Plan flags 4 and 31: the folder-tree delivery, with its own completion messages.
DELIVERY_OUTCOME OutputBuildingRepair(HWND owner, DELIVERY_CHOICES &c);
// Every other plan flag: PHOTO.XML, the index file and the media.
DELIVERY_OUTCOME OutputIndexEdition(HWND owner, DELIVERY_CHOICES &c);
// The authenticity-check list copied beside the output, then the error report offered or the
// completion message `idDone` shown (neither when `failed`).
void FinishDeliveryReport(HWND owner, const wchar_t *outputFolder, bool failed, UINT idDone);
// Every folder below `folder`, at any depth, as upper-cased full paths.
std::set<std::wstring> ListFoldersBelow(const wchar_t *folder);
// Deletes every sub-folder tree below `folder` that holds no file, except the folders of
// `kept` (those that were there before the output): they and what they hold stay.
void RemoveEmptyFolders(const wchar_t *folder, const std::set<std::wstring> &kept);
// Free megabytes of a drive root (64-bit); false when it cannot be read.
bool GetMediumFreeMB(const wchar_t *root, int *pMB);
