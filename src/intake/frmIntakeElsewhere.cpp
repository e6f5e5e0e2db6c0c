// Client Intake and what other workstations change meanwhile: clients
// added, renamed or deleted elsewhere are picked up before a command on the
// rows, and a client met deleted is dropped.
#include "intake/frmIntake.h"

#include "forms/clientlist/ClientList.h"
#include "forms/statements/ClientStored.h"
#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "intake/IntakeRules.h"
#include "intake/frmIntakeData.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "services/ErrorReport.h"
#include "services/RunLog.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/IntakeRecordsets.h"
#include "state/RecordContext.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <utility>

using namespace platform;

void frmIntake::BeforeRowsCommand()
{
    if (m_rowsAside)
        m_rowsAside->Wait();
    PickUpChangesElsewhere();
}

void frmIntake::PickUpChangesElsewhere()
{
    const int tab = CurrentTab();
    if (!m_clientsCounter || !RowsWhole() || !UsesIntakeRows(tab) || RecordModeOf(tab) == ModeModify
        || RecordModeOf(tab) == ModeNew || !gIntakeRecordset || !gIntakeRecordset->IsOpen())
        return;
    const std::optional<qint64> now = ClientsChangeCounter();
    if (!now || *now == *m_clientsCounter)
        return;
    m_clientsCounter = now;
    try {
        QString shown;
        long at = 0;
        if (!gIntakeRecordset->Eof() && !gIntakeRecordset->Bof()) {
            shown = ColumnValue(*gIntakeRecordset, QStringLiteral("SocSecNo")).toString();
            at = gIntakeRecordset->AbsolutePosition();
        }
        // Every client's key and list item again from one reading; the
        // rows read before go first.
        gIntakeRecordset = std::make_unique<Recordset>();
        std::unique_ptr<Recordset> rows;
        ChangeListQuietly([&rows] {
            ReloadClientListWith([&rows](const ClientRowSink& add) { rows = OpenIntakeRows(add); });
        });
        if (rows)
            gIntakeRecordset = std::move(rows);
        Recordset& rs = *gIntakeRecordset;
        if (rs.IsOpen() && rs.RecordCount() > 0) {
            if (!shown.isEmpty()) {
                rs.MoveFirst();
                rs.Find(ClientCriterion(shown), 0, adSearchForward);
            }
            if (rs.Eof() || rs.Bof())
                rs.SetAbsolutePosition(std::clamp(at, 1L, rs.RecordCount()));  // gone: the client now in its place
        }
        for (int t : {0, 1, 2, 3, 5, 6}) {
            RecordState().count[t] = rs.IsOpen() ? rs.RecordCount() : 0;
            RecordState().position[t] = rs.IsOpen() ? std::max(0L, rs.AbsolutePosition()) : 0;
            RecordState().bookmark[t] = QVariant();
        }
    } catch (const DataError& e) {
        if (!ScreenTableMissing(this, e))
            UnexpectedError(QStringLiteral("frmIntake:LoadFields"), e);
    }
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

void frmIntake::DropGoneClient(const QString& socSecNo, bool readRowsAgain)
{
    ++m_clientsGone;
    m_goneToTell = socSecNo;
    // The rows without it, standing on none: nothing is shown until a
    // client is chosen, and "Record n of m" counts the clients that are there.
    Recordset& rs = *gIntakeRecordset;
    if (readRowsAgain && RowsWhole())
        rs.Requery();  // (while every key is read aside, they come without it)
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.MovePrevious();
    }
    for (int t : {0, 1, 2, 3, 5, 6}) {
        RecordState().mode[t] = ModeNoRecord;
        RecordState().count[t] = rs.RecordCount();
        RecordState().position[t] = 0;
        RecordState().bookmark[t] = QVariant();
    }
    ChangeListQuietly([&socSecNo] { ClientListChanged(socSecNo); });  // every form's list drops it
    // The list keeps the current client while another tab shows another
    // client's row; the Forms tab shows the listed client, now none.
    if (CurrentTab() == 0 || gCurrentSocSecNo == socSecNo)
        SetClientListIndex(-1);
    // No client that is not there stays current: a client form opened or
    // activated now follows no deleted client.
    if (gCurrentSocSecNo == socSecNo)
        gCurrentSocSecNo.clear();
    if (ClientKey() == socSecNo)
        SetClientKey(QString());
    EnableClientForms(false);
}

void frmIntake::TellGoneClient()
{
    const QString client = std::exchange(m_goneToTell, QString());
    WriteLog(QStringLiteral("frmIntake: client ") + client + QStringLiteral(" deleted at another workstation"));
    ShowStatusMessage(this, QString());
    QApplication::beep();
    ShowMessage(ClientDeletedMessage(client), vbOKOnly | vbExclamation, this);
}

