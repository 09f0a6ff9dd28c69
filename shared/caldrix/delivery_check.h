// Exports of CALDRIX.DLL: the delivery check report.
#pragma once
#include "shared/export.h"

// The output result report the export wizard shows before an electronic delivery is written.
// Writes "GXTemp", "信憑性チェック結果.CSV" and, when there are findings, "ERROR.TXT" into the
// user's temporary folder (earlier ones removed first). 1 when the report was produced; 0 when
// the construction information could not be read, a database failed, or a report file could
// not be written.
//   pszFolder      bookshelf folder holding "VURUD.XML"
//   nSource        1: construction information from an outside database (pszOutsideDb,
//                  pszProjectNo); anything else: "VURUD.XML"
//   nUnused, pszUnused  not used by the report
//   pszCalsPath    the support tool's "CALS.mdb", or null
//   pszCodeFolder  folder of "Code.mdb" for the master-code checks
//   nJapaneseNames non-zero when the photos' Japanese file names are delivered
//   pszCreateFlags 5 writable characters: the create flags of the non-photo deliverables
CALDRIX_API unsigned char KXInfMake(const wchar_t *pszFolder, int nPlanFlag, int nSource, const wchar_t *pszOutsideDb,
                                    const wchar_t *pszProjectNo, int nUnused, const wchar_t *pszUnused,
                                    const wchar_t *pszCalsPath, const wchar_t *pszCodeFolder, int nJapaneseNames,
                                    wchar_t *pszCreateFlags);

// The same report for the 2016 editions (511, 521, 531, 561, 571, 581); KXInfMake hands
// those plan flags over to it. The support tool's arguments are not used.
CALDRIX_API unsigned char MakeDeliveryReport2016(const wchar_t *pszFolder, int nPlanFlag, int nSource,
                                                 const wchar_t *pszOutsideDb, const wchar_t *pszProjectNo, int nUnused,
                                                 const wchar_t *pszUnused, const wchar_t *pszCalsPath,
                                                 const wchar_t *pszCodeFolder, int nJapaneseNames,
                                                 wchar_t *pszCreateFlags);
