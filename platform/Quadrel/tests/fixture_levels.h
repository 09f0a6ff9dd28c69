// The construction-camera photos of make_fixtures.sh and the six levels each carries, as its
// levels.txt lists them.
#pragma once
#include <windows.h>
#include <array>
#include <string>
#include <vector>
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

namespace quadrel_test {

// One line of levels.txt: the first cell is the file name, the next six are the levels in order.
struct FixturePhoto {
    std::wstring file;
    std::array<std::wstring, 6> levels;
};

inline std::wstring FixtureFolder() { return testing_util::TestExeFolder() + L"quadrel_fixtures"; }

inline std::vector<FixturePhoto> FixturePhotos()
{
    std::vector<FixturePhoto> out;
    const std::vector<uint8_t> bytes = testing_util::ReadBytes(FixtureFolder() + L"\\levels.txt");
    // The first call only measures, the second converts. The byte count is passed, so no
    // terminator is counted, and empty input gives n = 0 and an empty list.
    const int n = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char *>(bytes.data()), int(bytes.size()), nullptr, 0);
    std::wstring text(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char *>(bytes.data()), int(bytes.size()), text.data(), n);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        // The last line may lack a newline; it then runs to the end of the text.
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(start, end - start);
        start = end + 1;
        std::vector<std::wstring> cells;
        size_t from = 0;
        for (;;) {
            const size_t tab = line.find(L'\t', from);
            // Empty cells are kept, so a missing level does not shift the later ones.
            cells.push_back(line.substr(from, tab == std::wstring::npos ? std::wstring::npos : tab - from));
            if (tab == std::wstring::npos) break;
            from = tab + 1;
        }
        // A name and six levels need seven cells. A blank line gives one cell and is skipped.
        if (cells.size() < 7) continue;
        FixturePhoto p;
        p.file = cells[0];
        for (int i = 0; i < 6; ++i) p.levels[size_t(i)] = cells[size_t(i) + 1];
        out.push_back(p);
    }
    return out;
}

// The result refers into `all`, which must outlive it. An unknown name gives a shared photo with
// empty strings.
inline const FixturePhoto &FixtureNamed(const std::vector<FixturePhoto> &all, const wchar_t *file)
{
    for (const FixturePhoto &p : all)
        if (p.file == file) return p;
    static const FixturePhoto none;
    return none;
}

} // namespace quadrel_test
