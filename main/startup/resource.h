// Resource identifiers of ORVANTE.BIN.
#pragma once
// The program title, g.szTitle (string 202 is the product name of the version box).
#define IDS_APP_TITLE 203
