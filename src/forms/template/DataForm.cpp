#include "forms/template/DataForm.h"

#include "forms/statements/ClientStored.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldValidation.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/LookupFailure.h"
#include "forms/controls/ControlKinds.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <utility>

using namespace platform;

namespace {

// A refused save leaves nothing half-written: the row being added or
// changed is dropped from the record set, the typed values stay on screen.
void DropPendingRow(Recordset& rs)
{
    try {
        if (rs.IsOpen() && rs.GetEditMode() != adEditNone)
            rs.CancelUpdate();
    } catch (const DataError&) {
    }
}

} // namespace

DataForm::DataForm(Session& session, const QString& formName, const QString& title, QWidget* parent)
    : FieldForm(formName, title, parent), m_session(session)
{
}

void DataForm::SetDuplicateKeyMessage(int tab, const QString& message, const QString& focus)
{
    SetDuplicateKeyMessage(tab, [message] { return message; }, focus);
}

void DataForm::SetDuplicateKeyMessage(int tab, std::function<QString()> message, const QString& focus)
{
    m_duplicateKeys[tab] = {std::move(message), focus};
}

void DataForm::LoadFieldsIntake()
{
    try {
        m_client.ShowHeader(CurrentSession(), this, m_currentTab);
    } catch (const DataError& e) {
        // Without the clients' table, or with it unreadable, the header
        // stays empty, and is told.
        if (!Connection::MissingTable(e).isEmpty() || IsEnvironmentFailure(e))
            TellLookupFailure(e, this);
        else if (e.Number() != err::NoCurrentRecord)
            UnexpectedError(m_formName + QStringLiteral(":LoadFieldsIntake"), e);
    }
}

void DataForm::LoadFields()
{
    try {
        for (int tab = 0; tab < m_tabCount; ++tab) {
            if (!TabOf(tab).HasQuery() || !ValidTab(tab))
                continue;
            Recordset& rs = RecordsetOf(tab);
            TabOf(tab).Open(rs, Data());
            m_staleRows.remove(tab);
            const QString text = DataControl(this, CountRecords, rs, tab);
            if (tab == m_currentTab)
                ShowStatusMessage(this, text);
        }
        DisplayFields();
    } catch (const DataError& e) {
        if (!ScreenTableMissing(this, e))
            UnexpectedError(m_formName + QStringLiteral(":LoadFields"), e);
    }
}

QStringList DataForm::BindingProblems()
{
    QStringList problems;
    for (const auto& [tab, data] : Tabs()) {
        Recordset* rs = nullptr;
        try {
            Recordset& set = RecordsetOf(tab);
            if (set.IsOpen())
                rs = &set;
        } catch (const DataError&) {
        }
        for (const FieldBinding& b : data.Bindings()) {
            const QString where = QStringLiteral("Form %1, tab %2: ").arg(m_formName).arg(tab);
            if (!findChild<QWidget*>(b.control))
                problems << where + QStringLiteral("control %1 bound to column %2 is not on the form").arg(b.control, b.column);
            if (rs && rs->FieldIndex(b.column) < 0)
                problems << where
                        + QStringLiteral("column %1 bound to control %2 is not in the record set").arg(b.column, b.control);
        }
    }
    return problems;
}

void DataForm::DisplayFields()
{
    const int tab = m_currentTab;
    if (!ValidTab(tab))
        return;
    try {
        ClearFormFields(this, tab);
        // The bound controls shown empty where no row fills them (a row
        // shown sets each box once, not emptied first; a list is emptied
        // first, as a value it lacks leaves its choice as it was).
        const auto emptyBound = [this, tab] {
            BrowseModeHold hold(RecordState(), tab);
            for (const FieldBinding& b : TabOf(tab).Bindings())
                if (auto* w = BoundControl(b.control))
                    ShowControlValue(w, b, QVariant());
        };
        bool rowShown = false;
        if (RecordState().mode[tab] != ModeNoRecord) {
            Recordset& rs = RecordsetOf(tab);
            try {
                if (!rs.IsOpen())
                    throw DataError(err::NoCurrentRecord, QStringLiteral("No current record."));
                LimitBoxesToColumns(tab);
                RecordState().bookmark[tab] = rs.Bookmark();
                RecordState().mode[tab] = ModeBrowse;  // before the values: filling them is no edit
                for (const FieldBinding& b : TabOf(tab).Bindings()) {
                    auto* w = BoundControl(b.control);
                    if (w && b.kind == FieldKind::Combo)
                        ShowControlValue(w, b, QVariant());
                    if (w)
                        ShowControlValue(w, b, ColumnValue(rs, b.column));  // a missing column stays empty
                }
                ShowByPart(tab, &rs);
                rowShown = true;
            } catch (const DataError& e) {
                if (e.Number() != err::NoCurrentRecord)
                    throw;
                RecordState().mode[tab] = ModeNoRecord;
            }
        }
        if (!rowShown) {
            emptyBound();
            // The tab's part shows what it shows without a row (not an edit).
            BrowseModeHold hold(RecordState(), tab);
            ShowByPart(tab, nullptr);
        }
        EnableDisableFormFields(this, false, tab, m_client.tabStops.Keep());
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(":DisplayFields"), e);
    }
}

void DataForm::AddTabPart(int tab, std::unique_ptr<TabPart> part, QWidget* page)
{
    part->Build(page);
    m_parts[tab] = std::move(part);
}

TabPart* DataForm::PartOf(int tab) const
{
    const auto it = m_parts.find(tab);
    return it == m_parts.end() ? nullptr : it->second.get();
}

void DataForm::ShowByPart(int tab, Recordset* row)
{
    if (TabPart* part = PartOf(tab))
        part->Show(row);
}

void DataForm::WriteBoundColumns(int tab, Recordset& rs, bool adding)
{
    const TabData& data = TabOf(tab);
    const RowOwner owner = m_client.Owner(m_session.gUserID);
    for (const FieldBinding& b : data.Bindings()) {
        if (!data.WritesFromBox(b, adding, owner))
            continue;
        auto* w = BoundControl(b.control);
        // A list whose items could not be read shows no choice: the column
        // keeps what is stored.
        if (b.kind == FieldKind::Combo && ListUnread(qobject_cast<const QComboBox*>(w)))
            continue;
        if (w)
            data.WriteBoxValue(rs, b, ControlValue(w, b), ControlText(w).trimmed().isEmpty());
    }
}

void DataForm::StampRow(int tab, Recordset& rs, bool adding) { TabOf(tab).StampRow(rs, adding, m_client.Owner(m_session.gUserID)); }

Connection& DataForm::Data() const { return m_session.Data(); }

void DataForm::StoreRow(int tab, Recordset& rs, bool adding)
{
    Connection& connection = Data();
    const QString client = ClientOfRow(tab, rs);
    m_stepRefusal = {};
    if (client.isEmpty() && !m_saveStep) {
        TabOf(tab).StoreRow(rs, connection, adding);
        return;
    }
    TabOf(tab).StoreRow(rs, connection, adding, [this, &connection, &client, tab, adding] {
        if (!client.isEmpty())
            RequireStoredClient(connection, client);
        if (!m_saveStep)
            return;
        m_stepRefusal = m_saveStep(tab, adding);
        if (!m_stepRefusal.message.isEmpty())
            throw DataError(err::MultipleStepErrors, m_stepRefusal.message);  // told by SaveRefused
    });
}

QString DataForm::ClientOfRow(int tab, Recordset& rs) const
{
    Q_UNUSED(tab);
    if (!m_client.IsClientForm())
        return {};
    const QString carried = ColumnValue(rs, QStringLiteral("SocSecNo")).toString();  // empty without the column
    return carried.isEmpty() ? ClientKey() : carried;
}

void DataForm::StoreTab()
{
    const int tab = m_currentTab;
    if (!ValidTab(tab))
        return;
    // A tab that shows no field of a row (a tab of buttons) has nothing to save.
    if (TabOf(tab).Bindings().isEmpty() && !PartOf(tab))
        return;
    Recordset& rs = RecordsetOf(tab);
    const bool adding = RecordState().mode[tab] == ModeNew;
    try {
        if (adding)
            rs.AddNew();
        WriteBoundColumns(tab, rs, adding);
        StampRow(tab, rs, adding);
        if (TabPart* part = PartOf(tab))
            part->Write(rs, adding);  // the columns the tab's part writes itself
        StoreRow(tab, rs, adding);
        RowStored(tab, rs, adding);
    } catch (const DataError& e) {
        SaveRefused(rs, e, m_formName + QStringLiteral(":UpdateFields"));
    }
}

void DataForm::RowStored(int tab, Recordset& rs, bool adding)
{
    if (adding) {
        // The saved row is the one shown; the count and position follow it.
        RecordState().count[tab] = rs.RecordCount();
        RecordState().position[tab] = std::max(1L, rs.AbsolutePosition());
    } else if (RecordState().bookmark[tab].isValid()) {
        rs.SetBookmark(RecordState().bookmark[tab]);
    }
    RecordState().bookmark[tab] = rs.Bookmark();
    ReadSavedRow(rs);
    DisplayFields();
    ShowRecordPosition(this, tab);
}

void DataForm::ReadSavedRow(Recordset& rs)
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

QString DataForm::SaveFailedMessage(const DataError& error)
{
    // A value that does not fit its column says which value and column.
    QString cause = error.Number() == err::MultipleStepErrors ? error.Description() : Connection::FailureInPlainWords(error);
    if (const QString missing = Connection::MissingTable(error); !missing.isEmpty())
        cause = QStringLiteral("The table '") + missing
            + QStringLiteral("' is missing from the data database.  Please contact Information Services.");
    return QStringLiteral("Your changes could not be saved.") + vbCrLf + cause + vbCrLf
        + QStringLiteral("Press Save to try again or Cancel to show the stored values.");
}

bool DataForm::RunSave(const std::function<bool()>& checks, const std::function<void()>& store)
{
    SaveRunning saving;
    try {
        if (!checks())
            return false;
        store();
        return true;
    } catch (const DataError& e) {
        if (!LookupStopsTheSave(e))
            throw;
        WriteLog(m_formName + QStringLiteral(": save stopped by a read, error ") + QString::number(e.Number())
                 + QStringLiteral(": ") + e.Description());
        RestoreMousePointer();
        QApplication::beep();
        ShowMessage(SaveFailedMessage(e), vbOKOnly | vbExclamation);
        return false;
    }
}

QString DataForm::ConflictMessage()
{
    return QStringLiteral("This record was changed at another workstation after you began editing it.") + vbCrLf
        + QStringLiteral("Your changes have not been saved. Cancel them to see the record as it is now.");
}

void DataForm::SaveRefused(Recordset& rs, const DataError& error, const QString& tag)
{
    // In every case but a fault of the program, the form keeps its mode and
    // the typed values, the record set drops the pending change, and the
    // user may save again or cancel.
    if (const SaveRefusal refusal = std::exchange(m_stepRefusal, {}); !refusal.message.isEmpty()) {
        // A rule of the screen's own refused it inside the transaction.
        DropPendingRow(rs);
        RestoreMousePointer();
        QApplication::beep();
        ShowMessage(refusal.message, vbOKOnly | vbExclamation);
        if (QWidget* box = BoundControl(refusal.focus))
            box->setFocus();
        return;
    }
    if (RefuseDuplicateKey(rs, error))
        return;
    if (error.Number() == err::DuplicateKey) {
        ShowDuplicateRecordError(rs, error);
        FocusKeyBoxOfNewRow();
        return;
    }
    if (error.Number() == err::RowChangedByOther) {
        SaveConflict(rs, error);
        return;
    }
    if (error.Number() == kClientNotStored) {
        SaveForGoneClient(rs, error);
        return;
    }
    // A value that does not fit its column is told as such, not reported;
    // so is a table missing from the data database (the client's, read by
    // the save), named.
    if (!IsEnvironmentFailure(error) && error.Number() != err::MultipleStepErrors
        && Connection::MissingTable(error).isEmpty())
        UnexpectedError(tag, error);
    DropPendingRow(rs);
    WriteLog(tag + QStringLiteral(": save refused, error ") + QString::number(error.Number()) + QStringLiteral(": ")
             + error.Description());
    RestoreMousePointer();
    QApplication::beep();
    ShowMessage(SaveFailedMessage(error), vbOKOnly | vbExclamation);
}

bool DataForm::RefuseDuplicateKey(Recordset& rs, const DataError& error)
{
    const auto own = m_duplicateKeys.constFind(m_currentTab);
    if (error.Number() != err::DuplicateKey || own == m_duplicateKeys.constEnd())
        return false;
    // Nothing is written; the typed values and the mode stay for the user to
    // correct or cancel.
    DropPendingRow(rs);
    WriteLog(m_formName + QStringLiteral(": new row refused, ") + error.Description());
    RestoreMousePointer();
    QApplication::beep();
    ShowMessage(own->message(), vbOKOnly | vbExclamation);
    if (auto* box = findChild<QWidget*>(own->focus))
        box->setFocus();
    return true;
}

void DataForm::FocusKeyBoxOfNewRow()
{
    // A new row whose key is stored already: the key is what to correct.
    const int tab = m_currentTab;
    if (RecordState().mode[tab] != ModeNew)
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

void DataForm::SaveForGoneClient(Recordset& rs, const DataError& error)
{
    QString client = ClientKey();
    try {
        if (const QString carried = ClientOfRow(m_currentTab, rs); !carried.isEmpty())
            client = carried;  // read before the pending row is dropped
    } catch (const DataError&) {
    }
    DropPendingRow(rs);
    WriteLog(m_formName + QStringLiteral(": save refused, ") + error.Description());
    RestoreMousePointer();
    QApplication::beep();
    ShowMessage(ClientDeletedSaveMessage(client), vbOKOnly | vbExclamation, this);
}

void DataForm::SaveConflict(Recordset& rs, const DataError& error)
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
    ShowMessage(ConflictMessage(), vbOKOnly | vbExclamation);
}

void DataForm::RefreshStaleRows(int tab)
{
    const RowPosition now = TabData::Requery(RecordsetOf(tab));
    m_staleRows.remove(tab);
    RecordState().count[tab] = now.count;
    RecordState().position[tab] = now.position;
    RecordState().bookmark[tab] = now.bookmark;
    if (now.count < 1)
        RecordState().mode[tab] = ModeNoRecord;
}

bool DataForm::RereadCurrentRow(int tab)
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
        ShowMessage(QStringLiteral("The record could not be read from the database.") + vbCrLf
                        + Connection::FailureInPlainWords(e),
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
