// The TWAIN records and codes the programs use, as the published TWAIN interface defines them
// (records packed to 2 bytes).
#pragma once
#include <windows.h>
#include <cstdint>

using TW_UINT16 = uint16_t;
using TW_UINT32 = uint32_t;
using TW_MEMREF = void *;
using TW_HANDLE = HANDLE;

#pragma pack(push, 2)
// Packing to 2 bytes fixes the layout shared with the manager: these fields take 4 * 2 + 34 = 42
// bytes, and the 32-bit field after them in TW_IDENTITY needs no padding.
struct TW_VERSION {
    TW_UINT16 MajorNum, MinorNum, Language, Country;
    char Info[34];
};
struct TW_IDENTITY {
    TW_UINT32 Id;
    TW_VERSION Version;
    TW_UINT16 ProtocolMajor, ProtocolMinor;
    TW_UINT32 SupportedGroups;
    char Manufacturer[34], ProductFamily[34], ProductName[34];
};
struct TW_CAPABILITY {
    TW_UINT16 Cap, ConType;
    TW_HANDLE hContainer;
};
struct TW_ONEVALUE {
    TW_UINT16 ItemType;
    TW_UINT32 Item;
};
struct TW_USERINTERFACE {
    TW_UINT16 ShowUI, ModalUI;
    TW_HANDLE hParent;
};
// Goes both ways: pEvent points to the window message offered to the source, and TWMessage brings
// back its answer, MSG_NULL when it has none.
struct TW_EVENT {
    TW_MEMREF pEvent;
    TW_UINT16 TWMessage;
};
struct TW_PENDINGXFERS {
    TW_UINT16 Count;
    TW_UINT32 EOJ;
};
#pragma pack(pop)
// 4 + 42 + 2 * 2 + 4 + 3 * 34 = 156; with natural alignment it would be 160, and the manager would
// read the names at the wrong offsets.
static_assert(sizeof(TW_IDENTITY) == 156, "TW_IDENTITY is 156 bytes");
static_assert(sizeof(TW_ONEVALUE) == 6, "TW_ONEVALUE is 6 bytes");

constexpr TW_UINT32 DG_CONTROL = 1, DG_IMAGE = 2;
// The scripted source's log joins these with the MSG codes: opening the manager is DAT_PARENT <<
// 16 | MSG_OPENDSM = 0x00040301.
constexpr TW_UINT16 DAT_CAPABILITY = 1, DAT_EVENT = 2, DAT_IDENTITY = 3, DAT_PARENT = 4, DAT_PENDINGXFERS = 5,
                    DAT_USERINTERFACE = 9, DAT_IMAGENATIVEXFER = 0x0104;
constexpr TW_UINT16 MSG_NULL = 0, MSG_GET = 1, MSG_SET = 6, MSG_RESET = 7, MSG_XFERREADY = 0x0101, MSG_CLOSEDSREQ = 0x0102,
                    MSG_OPENDSM = 0x0301, MSG_CLOSEDSM = 0x0302, MSG_OPENDS = 0x0401, MSG_CLOSEDS = 0x0402,
                    MSG_USERSELECT = 0x0403, MSG_DISABLEDS = 0x0501, MSG_ENABLEDS = 0x0502, MSG_PROCESSEVENT = 0x0601,
                    MSG_ENDXFER = 0x0701, MSG_CLOSEDSOK = 0x0104;
// The event loop dispatches a window message itself only on TWRC_NOTDSEVENT, and takes an image
// only on TWRC_XFERDONE, not on TWRC_SUCCESS.
constexpr TW_UINT16 TWRC_SUCCESS = 0, TWRC_FAILURE = 1, TWRC_CANCEL = 3, TWRC_DSEVENT = 4, TWRC_NOTDSEVENT = 5,
                    TWRC_XFERDONE = 6;
constexpr TW_UINT16 CAP_XFERCOUNT = 1, TWON_ONEVALUE = 5, TWTY_INT16 = 1;

using DSMENTRYPROC = TW_UINT16(WINAPI *)(TW_IDENTITY *pOrigin, TW_IDENTITY *pDest, TW_UINT32 dg, TW_UINT16 dat,
                                         TW_UINT16 msg, TW_MEMREF pData);
