// The byte layout of composer files (".cpt", versions 1 to 5) and greeting-card files (".gcd"):
// the one reader and writer of their header, object records, pictures, texts and guide lines,
// and of the layout block the composer carries. No window; the composer's commands that ask
// for the path and show the messages are in pc_files.cpp.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "main/composer/pc_state.h"

constexpr uint32_t PC_FILE_HEADER_SIZE = 32772;
constexpr uint32_t PC_FILE_HEADER_OLD_SIZE = 256;      // versions 1 and 2
constexpr uint32_t PC_OBJECT_RECORD_SIZE = 256;
constexpr uint32_t PC_LAYOUT_BLOCK_OLD_SIZE = 11192;
constexpr uint32_t PC_GRID_PAGE_SIZE = 1896;
constexpr uint32_t PC_GRID_PAGE_OLD_SIZE = 1616;
constexpr int PC_FILE_VERSION = 5;
static_assert(PC_LAYOUT_BLOCK_SIZE == 2264 + 6 * PC_GRID_PAGE_SIZE);
static_assert(PC_LAYOUT_BLOCK_OLD_SIZE == 1496 + 6 * PC_GRID_PAGE_OLD_SIZE);
static_assert(40 + PC_LAYOUT_BLOCK_SIZE <= PC_FILE_HEADER_SIZE);

// The version of a file's first 16 bytes: 1 to 5 for a composer file, 4 (old layout) or 5 for
// a greeting card (*pbCard set); 0 for anything else.
int PcMagicVersion(const uint8_t *magic16, bool *pbCard);

// Object records (256 bytes). Block references are written as 0 and never read back.
void PcImageToBytes(uint8_t *out, const PC_IMAGE &o);
void PcImageFromBytes(PC_IMAGE &o, const uint8_t *in);
void PcTextToBytes(uint8_t *out, const PC_TEXT &o);
void PcTextFromBytes(PC_TEXT &o, const uint8_t *in, bool bOldLayout);
// The guide-point counts travel in the record; the arrays follow the text in the file.
void PcFxTextToBytes(uint8_t *out, const PC_FXTEXT &o);
void PcFxTextFromBytes(PC_FXTEXT &o, const uint8_t *in, bool bOldLayout);
// The layout block of the old layout (LOGFONTA faces, grid texts in the system code page) in
// the current one.
void ConvertPcLayoutBlock(uint8_t *out13640, const uint8_t *old11192);

// What a file holds, read whole before any of it reaches the composer. The blocks of the
// objects belong to the content until Take... moves them out.
struct PC_FILE_CONTENT {
    int nVersion = 0;
    bool bCard = false;
    int nOrientation = 0;
    COLORREF crPaper = 0xFFFFFF;
    bool bHasLayout = false;   // versions 3 to 5
    std::vector<uint8_t> layout;
    std::vector<PC_IMAGE> images;
    std::vector<PC_TEXT> texts;
    std::vector<PC_FXTEXT> fxTexts;
    PC_FILE_CONTENT() = default;
    PC_FILE_CONTENT(const PC_FILE_CONTENT &) = delete;
    PC_FILE_CONTENT &operator=(const PC_FILE_CONTENT &) = delete;
    ~PC_FILE_CONTENT();
    void Clear();
};

enum PC_FILE_RESULT : int {
    PCF_OK = 0,
    PCF_OPEN,        // the file cannot be opened or read
    PCF_SHORT,       // fewer than 16 bytes
    PCF_NOT_CARD,    // another magic where a greeting card was asked for
    PCF_NOT_PC,      // another magic where a composer file was asked for
    PCF_DAMAGED,     // a count, length or picture that the file does not hold
    PCF_MEMORY,
    PCF_CREATE,      // the file cannot be created
    PCF_WRITE,       // writing failed part-way; nothing is left of the new file
};

// Reads a whole file of the kind asked for. Every count and length is checked against what
// the file holds before anything is allocated, and every picture must be a picture block;
// on any failure the content is empty.
int ReadPcFileContent(const wchar_t *path, bool bCard, PC_FILE_CONTENT *out);

// Writes the current version (or the current greeting card) from the objects. The file is
// written beside the target under a temporary name and takes its place only when complete,
// so a failure leaves an existing file as it was.
int WritePcFileContent(const wchar_t *path, bool bCard, int nOrientation, COLORREF crPaper, const uint8_t *layout13640,
                       const PC_IMAGE *images, int nImages, const PC_TEXT *texts, int nTexts, const PC_FXTEXT *fx,
                       int nFx);

// A picture block of the common library as composer, scrap and album files store it: a packed
// DIB whose header, colours and pixels fit its block, or an animation block.
bool IsPictureBlock(const void *block);
