// The delivery import inside the library: driver, index reader, mappers, photo files,
// photo database fill and the preview listings.
#pragma once
#include "shared/caldrix/zedir.h"
#include <string>

// mode 2 imports into workFolder and returns the number of photo-information entries
// written; any other mode reads for the preview and returns 0. -1 means failure.
int ReadDeliveryPhotoXml(const wchar_t *deliveryFolder, const wchar_t *workFolder, int fileNameChoice, int mode,
                         int planFlag);
int ReadDeliveryPhotoXml2016(const wchar_t *deliveryFolder, const wchar_t *workFolder, int fileNameChoice, int mode,
                             int planFlag);

// The index file (and PHOTO.XML) into the record and the history INI; false stops the import.
bool ReadDeliveryIndexXml(const wchar_t *photoXmlPath, const wchar_t *indexPath, int planFlag, int photoEdition,
                          DELIVERY_BASIC_INF *basic, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx);
bool ReadDeliveryIndexXml2016(const wchar_t *photoXmlPath, const wchar_t *indexPath, int planFlag, int photoEdition,
                              DELIVERY_BASIC_INF *basic, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx);
void MapPhotoStandardItems(int planFlag, const std::wstring &text, DELIVERY_BASIC_INF *basic, ZEDIR_INF *inf,
                           int photoEdition);
void MapDesignIndexItems(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx);
void MapDesignIndexItems2016(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx);
void MapConstructionIndexItems(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx);
void MapConstructionIndexItems2016(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx);

// Mode 2: one photo-information file per photo entry in the work folder. The count written,
// or -1 when the photo list is unusable or names a file outside the work folder.
int WriteImportedPhotoInfoFiles(const wchar_t *photoXmlPath, int photoEdition, const wchar_t *workFolder,
                                int fileNameChoice);

// Mode 1: the seven photo tables of "G_PHOTO.mdb" in the temporary folder from PHOTO.XML.
bool FillPhotoDbFromDelivery(const wchar_t *photoXmlPath, int photoEdition, int planFlag);

// Mode 1: the preview listing "GXTemp" in the temporary folder.
bool WriteImportListing(int planFlag, int photoEdition, const DELIVERY_BASIC_INF *basic, const ZEDIR_INF *inf,
                        const ZEDIR_INF_EX *infEx, int photoXmlOpened);
bool WriteImportListing2016(int planFlag, int photoEdition, const DELIVERY_BASIC_INF *basic, const ZEDIR_INF *inf,
                            const ZEDIR_INF_EX *infEx, int photoXmlOpened);
