#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/data/connection/DatabaseEngine.h"

namespace platform {
class Connection;
}

// The definitions of the shipped data database (db/data.sql, built into the
// program): what an older data database that lacks a table or an index of
// today's is given, from the same statements that make a new one.

// The statements of a statement text, in order. With splitOnSemicolon a
// statement runs until a line that ends with ";" (multi-line DDL); otherwise
// every non-empty line is one statement. Lines starting with "--" are comments.
QStringList SplitStatements(const QString& text, bool splitOnSemicolon = true);

// Every statement of the shipped data database.
const QStringList& ShippedDataStatements();
// The tables the statements make, in their order.
QStringList TablesMadeBy(const QStringList& statements);
// Every table of the shipped data database, in its order.
const QStringList& ShippedTables();
// The shipped statements that make TABLE: its CREATE TABLE, its indexes and
// its rows, in the shipped order; empty when no such table is shipped.
QStringList ShippedTableStatements(const QString& table);
// The shipped CREATE INDEX statement of INDEX; empty when none is shipped.
QString ShippedIndexStatement(const QString& index);

// Whether TABLE has the trigger TRIGGER (one the account may see).
bool TriggerExists(platform::Connection& db, const QString& table, const QString& trigger);

// A trigger of the shipped data database: its name, the table it fires on
// and its statement (file-database dialect).
struct ShippedTrigger {
    QString name;
    QString table;
    QString statement;
};
// The shipped triggers, in their order (the client table's change counters).
const QList<ShippedTrigger>& ShippedTriggers();

// What bringing a database to the shipped structure did.
struct DefinitionsUpdate {
    QStringList added;            // the tables, indexes and triggers added or rebuilt
    QStringList notKept;          // the site's own views, triggers and indexes not kept, each with the reason
    QStringList lostDefinitions;  // the statements of those that could not be made again
    // The shipped triggers that could not be made (an account without the
    // right to make triggers), with the reason: the database goes on without
    // them (the client lists are then checked by a count).
    QStringList triggersNotMade;
};

// Brings the data database of the connection to the shipped structure,
// keeping its rows: a table whose columns fall short of the shipped ones (a
// missing column, another kind, a narrower text, a missing counter) is made
// anew with the shipped definition and its indexes and its rows copied in,
// and the site's own views, triggers and indexes on it are made again; a
// missing table is made (with its shipped rows for the look-up tables of
// the legacy import, ErrorCodes and ZipCodes, and the change counters); the
// client list's name index (IX_Intake_Name) and the notes' date index
// (IX_CaseNotes_Date) are added, or made anew where an earlier release made
// them on other columns, and the shipped triggers the database lacks
// are made from the statements that make them in a new database (all of
// them or, told in triggersNotMade, none). Each table comes whole or not at all. Throws
// DataError, also for a missing table that MissingUnrestorableTables names.
// With BACKUP, what is about to change is told to it first.
struct DefinitionChanges;
DefinitionsUpdate AddMissingShippedDefinitions(platform::Connection& db, const DefinitionChanges* backup = nullptr);

// Told what bringing a database to the shipped structure is about to
// change, before it changes it (a server's update keeps its copies).
struct DefinitionChanges {
    // Before TABLE is rebuilt or given rows.
    std::function<void(const QString& table)> copyBeforeChange;
    // Before TABLE is made; before INDEX is added to TABLE; before an
    // earlier form of INDEX (made by FORMER, the engine's statement) is
    // replaced by the shipped one.
    std::function<void(const QString& table)> tableAdded;
    std::function<void(const QString& table, const QString& index)> indexAdded;
    std::function<void(const QString& table, const QString& index, const QString& former)> indexReplaced;
    // Before the site's KEYS are taken down for a rebuild.
    std::function<void(const QList<platform::ForeignKey>& keys)> keysTakenDown;
    // Before TRIGGER is made on TABLE.
    std::function<void(const QString& table, const QString& trigger)> triggerAdded;
};

// Writes to the run log what the update could not keep of the site's own,
// with the statements that make it, so an administrator can make it again,
// and the shipped triggers it could not make, with the reason.
void LogNotKept(const DefinitionsUpdate& update);

// The shipped tables the database lacks that cannot be made up: look-up
// tables whose rows the site's records refer to (MaritalStatus, Counties, ...).
QStringList MissingUnrestorableTables(platform::Connection& db);
