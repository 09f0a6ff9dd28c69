// The packed cover file: its header, the test, the exporter and the installer.
#include "main/design/packed_cover.h"
#include "main/design/album_covers.h"
#include "main/design/cover_catalog.h"
#include "main/design/design_ids.h"
#include "main/design/text_entry_dialog.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include "shared/le_bytes.h"
#include <cstdio>
#include <vector>

namespace {

constexpr wchar_t kMagic[] = L"tolvar_packedcvr_0";  // 18 units, stored without terminator
constexpr size_t kMagicChars = 18, kNameAt = 36, kOffsetsAt = 548;
static_assert(kNameAt == 2 * kMagicChars && kOffsetsAt == kNameAt + 2 * PACKED_COVER_NAME_CHARS &&
                  kOffsetsAt + 6 * 4 == PACKED_COVER_HDR_SIZE,
              "the packed cover header is 572 bytes");

// The three letters held together while a key goes down.
constexpr int kChord[3] = {'C', 'V', 'R'};

bool HasMagic(const uint8_t *p)
{
    for (size_t i = 0; i < kMagicChars; ++i)
        if (le::U16(p + 2 * i) != uint16_t(kMagic[i])) return false;
    return true;
}

// The characters that make a name no file name, for message 1451.
constexpr wchar_t kBadChars[] = L"\\/:,;*?\"<>|";

void ShowBadName(HWND owner)
{
    wchar_t text[512];
    _snwprintf(text, 511, LoadMyString(g.hInst, 1451), kBadChars);
    text[511] = 0;
    ShowErrorMessage3(owner, text, nullptr, 0);
}

// A picture of the file: offset and size inside the file, not empty.
bool PartInside(uint32_t off, uint32_t size, ULONGLONG fileLen)
{
    return size > 0 && off >= PACKED_COVER_HDR_SIZE && ULONGLONG(off) + size <= fileLen;
}

bool ReadPart(HANDLE f, uint32_t off, uint32_t size, std::vector<uint8_t> &out)
{
    out.resize(size);
    LARGE_INTEGER at;
    at.QuadPart = off;
    DWORD got = 0;
    return SetFilePointerEx(f, at, nullptr, FILE_BEGIN) && ReadFile(f, out.data(), size, &got, nullptr) && got == size;
}

} // namespace

void PackedCoverHdrToBytes(uint8_t *out, const PACKED_COVER_HDR &h)
{
    for (size_t i = 0; i < kMagicChars; ++i) le::PutU16(out + 2 * i, uint16_t(kMagic[i]));
    le::PutWStr(out + kNameAt, PACKED_COVER_NAME_CHARS, h.szName);
    const uint32_t v[6] = {h.dwFrontOffset, h.dwFrontSize, h.dwBackOffset, h.dwBackSize, h.dwSpineOffset, h.dwSpineSize};
    for (int i = 0; i < 6; ++i) le::PutU32(out + kOffsetsAt + 4 * i, v[i]);
}

bool PackedCoverHdrFromBytes(const uint8_t *in, size_t cb, PACKED_COVER_HDR *h)
{
    if (!in || cb < PACKED_COVER_HDR_SIZE || !HasMagic(in)) return false;
    le::GetWStr(in + kNameAt, PACKED_COVER_NAME_CHARS, h->szName, PACKED_COVER_NAME_CHARS);
    uint32_t *v[6] = {&h->dwFrontOffset, &h->dwFrontSize, &h->dwBackOffset, &h->dwBackSize, &h->dwSpineOffset, &h->dwSpineSize};
    for (int i = 0; i < 6; ++i) *v[i] = le::U32(in + kOffsetsAt + 4 * i);
    return true;
}

BOOL IsPackedCoverFile(const wchar_t *path)
{
    if (!path) return FALSE;
    ScopedHandle f = OpenFileForReading(path);
    uint8_t b[2 * kMagicChars];
    DWORD got = 0;
    return f && ReadFile(f.get(), b, sizeof b, &got, nullptr) && got == sizeof b && HasMagic(b);
}

int InstallPackedCoverFile(HWND owner, const wchar_t *path)
{
    if (IsRestrictedUser()) {
        ShowErrorMessage(owner, 1622);
        return 0;
    }
    ScopedHandle f = OpenFileForReading(path, 0);
    if (!f) return 0;
    LARGE_INTEGER len{};
    uint8_t raw[PACKED_COVER_HDR_SIZE];
    DWORD got = 0;
    PACKED_COVER_HDR h{};
    if (!GetFileSizeEx(f.get(), &len) || !ReadFile(f.get(), raw, sizeof raw, &got, nullptr)) return 0;
    if (got != sizeof raw || !PackedCoverHdrFromBytes(raw, got, &h)) return 0;
    // Every picture is checked to lie in the file, read and decoded before anything is written.
    const ULONGLONG fileLen = ULONGLONG(len.QuadPart);
    if (!PartInside(h.dwFrontOffset, h.dwFrontSize, fileLen) || !PartInside(h.dwBackOffset, h.dwBackSize, fileLen) ||
        !PartInside(h.dwSpineOffset, h.dwSpineSize, fileLen) || !IsValidFileName(h.szName))
        return 0;
    std::vector<uint8_t> front, back, spine;
    if (!ReadPart(f.get(), h.dwFrontOffset, h.dwFrontSize, front) || !ReadPart(f.get(), h.dwBackOffset, h.dwBackSize, back) ||
        !ReadPart(f.get(), h.dwSpineOffset, h.dwSpineSize, spine))
        return 0;
    f.Close();
    for (const std::vector<uint8_t> *part : {&front, &back, &spine}) {
        void *dib = DibFromMemoryImage(part->data(), DWORD(part->size()));
        if (!dib) return 0;
        FreePtr(&dib);
    }
    wchar_t folder[3][MAX_PATH];
    const wchar_t *const kParts[3] = {L"FRONT", L"BACK", L"SPINE"};
    wchar_t cover[MAX_PATH];
    if (!GetCatalogFolder(L"", cover)) return 0;
    CreateDir(cover);
    for (int i = 0; i < 3; ++i) {
        if (!GetCatalogFolder(kParts[i], folder[i])) return 0;
        CreateDir(folder[i]);
    }
    wchar_t target[3][MAX_PATH];
    _snwprintf(target[0], MAX_PATH - 1, L"%ls\\%ls", folder[0], h.szName);
    target[0][MAX_PATH - 1] = 0;
    if (!GetUniqueFileName(target[0])) return 0;
    const wchar_t *name = GetFileName(target[0]);
    for (int i = 1; i < 3; ++i) {
        _snwprintf(target[i], MAX_PATH - 1, L"%ls\\%ls", folder[i], name);
        target[i][MAX_PATH - 1] = 0;
    }
    const std::vector<uint8_t> *parts[3] = {&front, &back, &spine};
    for (int i = 0; i < 3; ++i) {
        if (SaveFile(target[i], parts[i]->data(), DWORD(parts[i]->size()), nullptr, nullptr)) continue;
        // A cover is whole or not there: what this install wrote goes again.
        for (int k = 0; k < i; ++k) DeleteFileW(target[k]);
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    return 1;
}

BOOL IsPackedCoverChordDown()
{
    for (int key : kChord)
        if (!(GetKeyState(key) & 0x8000)) return FALSE;
    return TRUE;
}

int ExportPackedCoverFile(HWND owner, ABM_WND *a)
{
    if (!a || !IsPackedCoverChordDown()) return 0;
    CreateDefaultAlbumCovers(a);
    wchar_t name[PACKED_COVER_NAME_CHARS] = L"";
    if (DialogBoxParamW(g.hInst, L"SETCVRNAMEDIALOG", owner, SetCvrNameDlgProc, LPARAM(name)) != 1) return 0;
    if (!ChangeFileExtension(name, L"jpg") || wcslen(name) >= PACKED_COVER_NAME_CHARS || !IsValidFileName(name)) {
        ShowBadName(owner);
        return 0;
    }
    wchar_t out[MAX_PATH] = L"";
    if (!SelectSaveFile(owner, out, nullptr, 2514, nullptr, 1139)) return 0;
    const int saved = SavePackedCoverFile(a, name, out);
    if (saved < 0) ShowErrorMessage(owner, 1659);
    if (saved == 0) ShowErrorMessage(owner, 1609);
    return saved > 0 ? 1 : 0;
}

int SavePackedCoverFile(const ABM_WND *a, const wchar_t *name, const wchar_t *out)
{
    wchar_t files[3][MAX_PATH];
    if (!GetAlbumCoverPaths(a, files[0], files[2], files[1])) return -1;  // front, back, spine order
    std::vector<uint8_t> data(PACKED_COVER_HDR_SIZE);
    PACKED_COVER_HDR h{};
    lstrcpynW(h.szName, name, PACKED_COVER_NAME_CHARS);
    uint32_t *at[3][2] = {{&h.dwFrontOffset, &h.dwFrontSize}, {&h.dwBackOffset, &h.dwBackSize},
                          {&h.dwSpineOffset, &h.dwSpineSize}};
    for (int i = 0; i < 3; ++i) {
        DWORD cb = 0;
        MemBlock bytes(LoadFile(files[i], &cb));
        if (!bytes) return -1;
        *at[i][0] = uint32_t(data.size());
        *at[i][1] = cb;
        const uint8_t *p = bytes.as<uint8_t>();
        data.insert(data.end(), p, p + cb);
    }
    PackedCoverHdrToBytes(data.data(), h);
    // Written whole or not at all, so no broken cover file is left for others to install.
    return SaveFile(out, data.data(), DWORD(data.size()), nullptr, nullptr) ? 1 : 0;
}

INT_PTR CALLBACK SetCvrNameDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Room for ".jpg" within the 256 units of the stored name.
    return HandleTextEntryDialog(dlg, msg, wp, lp, IDC_CVRNAME_EDIT, PACKED_COVER_NAME_CHARS - 5);
}
