// Reading the files of a delivered electronic delivery, and the checks that keep names taken
// from it inside the folders they are meant for.
#pragma once
#include <string>

namespace delivery_in {

// How a delivery file's bytes become text.
enum class DeliveryCoding {
    Automatic,  // FF FE: UTF-16 LE after the mark; anything else: the ANSI code page
    Utf8,       // every byte as UTF-8 (a mark, if any, stays as U+FEFF)
};

// The expressway photo editions deliver UTF-8.
bool IsUtf8PlanFlag(int planFlag);
DeliveryCoding CodingOfPlanFlag(int planFlag);

enum class DeliveryRead { Ok, CannotOpen, BadBytes };
// Reads a whole file into text, cut at its first zero unit as the tag searches see it.
// BadBytes: the ANSI bytes are not valid text of the code page (nothing is guessed).
DeliveryRead ReadDeliveryText(const std::wstring &path, DeliveryCoding coding, std::wstring &text);

// Folder + "\" + name when the result fits in 259 characters; empty otherwise.
std::wstring DeliveryPath(const std::wstring &folder, const std::wstring &name);

// A name from a delivered file that is to become one file name in a folder: no drive, no
// separator, no "." or ".." and no control character.
bool IsPlainFileName(const std::wstring &name);

// The name without its last "." and what follows (the whole name when it has none).
std::wstring NameStem(const std::wstring &name);

// A shooting date with "-" and "/" removed; a month or day written with one digit between
// separators gets its leading zero ("2016/1/5" -> "20160105").
std::wstring CompactShootingDate(const std::wstring &date);

// A serial number as decimal digits after leading blanks ("010" is ten); 0 without digits.
unsigned long ParseSerialNumber(const std::wstring &text);

// Modal OK boxes of the import; tests put a recorder in their place.
using ImportMessageSink = void (*)(const wchar_t *text, unsigned type);
void SetImportMessageSink(ImportMessageSink sink);
void ShowImportMessage(const std::wstring &text, unsigned type = 0);
// True while a test's recorder takes the messages.
bool ImportMessagesRecorded();

// A delivered document that holds the end tag of its first element (after the declaration,
// the document type and comments): a file cut short lacks it.
bool HoldsClosedRootElement(const std::wstring &text);
// How a delivered document stands: whole (its elements pair up and close), cut short (an
// element, comment or tag left open at the end), or broken (an end tag that does not close
// the element open).
enum class XmlShape { Whole, Cut, Broken };
// With `root`, it also receives the name of the document's one outermost element; empty when
// there is none or there are several side by side.
XmlShape ShapeOfXmlDocument(const std::wstring &text, std::wstring *root = nullptr);
// Says that `path` was cut short; -1.
int RefuseCutDocument(const std::wstring &path);
// Says that the tags of `path` do not pair up; -1.
int RefuseBrokenDocument(const std::wstring &path);
// Says that `path` is not enclosed in the one element `root` that a file of its name is; -1.
int RefuseForeignRoot(const std::wstring &path, const std::wstring &root);

} // namespace delivery_in
