// Client Intake's rows and its client list: at the first showing the
// current client is shown at once and every client's key, with the list, is
// read aside (IntakeRowsAside); a command on the rows waits for them, and
// once they are in place the display follows.
#include "intake/frmIntake.h"

#include "forms/clientlist/ClientList.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "intake/IntakeRules.h"
#include "intake/frmIntakeData.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/DataError.h"
#include "rules/Formatting.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/RecordContext.h"

#include <QComboBox>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

using namespace platform;

const frmIntake* frmIntake::s_rowsHolder = nullptr;

void frmIntake::ReadRows(bool aside)
{
    m_clientRowsOf.reset();  // what was read before is read again
    QScopedValueRollback<bool> loading(m_loadingClient, true);
    m_activationAfterLoad = true;
    try {
        // The clients listed on every form are read again when the form
        // opens, with the form's keys, by the one statement that gives both:
        // what other workstations changed shows here and there.
        // At the first showing, the current client is shown at once and
        // every client's key is read aside with the list (RowsWhole).
        gIntakeRecordset = std::make_unique<Recordset>();  // the rows read before go first: never two sets at once
        // Taken before the rows: a change made while they are read is picked up at the next command.
        if (!m_pickUp)
            m_pickUp = std::make_unique<IntakeChangePickUp>(
                *this, RecordState(), [this](const std::function<void()>& change) { ChangeListQuietly(change); });
        m_pickUp->RowsToBeRead();
        SetRowsWait([this](Command command, int index) { BeforeRowsCommand(command, index); });
        if (aside) {
            if (!m_rowsAside)
                m_rowsAside = std::make_unique<IntakeRowsAside>(
                    *this, *cboClients, RecordState(), [this](const std::function<void()>& change) { ChangeListQuietly(change); });
            m_rowsAside->Start(gCurrentSocSecNo, [this](bool whole) { WholeRowsRead(whole); });
        } else {
            if (m_rowsAside)
                m_rowsAside->Stop();
            gIntakeRecordset = OpenIntakeRows();
        }
        s_rowsHolder = this;
        QString text;
        for (int t : {0, 1, 2, 3, 5, 6})
            text = DataControl(this, CountRecords, *gIntakeRecordset, t);
        // The position is told once every client is counted.
        ShowStatusMessage(this, RowsWhole() ? text : QStringLiteral(""));
        // The current client's rows; none until a client is chosen. Loading
        // reads every table of the form, so a missing one is named now.
        OpenClientRecordsets(gCurrentSocSecNo);
        for (int t = 0; t < kTabCount; ++t)
            if (!UsesIntakeRows(t))
                ReadClientRows(t);
        // The current client (from an earlier showing) stays current.
        if (LongValue(gCurrentSocSecNo) > 0 && gIntakeRecordset->RecordCount() > 0) {
            SetFindCriteria(ClientCriterion(gCurrentSocSecNo));
            gIntakeRecordset->MoveFirst();
            gIntakeRecordset->Find(FindCriteria(), 0, adSearchForward);
            if (gIntakeRecordset->Eof())
                gIntakeRecordset->MoveFirst();  // that client is gone: the first client
        }
        DisplayFields();
    } catch (const DataError& e) {
        if (!ScreenTableMissing(this, e))
            UnexpectedError(QStringLiteral("frmIntake:LoadFields"), e);
    }
}

void frmIntake::WholeRowsRead(bool whole)
{
    const std::optional<QString> gone = m_rowsAside->PutWhole(whole);
    if (!gone)
        return;
    const int tab = CurrentTab();
    if (!gone->isEmpty()) {
        DropGoneClient(*gone, false);
        DisplayFields();
    } else if (UsesIntakeRows(tab) && RecordModeOf(tab) == ModeBrowse) {
        UpdateToolBar(this, false, tab);  // the moves as every client's count allows them
        ApplyAvailability();
        ShowRecordPosition(this, tab);
    }
}

void frmIntake::BeforeRowsCommand(Command command, int index)
{
    if (m_rowsAside)
        m_rowsAside->Wait();
    if (m_pickUp && RowsWhole() && UsesIntakeRows(CurrentTab()))
        m_pickUp->BeforeCommand(CurrentTab(), command, index);
}

bool frmIntake::StandOnNeighbour(long at)
{
    Recordset& rs = *gIntakeRecordset;
    if (m_choosingClient || !RowsWhole() || !rs.IsOpen() || rs.RecordCount() == 0 || at < 1)
        return false;
    rs.SetAbsolutePosition(std::min(at, rs.RecordCount()));
    for (int t : {0, 1, 2, 3, 5, 6})
        RecordState().mode[t] = ModeBrowse;
    return true;
}

void frmIntake::LoadClientList()
{
    if (!RowsWhole())
        return;  // while every client is read aside, the list holds the client shown
    ChangeListQuietly([this] { ShowClientList(cboClients); });
    if (gCurrentSocSecNo.isEmpty())
        return;
    SetComboElement(cboClients, LongValue(gCurrentSocSecNo), 0);
    SetFindCriteria(ClientCriterion(gCurrentSocSecNo));
    if (gIntakeRecordset && gIntakeRecordset->IsOpen() && gIntakeRecordset->RecordCount() > 0) {
        Recordset& rs = *gIntakeRecordset;
        // Already on that client (the form has just shown it): no search of
        // every client's key, which would index them all.
        const bool onIt = [&rs] {
            try {
                return !rs.Eof() && !rs.Bof() && rs.Value(QStringLiteral("SocSecNo")).toString() == gCurrentSocSecNo;
            } catch (const DataError&) {
                return false;  // a row deleted meanwhile: searched for as before
            }
        }();
        if (!onIt) {
            rs.MoveFirst();
            rs.Find(FindCriteria(), 0, adSearchForward);
        }
    }
    DisplayFields();
}

bool frmIntake::FindClientRow(const QString& socSecNo)
{
    if (!gIntakeRecordset->IsOpen())
        return true;  // no rows to look in (a missing table was told)
    if (!RowsWhole())
        return m_rowsAside->ShowRowAlone(socSecNo);  // every key still being read: its row by key
    Recordset& rs = *gIntakeRecordset;
    for (int pass = 0; pass < 2; ++pass) {
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            rs.Find(ClientCriterion(socSecNo), 0, adSearchForward);
            if (!rs.Eof())
                return true;
        }
        if (pass == 0) {
            rs.Requery();  // added at another workstation after the rows were read
            for (int t : {0, 1, 2, 3, 5, 6})
                RecordState().count[t] = rs.RecordCount();
        }
    }
    return false;
}
