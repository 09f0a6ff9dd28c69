// Exports of CALDRIX.DLL for photos: the per-photo information files and the photo database.
// Each family has its own section below; add new declarations at the end of your section.
#pragma once
#include "shared/export.h"
#include "shared/photo_inf.h"
#include <cstddef>
#include <cstdint>

// ---- Per-photo information files, reference drawings, classification -----------------------

// ---- Photo database "G_PHOTO.mdb" -----------------------------------------------------------
