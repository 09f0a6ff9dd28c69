// Everything the export wizard derives from the delivery-standard code.
#pragma once

// The photo-information edition of the wizard's photo list and summary (not the main
// program's mapping).
int PhotoEditionOf(int standard);
// Names validated as 工事情報 and 工事写真情報; empty where the standard has none.
const wchar_t *IndexStdNameOf(int standard);
const wchar_t *PhotoStdNameOf(int standard);

enum QuilloutPageOrder { ORDER_BUILDING, ORDER_INDEX_FILE, ORDER_OTHER };
QuilloutPageOrder PageOrderOf(int standard);

// The summary's photo standard (its standard name is the editions' GuidelineName).
const wchar_t *SummaryPhotoStandard(int edition, int standard);

// Standards whose non-photo deliverables are written (othrsData, folder, othrsDataCreateFlag).
bool WritesOtherDataKeys(int standard);
// Standards whose support-tool database is asked for registrations.
bool AsksSupportTool(int standard, bool withCode81);
// The building-repair standards (4, 28, 31).
bool IsBuildingRepair(int standard);
