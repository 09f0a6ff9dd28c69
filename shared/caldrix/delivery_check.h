// Exports of CALDRIX.DLL: the delivery check report.
#pragma once
#include "shared/export.h"
