// The photo-information edition groups of the delivery standards.
#pragma once

// The photo-information edition group of the plan flag (group 9 has no submission-frequency item).
int GetPhotoInfoEdition(int nPlanFlag);
