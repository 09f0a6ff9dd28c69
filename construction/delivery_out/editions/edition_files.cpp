// The DTD and stylesheet files of an edition.
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/xml_text.h"
#include <cwchar>
#include <string>

// The name is derived from another file name of the same row, so a new edition needs no stylesheet
// column. The output is reset before the lookup, so a result of 0 does not leave the caller's old
// name behind.
int GetIndexStylesheetName(int nPlanFlag, wchar_t *pszName)
{
    CopyEditionName(pszName, nullptr);
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszIndexFile || (e->traits & kTraitNoStylesheets)) return 0;
    // With the trait INDEX_EC.XML gives INDEX_EC.XSL; without it INDE_C05.DTD gives INDE_C05.XSL.
    CopyEditionName(pszName, (e->traits & kTraitIndexXslByFile) ? e->pszIndexFile : e->pszIndexDtd);
    SetPathExtension(pszName, kEditionNameCapacity, L"XSL");
    return 1;
}

int GetPhotoStylesheetName(int nPlanFlag, int nSheet, wchar_t *pszName)
{
    CopyEditionName(pszName, nullptr);
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszPhotoDtd || (e->traits & kTraitNoStylesheets)) return 0;
    if (nSheet < 1 || nSheet > 3) return 0;
    std::wstring name = e->pszPhotoDtd;
    size_t dot = name.find(L'.');
    // Editions with kTraitAltPhotoXsl use sheets 4 to 6 for choices 1 to 3: choice 2 on
    // PHOTO05.DTD gives "_5" and, after the insertion before the dot, PHOTO05_5.DTD.
    std::wstring suffix = L"_" + std::to_wstring(nSheet + ((e->traits & kTraitAltPhotoXsl) ? 3 : 0));
    name.insert(dot == std::wstring::npos ? name.size() : dot, suffix);
    CopyEditionName(pszName, name.c_str());
    SetPathExtension(pszName, kEditionNameCapacity, L"XSL");
    return 1;
}

// Fills the five paths in order and stops at the first thing that is lacking, so a result of 0 can
// come with some paths already filled. Each output buffer must hold kEditionNameCapacity
// characters, since that capacity is used for every append.
int GetEditionDtdPathsIn(int nPlanFlag, const wchar_t *pszProgramFolder, const wchar_t *pszTempFolder,
                         int nSheet, wchar_t *pszIndexDtdPath, wchar_t *pszTempIndexFilePath,
                         wchar_t *pszIndexStylesheetPath, wchar_t *pszPhotoDtdPath,
                         wchar_t *pszPhotoStylesheetPath)
{
    CopyEditionName(pszIndexDtdPath, nullptr);
    CopyEditionName(pszTempIndexFilePath, nullptr);
    CopyEditionName(pszIndexStylesheetPath, nullptr);
    CopyEditionName(pszPhotoDtdPath, nullptr);
    CopyEditionName(pszPhotoStylesheetPath, nullptr);
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    if (!e || e->issuer == DeliveryIssuer::None) return 0;
    const size_t cap = kEditionNameCapacity;

    wchar_t dtdFolder[kEditionNameCapacity], xslFolder[kEditionNameCapacity];
    CopyEditionName(dtdFolder, pszProgramFolder);
    AppendPathPart(dtdFolder, cap, L"DTD");
    AppendPathPart(dtdFolder, cap, DeliveryIssuerFolder(e->issuer));
    CopyEditionName(xslFolder, pszProgramFolder);
    AppendPathPart(xslFolder, cap, L"XSLT");
    // DTD files always lie below an issuer folder; stylesheets lie directly in XSLT for editions
    // with this trait.
    if (!(e->traits & kTraitXsltNoIssuer)) AppendPathPart(xslFolder, cap, DeliveryIssuerFolder(e->issuer));

    wchar_t indexFile[kEditionNameCapacity], indexDtd[kEditionNameCapacity];
    if (!GetIndexFileAndDtdName(nPlanFlag, indexFile, indexDtd)) return 0;
    CopyEditionName(pszIndexDtdPath, dtdFolder);
    AppendPathPart(pszIndexDtdPath, cap, indexDtd);
    CopyEditionName(pszTempIndexFilePath, pszTempFolder);
    AppendPathPart(pszTempIndexFilePath, cap, indexFile);

    wchar_t name[kEditionNameCapacity];
    // A missing stylesheet is no failure: its path stays as reset above and the work goes on.
    if (GetIndexStylesheetName(nPlanFlag, name)) {
        CopyEditionName(pszIndexStylesheetPath, xslFolder);
        AppendPathPart(pszIndexStylesheetPath, cap, name);
    }

    wchar_t photoDtd[kEditionNameCapacity];
    if (!GetPhotoDtdName(nPlanFlag, photoDtd)) return 0;
    CopyEditionName(pszPhotoDtdPath, dtdFolder);
    AppendPathPart(pszPhotoDtdPath, cap, photoDtd);

    // Tested only after the index paths and the photo DTD path are filled, so a bad choice costs
    // the photo stylesheet and the result, not those paths.
    if (nSheet < 1 || nSheet > 3) return 0;
    if (GetPhotoStylesheetName(nPlanFlag, nSheet, name)) {
        CopyEditionName(pszPhotoStylesheetPath, xslFolder);
        AppendPathPart(pszPhotoStylesheetPath, cap, name);
    }
    return 1;
}

int GetEditionDtdPaths(int nPlanFlag, wchar_t *pszIndexDtdPath, wchar_t *pszTempIndexFilePath,
                       wchar_t *pszIndexStylesheetPath, wchar_t *pszPhotoDtdPath,
                       wchar_t *pszPhotoStylesheetPath)
{
    std::wstring program = ExeFolder();
    std::wstring temp = TempFolder();
    // Without a stored choice the value is 0, which lies outside 1..3 and makes the call below
    // return 0.
    int sheet = ReadOutputInt(L"OPTION", L"sheet", 0);
    return GetEditionDtdPathsIn(nPlanFlag, program.c_str(), temp.c_str(), sheet, pszIndexDtdPath,
                                pszTempIndexFilePath, pszIndexStylesheetPath, pszPhotoDtdPath,
                                pszPhotoStylesheetPath);
}
