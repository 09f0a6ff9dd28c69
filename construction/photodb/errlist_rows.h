// Rows of the error list "エラーリスト" of the photo database for the findings of the photo
// and drawing file checks. Called by the photo-database build with its recordset on
// "select * from エラーリスト"; database exceptions pass to the caller.
#pragma once
#include "platform/Brisova/brisova.h"
#include <cstdint>

// PIC_UNSTANDARD_FLAGS: one bit per rule a photo or drawing file breaks.
enum : uint32_t {
    PIC_NOT_STANDARD_FORMAT = 0x001,  // photo: not JPEG; drawing: neither JPEG nor TIFF
    PIC_PIXEL_COUNT = 0x002,
    PIC_MAYBE_EDITED = 0x004,
    PIC_FILE_SIZE = 0x008,
    PIC_NO_EXIF = 0x010,
    PIC_OLD_EXIF = 0x020,
    PIC_TIFF_RESOLUTION = 0x040,
    PIC_TAMPER_UNEDITED = 0x080,
    PIC_TAMPER_EDITED = 0x100,
    PIC_NO_GPS = 0x400,
};

// 0 when the flags are 0 (nothing written), else 1.
int AddPhotoCheckErrors(uint32_t nFlags, JETDAO::CDaoRecordset *pErrors, const wchar_t *pszPhotoName,
                        const wchar_t *pszAlbumName, const wchar_t *pszAlbumFolder, int nPlanFlag,
                        const wchar_t *pszBksLabel);
// The drawing's size and resolution rows name its format as the check found it in the file
// at pszDrawingPath (the name may say another); without a readable file, as its name says.
int AddDrawingCheckErrors(uint32_t nFlags, JETDAO::CDaoRecordset *pErrors, const wchar_t *pszPhotoName,
                          const wchar_t *pszAlbumName, const wchar_t *pszAlbumFolder, int nPlanFlag,
                          const wchar_t *pszDrawingName, const wchar_t *pszBksLabel,
                          const wchar_t *pszDrawingPath = nullptr);
