#pragma once

#include <QString>

// Pieces the printouts' statements share.

// "First Last" of a name table's row as ALIAS, or the one part that is there.
QString PersonName(const QString& table, const QString& alias);

// The WHERE clause of one client's printout.
QString ClientFilter(const QString& socSecNo);
