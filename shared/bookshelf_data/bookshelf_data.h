// What the main program and its companion programs read alike of the stored data: the names
// of the bookshelf folders ("data", "data1", ...), the data folder an installation uses and
// its bookshelf root, and the album-print settings block [PrntAbm] Option of a bookshelf
// profile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace bksdata {

// "data" for bookshelf 0, "data" and the number for the others.
std::wstring BookshelfFolderName(int n);
// The bookshelf number of a folder name (letter case aside): "data" is 0, "data" and a
// decimal number without leading zeros and below `limit` is that number; -1 for any other.
int BookshelfNumberOfName(const std::wstring &name, int limit);

// The data folder of a program folder: the program folder itself when its "Profile.dat" has
// [common] Checked other than 0 or the system keeps no per-user folders, else the per-user
// data folder. *pbPerUser tells which; an empty result means the per-user folder could not be
// found.
std::wstring ChooseDataFolder(const std::wstring &programFolder, bool *pbPerUser);
// [common] RootDir of the data folder's "Profile.dat": the folder that holds the bookshelves
// in place of the data folder; empty when it is not set.
std::wstring BookshelfRootSetting(const std::wstring &dataFolder);

// [common] DataDir of a bookshelf folder's profile "BKSPROF.DAT": the folder that holds the
// bookshelf's albums in place of the bookshelf folder; empty when it is not set.
std::wstring BookshelfAlbumFolderSetting(const std::wstring &bookshelfFolder);

// [PrntAbm] Option of a bookshelf profile "BKSPROF.DAT".
constexpr size_t kPrntAbmOptionSize = 1376;
constexpr size_t kPrntAbmPrinterOffset = 444;  // the ledger printer's name to the block's end
constexpr size_t kPrntAbmPrinterChars = (kPrntAbmOptionSize - kPrntAbmPrinterOffset) / 2;
static_assert(kPrntAbmPrinterOffset + 2 * kPrntAbmPrinterChars == kPrntAbmOptionSize);
// Reads the block; false (the block untouched) when the profile has none of that size.
bool ReadPrntAbmOption(const wchar_t *bksProfile, uint8_t (&block)[kPrntAbmOptionSize]);
// The ledger printer named in the block (empty: none chosen).
std::wstring PrntAbmPrinterName(const uint8_t (&block)[kPrntAbmOptionSize]);

} // namespace bksdata
