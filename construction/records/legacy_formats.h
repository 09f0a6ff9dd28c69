// The non-XML registration files of the public records systems, as the record import reads
// them: TECRIS "fd" (fixed records) and CORINS "cfd" (comma lines). Both are ANSI text read
// in text mode, so offsets count a CR LF pair as one byte.
#pragma once
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kTecrisRecordBytes = 11741;
constexpr size_t kCorinsLineBytes = 11741;
constexpr int kCorinsRegistrationCommas = 64;

// The file's bytes as a text-mode read gives them: CR LF reads as LF, Ctrl-Z ends the data.
bool ReadTextModeFile(const wchar_t *path, std::string &data);

struct TecrisField { size_t offset; size_t width; };
namespace tecris {
constexpr TecrisField State{0, 1}, ListNumber{20, 10}, Name{102, 90}, DesignCode{192, 60}, RegistrationNumber{252, 10},
    OrdererCode{262, 8}, OrdererName{270, 70}, FirstDay{557, 8}, LastDay{565, 8}, AddressCode{573, 5},
    Address{578, 40}, Water1Code{618, 5}, Water1Name{623, 40}, Water2Code{663, 5}, Water2Name{668, 40},
    Outline{787, 600}, MainContent{1445, 1};
constexpr TecrisField FieldsOfWork[] = {{731, 7}, {738, 7}, {745, 7}};
constexpr TecrisField Keywords[] = {{752, 7}, {759, 7}, {766, 7}, {773, 7}, {780, 7}};
} // namespace tecris

// Number of records in the data (the last may be short).
size_t TecrisRecordCount(const std::string &data);
// Record k as a view into the data: 11,741 bytes, or fewer at the end.
std::string_view TecrisRecord(const std::string &data, size_t k);
// A field of a record as UTF-16: at most its width in bytes, ended by the record's first NUL.
std::wstring TecrisFieldText(std::string_view record, TecrisField field);

// Lines of a registration file, each at most 11,741 bytes with its line end; a longer line
// goes on as the next line. Line ends are not part of the lines.
std::vector<std::string> CorinsLines(const std::string &data);
// Commas of a line; a registration has at least 64.
int CorinsCommaCount(const std::wstring &line);
// Field k: the text between comma k and comma k + 1 (field 0 before the first comma); empty
// when no comma follows it on the line.
std::wstring CorinsField(const std::wstring &line, int k);

// At most n - 1 bytes of the source up to a NUL, from the ANSI code page; a lead byte cut off
// from its trail byte is dropped.
std::wstring ConvertAnsiField(std::string_view source, size_t n);
// Removes what the system classifies as white space at the end (blank, tab, line ends, U+3000).
std::wstring TrimTrailingSpace(std::wstring s);
