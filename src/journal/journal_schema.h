// The journal's tables. Each schema version is the list of statements that brings the one
// before it up to it; a journal's version is its PRAGMA user_version.
#pragma once

#include <QStringList>
#include <vector>

namespace porvel {

// kJournalMigrations[v] takes a journal of version v to v + 1.
const std::vector<QStringList>& JournalMigrations();

}  // namespace porvel
