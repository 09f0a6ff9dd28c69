// The three small dialogs of the picture commands: how to join pictures ("CONNCTIMAGEDIALOG"),
// the colour and size of a plain picture ("CREATEPLANEIMAGEDIALOG") and the box pictures are
// resized into ("SIZEBATSETUPDIALOG"). Typed numbers are checked a moment after typing stops.
#pragma once
#include <windows.h>

// In: the width of a vertical join and the height of a horizontal one. Out: the chosen mode's
// value, the other 0. [common] ConImg of the bookshelf: 2 side by side, 1 one below the other.
struct CONNECT_IMAGE_SIZE {
    int nWidth, nHeight;
};
struct PLANE_IMAGE_SPEC {
    COLORREF cr;
    int nWidth, nHeight;
};
struct RESIZE_BOX {
    int nWidth, nHeight;
};

// Each 1 on OK with the record filled, 0 on cancel.
int AskConnectImageSize(HWND owner, CONNECT_IMAGE_SIZE *size);
int AskPlaneImage(HWND owner, PLANE_IMAGE_SPEC *spec);
int AskResizeBox(HWND owner, RESIZE_BOX *box);

INT_PTR CALLBACK ConnectImageDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK CreatePlaneImageDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK SizeBatSetupDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// [common] ConImg and RetBR of the open bookshelf.
int GetConnectDirection();  // 2 side by side, anything else one below the other
int GetKeepAspectRatio();
