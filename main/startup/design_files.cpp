#include "main/startup/design_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/le_bytes.h"
#include <cstdio>
#include <cstring>

BOOL FindFirstFileIn(const wchar_t *folder, const wchar_t *pattern, wchar_t *out)
{
    wchar_t spec[MAX_PATH];
    _snwprintf(spec, MAX_PATH - 1, L"%ls\\%ls", folder, pattern);
    spec[MAX_PATH - 1] = 0;
    wcscpy(out, spec);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(spec, &fd);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    BOOL found = FALSE;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            _snwprintf(out, MAX_PATH - 1, L"%ls\\%ls", folder, fd.cFileName);
            out[MAX_PATH - 1] = 0;
            found = TRUE;
        }
    } while (!found && FindNextFileW(h, &fd));
    FindClose(h);
    return found;
}

namespace {

// The PE headers of a file image in memory: where the optional header and the section table
// lie, all inside the image.
struct PeLayout {
    size_t opt = 0, sections = 0;
    uint16_t optSize = 0, nSections = 0;
    uint32_t symbols = 0, nSymbols = 0;  // the COFF symbol table a linker may leave after the sections
};

bool ReadPeLayout(const uint8_t *f, size_t len, PeLayout *out)
{
    auto in = [&](size_t off, size_t n) { return off <= len && n <= len - off; };
    if (!in(0, 64) || f[0] != 'M' || f[1] != 'Z') return false;
    const uint32_t pe = le::U32(f + 60);
    if (!in(pe, 24) || memcmp(f + pe, "PE\0\0", 4) != 0) return false;
    out->nSections = le::U16(f + pe + 6);
    out->symbols = le::U32(f + pe + 12);
    out->nSymbols = le::U32(f + pe + 16);
    out->optSize = le::U16(f + pe + 20);
    out->opt = pe + 24;
    out->sections = out->opt + out->optSize;
    return in(out->opt, out->optSize) && out->optSize >= 2 && in(out->sections, size_t(out->nSections) * 40);
}

// Counts the pictures of a pack loaded as data and tells whether each one decodes.
struct PictureCount {
    int pictures = 0;
    bool bad = false;
};

// The signatures of the picture formats the decoder reads.
bool LooksLikePicture(const uint8_t *b, DWORD n)
{
    auto starts = [&](const char *sig, DWORD len) { return n >= len && memcmp(b, sig, len) == 0; };
    return starts("BM", 2) || starts("\xFF\xD8", 2) || starts("\x89PNG", 4) || starts("GIF8", 4) ||
           starts("II*\0", 4) || starts("MM\0*", 4);
}

BOOL CALLBACK CountRawPicture(HMODULE pack, LPCWSTR type, LPWSTR name, LONG_PTR param)
{
    auto *c = reinterpret_cast<PictureCount *>(param);
    HRSRC res = FindResourceW(pack, name, type);
    HGLOBAL data = res ? LoadResource(pack, res) : nullptr;
    const void *bytes = data ? LockResource(data) : nullptr;
    const DWORD size = res ? SizeofResource(pack, res) : 0;
    void *dib = bytes && size ? DibFromMemoryImage(bytes, size) : nullptr;
    if (!dib) {
        // A pack holds mostly pictures, but other data may lie beside them: only what begins as
        // a picture and does not decode makes the pack unusable.
        if (!bytes || !size || LooksLikePicture(static_cast<const uint8_t *>(bytes), size)) {
            c->bad = true;
            return FALSE;
        }
        return TRUE;
    }
    FreePtr(&dib);
    ++c->pictures;
    return TRUE;
}

BOOL CALLBACK CountBitmap(HMODULE pack, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto *c = reinterpret_cast<PictureCount *>(param);
    HANDLE bm = LoadImageW(pack, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!bm) {
        c->bad = true;
        return FALSE;
    }
    DeleteObject(bm);
    ++c->pictures;
    return TRUE;
}

} // namespace

BOOL FileExportsAnyOf(const wchar_t *path, const char *const *names, int count)
{
    DWORD len = 0;
    uint8_t *f = static_cast<uint8_t *>(LoadFile(path, &len));
    if (!f) return FALSE;
    BOOL found = FALSE;
    auto in = [&](size_t off, size_t n) { return off <= len && n <= len - off; };
    do {
        PeLayout pe;
        if (!ReadPeLayout(f, len, &pe)) break;
        const size_t opt = pe.opt, sect = pe.sections;
        const uint16_t optSize = pe.optSize, nSections = pe.nSections;
        uint16_t magic = le::U16(f + opt);
        size_t dirOff = magic == 0x20b ? opt + 112 : magic == 0x10b ? opt + 96 : 0;
        if (!dirOff || !in(dirOff, 8) || dirOff + 8 > opt + optSize) break;
        uint32_t expRva = le::U32(f + dirOff);
        // The file offset of an address of the image; false when no section holds it.
        auto toOff = [&](uint32_t rva, size_t *out) {
            for (uint16_t i = 0; i < nSections; ++i) {
                size_t s = sect + size_t(i) * 40;
                uint32_t va = le::U32(f + s + 12), vsize = le::U32(f + s + 8), raw = le::U32(f + s + 20),
                         rsize = le::U32(f + s + 16);
                uint32_t span = vsize > rsize ? vsize : rsize;
                if (rva >= va && rva - va < span) {
                    *out = size_t(raw) + (rva - va);
                    return true;
                }
            }
            return false;
        };
        size_t exp;
        if (!expRva || !toOff(expRva, &exp) || !in(exp, 40)) break;
        uint32_t nNames = le::U32(f + exp + 24), namesRva = le::U32(f + exp + 32);
        size_t table;
        if (!toOff(namesRva, &table) || !in(table, size_t(nNames) * 4)) break;
        for (uint32_t i = 0; i < nNames && !found; ++i) {
            size_t nameOff;
            if (!toOff(le::U32(f + table + 4 * i), &nameOff)) continue;
            for (int k = 0; k < count && !found; ++k) {
                size_t n = strlen(names[k]) + 1;
                if (in(nameOff, n) && memcmp(f + nameOff, names[k], n) == 0) found = TRUE;
            }
        }
    } while (false);
    FreePtr(&f);
    return found;
}

BOOL IsWholeLibraryFile(const wchar_t *path)
{
    DWORD len = 0;
    uint8_t *f = static_cast<uint8_t *>(LoadFile(path, &len));
    if (!f) return FALSE;
    PeLayout pe;
    bool whole = ReadPeLayout(f, len, &pe);
    for (uint16_t i = 0; whole && i < pe.nSections; ++i) {
        const uint8_t *s = f + pe.sections + size_t(i) * 40;
        const uint64_t raw = le::U32(s + 20), rsize = le::U32(s + 16);
        whole = rsize == 0 || raw + rsize <= len;
    }
    // The symbol table and the string table after it (its first four bytes give its size).
    if (whole && pe.symbols) {
        const uint64_t strings = uint64_t(pe.symbols) + uint64_t(pe.nSymbols) * 18;
        whole = strings + 4 <= len && strings + le::U32(f + strings) <= len;
    }
    FreePtr(&f);
    return whole;
}

BOOL IsWholeDesignPack(const wchar_t *path)
{
    // A pack cut short lacks its last sections, where its pictures lie.
    if (!IsWholeLibraryFile(path)) return FALSE;
    // Loaded as data, as the windows load it: every picture it holds decodes, and it holds one.
    HMODULE pack = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!pack) return FALSE;
    PictureCount c;
    EnumResourceNamesW(pack, RT_RCDATA, CountRawPicture, reinterpret_cast<LONG_PTR>(&c));
    if (!c.bad) EnumResourceNamesW(pack, RT_BITMAP, CountBitmap, reinterpret_cast<LONG_PTR>(&c));
    FreeLibrary(pack);
    return !c.bad && c.pictures > 0;
}
