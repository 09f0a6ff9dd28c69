// The link list kept inside a link database, in the table the database bridge reads on opening.
#pragma once
#include "platform/Brisova/brisova.h"
#include <string>
#include <vector>

namespace nexilo {

constexpr wchar_t kLinkTable[] = L"__orv_links";

// Makes the link table when the database has none yet.
void EnsureLinkTable(JETDAO::CDaoDatabase &db);
// The names the database answers to already: its own tables and its links (case-folded compare
// is the caller's).
std::vector<std::wstring> KnownTableNames(JETDAO::CDaoDatabase &db);
// The tables of a source database that may be linked: its own tables, without the engine's
// and the link table. Links of a source that is itself a link database are not its tables.
std::vector<std::wstring> LinkableTables(JETDAO::CDaoDatabase &source);
void AddLink(JETDAO::CDaoDatabase &db, const std::wstring &name, const std::wstring &sourcePath, const std::wstring &sourceTable);
// Reads nothing, but fails unless the link's table answers through the bridge.
void CheckLink(JETDAO::CDaoDatabase &db, const std::wstring &name);

} // namespace nexilo
