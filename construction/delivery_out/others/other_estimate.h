// Where the other deliverables end on the media, counted before anything is copied.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// KB used on the medium where the other deliverables end, with *pnMediumIndex (medium number
// minus one, in and out) moved to it; 0 without a database (index untouched); -1 when one
// file does not fit on a medium (index untouched). nFolder is not used.
int CountOtherDataMedia(const wchar_t *pszCalsMdb, const wchar_t *pszDtdFolder, const wchar_t *pszXslFolder,
                        int nFolder, const wchar_t *pszSwitches, int *pnMediumIndex, int nPlanFlag);
// Adds every file of a folder tree to the running total, moving to the next medium whenever
// the whole medium is exceeded; the new total, or -1 for a file larger than a medium. (The
// estimate itself counts trees against the same free space as every other file.)
int64_t CountFolderToMedia(const wchar_t *pszFolder, uint32_t cluster, int nMediumMB, int64_t total,
                           int *pnMediumIndex);
// The fixed files of every medium: Photo.xml of the temporary folder with its extra kilobyte,
// the edition's DTDs and temporary index file and, with stylesheets, the two stylesheets.
int64_t OtherStartOverheadKB(int nPlanFlag, uint32_t cluster, bool bSheet);

// A file the estimate counted and the medium index it gave it.
struct OtherFilePlacement {
    std::wstring source;
    int mediumIndex;
};
// CountOtherDataMedia, telling in `placements` (when given) where each file was counted, in the
// order the copy places them; a file of a folder tree is named by its own path.
int CountOtherDataMediaPlacing(const wchar_t *pszCalsMdb, const wchar_t *pszDtdFolder, const wchar_t *pszXslFolder,
                               int nFolder, const wchar_t *pszSwitches, int *pnMediumIndex, int nPlanFlag,
                               std::vector<OtherFilePlacement> *placements);
