#pragma once

#include <QStringList>

namespace platform { class Connection; }

// The import error log's headings (ErrorCodes) as earlier releases shipped
// them. A heading still worded as an earlier release had it takes this
// release's wording (STATEMENTS: the shipped rows); a heading the site
// reworded itself is kept. True when a heading was reworded.
bool RewordEarlierErrorHeadings(platform::Connection& db, const QStringList& statements);
