// Exports of CALDRIX.DLL: delivery size, media counts, photo copy and media numbers.
#pragma once
#include "shared/export.h"
