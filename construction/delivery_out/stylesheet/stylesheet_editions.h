// The editions of the generated photo stylesheet: which index file its items come from, the
// element path of the items there, and the information rows of its table.
#pragma once
#include <cstddef>

struct STYLESHEET_EDITION {
    int nPlanFlag;
    const wchar_t *pszIndexFile;     // null: the items are read from PHOTO.XML itself
    const wchar_t *pszPrefix;        // element path of the items, ending in "/"
    const wchar_t *pszTitle;         // the name element shown as the page title
    const wchar_t *const *ppszRows;  // information items, in row order
    size_t nRows;
};

// The edition of a plan flag; null when the plan flag has no stylesheet.
const STYLESHEET_EDITION *FindStylesheetEdition(int nPlanFlag);
