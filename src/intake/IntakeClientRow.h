#pragma once

class QComboBox;
class QString;
struct FormRecordState;
namespace platform { class Recordset; }

// Client Intake's rows ROWS (every client's, by key) stand on the row of
// client SOCSECNO chosen in LIST: where the list's choice or the row shown
// says it is, else searched among every key; not among them, the rows are
// read again once (the client may be new from another workstation), the
// counts of STATE's tabs over them with them. False when it is not there.
bool StandOnClientRow(platform::Recordset& rows, const QComboBox& list, FormRecordState& state, const QString& socSecNo);
