// The main program's side of a delivery output, as far as the end-to-end tests need it: a
// bookshelf filled into the photo database, the hand-off settings, and the output procedures
// that call the library's exports in the main program's order. A removable medium is a
// drive letter made onto a folder; "changing the medium" moves what it holds aside.
#pragma once
#include <string>
#include <vector>

namespace road_test {

enum class OutputKind { Folder = 1, Removable = 2 };

struct RoadPhoto {
    std::wstring album;     // album folder name
    std::wstring file;      // the photo's own file name
    size_t bytes;
};

struct RoadDrawing {
    int serial;             // the photo it belongs to
    std::wstring name;      // 参考図ファイル名
    std::wstring file;      // source file name in the bookshelf
    size_t bytes;
};

// One medium as the output left it: its number and the folder that holds its files.
struct DeliveredMedium {
    int number;
    std::wstring folder;
};

struct RoadResult {
    bool ok = false;
    std::wstring failure;
    int plannedMedia = 0;
    std::vector<DeliveredMedium> media;
};

// Plan flags 21, 25, 73 and 81 deliver the other deliverables of the support-tool database.
bool IsSupportToolEdition(int nPlanFlag);
const wchar_t *SupportToolIssuer(int nPlanFlag);

// Copies the program folder's DTD and XSLT folders beside the test program, which the library
// takes for the program folder; RemoveProgramData takes away what it put there, so that the
// other test programs of the folder do not find it.
void InstallProgramData();
void RemoveProgramData();

// The removable drive of the test program ("R:"), a drive letter that Wine makes onto a scratch
// folder; empty when none could be made. ReleaseRemovableDrive takes the letter away again.
std::wstring RemovableDrive();
void ReleaseRemovableDrive();

// Fills the bookshelf folder with albums and pictures, "G_PHOTO.mdb" through the photo
// database fill, adds the drawings, and writes "VURUD.XML" for the plan flag.
bool MakeDeliveryBookshelf(const std::wstring &shelf, int nPlanFlag, const std::vector<RoadPhoto> &photos,
                           const std::vector<RoadDrawing> &drawings);

// The index-edition procedure into a folder (DISK<n> per medium) or onto removable media; the
// support-tool editions first copy the other deliverables of the bookshelf's "CALS.mdb".
RoadResult RunIndexEditionOutput(OutputKind kind, int nPlanFlag, const std::wstring &shelf, const std::wstring &output,
                                 int nMediumMB);

// A building-repair bookshelf: the construction hierarchy "ZEVEZEDARAZ.MDB" (ROOT, 工事\建築,
// 設備), one album per entry of `albums` classified under the item path it names ("工事\建築"),
// the photos filled by the building-repair fill, and "VURUD.XML" with the construction name.
struct RepairAlbum {
    std::wstring name;
    std::vector<std::wstring> levels;  // classification of the album: "工事", "建築"
    int photos;
    size_t bytes;
};
bool MakeRepairBookshelf(const std::wstring &shelf, const std::vector<RepairAlbum> &albums);

// The building-repair procedure of plan flags 4 and 31: one folder tree into a folder, or one
// per removable medium.
RoadResult RunBuildingRepairOutput(OutputKind kind, int nPlanFlag, const std::wstring &shelf, const std::wstring &output,
                                   int nMediumMB);

// Every photo of the photo database exactly once over the media, below the construction name
// under the folder of its hierarchy item (plan flag 4) or of its classification (31, given as
// `classFolder`), and on the medium the media count gave it.
std::vector<std::wstring> CheckRepairMedia(int nPlanFlag, const std::vector<DeliveredMedium> &media,
                                           const std::wstring &kojiName, const std::wstring &classFolder,
                                           bool removable);

// Reads what the media hold and compares it with the photo file every medium carries:
// every photo on exactly the medium PHOTO.XML names, its drawings beside it, every medium's
// index file with its own number and the number of media; failures as text, empty when all agree.
std::vector<std::wstring> CheckDeliveredMedia(int nPlanFlag, const std::vector<DeliveredMedium> &media,
                                              size_t expectedPhotos);

} // namespace road_test
