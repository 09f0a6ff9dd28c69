// The one reader and writer of the album profile "MMalbum". The file layer here takes paths
// and records and knows nothing of windows or of `g`, so that the main program and the
// construction library read the record alike; the program's album operations on ABM_WND
// (SaveAlbumProfile, ...) belong to the program's own storage.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "shared/album_profile/album_records.h"

#define ABM_PROFILE_NAME L"MMalbum"
#define ABM_PROFILE_BAD_EXT L".bad"

enum AbmProfileError : int {
    ABMERR_NONE = 0,
    ABMERR_OPEN,       // the profile cannot be opened (missing, locked)
    ABMERR_HEADER,     // empty, short or unreadable header
    ABMERR_MAGIC,      // a magic this version does not know (a newer version's profile)
    ABMERR_NOFRAMES,   // not one frame record readable
    ABMERR_MEMORY,
    ABMERR_CREATE,     // temporary file cannot be created
    ABMERR_WRITE,      // short write, or short read while copying
    ABMERR_MOVE,       // moving the temporary file from the local folder failed
    ABMERR_REPLACE,    // the temporary file could not take the place of the profile
    ABMERR_DAMAGED,    // a record, or the frame count, does not match the file: frames would be lost
};

// An open profile positioned after its header.
struct ABM_PROFILE_READER {
    HANDLE hFile;
    uint64_t nFileSize;
    const ABM_LAYOUT_INFO *layout;
    uint8_t hdr[ABM_HDR_G9_SIZE];   // the header as read, zero beyond its size
    int nError;                     // AbmProfileError of the last failure
    // The records are read through one buffer: the position in the file of the next byte the
    // reader hands out, and the buffered bytes from bufAt on.
    uint64_t pos, bufAt;
    uint8_t *buf;
    uint32_t bufLen;
};

// Opens the profile for reading, reads its header and positions the file after it. Fails
// with ABMERR_OPEN, ABMERR_HEADER (nothing read, or less than its layout's header) or
// ABMERR_MAGIC; the file is never changed.
int OpenAbmProfile(ABM_PROFILE_READER *r, const wchar_t *path);
void CloseAbmProfile(ABM_PROFILE_READER *r);
// Reads the next record head into `f` (older records are converted; `f` is cleared first) and
// the length of the thumbnail bytes that follow. 0 at a short read or an impossible length.
int ReadAbmFrameHead(ABM_PROFILE_READER *r, ABM_FRAME *f, uint32_t *pThumbLen);
// The raw 880 frame bytes of the next current-layout record (for the conversion to the
// previous layout).
int ReadAbmFrameHeadRaw(ABM_PROFILE_READER *r, uint8_t *frame880, uint32_t *pRecordLen);
int ReadAbmBytes(ABM_PROFILE_READER *r, void *buf, uint32_t len);
// Bytes of the file after the reader's position: 0 once the last record has been read.
uint64_t AbmProfileBytesLeft(ABM_PROFILE_READER *r);
int SkipAbmBytes(ABM_PROFILE_READER *r, uint32_t len);

// A profile being written: a temporary file that replaces the profile when it is complete.
struct ABM_PROFILE_WRITER {
    HANDLE hFile;
    wchar_t szProfile[MAX_PATH];
    wchar_t szTemp[MAX_PATH];
    int bNetwork;   // written in the local temporary folder, moved when complete
    int nError;
};

// Creates the temporary file: "MMalbum.tmp" beside the profile, or a unique file in
// `localTempDir` when the profile lies on a network drive (or `bForceLocal`).
int BeginAbmProfileWrite(ABM_PROFILE_WRITER *w, const wchar_t *profilePath, const wchar_t *localTempDir,
                         int bForceLocal = 0);
int WriteAbmBytes(ABM_PROFILE_WRITER *w, const void *data, uint32_t len);
int WriteAbmHeader(ABM_PROFILE_WRITER *w, const ALBUMPROFILEHDRG9 &h);
// u32 (884 + len), the 880-byte frame and `len` thumbnail bytes.
int WriteAbmFrameRecord(ABM_PROFILE_WRITER *w, const ABM_FRAME &f, const void *thumb, uint32_t len);
// Puts the temporary file in place of the profile with write-through; a failure leaves the
// old profile as it was and removes the temporary files; a failed move leaves its own error as
// the thread's last error. `progress` reports the network move.
int CommitAbmProfileWrite(ABM_PROFILE_WRITER *w, LPPROGRESS_ROUTINE progress = nullptr, void *ctx = nullptr);
void AbortAbmProfileWrite(ABM_PROFILE_WRITER *w);

// A whole profile in memory, for callers that neither keep the file open nor show progress.
struct ABM_PROFILE_FRAME {
    ABM_FRAME frame;
    std::vector<uint8_t> thumb;
};
int ReadAbmProfileFile(const wchar_t *path, ALBUMPROFILEHDRG9 *hdr, std::vector<ABM_PROFILE_FRAME> *frames,
                       AbmLayout *pLayout = nullptr);
int WriteAbmProfileFile(const wchar_t *path, const wchar_t *localTempDir, const ALBUMPROFILEHDRG9 &hdr,
                        const std::vector<ABM_PROFILE_FRAME> &frames);

// Moves a profile that cannot be used aside as "MMalbum.bad" (or a free numbered variant) so
// that nothing of it is lost; the new name goes to `outBad`. 1 when it was moved.
int KeepBadAbmProfile(const wchar_t *path, wchar_t *outBad, size_t outChars);
// Copies the profile beside itself under the same kind of name, leaving it in place.
int CopyBadAbmProfile(const wchar_t *path, wchar_t *outBad, size_t outChars);

// Trace sink of the conversions (label, text); none for silence.
typedef void (*ABM_TRACE_PROC)(const wchar_t *label, const wchar_t *text);

// Converts a profile of an older layout to the current one. `out` may equal `in` (converted in
// place); the temporary file lies in `localTempDir`. Attachments of the oldest naming are
// renamed in the folder of `in`. Sets *pConverted when a conversion happened. An empty, short
// or unknown profile is left as it is (ABMERR_HEADER/ABMERR_MAGIC); so is the input on any
// write failure. When not every frame the header counts can be read or bytes follow the last
// one, the frames read whole are converted with the count lowered to them and *pError is
// ABMERR_DAMAGED; converted in place, the old profile is first copied beside as "MMalbum.bad"
// (or a free numbered variant), whose path goes to `outKept` when given, and kept as it is when
// that copy fails. 1 when `out` holds a current-layout profile.
int ConvertAbmProfileToG9(const wchar_t *out, const wchar_t *in, const wchar_t *localTempDir,
                          int *pConverted, int *pError, ABM_TRACE_PROC trace = nullptr,
                          wchar_t *outKept = nullptr, size_t keptChars = 0);
// Builds the previous-layout ("MMalbuG") form of a current profile in `outBytes`, with the
// frames' file names as they stand; neither the profile nor any file of its folder is changed.
// 0 on failure, also when not every counted frame can be read (ABMERR_DAMAGED).
int ConvertAbmProfileToG(std::vector<uint8_t> *outBytes, const wchar_t *profilePath, int *pError,
                         ABM_TRACE_PROC trace = nullptr);
