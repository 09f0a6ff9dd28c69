// Resizing a block of the Windows global memory that the library hands out.
#pragma once
#include <windows.h>

// A zero-filled block of newSize bytes holding the old block's bytes (as many as fit); the
// old block is freed. A null or unreadable block gives a new block. Null, with the old block
// untouched, when the allocation fails.
void *GlobalReAllocChecked(void *block, SIZE_T newSize);
