// KCreateDirectoryFileCopy: the folder-tree delivery of the building-repair standards, one
// call per medium.
#include "construction/delivery_out/foldertree/tree_internal.h"
#include "construction/records/fileutil_paths.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/delivery_tree.h"
#include <cwctype>

namespace {

constexpr int kPlanByHierarchy = 4;

bool IsDriveOnly(const std::wstring &folder)
{
    return folder.size() == 2 && folder[1] == L':' && iswalpha(folder[0]);
}

} // namespace

// Returns 1 only for a complete delivery. A database exception is reported, deleted and turned
// into 0, and nothing already written is removed here.
CALDRIX_API int KCreateDirectoryFileCopy(const wchar_t *pszOutputFolder, int nMediaNo, int nPhotoType,
                                         const wchar_t *pszKojiName, int nPlanFlag)
{
    if (!pszOutputFolder || !pszOutputFolder[0]) return 0;
    TREE_RUN run;
    run.outputFolder = pszOutputFolder;
    // Must be decided before the backslashes are cut: "E:" counts as a removable medium, but "E:\"
    // is an ordinary folder although the cut leaves "E:" of it.
    run.bRemovable = IsDriveOnly(run.outputFolder);
    while (run.outputFolder.size() > 1 && run.outputFolder.back() == L'\\') run.outputFolder.pop_back();
    run.nMediaNo = nMediaNo;
    run.nPhotoType = nPhotoType;
    std::wstring koji = pszKojiName ? pszKojiName : L"";
    try {
        JETDAO::CDaoDatabase photoDb;
        photoDb.Open((TempFolder() + L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
        // Flag 4 alone selects the hierarchy; every other value, 31 included, builds the
        // classification tree.
        if (nPlanFlag == kPlanByHierarchy) BuildHierarchyTree(run, photoDb, koji);
        else BuildClassificationTree(run, photoDb, koji);
        photoDb.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    // The builders note items they had to pass over in bIncomplete, so a partly delivered tree
    // also gives 0.
    return run.bIncomplete ? 0 : 1;
}
