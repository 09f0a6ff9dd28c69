// Stand-in office driver: this system automates no spreadsheet or word processor.
#include "construction/records/office_driver.h"

namespace {

bool NoWorkbook(const wchar_t *, HWND *mainWindow)
{
    if (mainWindow) *mainWindow = nullptr;
    return false;
}

bool NoDocument(const wchar_t *) { return false; }

const OfficeDriver StandIn = {NoWorkbook, NoDocument};
const OfficeDriver *s_driver = &StandIn;

} // namespace

const OfficeDriver &CurrentOfficeDriver() { return *s_driver; }
void SetOfficeDriver(const OfficeDriver *driver) { s_driver = driver ? driver : &StandIn; }
