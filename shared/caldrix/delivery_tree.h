// Exports of CALDRIX.DLL: the building-repair folder-tree delivery, its report and the photo stylesheets.
#pragma once
#include "shared/export.h"
