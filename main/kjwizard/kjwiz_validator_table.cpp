// Which control is checked by which validator.
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"

namespace {

// Maps control ids to the functions that check them. ValidateWizPage asks FindWizValidator for
// each id of a page and calls what it gets with the window, the page and the plan flag; an id
// without a row yields null and is passed over.
struct VALIDATOR_ROW {
    int nCtrlId;
    KJWIZ_VALIDATOR pfn;
};

// Each id stands here once, so the order of the rows has no effect. A control left out of the
// table is accepted unchecked, without a warning.
const VALIDATOR_ROW kValidators[] = {
    {301, ValidateYear},          {302, ValidateNumber},        {304, ValidateRouteName},
    {305, ValidateName},          {306, ValidatePlace},         {307, ValidateWorkField},
    {308, ValidateWorkIndustry},  {311, ValidateAmount},        {316, ValidateContent},
    {317, ValidateRegistration},  {330, ValidateOrdererCode},   {331, ValidateOrdererName},
    {332, ValidateOrdererLarge},  {333, ValidateOrdererMiddle}, {334, ValidateOrdererSmall},
    {335, ValidateContractorName}, {336, ValidateContractorCode}, {337, ValidateContractorNote},
    {338, ValidateMainContent},   {341, ValidateFacilityName},  {342, ValidateSpare},
    {343, ValidateContractNumber}, {360, ValidateSystemVersion}, {362, ValidateGeodetic},
    {318, ValidateStartN},        {319, ValidateStartM},        {320, ValidateEndN},
    {321, ValidateEndM},          {366, ValidateWest},          {367, ValidateEast},          {368, ValidateNorth},
    {369, ValidateSouth},         {472, ValidateWorkTypes},     {473, ValidateAddresses},
    {474, ValidateFacilityNames}, {475, ValidateWaterSystems},  {476, ValidateKeywords},
    {479, ValidateBusinessFields},  {501, ValidateMethods},    {482, ValidateWorkWaterSystems},
    {483, ValidateFacilities},      {503, ValidateStationList},
};

}  // namespace

KJWIZ_VALIDATOR FindWizValidator(int id)
{
    // For example 301 gives ValidateYear, while the check box 465 has no row and gives null.
    for (const VALIDATOR_ROW &r : kValidators)
        if (r.nCtrlId == id) return r.pfn;
    return nullptr;
}
