// The journal as the tool's commands use it: opened with its faults turned into the tool's
// failures, and a table's measurements imported.
#pragma once

#include "base/language.h"
#include "journal/journal.h"

namespace porvel::cli {

// The journal's state as a failure: exit code 8 when it cannot be used, 9 (for writing) when a
// newer program wrote it. A damaged journal set aside at opening is named on stderr.
void RequireUsable(const Journal& journal, Language language);
void RequireWritable(const Journal& journal, Language language);

// The measurements of the table from row `first` on, in one transaction; a failure (exit code
// 8) when it fails.
ImportCounts ImportRows(Journal& journal, const ArchiveTable& table, const CurveStore& curves,
                        int first, const ImportOrigin& origin, const Importer& importer,
                        Language language);

}  // namespace porvel::cli
