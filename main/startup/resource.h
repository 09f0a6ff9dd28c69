// Resource identifiers of ORVANTE.BIN.
#pragma once
#define IDS_APP_TITLE 202
