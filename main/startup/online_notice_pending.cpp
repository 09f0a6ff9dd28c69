// Temporary body until online notices are built (PENDING.md).
#include "main/startup/online_notice.h"

void InitPraxlibParam() {}
