// Item builders of "VURUD.XML": each returns the whole 工事情報 element, "<工事情報>" CR LF
// to "</工事情報>" CR LF, for one plan flag. The repeated groups come from the
// entry-history file as it is at the moment of the call.
#pragma once
#include "shared/caldrix/zedir.h"
#include <string>

std::wstring BuildDesignWorkItems(int nPlanFlag, const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx);
std::wstring BuildConstructionItems(int nPlanFlag, const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx);
std::wstring BuildPhotoStandardItems(int nPlanFlag, const ZEDIR_INF &inf);
std::wstring BuildBuildingWorkItems(int nPlanFlag, const ZEDIR_INF &inf);

// Writes pszFolder + "\VURUD.XML" for the plan flag. The new file is written beside the old
// one and replaces it only when it is complete, so a failed write leaves the old file.
bool WriteZedirXml(int nPlanFlag, const ZEDIR_INF_SET &set, const wchar_t *pszFolder);
// The same for a full target path.
bool WriteZedirXmlFile(int nPlanFlag, const ZEDIR_INF_SET &set, const wchar_t *pszTarget);
