// The two writers behind KXPhotoXmlCreate.
#pragma once

// Every edition but the 2016 ones.
bool WritePhotoXmlCurrent(const wchar_t *pszZedirXmlPath, int nPlanFlag, int nPhotoInfoEdition);
// The 2016 editions (511, 521, 531, 561, 571, 581).
bool WritePhotoXml2016(const wchar_t *pszZedirXmlPath, int nPlanFlag, int nPhotoInfoEdition);
