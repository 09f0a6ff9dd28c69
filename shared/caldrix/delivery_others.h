// Exports of CALDRIX.DLL: the other (non-photo) deliverables.
#pragma once
#include "shared/export.h"
