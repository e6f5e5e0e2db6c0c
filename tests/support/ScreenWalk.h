#pragma once

// A walk over every registered screen, as the tests of a data database that
// lost or damaged a table run it: one client with a plan of each kind and the
// rows its screens read; each screen opened, the client chosen and its
// commands run as a user runs them (the moves, Modify-Save, New-Cancel,
// New-Save, Find, Print, Delete, Return); what went wrong is collected as
// text. The tables each screen reads are found by watching its statements on
// SQLite through the same steps.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class RecordForm;

namespace walk {

// The walk's client, as the client lists show it.
extern const QString kClient;
extern const QString kClientName;
// The rows the walk reads, in the file-database dialect (after data.sql).
extern const char* const kRows;
// What a user types into a new row's boxes.
extern const QString kTypedName;

// The screens that are no window of their own to drive.
const QSet<QString>& NotDriven();
// The registered screens the walk drives.
QStringList DrivenScreens();
// The tables of the shipped data database.
QStringList DataTables();

// The messages of a walk: every question about deleting is answered No (the
// delete's own checks still run before it), any other box takes its default.
class Answers {
public:
    Answers();
    ~Answers();
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    const QStringList& Prompts() const { return m_prompts; }

private:
    QStringList m_prompts;
};

// The databases as the test opened them (an ending program closes them):
// the data database's and the control database's connection strings.
void SetWalkDatabases(const QString& dataConnect, const QString& controlConnect);
// Opens them again where they are closed.
void EnsureDatabasesOpen();

// The rows a save of a typed new row added, taken away again (BASELINE:
// the rows counted now are the start, on the database of this run).
void RemoveTypedRows(bool baseline = false);

// Signs in the walk's administrator, with the walk's client current.
void SignInWalker();

// What a test adds to the steps of a walk.
struct WalkHooks {
    // Runs on the report menu once Print shows it; the menu is then left by its Return.
    std::function<void(QWidget* menu)> onReportMenu;
    // Run before and after each Save the walk chooses (KIND "modify" or
    // "new"); the Cancel that follows it comes after.
    std::function<void(RecordForm* form, const char* kind)> beforeSave;
    std::function<void(RecordForm* form, const char* kind)> afterSave;
};

// The steps run on the screen NAME; what went wrong is added to PROBLEMS.
void DriveScreen(const QString& name, QStringList& problems, const WalkHooks& hooks = {});

// Every screen and record set of the walk closed.
void UnloadEverything();

// The data tables each driven screen reads through the steps, found on
// SQLite; what went wrong while finding them is added to PROBLEMS.
QMap<QString, QStringList> FindTablesRead(QStringList& problems);

} // namespace walk
