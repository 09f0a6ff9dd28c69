// The texts exchanged with the hierarchy tool: the clipboard text of its requests (the item path
// from the root down, one line per level, then a keyword line and further lines) and the lines
// of "kaisou.dat", the photo count of every hierarchy section of the bookshelf.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

constexpr int KAISOU_LEVELS = 5;
constexpr size_t KAISOU_VALUE_CHARS = 128;  // hierarchy values and node names
constexpr size_t KAISOU_PATH_CHARS = 259;   // file paths

// Answers of the protocol's requests.
constexpr LRESULT KAISOU_ALBUM_UNDER_POINT = 121284;
constexpr LRESULT KAISOU_NO_ALBUM_OR_WRITTEN = 121285;
constexpr LRESULT KAISOU_BUILDING_REPAIR = 121287;
constexpr LRESULT KAISOU_COUNT_WRITTEN = 121288;

struct KAISOU_REQUEST {
    std::wstring level[KAISOU_LEVELS];  // levels 1 to 5 of the path; those not given stay empty
    int nLevels = 0;                    // levels the text gave
    bool bKeyword = false;              // the keyword line ended the path
    std::vector<std::wstring> lines;    // lines after the keyword, at most the number asked
};

// Reads a request text: the root line is skipped, the next lines fill the levels until the
// keyword line (none: the path only; every line then runs to its line feed, the last one to the
// end of the text), and up to maxLines lines after the keyword, each cut to lineChars.
KAISOU_REQUEST ParseKaisouText(const wchar_t *text, const wchar_t *keyword, int maxLines, size_t lineChars);
// The level path of a drop point packed as the tool packs it: x in the high word, y in the low.
POINT KaisouDropPoint(LPARAM lp);

// A hierarchy value as the album keeps it: without leading and trailing spaces and ideographic spaces.
std::wstring TrimKaisouValue(const std::wstring &v);

// Five values compared with a path, plan flag 4's way: level 1 must equal value 0; 1 when all
// five are equal, 2 when at the first level that differs the album's value is empty (the album
// lies higher in the hierarchy), 0 otherwise.
int CompareKaisouHigher(const std::wstring (&values)[KAISOU_LEVELS], const std::wstring (&path)[KAISOU_LEVELS]);

// One line of "kaisou.dat": the five values, each followed by a TAB, then the count, CR LF.
std::wstring KaisouCountLine(const std::wstring (&values)[KAISOU_LEVELS], int count);

// What the photo count needs of one frame.
struct KAISOU_FRAME {
    bool bPicture;      // the frame holds a picture
    bool bPlaceholder;  // the picture is the reserved-image placeholder
    bool bDivider;      // a bookmark names the frame
};
// Sections of an album in frame order: the frames before its first divider belong to the album
// itself (divider -1), each divider starts a section of its own. A section is written with its
// count when a divider ends it, and the last one only when it counted photos.
struct KAISOU_SECTION {
    int nDivider;  // frame of the divider, -1 for the album's own values
    int nCount;
};
std::vector<KAISOU_SECTION> CountKaisouSections(const std::vector<KAISOU_FRAME> &frames);
