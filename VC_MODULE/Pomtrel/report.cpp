// The whole report, section by section in their fixed order.
#include "VC_MODULE/Pomtrel/report.h"

std::wstring BuildEnvironmentReport(const POMTREL_STATE &state)
{
    return BuildSystemSection(state) + BuildOsSection(state) + BuildDiskSection() + BuildHardwareSection() + BuildExcelSection();
}
