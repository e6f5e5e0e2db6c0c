#pragma once

#include "platform/data/types/DataError.h"

#include <QString>

class QComboBox;
class QObject;

// What a screen reads beside its own record sets (a selection list, a name or
// a figure looked up for a box) may fail: a table missing from the data
// database, a busy, lost or read-only database. The failure is told once per
// screen and cause (a missing table is named), written to the run log, and
// the screen goes on without what could not be read: it never ends the
// program.

// Tells the failure for the screen (the active form when none is given);
// the same cause on the same screen is told once, and logged every time.
void TellLookupFailure(const platform::DataError& error, const QObject* screen = nullptr);

// A selection list whose items could not be read holds none: its box cannot
// show the stored value, so a save leaves its column as it is stored rather
// than writing the empty choice. Filling the list again clears the mark.
void MarkListUnread(QComboBox* list, bool unread = true);
bool ListUnread(const QComboBox* list);

// While a Save runs (an object of this kind alive), a screen's lookup that
// fails because the database is held by another workstation or cannot be
// reached stops the save
// (LookupStopsTheSave: the lookup raises its failure again), which then says
// once that the changes were not saved and are kept, instead of the lookup's
// own message followed by a second wait for the write.
class SaveRunning {
public:
    SaveRunning();
    ~SaveRunning();
    SaveRunning(const SaveRunning&) = delete;
    SaveRunning& operator=(const SaveRunning&) = delete;
};
bool LookupStopsTheSave(const platform::DataError& error);
