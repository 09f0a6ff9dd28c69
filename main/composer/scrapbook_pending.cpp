// Temporary body until the print composer is built (PENDING.md).
#include "main/composer/scrapbook.h"

void CreateScrapbookFromScrapFolder() {}
