// Exports of CALDRIX.DLL: the photo and index XML writers.
#pragma once
#include "shared/export.h"
