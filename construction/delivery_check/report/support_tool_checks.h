// Checks of the non-photo deliverables registered with the outside delivery support tool in its
// database "CALS.mdb" (read only). Database errors reach the caller as JETDAO::CDaoException*.
#pragma once
#include "construction/delivery_check/listing/listing.h"
#include <oaidl.h>
#include <string>

// Plan flags 21, 25, 29, 73 and 81, when `calsPath` names an existing file: the registration
// findings (empty when all is well). `createFlags` (5 writable characters, one per kind in the
// order 発注図, 打合せ簿, 施工計画書, 完成図, その他) gets "1" for a kind without findings and
// "0" otherwise; it is left alone when the check does not run.
std::wstring CheckSupportToolRegistrations(int nPlanFlag, const wchar_t *calsPath, wchar_t *createFlags,
                                           const wchar_t *photoDbPath);

// Plan flags 18, 21, 25, 29, 73, 81 and 82: the registered source file names whose extension is
// longer than three characters.
std::wstring CheckSupportToolNamingRule(int nPlanFlag, const wchar_t *calsPath);

// Version texts compared part by part as numbers ("10.0.0.0" is newer than "7.0.0.0"; missing
// parts count 0); negative, 0 or positive.
int CompareSupportToolVersions(const std::wstring &a, const std::wstring &b);

// A date value of the database: a date or number is valid, text is read as
// "%Y/%m/%d %H:%M:%S" (invalid when it is not), null or empty is null.
RegisteredTime RegisteredTimeFromVariant(const VARIANT &v);
