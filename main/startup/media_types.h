// Media kinds of files, as frames store them: one table of the kinds the program tells apart,
// with what each kind means to it.
#pragma once
#include <cstdint>
#include "shared/album_profile/abm_frame.h"
#include "platform/Corvell/pictures.h"

// The kinds by name. Numbers below 4096 are the common library's image formats; 4097 and up
// its kinds of other files and the program's frame kinds (ABM_KIND_*).
enum MEDIA_KIND : unsigned {
    MEDIA_KIND_NONE = 0,
    MEDIA_KIND_PLAIN_STILL = 1,      // a "jpg" or "bmp" file, or a missing one, taken unasked
    MEDIA_KIND_MOVIE_MCI = 59,
    MEDIA_KIND_MOVIE = 4097,         // avi, mpg, mpeg, wmv, asf
    MEDIA_KIND_MOVIE_QT = 4098,      // mov, mp4, m4v, 3gp
    MEDIA_KIND_LINK = ABM_KIND_LINK, // a picture outside the album folder, by its full path
    MEDIA_KIND_MOVIE_FRAME = 4101,   // a frame counted as a movie
    MEDIA_KIND_URL = ABM_KIND_URL,   // an internet shortcut
    MEDIA_KIND_CONTROL = 4106,       // a control file naming a command of the album window
    MEDIA_KIND_NO_STILL = 4107,      // a kind kept out of still-image operations
    MEDIA_KIND_RESERVED = ABM_KIND_RESERVED,  // a frame kept free for a picture to come
};

enum MEDIA_TRAIT : uint32_t {
    kMediaPlayedMovie = 1u << 0,   // played as a movie (PlayMovie)
    kMediaMovieFrame  = 1u << 1,   // a frame of it counts as a movie (IsFrameMovie)
    kMediaNoStill     = 1u << 2,   // kept out of still-image operations (GetStillImageType)
    kMediaNoImage     = 1u << 3,   // kept out of image operations on frames (GetFrameImageType)
    kMediaCached      = 1u << 4,   // its parameters are kept for the run
    kMediaNotShown    = 1u << 5,   // the library reports it, the program shows nothing of it
};

// True when the kind has every trait asked.
bool MediaKindHas(unsigned kind, uint32_t traits);

// The media kind of the file: the common library's image-kind code, 0 for a missing file or
// one that is no media.
unsigned GetMediaFileType(const wchar_t *path);
// The same, with the file's key-file answer (IsKeyFile) in *key whenever the kind is not 0.
unsigned GetMediaFileType(const wchar_t *path, int *key);
// The first bytes of a file as the kind check read them; `read` false when it read none (the
// kind was known, or the file was not opened).
struct MEDIA_FILE_HEAD {
    char bytes[64];
    DWORD n = 0;
    bool read = false;
};
// The same, with the file's first bytes in *head as far as the check read them.
unsigned GetMediaFileType(const wchar_t *path, int *key, MEDIA_FILE_HEAD *head);

// The run's media-kind cache: the files whose kind took opening them (the kinds with
// kMediaCached, and key files whatever their kind), each with the picture's facts as
// GetImageParam read them; a file the library could not read is never kept. True when the
// file has an entry, with its kind and facts.
bool FindFromMFbuf(const wchar_t *path, unsigned *kind, CORVELL_IMAGE_PARAM *param);
// Forgets every entry (after pictures were changed in place).
void FlushMFbuf();
