#pragma once

#include "forms/template/RecordForm.h"

#include <QVariantList>

#include <functional>
#include <optional>

namespace platform { class Recordset; }
struct FormRecordState;

// Client Intake's pick-up of what other workstations changed in the clients:
// before a command on the Intake rows, the clients' change counter is
// compared with the one the rows were read at, and where it moved every
// client's key and list item are read again, the client shown staying shown.
// The form's own saves move the counter by exactly their own change, which
// the rows already hold: another workstation's change made in the same
// moment is still picked up at the next command.
class IntakeChangePickUp {
public:
    using Quietly = std::function<void(const std::function<void()>& change)>;
    // The form's record state STATE (the Intake rows' tabs), and QUIETLY,
    // which runs a change the program makes to the header list without the
    // form hearing its choice.
    IntakeChangePickUp(RecordForm& form, FormRecordState& state, Quietly quietly);

    // The counter as the rows are about to be read.
    void RowsToBeRead();
    // Before COMMAND (INDEX: which move) on the Intake rows of TAB: the
    // clients read again where the counter moved. A client shown and
    // deleted elsewhere leaves the rows where the move goes on from it: Next
    // shows the client that followed it, Previous the one before.
    void BeforeCommand(int tab, RecordForm::Command command, int index);
    // The client's key and names as stored, as an edit of the Intake row
    // ROWS stands on starts: what its save is measured against.
    void EditStarts(platform::Recordset& rows);
    // This form saved the Intake row ROWS stands on (ADDING: a new client):
    // the counter moved by what the save changed (an add, or a change of
    // the key or a name), which the rows already hold.
    void Saved(platform::Recordset& rows, bool adding);

private:
    // MOVE: the move about to run (DataAction), or 0.
    void ReadAgain(int move);

    RecordForm& m_form;
    FormRecordState& m_state;
    Quietly m_quietly;
    // The counter the rows hold every change of; none where the database
    // keeps no counter (an older database).
    std::optional<qint64> m_counter;
    QVariantList m_namesBefore;  // the row's key and names as an edit started
};
