// Temporary body until the delivery import is built: no delivery can be read yet.
#include "construction/delivery_in/delivery_import.h"

int ReadDeliveryPhotoXml(const wchar_t *, const wchar_t *, int, int, int) { return -1; }
