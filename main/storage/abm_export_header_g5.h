// The album transfer files of the two versions before the current one (layout codes 103 and
// 104): an 8,192-byte header with magic "EXalbG5" or "EXalbG7" ("EXlkaG5", "EXlkaG7" with the
// password block after it), 8-bit texts in the system code page, and 468-byte frame units that
// carry the older 432-byte frame record.
#pragma once
#include <windows.h>
#include <cstdint>

#include "main/storage/abm_export_header.h"

struct ABM_WND;

constexpr uint32_t ABM_EXPORT_HDR_G5_SIZE = 8192;
constexpr uint32_t ABM_EXPORT_UNIT_G5_SIZE = 468;
constexpr int ABM_EXPORT_LAYOUT_G5 = 103, ABM_EXPORT_LAYOUT_G7 = 104;

// The layout code of the magic at the start of a file, 0 when it is neither.
int AbmExportG5Layout(const uint8_t *magic8);
// FALSE when the bytes are no header of these layouts. The album settings go into *abm_w as
// ParseAbmExportHeader gives them for the current layout.
BOOL ParseAbmExportHeaderG5(const uint8_t *in, size_t cb, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info);
// One 468-byte unit: the sizes, the drawing's extension and the frame record (as the current
// 880-byte record in `frame880`). *pUnitLen is the bytes of the unit with its thumbnail and
// data; an empty frame has neither. FALSE when the lengths cannot be made to add up.
BOOL ParseAbmExportUnitG5(const uint8_t *in, ABM_EXPORT_UNIT *u, uint8_t *frame880, uint32_t *pUnitLen);
