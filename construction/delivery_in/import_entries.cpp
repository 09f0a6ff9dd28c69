// The two exports through which the import wizard and the main program read a delivery.
#include "shared/caldrix/delivery_import.h"
#include "shared/caldrix/records_util.h"
#include "construction/delivery_in/delivery_import.h"

CALDRIX_API bool KXXmlRead(const wchar_t *deliveryFolder, int planFlag)
{
    return ReadDeliveryPhotoXml(deliveryFolder, L"", 0, 1, planFlag) != -1;
}

CALDRIX_API int KXXmlRead2(const wchar_t *deliveryFolder, const wchar_t *workFolder, int option, int planFlag)
{
    return ReadDeliveryPhotoXml(deliveryFolder, workFolder, option, 2, planFlag);
}
