// The exported selection functions: each checks its buffers, remembers the folder of
// "Code.mdb", runs its dialog modally and copies the choice back only on confirmation.
#include "maltrevi.h"
#include "abm_create_dlg.h"
#include "maltrevi_log.h"
#include "maltrevi_module.h"
#include "select_dialogs.h"
#include "rosen_dlg.h"
#include "test_dlg.h"
#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

// Set by DllMain at process attach, before an export can run, and only read afterwards through
// Module().
HINSTANCE g_hModule = nullptr;
// Empty until the first call of Dao(); from then on the dialogs share this one object until the
// DLL is detached.
std::unique_ptr<CMYDAO> g_pDao;

// Stops at the first null, so a call logs one error however many buffers are missing. The folder
// is not checked here because StoreFolder accepts null.
bool AnyNull(const wchar_t *function, std::initializer_list<const void *> buffers)
{
    for (const void *b : buffers)
        if (!b) {
            maltrevi::WriteLog(1, function, L"SEL_ERROR_PRAM");
            return true;
        }
    return false;
}

// A null folder becomes an empty path. The global keeps the last caller's value, so each export
// sets it again before its dialog opens.
void StoreFolder(const wchar_t *folder) { g_strDBFullPath = folder ? folder : L""; }

// Runs the dialog with the shared database-access object; true when it ended with OK.
bool RunDialog(CSelectDlg &dlg)
{
    // The dialog only borrows the pointer; the module owns the object and it outlives the dialog.
    dlg.m_pDao = &maltrevi::Dao();
    // Every result but IDOK counts as a cancel, a dialog that failed to open included.
    return dlg.DoModal() == IDOK;
}

// The three single-list exports differ only in their dialog.
template <class Dlg> int RunCodeName(const wchar_t *function, wchar_t *code, int codeCap, wchar_t *name, int nameCap,
                                     const wchar_t *folder)
{
    // Must come first: a rejected call leaves the stored folder as it was, and the texts are read
    // from these pointers below.
    if (AnyNull(function, {code, name})) return -1;
    StoreFolder(folder);
    Dlg dlg(maltrevi::DialogOwner(), maltrevi::Module());
    // The buffers are input as well as output: their zero-terminated texts are the dialog's
    // starting choice.
    dlg.m_strCode[0] = code;
    dlg.m_strName[0] = name;
    // Leaving before the copies is what keeps the caller's buffers unchanged on cancel.
    if (!RunDialog(dlg)) return 0;
    maltrevi::CopyOut(code, codeCap, dlg.m_strCode[0]);
    maltrevi::CopyOut(name, nameCap, dlg.m_strName[0]);
    return 1;
}

} // namespace

namespace maltrevi {

HINSTANCE Module() { return g_hModule; }

CMYDAO &Dao()
{
    if (!g_pDao) g_pDao = std::make_unique<CMYDAO>();
    return *g_pDao;
}

// GetActiveWindow sees only windows of the calling thread and gives null when none is active; the
// dialog then has no owner.
HWND DialogOwner() { return GetActiveWindow(); }

// Tries the places right of, below, above and left of the anchor in that order, and takes the
// first with room. Without a usable anchor the dialog is centred on its owner; with neither it
// stays where it is.
void PlaceBesideCaller(HWND dlg, HWND anchor)
{
    RECT me;
    if (!dlg || !GetWindowRect(dlg, &me)) return;
    const int w = me.right - me.left, h = me.bottom - me.top;
    RECT ref{};
    HWND owner = GetWindow(dlg, GW_OWNER);
    // Besides testing the anchor, this fills ref with its rectangle; if it fails, the next line
    // fills ref from the owner instead.
    const bool beside = anchor && IsWindow(anchor) && anchor != dlg && GetWindowRect(anchor, &ref);
    if (!beside && !(owner && GetWindowRect(owner, &ref))) return;
    if (beside) {
        // The field a selection button fills stands on its left, level with it or reaching
        // past it (a list with its button at its foot): the two stay uncovered together.
        RECT field{}, r;
        HWND parent = GetParent(anchor);
        for (HWND c = parent ? GetWindow(parent, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (c == anchor || !IsWindowVisible(c) || !GetWindowRect(c, &r)) continue;
            // Keeps only siblings that end at or before the button's left edge and share some
            // height with it. For a button at x 300 to 340, y 100 to 120, an edit box at x 100 to
            // 295, y 98 to 122 passes, while a label whose bottom is at y 100 does not.
            if (r.right > ref.left || r.bottom <= ref.top || r.top >= ref.bottom) continue;
            // Of several candidates the one reaching furthest right, so nearest to the button,
            // wins.
            if (IsRectEmpty(&field) || r.right > field.right) field = r;
        }
        // The field lies wholly to the left, so ref grows left, up or down but its right edge
        // stays the button's; the placements below rely on that.
        if (!IsRectEmpty(&field)) UnionRect(&ref, &ref, &field);
    }
    // GetMonitorInfoW needs the structure size set beforehand. The work area leaves out the
    // taskbar and may start at negative coordinates on a second monitor, hence the comparisons
    // with its own edges and not with 0.
    MONITORINFO mi{sizeof mi};
    GetMonitorInfoW(MonitorFromRect(&ref, MONITOR_DEFAULTTONEAREST), &mi);
    const RECT work = mi.rcWork;
    // The outer max lets the left edge win when the dialog is wider than the work area: with work
    // 0 to 1000 and w 1200, min gives at most -200 and max brings it back to 0. clampY keeps the
    // top edge in the same way.
    auto clampX = [&](int x) { return std::max<int>(work.left, std::min<int>(x, work.right - w)); };
    auto clampY = [&](int y) { return std::max<int>(work.top, std::min<int>(y, work.bottom - h)); };
    const int gap = 8;
    int x, y;
    if (!beside) {
        x = clampX((ref.left + ref.right - w) / 2);
        y = clampY((ref.top + ref.bottom - h) / 2);
    } else if (ref.right + gap + w <= work.right) {
        // To the right of the button, level with it: the field on its left stays in view.
        x = ref.right + gap;
        // Near the bottom of the screen the dialog slides up: with ref.top 900, h 400 and
        // work.bottom 1040 it lands at 640.
        y = clampY(ref.top);
    } else if (ref.bottom + gap + h <= work.bottom) {
        // Below the button's row, ending under the button, where the screen's right side is short.
        x = clampX(ref.right - w);
        // Needs no clamp, as the condition has just shown that it fits. ref.bottom takes in the
        // field, so a tall list is cleared too.
        y = ref.bottom + gap;
    } else if (ref.top - gap - h >= work.top) {
        x = clampX(ref.right - w);
        y = ref.top - gap - h;
    } else {
        // Last resort: with too little room on the left as well, the clamp keeps the dialog on
        // screen even if it covers part of ref.
        x = clampX(ref.left - gap - w);
        y = clampY(ref.top);
    }
    // Moves only: size, stacking order and activation stay as they are, and the two zeros are
    // ignored.
    SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CopyOut(wchar_t *buffer, int cap, const std::wstring &text)
{
    // Must precede the subtraction below: with cap 0, size_t(cap - 1) would become a huge length.
    if (!buffer || cap <= 0) return;
    // With cap 5, "ABCDEF" gives n = 4, so "ABCD" and the zero fill the buffer exactly; cap 1
    // leaves an empty text.
    size_t n = text.size() < size_t(cap - 1) ? text.size() : size_t(cap - 1);
    wmemcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

} // namespace maltrevi

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hModule = instance;
        // DllMain does nothing on thread attach or detach, so those calls are switched off.
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        g_pDao.reset();
    }
    return TRUE;
}

MALTREVI_API int KMSKousyu(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder)
{
    return RunCodeName<CKOUSYUDIALOG>(L"KMSKousyu", code, codeCap, name, nameCap, folder);
}

MALTREVI_API int KMSZedirBunya(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder)
{
    return RunCodeName<CKOUJIBUNYADIALOG>(L"KMSZedirBunya", code, codeCap, name, nameCap, folder);
}

MALTREVI_API int KMSZedirGyoumu(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder)
{
    return RunCodeName<CKOUJIGYOUSYUDIALOG>(L"KMSZedirGyoumu", code, codeCap, name, nameCap, folder);
}

MALTREVI_API int KMSKouhou(wchar_t *kousyuCode, int kousyuCodeCap, wchar_t *kousyuName, int kousyuNameCap,
                           wchar_t *kouhouCode, int kouhouCodeCap, wchar_t *kouhouName, int kouhouNameCap,
                           const wchar_t *folder)
{
    if (AnyNull(L"KMSKouhou", {kousyuCode, kousyuName, kouhouCode, kouhouName})) return -1;
    StoreFolder(folder);
    CKOUHOUDIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
    // Index 0 carries the kousyu pair and index 1 the kouhou pair; the copies back must use the
    // same indices.
    dlg.m_strCode[0] = kousyuCode;
    dlg.m_strName[0] = kousyuName;
    dlg.m_strCode[1] = kouhouCode;
    dlg.m_strName[1] = kouhouName;
    if (!RunDialog(dlg)) return 0;
    maltrevi::CopyOut(kousyuCode, kousyuCodeCap, dlg.m_strCode[0]);
    maltrevi::CopyOut(kousyuName, kousyuNameCap, dlg.m_strName[0]);
    maltrevi::CopyOut(kouhouCode, kouhouCodeCap, dlg.m_strCode[1]);
    maltrevi::CopyOut(kouhouName, kouhouNameCap, dlg.m_strName[1]);
    return 1;
}

MALTREVI_API int KMSJyusyo(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder)
{
    if (AnyNull(L"KMSJyusyo", {code, name})) return -1;
    StoreFolder(folder);
    CJYUSYODIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
    dlg.m_strAddressCode = code;
    dlg.m_strAddressName = name;
    if (!RunDialog(dlg)) return 0;
    maltrevi::CopyOut(code, codeCap, dlg.m_strAddressCode);
    maltrevi::CopyOut(name, nameCap, dlg.m_strAddressName);
    return 1;
}

MALTREVI_API int KMSGyoumuBunya(wchar_t *code, int codeCap, const wchar_t *folder, int planFlag)
{
    if (AnyNull(L"KMSGyoumuBunya", {code})) return -1;
    StoreFolder(folder);
    CGYOUMUBUNYADIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
    dlg.m_strBunyaCode = code;
    dlg.m_nPlanFlag = planFlag;
    if (!RunDialog(dlg)) return 0;
    maltrevi::CopyOut(code, codeCap, dlg.m_strBunyaCode);
    return 1;
}

MALTREVI_API int KMSGyoumuKey(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder,
                              int planFlag)
{
    if (AnyNull(L"KMSGyoumuKey", {code, name})) return -1;
    StoreFolder(folder);
    // The plan flag decides the dialog. In this branch code only goes in as a preset and is never
    // written, so codeCap plays no part.
    if (UsesH2803Tables(planFlag)) {
        CGYOUMUKEYWORDDIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
        dlg.m_strPresetCode = code;
        dlg.m_strKeyword = name;
        dlg.m_nPlanFlag = planFlag;
        if (!RunDialog(dlg)) return 0;
        maltrevi::CopyOut(name, nameCap, dlg.m_strKeyword);
        return 1;
    }
    CGYOUMUKEYDIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
    // Only slot 3 is filled and read back here; slots 0 to 2 are left to the dialog.
    dlg.m_strCode[3] = code;
    dlg.m_strName[3] = name;
    dlg.m_nPlanFlag = planFlag;
    if (!RunDialog(dlg)) return 0;
    maltrevi::CopyOut(code, codeCap, dlg.m_strCode[3]);
    maltrevi::CopyOut(name, nameCap, dlg.m_strName[3]);
    return 1;
}

MALTREVI_API int KMSHaxTutyusya(wchar_t *middleName, int middleCap, wchar_t *smallName, int smallCap,
                                wchar_t *detailName, int detailCap, wchar_t *organCode, int organCap,
                                const wchar_t *folder)
{
    if (AnyNull(L"KMSHaxTutyusya", {middleName, smallName, detailName, organCode})) return -1;
    StoreFolder(folder);
    CHAXTUTYUUSYADIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
    // The three names use slots 1 to 3; slot 0 is neither set nor returned.
    dlg.m_strName[1] = middleName;
    dlg.m_strName[2] = smallName;
    dlg.m_strName[3] = detailName;
    dlg.m_strKikanCode = organCode;
    if (!RunDialog(dlg)) return 0;
    maltrevi::CopyOut(middleName, middleCap, dlg.m_strName[1]);
    maltrevi::CopyOut(smallName, smallCap, dlg.m_strName[2]);
    maltrevi::CopyOut(detailName, detailCap, dlg.m_strName[3]);
    maltrevi::CopyOut(organCode, organCap, dlg.m_strKikanCode);
    return 1;
}

MALTREVI_API int KMSTaisixyousuikei(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder)
{
    if (AnyNull(L"KMSTaisixyousuikei", {code, name})) return -1;
    StoreFolder(folder);
    CTAISIXYOUSUIKEIDIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
    dlg.m_strSuikeiCode = code;
    dlg.m_strSuikeiName = name;
    if (!RunDialog(dlg)) return 0;
    maltrevi::CopyOut(code, codeCap, dlg.m_strSuikeiCode);
    maltrevi::CopyOut(name, nameCap, dlg.m_strSuikeiName);
    return 1;
}

MALTREVI_API int KMSSuikeiJyouhou(int *row, int unused, int shared, const wchar_t *folder, int typeCode)
{
    if (!row) {
        maltrevi::WriteLog(1, L"KMSSuikeiJyouhou", L"SEL_ERROR_PRAM");
        return -1;
    }
    StoreFolder(folder);
    CROSENJYOUHOUDIALOG dlg(maltrevi::DialogOwner(), maltrevi::Module());
    dlg.m_nRow = *row;
    dlg.m_nUnused = unused;
    dlg.m_bShared = shared;
    dlg.m_nTypeCode = typeCode;
    // RunDialog is not used here, so the shared database object has to be set by hand before
    // DoModal.
    dlg.m_pDao = &maltrevi::Dao();
    if (dlg.DoModal() != IDOK) return 0;
    *row = dlg.m_nRow;
    return 1;
}

MALTREVI_API int KMSFinish(const wchar_t *folder)
{
    StoreFolder(folder);
    // Creates the database object if no dialog has done so yet. Nothing is made of findDB's
    // outcome: the export returns 1 regardless.
    maltrevi::Dao().findDB();
    return 1;
}

MALTREVI_API int KMSTest(const wchar_t *folder)
{
    CMALTREVIDlg dlg(maltrevi::DialogOwner(), maltrevi::Module());
    StoreFolder(folder);
    dlg.m_pDao = &maltrevi::Dao();
    // Unlike the selection exports, any result other than IDCANCEL gives 1.
    return dlg.DoModal() != IDCANCEL ? 1 : 0;
}

MALTREVI_API int CallAbmCreateDlg(const ABM_CREATE_PARAM *param, ABM_CREATE_RESULT *result)
{
    if (!param || !result) return -1;
    // A slot may be filled to its last character without a terminator; wcsnlen then stops at 512
    // and does not run into the next slot.
    auto slot = [&](int i) { return std::wstring(param->szParam[i], wcsnlen(param->szParam[i], 512)); };
    CCreateAbmDlg dlg(maltrevi::DialogOwner(), maltrevi::Module());
    dlg.m_strAlbumName = slot(0);
    // _wtoi gives 0 for an empty or non-numeric slot; the plan flag below is read the same way.
    dlg.m_nShelf = _wtoi(slot(1).c_str());
    dlg.m_strZedirXml = slot(2) + L"\\VURUD.XML";
    dlg.m_strDataRoot = slot(3);
    dlg.m_nPlanFlag = _wtoi(slot(4).c_str());
    INT_PTR r = dlg.DoModal();
    if (r == IDCANCEL) return -2;
    if (r != IDOK) return -1;
    // A result slot holds 254 characters; longer item texts are cut there.
    maltrevi::CopyOut(result->szResult[0], 255, dlg.m_strAlbumName);
    // Shifted by one because slot 0 holds the album name.
    for (int i = 0; i < 5; ++i) maltrevi::CopyOut(result->szResult[i + 1], 255, dlg.m_strItem[i]);
    int last = -1;
    // Stops at the first empty slot: with a name, items 1 and 2 and item 4 filled, the result is
    // 2, although item 4 has been copied too. An empty name gives -1 whatever the items hold.
    for (int i = 0; i < 6 && result->szResult[i][0]; ++i) last = i;
    return last;
}
