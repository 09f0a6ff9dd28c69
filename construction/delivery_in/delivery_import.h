// Import of a delivered electronic delivery (preview and import into a work folder).
#pragma once

// mode 2 imports into workFolder and returns the number of photo-information entries
// written; any other mode reads for the preview and returns 0. -1 means failure.
int ReadDeliveryPhotoXml(const wchar_t *deliveryFolder, const wchar_t *workFolder, int fileNameChoice, int mode,
                         int planFlag);
