// The validators of the wizard's controls (reached through ValidateWizPage).
#pragma once
#include <windows.h>

// Declares the wizard's validators through one macro, so that they share the signature that
// KJWIZ_VALIDATOR requires and can stand in the table searched by FindWizValidator. The macro is
// undefined after the last validator and does not leak into the files that include this one. The
// functions after it deal with the location kind of the record and are declared in full.
#define KJWIZ_VALIDATOR_DECL(name) int name(HWND hwnd, int nPage, int nPlanFlag);
// A new validator needs a line here and a row in kValidators, or its control stays unchecked. The
// last two parameters are both int, page first and plan flag second, so swapping them in a call
// would still compile.
KJWIZ_VALIDATOR_DECL(ValidateYear)
KJWIZ_VALIDATOR_DECL(ValidateNumber)
KJWIZ_VALIDATOR_DECL(ValidateRouteName)
KJWIZ_VALIDATOR_DECL(ValidateName)
KJWIZ_VALIDATOR_DECL(ValidatePlace)
KJWIZ_VALIDATOR_DECL(ValidateWorkField)
KJWIZ_VALIDATOR_DECL(ValidateWorkIndustry)
KJWIZ_VALIDATOR_DECL(ValidateAmount)
KJWIZ_VALIDATOR_DECL(ValidateContent)
KJWIZ_VALIDATOR_DECL(ValidateRegistration)
KJWIZ_VALIDATOR_DECL(ValidateOrdererCode)
KJWIZ_VALIDATOR_DECL(ValidateOrdererName)
KJWIZ_VALIDATOR_DECL(ValidateOrdererLarge)
KJWIZ_VALIDATOR_DECL(ValidateOrdererMiddle)
KJWIZ_VALIDATOR_DECL(ValidateOrdererSmall)
KJWIZ_VALIDATOR_DECL(ValidateContractorName)
KJWIZ_VALIDATOR_DECL(ValidateContractorCode)
KJWIZ_VALIDATOR_DECL(ValidateContractorNote)
KJWIZ_VALIDATOR_DECL(ValidateMainContent)
KJWIZ_VALIDATOR_DECL(ValidateFacilityName)
KJWIZ_VALIDATOR_DECL(ValidateSpare)
KJWIZ_VALIDATOR_DECL(ValidateContractNumber)
KJWIZ_VALIDATOR_DECL(ValidateSystemVersion)
KJWIZ_VALIDATOR_DECL(ValidateGeodetic)
KJWIZ_VALIDATOR_DECL(ValidateStartN)
KJWIZ_VALIDATOR_DECL(ValidateStartM)
KJWIZ_VALIDATOR_DECL(ValidateEndN)
KJWIZ_VALIDATOR_DECL(ValidateEndM)
KJWIZ_VALIDATOR_DECL(ValidateWest)
KJWIZ_VALIDATOR_DECL(ValidateEast)
KJWIZ_VALIDATOR_DECL(ValidateNorth)
KJWIZ_VALIDATOR_DECL(ValidateSouth)
KJWIZ_VALIDATOR_DECL(ValidateWorkTypes)
KJWIZ_VALIDATOR_DECL(ValidateMethods)
KJWIZ_VALIDATOR_DECL(ValidateAddresses)
KJWIZ_VALIDATOR_DECL(ValidateWaterSystems)
KJWIZ_VALIDATOR_DECL(ValidateKeywords)
KJWIZ_VALIDATOR_DECL(ValidateBusinessFields)
KJWIZ_VALIDATOR_DECL(ValidateFacilityNames)
KJWIZ_VALIDATOR_DECL(ValidateFacilities)
KJWIZ_VALIDATOR_DECL(ValidateWorkWaterSystems)
KJWIZ_VALIDATOR_DECL(ValidateStationList)
#undef KJWIZ_VALIDATOR_DECL

// The location kind of the record and its radio buttons 350..352.
void CheckWizLocationRadio(HWND hwnd, int nPage);
void ShowWizLocationValues(HWND hwnd);
void KjWizLocationKind(HWND hwnd, int nCtrlId, int nPlanFlag);
