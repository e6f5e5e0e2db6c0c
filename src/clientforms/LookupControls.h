#pragma once

#include "forms/controls/SelectionLists.h"
#include "rules/Lookups.h"

#include <QList>
#include <QString>

class Session;

class QComboBox;
class QWidget;
namespace platform {
class Recordset;
}

// The lookups that fill a form's controls. Controls are found on the form
// passed in by their object names, so any window that carries them can use
// these; an element k of a control array is named name + "_" + k (element 0
// may also carry the plain name). Text boxes may be line edits or plain or
// rich text edits. A control the form lacks is passed over.
//
// Selection lists carry their row's 32-bit key as item data (Qt::UserRole,
// an int), as every list of the forms does. A list is filled with nothing
// selected; selecting an item from here changes the current index, which the
// form handles as the user's choice.

// Fills the list with the plans in which the client has rows (only the job
// plans when jobOnly is set); with exactly one such plan it is selected at once.
// Each of these reads on DATA, the form's data connection.
void LoadActiveServicePlans(platform::Connection& data, QComboBox* list, const QString& socSecNo, bool jobOnly);

// Empties the form's txtServiceDates, txtDistrict and txtServiceCode and
// fills cboAuthorizationNo with the client's authorizations for the service
// code valid on the date (empty for a code of 0 or less or a text that is no
// date); the authorization chosen before is chosen again while listed.
void LoadAuthorizationList(platform::Connection& data, QWidget* form, const QString& socSecNo, const QString& dateText,
                           long serviceCode);

// Shows the service dates, district and service code of the authorization
// chosen in cboAuthorizationNo and returns its ID (0 when none is chosen); it
// is also recorded as the one shown on the current record (the session's gAuthorizationID).
// An authorization that no longer exists leaves the boxes as they are.
long LoadAuthorizationNumbers(Session& session, platform::Connection& data, QWidget* form);

// Copy a plan's lines (the form's own record sets of LoadFieldsRASI and
// LoadFieldsMilestones) into the form's line boxes: the k-th row, in Sequence
// order, fills line k; lines without a row keep what they show.
void DisplayRASI(QWidget* form, platform::Recordset& lines);
void DisplayMilestones(QWidget* form, platform::Recordset& lines);
