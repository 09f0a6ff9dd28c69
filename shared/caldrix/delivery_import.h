// Exports of CALDRIX.DLL: the delivery import.
#pragma once
#include "shared/export.h"
