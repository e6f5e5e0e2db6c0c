#pragma once

#include "import/ImportLookups.h"
#include "import/ImportTable.h"
#include "platform/system/Clock.h"
#include "rules/LegacyConverters.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace platform { class OlderRow; }

// Error codes the import logs besides those of the converters and look-ups:
// a value its new column cannot hold, and a column of the new Intake table
// that the older table lacks (both left empty); a text longer than its new
// column (cut to fit, the whole older text logged); a column of the older
// Intake and a table of the older database that have no place in the new
// one (each logged once, not imported).
constexpr qint16 kValueDoesNotFit = 7;
constexpr qint16 kOlderColumnMissing = 19;
constexpr qint16 kTextCut = 26;
constexpr qint16 kOlderColumnLeftBehind = 30;
constexpr qint16 kOlderTableLeftBehind = 31;

// What the row builders write into while one older client is imported: the
// run's tables, its employer number, its look-ups and its error log.
struct ImportTargets {
    ImportTable& intake;
    ImportTable& employers;
    ImportTable& technology;
    ImportTable& income;
    ImportLookups& lookups;
    ImportErrorLog log;
    int employerNumber = 0;  // the last EmployerID given in this run
    QDate today = platform::Today();  // the run's day, read once: the dates of past events lie before it
    // The Intake columns the run fills and how (AddIntake's own codes), in
    // the table's order: worked out at the first client, as every older row
    // has the same columns.
    std::vector<std::pair<QString, int>> intakeRules = {};
};

// The older Intake columns the row builders read, besides the new Intake's
// columns copied by name; an older table lacking one of them is refused
// before anything is changed.
QStringList OlderColumnsRead();

// The new Intake columns that are copied by name from the older table;
// which of them the older table lacks is logged once per run (code 19).
QStringList IntakeColumnsCopiedByName(const ImportTable& intake);

// The records of one older client, each added and stored when complete, in
// this order: the current and the previous job (Employers), the set-ups at
// home and at work (Technology), the income record, the intake record. Each
// row is written under NUMBER, the client's Social Security number as the
// run imports it.
void AddCurrentJob(const platform::OlderRow& older, const QString& number, ImportTargets& to);
void AddPreviousJob(const platform::OlderRow& older, const QString& number, ImportTargets& to);
void AddTechnology(const platform::OlderRow& older, const QString& number, ImportTargets& to, int location);
void AddIncome(const platform::OlderRow& older, const QString& number, ImportTargets& to);
void AddIntake(const platform::OlderRow& older, const QString& number, ImportTargets& to);
