// The fixed parts of PHOTO.XML and of the index file: headers, the photo file's basic block,
// the construction block of the photo-only editions.
#pragma once
#include "construction/delivery_out/photoxml/photo_xml_options.h"
#include "shared/caldrix/zedir.h"
#include "shared/editions/editions.h"
#include <string>

// Declaration, document type, stylesheet line (sheet not 0) and "<photodata ...>"; false when
// the edition has no photo document type (nothing is appended then).
bool AddPhotoHeader(std::wstring &out, const DeliveryEdition &e, int nPhotoInfoEdition, const PhotoXmlOptions &options);
// The lines inside "<基礎情報>" of PHOTO.XML.
void AddPhotoBasicBlock(std::wstring &out, const DeliveryEdition &e, const PhotoXmlOptions &options);
// "<工事情報>" of the photo-only editions 3 and 7; nothing when every item is empty.
void AddPhotoConstructionBlock(std::wstring &out, const DeliveryEdition &e, const ZEDIR_INF &inf);

// Declaration, document type, stylesheet line (sheet not 0) and the root start tag of the
// edition's index file; false for an edition without one.
bool AddIndexHeader(std::wstring &out, const DeliveryEdition &e, const PhotoXmlOptions &options);
// The root end tag of the edition's index file.
std::wstring IndexFileEndTag(const DeliveryEdition &e);
