/*
 * Collects the output settings for one edition and derives from them the offset for medium
 * numbers. A setting the edition does not read keeps the default of its field, so later code need
 * not ask for the edition again.
 */
#include "construction/delivery_out/photoxml/photo_xml_options.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "shared/editions/editions.h"

namespace {

std::wstring ReadCutText(const wchar_t *key, const wchar_t *def, size_t maxChars)
{
    std::wstring s = ReadOutputText(L"OPTION", key, def);
    if (s.size() > maxChars) s.resize(maxChars);
    return s;
}

}  // namespace

PhotoXmlOptions ReadPhotoXmlOptions(int nPlanFlag)
{
    PhotoXmlOptions o;
    if (EditionHas(nPlanFlag, kTraitReadsFolder)) o.folder = ReadOutputInt(L"OPTION", L"folder", 0);
    if (EditionHas(nPlanFlag, kTraitReadsOthrsData)) {
        // A missing key means 1 here, while an edition that does not read the key keeps 0. The
        // first leads to offset 0, the second to 1.
        o.othrsData = ReadOutputInt(L"OPTION", L"othrsData", 1);
        o.xml = ReadOutputInt(L"OPTION", L"xml", 0);
        o.othrsDataCreateFlag = ReadCutText(L"othrsDataCreateFlag", L"00000", 5);
    }
    o.jname = ReadOutputInt(L"OPTION", L"jname", 0);
    o.sheet = ReadOutputInt(L"OPTION", L"sheet", 0);
    o.koujiChange = ReadOutputInt(L"OPTION", L"KOUJICHANGE", 0);
    if (o.koujiChange == 1) {
        o.koujiJh = ReadCutText(L"KOUJIJH", L"", 255);
        o.syashiJh = ReadCutText(L"SYASHIJH", L"", 255);
    }
    if (EditionHas(nPlanFlag, kTraitReadsCalsMdb)) o.calsMdb = ReadCutText(L"calsmdb", L"", 259);
    return o;
}

int PhotoXmlMediaOffset(const PhotoXmlOptions &options)
{
    // With offset 1 a stored medium 0 is written as 1.
    if (options.othrsData == 1) return 0;
    if (options.xml == 1 && options.folder == 1) return 0;
    return 1;
}
