// The weighted sum of an album's page-configuration header, which tells a changed layout.
#pragma once
#include <cstdint>

struct ABM_WND;

// The sum over the 8,224 header bytes of the album's "PageCfg" of (byte as a signed 8-bit
// number x its offset), modulo 65,536; 0 when the file is missing or its header is short.
uint16_t GetPageConfigSum(const ABM_WND *abm_w);
// The same sum over a header held in memory (8,224 bytes).
uint16_t PageConfigHeaderSum(const unsigned char *header);
