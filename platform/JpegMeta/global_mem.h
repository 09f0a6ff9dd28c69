// Fixed, zero-filled global memory blocks: the blocks that the photo metadata libraries hand
// out (the Lumetra2 packet) are freed by outside callers with FreeStr, so they come from the
// Windows global heap.
#pragma once
#include <windows.h>

void *GlobalAllocChecked(SIZE_T bytes);
void GlobalFreeChecked(void **block);
bool IsReadableMemory(const void *p, SIZE_T bytes);
