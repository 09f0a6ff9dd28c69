// The entry-history INI in the user's temporary folder, and the UTF-16 profile writer that
// other INI files of the library use too.
#pragma once
#include <string>

// Path of "MALTREVIRUINI.INI".
std::wstring HistoryFilePath();
// Writes (or, with a null value, deletes) one key of a private-profile file, first making
// sure the file is UTF-16 with FF FE so that the system keeps writing it in UTF-16.
bool WriteUnicodeProfileString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *file);

// The entry history as it stands, held in memory so that a change of several of its entries
// can be undone whole: Restore puts the file back byte for byte, with the sections that the
// water-system entries name. Without the file there is nothing to put back.
class HistorySnapshot {
public:
    HistorySnapshot();
    // The file was read whole (or was not there).
    bool Held() const { return held_; }
    bool Restore() const;

private:
    std::wstring path_;
    std::string bytes_;
    bool held_ = false, missing_ = false;
};
