#pragma once

#include <QString>
#include <functional>

// Where start-up hands over to screens and tests that other parts of the
// program provide: each is empty until its owner installs it.

// Shows the database-location dialog modally.
extern std::function<void()> gShowDatabaseDialog;

// "Logon as different user": the login again, then the main menu's access.
extern std::function<void()> gLoginAndSetAccess;

// The check for an update of the data database at CONNECT that was cut
// short, run before the database is opened and judged.
extern std::function<void(const QString& connect)> gCheckInterruptedUpdate;

// The status test of the shared database.
enum class DatabaseStatus { Usable, LoggedOff, SwitchedDatabase };
extern std::function<DatabaseStatus()> gTestDatabaseStatus;

// The main menu's database label, elements 0 and 1; the main menu shows
// whatever was set last.
void SetDatabaseLabel(int element, const QString& caption);
QString DatabaseLabel(int element);
extern std::function<void(int, const QString&)> gDatabaseLabelChanged;
