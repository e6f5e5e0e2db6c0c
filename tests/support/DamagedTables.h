#pragma once

// A data database file damaged a table at a time, as a power cut during a
// write on a file share or a disk fault leaves it: the file opens and most
// tables read, but the pages of one table, or of one of its indexes, hold
// garbage. Reading them fails as SQLITE_CORRUPT ("database disk image is
// malformed").
#include <QString>
#include <QStringList>

namespace damage {

enum class Kind {
    TablePages,  // every page of the table's b-tree overwritten
    Index        // the root page of the index its client's rows are found through
};

// Damages TABLE in the closed SQLite file PATH. Returns what was damaged
// ("table Intake, pages 12", "index sqlite_autoindex_Intake_1, page 14"), or
// an empty text when the table (or, for Kind::Index, any index of it) is not
// in the file.
QString Damage(const QString& path, const QString& table, Kind kind);

// The pages of the b-tree whose root page is ROOT in the SQLite file PATH
// (its interior and leaf pages; overflow pages are not followed).
QList<int> TreePages(const QString& path, int root);

// The name of the index of TABLE a lookup of one client's rows goes through
// (the table's primary key where it has no client column); empty without one.
QString ClientIndex(const QString& path, const QString& table);

} // namespace damage
