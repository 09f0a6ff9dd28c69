// The XMP packet of a blackboard photo mapped into PHOTO_INF: parsed with the system's XML
// document object, the first rdf:Description walked recursively.
#pragma once
#include "shared/photo_inf.h"

struct IXMLDOMDocument2;
struct IXMLDOMNode;

enum XMP_FIELD_KIND {
    XMP_TEXT,         // the value replaces the field, cut to its width
    XMP_MARK,         // 1 when the value is exactly "True", else 0
    XMP_ITEM_APPEND,  // appended to 施工管理値 with one space, only under the "item" prefix
};

struct XMP_FIELD_ENTRY {
    const wchar_t *localName;
    int number;
    XMP_FIELD_KIND kind;
    size_t offset;    // byte offset of the field in PHOTO_INF
    int width;        // field width in UTF-16 units, terminator included
};

// The entry of a local name (exact match), or null.
const XMP_FIELD_ENTRY *FindXmpField(const wchar_t *localName);

// A document object with external resolution and validation off; null when none can be made.
IXMLDOMDocument2 *CreateXmpDocument();
// Loads UTF-16 XML text from memory only; false when it is not well-formed.
bool LoadXmpText(IXMLDOMDocument2 *doc, const wchar_t *xml);
// The first element named "rdf:Description" (AddRef'd), or null.
IXMLDOMNode *FirstPhotoDescription(IXMLDOMDocument2 *doc);

void WalkPhotoDescription(IXMLDOMNode *element, PHOTO_INF *record);
void WriteXmpValue(const wchar_t *localName, const wchar_t *value, const wchar_t *prefix, PHOTO_INF *record);
void JoinListItems(IXMLDOMNode *element, wchar_t *destination, int width);

// Parsing result of FillPhotoInfFromXmp.
enum XMP_FILL_RESULT {
    XMP_FILL_PARSE_FAILED,
    XMP_FILL_NO_DESCRIPTION,  // well-formed, record untouched
    XMP_FILL_DONE,            // record cleared, date and marks set, description walked
};
XMP_FILL_RESULT FillPhotoInfFromXmp(IXMLDOMDocument2 *doc, const wchar_t *xml, const wchar_t *date, PHOTO_INF *record);
