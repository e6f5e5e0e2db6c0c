// The save of the record-form template: the steps of writing a tab's row,
// a save refused by the database or by another workstation's change, and
// the current row read again.

#include "forms/RecordForm.h"

#include "forms/ControlKinds.h"
#include "services/ErrorReport.h"
#include "forms/FieldRules.h"
#include "forms/FieldValidation.h"
#include "forms/FormSetup.h"
#include "forms/FormsData.h"
#include "state/FormState.h"
#include "forms/Help.h"
#include "state/MessageState.h"
#include "services/Pictures.h"
#include "state/ProgramIdentity.h"
#include "state/RecordContext.h"
#include "forms/SearchScreen.h"
#include "forms/SetToolBar.h"
#include "state/SignedInUser.h"
#include "databases/UserOptions.h"
#include "forms/SelectionLists.h"
#include "forms/DataControls.h"
#include "rules/Formatting.h"
#include "rules/TableKeys.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/TableSchema.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

using namespace platform;

namespace {

const QString kConflictMessage = QStringLiteral("This record was changed at another workstation after you began editing it.")
    + vbCrLf + QStringLiteral("Your changes have not been saved. Cancel them to see the record as it is now.");

} // namespace

// ---------------------------------------------------------------- saving

void RecordForm::WriteExtraColumns(int, Recordset&) {}

void RecordForm::WriteBoundColumns(int tab, Recordset& rs, bool adding)
{
    const TabData& data = TabOf(tab);
    const RowOwner owner = m_client.Owner(gUserID);
    for (const FieldBinding& b : data.Bindings()) {
        if (!data.WritesFromBox(b, adding, owner))
            continue;
        if (auto* w = findChild<QWidget*>(b.control))
            data.WriteBoxValue(rs, b, ControlValue(w, b), ControlText(w).trimmed().isEmpty());
    }
}

void RecordForm::StampRow(int tab, Recordset& rs, bool adding) { TabOf(tab).StampRow(rs, adding, m_client.Owner(gUserID)); }

void RecordForm::StoreRow(int tab, Recordset& rs, bool adding) { TabOf(tab).StoreRow(rs, *gDataConnection, adding); }

void RecordForm::UpdateFields()
{
    const int tab = m_currentTab;
    if (!ValidTab(tab))
        return;
    Recordset& rs = RecordsetOf(tab);
    const bool adding = gRecordMode[tab] == ModeNew;
    try {
        if (adding)
            rs.AddNew();
        WriteBoundColumns(tab, rs, adding);
        StampRow(tab, rs, adding);
        WriteExtraColumns(tab, rs);
        StoreRow(tab, rs, adding);
        if (adding) {
            // The saved row is the one shown; the count and position follow it.
            gRecordCount[tab] = rs.RecordCount();
            gRecordPosition[tab] = std::max(1L, rs.AbsolutePosition());
        } else if (gRecordBookmark[tab].isValid()) {
            rs.SetBookmark(gRecordBookmark[tab]);
        }
        gRecordBookmark[tab] = rs.Bookmark();
        ReadSavedRow(rs);
        DisplayFields();
        ShowRecordPosition(this, tab);
    } catch (const DataError& e) {
        SaveRefused(rs, e, m_formName + QStringLiteral(":UpdateFields"));
    }
}

void RecordForm::ReadSavedRow(Recordset& rs)
{
    // A save writes only the columns that changed: the others may hold what
    // another workstation saved meanwhile, and the form shows the row as it
    // is stored now. The save itself stands whatever this read meets.
    try {
        if (rs.IsOpen() && !rs.Eof() && !rs.Bof())
            rs.Resync();
    } catch (const DataError& e) {
        WriteLog(m_formName + QStringLiteral(": saved row not read again, error ") + QString::number(e.Number())
                 + QStringLiteral(": ") + e.Description());
    }
}

QString RecordForm::SaveFailedMessage(const DataError& error)
{
    return QStringLiteral("Your changes could not be saved.") + vbCrLf + CauseInPlainWords(CauseOf(error)) + vbCrLf
        + QStringLiteral("Press Save to try again or Cancel to show the stored values.");
}

void RecordForm::SaveRefused(Recordset& rs, const DataError& error, const QString& tag)
{
    // In every case but a fault of the program, the form keeps its mode and
    // the typed values, the record set drops the pending change, and the
    // user may save again or cancel.
    if (RefuseDuplicateKey(rs, error))
        return;
    if (error.Number() == err::DuplicateKey || error.Number() == err::MultipleStepErrors) {
        ShowDuplicateRecordError(rs, error);
        FocusKeyBoxOfNewRow();
        return;
    }
    if (error.Number() == err::RowChangedByOther) {
        SaveConflict(rs, error);
        return;
    }
    if (!IsEnvironmentFailure(error))
        UnexpectedError(tag, error);
    try {
        if (rs.IsOpen() && rs.GetEditMode() != adEditNone)
            rs.CancelUpdate();
    } catch (const DataError&) {
    }
    WriteLog(tag + QStringLiteral(": save refused, error ") + QString::number(error.Number()) + QStringLiteral(": ")
             + error.Description());
    RestoreMousePointer();
    QApplication::beep();
    ShowMessage(SaveFailedMessage(error), vbOKOnly | vbExclamation);
}

bool RecordForm::RefuseDuplicateKey(Recordset& rs, const DataError& error)
{
    const auto own = m_duplicateKeys.constFind(m_currentTab);
    if (error.Number() != err::DuplicateKey || own == m_duplicateKeys.constEnd())
        return false;
    // Nothing is written; the typed values and the mode stay for the user to
    // correct or cancel.
    try {
        if (rs.IsOpen() && rs.GetEditMode() != adEditNone)
            rs.CancelUpdate();
    } catch (const DataError&) {
    }
    WriteLog(m_formName + QStringLiteral(": new row refused, ") + error.Description());
    RestoreMousePointer();
    QApplication::beep();
    gLastAnswer = ShowMessage(own->message, vbOKOnly | vbExclamation);
    if (auto* box = findChild<QWidget*>(own->focus))
        box->setFocus();
    return true;
}

void RecordForm::FocusKeyBoxOfNewRow()
{
    // A new row whose key is stored already: the key is what to correct.
    const int tab = m_currentTab;
    if (gRecordMode[tab] != ModeNew)
        return;
    for (const FieldBinding& b : TabOf(tab).Bindings()) {
        if (!TabOf(tab).IsKeyColumn(b.column))
            continue;
        if (auto* box = findChild<QLineEdit*>(b.control)) {
            box->setFocus();
            box->selectAll();
        }
        return;
    }
}

void RecordForm::SaveConflict(Recordset& rs, const DataError& error)
{
    // Another workstation changed or deleted the row since it was read. Its
    // change stands; the typed values stay on screen in modify mode, and
    // Cancel reads the row again.
    try {
        rs.CancelUpdate();
    } catch (const DataError&) {
    }
    m_staleRows[m_currentTab] = true;
    WriteLog(m_formName + QStringLiteral(": save refused, ") + error.Description());
    QApplication::beep();
    ShowMessage(kConflictMessage, vbOKOnly | vbExclamation);
}

void RecordForm::RefreshStaleRows(int tab)
{
    const RowPosition now = TabData::Requery(RecordsetOf(tab));
    m_staleRows.remove(tab);
    gRecordCount[tab] = now.count;
    gRecordPosition[tab] = now.position;
    gRecordBookmark[tab] = now.bookmark;
    if (now.count < 1)
        gRecordMode[tab] = ModeNoRecord;
}

bool RecordForm::RereadCurrentRow(int tab)
{
    Recordset& rs = RecordsetOf(tab);
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return true;  // no row: Modify goes on as before
    bool found = true;
    try {
        found = rs.Resync();
    } catch (const DataError& e) {
        if (!IsEnvironmentFailure(e))
            throw;
        WriteLog(m_formName + QStringLiteral(": row not read again, error ") + QString::number(e.Number()) + QStringLiteral(": ")
                 + e.Description());
        QApplication::beep();
        ShowMessage(QStringLiteral("The record could not be read from the database.") + vbCrLf + CauseInPlainWords(CauseOf(e)),
                    vbOKOnly | vbExclamation);
        return false;
    }
    if (!found) {
        // Deleted at another workstation: the rows are read again.
        RefreshStaleRows(tab);
        DisplayFields();
        ShowRecordPosition(this, tab);
        QApplication::beep();
        ShowMessage(QStringLiteral("This record was deleted at another workstation."), vbOKOnly | vbExclamation);
        return false;
    }
    DisplayFields();
    return true;
}

