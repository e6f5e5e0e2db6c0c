#pragma once

#include "platform/data/older/OlderDatabase.h"

// The two readers behind OlderDatabase::Open; only OlderDatabase.cpp calls them.
namespace platform::older {

// An Access file through libmdb; the header has been checked to be a Jet one.
std::unique_ptr<OlderDatabase> OpenJet(const QString& path);
// An SQLite file, opened read-only; the header has been checked to be SQLite's.
std::unique_ptr<OlderDatabase> OpenSqlite(const QString& path);

// The file could not be read as the database its header says it is.
[[noreturn]] void RaiseUnreadable(const QString& path, const QString& why);

} // namespace platform::older
