// GetExifTime, the export that Lumetra.dll and Horavin.dll share.
#include "VC_MODULE/Lumetra/lumetra.h"
#include "platform/JpegMeta/exif_date.h"

extern "C" int WINAPI GetExifTime(const wchar_t *imagePath, wchar_t *date128)
{
    if (date128) ComputeExifTime(imagePath, date128, EXIF_TIME_BUFFER_CHARS);
    return 0;
}
