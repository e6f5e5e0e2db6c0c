#include "intake/frmIntake.h"

#include "forms/clientlist/ClientList.h"
#include "forms/statements/FormsData.h"
#include "forms/controls/ControlKinds.h"
#include "services/ErrorReport.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldTable.h"
#include "forms/fields/FieldValidation.h"
#include "forms/window/FormSetup.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "services/Pictures.h"
#include "state/Session.h"
#include "forms/window/SetToolBar.h"
#include "databases/UserOptions.h"
#include "clientforms/WrappingTabBar.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/DataControls.h"
#include "rules/Formatting.h"
#include "rules/JobHours.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeClientRow.h"
#include "intake/IntakeRules.h"
#include "intake/frmIntakeData.h"
#include "intake/IntakeHubForms.h"
#include "intake/IntakeVoice.h"
#include "forms/statements/ClientStored.h"
#include "services/RunLog.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/data/types/TableSchema.h"
#include "state/DataAccessState.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>

using namespace platform;

namespace {

// The form whose client rows the program holds now (the newest one opened):
// a form closed after another one opened leaves that one's rows alone.
const frmIntake* g_rowsHolder = nullptr;

} // namespace

// ---------------------------------------------------------------- unloading

frmIntake::~frmIntake()
{
    if (m_voice) {
        m_voice->Stop();
        m_voice.reset();
    }
    // The client rows go with the form: every client's key (tens of MB at a
    // large caseload) is not held while no form shows them.
    if (g_rowsHolder == this) {
        g_rowsHolder = nullptr;
        gIntakeRecordset = std::make_unique<Recordset>();
        gIncomeRecordset.reset();
        gEmployersRecordset.reset();
        gTechnologyRecordset.reset();
    }
}

IntakeTab* frmIntake::Tab(int number) const
{
    return number >= 0 && number < kTabCount ? m_tabs[number] : nullptr;
}


Recordset& frmIntake::RecordsetOf(int tab)
{
    if (!UsesIntakeRows(tab))
        ReadClientRows(tab);
    std::unique_ptr<Recordset>* slot = &gIntakeRecordset;
    if (tab == 4)
        slot = &gIncomeRecordset;
    else if (tab == 7)
        slot = &gEmployersRecordset;
    else if (tab == 8)
        slot = &gTechnologyRecordset;
    if (!*slot)
        *slot = std::make_unique<Recordset>();
    return **slot;
}

// ---------------------------------------------------------------- loading

void frmIntake::LoadComboBoxes()
{
    ChangeListQuietly([this] { FillLists(); });
}

void frmIntake::OpenClientRecordsets(const QString& socSecNo)
{
    // While the form loads, and at the activation that follows, the client's
    // rows are read once however often the client is chosen on the way.
    if (m_loadingClient && m_clientRowsOf == socSecNo)
        return;
    // Each table's rows are read when its tab first needs them: a move on
    // the other tabs reads none of them.
    m_clientRowsOf = socSecNo;
    m_clientRowsRead.fill(false);
}

void frmIntake::ReadClientRows(int tab)
{
    // The chosen client's rows only: nine digits from the client list, bound as a value.
    struct Set {
        std::unique_ptr<Recordset>* slot;
        ClientTable table;
        int tab;
    };
    const Set sets[] = {
        {&gEmployersRecordset, ClientTable::Employers, 7},
        {&gIncomeRecordset, ClientTable::Income, 4},
        {&gTechnologyRecordset, ClientTable::Technology, 8},
    };
    if (!m_clientRowsOf || m_clientRowsRead[tab])
        return;
    for (const Set& set : sets) {
        if (set.tab != tab)
            continue;
        m_clientRowsRead[tab] = true;
        *set.slot = OpenClientRows(CurrentSession(), set.table, *m_clientRowsOf);
        DataControl(this, CountRecords, **set.slot, set.tab);
    }
}

void frmIntake::LoadFields()
{
    for (int t = 0; t < kTabCount; ++t)
        RecordState().mode[t] = ModeNoRecord;
    ReadRows(true);
}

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
            m_rowsAside->Start(CurrentSession().gCurrentSocSecNo, [this](bool whole) { WholeRowsRead(whole); });
        } else {
            if (m_rowsAside)
                m_rowsAside->Stop();
            gIntakeRecordset = OpenIntakeRows(CurrentSession());
        }
        g_rowsHolder = this;
        QString text;
        for (int t : {0, 1, 2, 3, 5, 6})
            text = DataControl(this, CountRecords, *gIntakeRecordset, t);
        // The position is told once every client is counted.
        ShowStatusMessage(this, RowsWhole() ? text : QStringLiteral(""));
        // The current client's rows; none until a client is chosen. Loading
        // reads every table of the form, so a missing one is named now.
        OpenClientRecordsets(CurrentSession().gCurrentSocSecNo);
        for (int t = 0; t < kTabCount; ++t)
            if (!UsesIntakeRows(t))
                ReadClientRows(t);
        // The current client (from an earlier showing) stays current.
        if (LongValue(CurrentSession().gCurrentSocSecNo) > 0 && gIntakeRecordset->RecordCount() > 0) {
            SetFindCriteria(ClientCriterion(CurrentSession().gCurrentSocSecNo));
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
        OfferMovesWhileReading();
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

void frmIntake::ListenToClientChoice()
{
    // Raised by the user and by code (SetComboElement, type-ahead) alike.
    m_clientChosen = connect(cboClients, &QComboBox::currentIndexChanged, this, [this](int) { cboClients_Click(); });
}

void frmIntake::ChangeListQuietly(const std::function<void()>& change)
{
    // The form does not hear the header list while the program changes it
    // (the template's own field hook on it still does); a change made inside
    // another one leaves the listening to the outer.
    const bool listening = disconnect(m_clientChosen);
    const auto listenAgain = qScopeGuard([this, listening] {
        if (listening)
            ListenToClientChoice();
    });
    change();
}

void frmIntake::SetClientListIndex(int index)
{
    ChangeListQuietly([this, index] { cboClients->setCurrentIndex(index); });
}

void frmIntake::LoadClientList()
{
    if (!RowsWhole())
        return;  // while every client is read aside, the list holds the client shown
    ChangeListQuietly([this] { ShowClientList(CurrentSession(), cboClients); });
    if (CurrentSession().gCurrentSocSecNo.isEmpty())
        return;
    SetComboElement(cboClients, LongValue(CurrentSession().gCurrentSocSecNo), 0);
    SetFindCriteria(ClientCriterion(CurrentSession().gCurrentSocSecNo));
    if (gIntakeRecordset && gIntakeRecordset->IsOpen() && gIntakeRecordset->RecordCount() > 0) {
        Recordset& rs = *gIntakeRecordset;
        // Already on that client (the form has just shown it): no search of
        // every client's key, which would index them all.
        const bool onIt = [this, &rs] {
            try {
                return !rs.Eof() && !rs.Bof() && rs.Value(QStringLiteral("SocSecNo")).toString() == CurrentSession().gCurrentSocSecNo;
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

void frmIntake::FormLoaded()
{
    QAction* voice = Menu(QStringLiteral("mnuVoice"));
    m_voiceOn = rtnLoadOption(voice, QStringLiteral("Opt1"));
    InitVoice(m_voiceOn);
    if (!isEnabled())
        return;  // a table it reads is missing: the screen said so and can only be closed
    if (!gIntakeRecordset || gIntakeRecordset->RecordCount() == 0) {
        EnableClientForms(false);
        SelectTab(1);
        ShowNoRecordsMessage(this);
    } else {
        if (cboClients->count() == 0)
            LoadClientList();
        SelectTab(0);
        EnableClientForms(true);
    }
}

void frmIntake::SelectTab(int tab)
{
    if (SSTab1->currentIndex() != tab)
        SSTab1->setCurrentIndex(tab);  // its Click runs the change
    else
        SSTab1_Click(CurrentTab());
}

void frmIntake::Form_Activate()
{
    const int tab = CurrentTab();
    QScopedValueRollback<bool> loading(m_loadingClient, m_activationAfterLoad);
    m_activationAfterLoad = false;
    // Coming back to the form re-finds the current client; a tab being
    // edited keeps its typed values.
    if (RecordModeOf(tab) == ModeBrowse && isVisible() && !IsCommandRunning()) {
        try {
            if (LongValue(CurrentSession().gCurrentSocSecNo) > 0 && gIntakeRecordset && gIntakeRecordset->RecordCount() > 0) {
                ChooseClient(CurrentSession().gCurrentSocSecNo);
                if (cboClients->isVisible())
                    cboClients->setFocus();
            }
        } catch (const DataError& e) {
            UnexpectedError(QStringLiteral("frmIntake:Form_Activate"), e);
        }
    }
    RecordForm::Form_Activate();  // the form's own field rules, when another form loaded its rules meanwhile
}

// ---------------------------------------------------------------- the current client

void frmIntake::cboClients_Click() { TakeListChoice(true); }

void frmIntake::TakeListChoice(bool show)
{
    const int tab = CurrentTab();
    if (!ConfirmAbandonChanges(this, tab)) {
        // The record being edited stays, and so does its client in the list.
        SetClientListIndex(FindComboKey(cboClients, LongValue(CurrentSession().gCurrentSocSecNo)));
        return;
    }
    try {
        const QVariant value = GetComboValue(cboClients);
        if (value.isNull())
            return;  // the list was emptied: no client chosen
        const QString chosen = SocSecNoFromListValue(value);
        CurrentSession().gCurrentSocSecNo = chosen;
        SetClientKey(chosen);
        if (!isVisible() || LongValue(chosen) <= 0)
            return;
        ChooseClient(chosen, show);
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("frmIntake:cboClients_Click"), e);
    }
}

void frmIntake::ChooseClient(const QString& socSecNo, bool show)
{
    // A client chosen and found deleted shows no record: no other client in its place.
    QScopedValueRollback<bool> choosing(m_choosingClient, true);
    if (!m_loadingClient)
        m_activationAfterLoad = false;  // a client chosen since: the next activation reads its rows again
    SetFindCriteria(ClientCriterion(socSecNo));
    if (!FindClientRow(socSecNo)) {
        // Deleted at another workstation since the list was read (the rows
        // were just read again).
        DropGoneClient(socSecNo, false);
        if (show)
            DisplayFields();
        return;
    }
    Recordset& rs = *gIntakeRecordset;  // the client's row alone may have been read in its place
    if (rs.IsOpen() && !rs.Eof()) {
        const long at = rs.AbsolutePosition();
        for (int t : {0, 1, 2, 3, 5, 6}) {
            RecordState().position[t] = at;
            if (RecordState().mode[t] == ModeNoRecord)
                RecordState().mode[t] = ModeBrowse;  // a client is shown again
        }
    }
    OpenClientRecordsets(socSecNo);
    const int goneBefore = m_clientsGone;
    if (show)
        DisplayFields();
    if (m_clientsGone != goneBefore)
        return;  // its row went as it was shown: said so, the forms stay disabled
    EnableClientForms(true);
    if (QAction* print = Menu(QStringLiteral("mnuPrint")))
        print->setEnabled(true);
    if (QAction* print = ToolbarButton(this, QStringLiteral("print")))
        print->setEnabled(true);
}

bool frmIntake::FindClientRow(const QString& socSecNo)
{
    if (!gIntakeRecordset->IsOpen())
        return true;  // no rows to look in (a missing table was told)
    if (!RowsWhole())
        return m_rowsAside->ShowRowAlone(socSecNo);  // every key still being read: its row by key
    return StandOnClientRow(*gIntakeRecordset, *cboClients, RecordState(), socSecNo);
}

void frmIntake::SyncClientToRow()
{
    // The header, the client list, every tab and the client forms stay on
    // the client of the Intake row shown.
    const QString row = gIntakeRecordset->Value(QStringLiteral("SocSecNo")).toString();
    if (row.isEmpty())
        return;
    SetClientKey(row);
    const int index = FindComboKey(cboClients, LongValue(row));
    if (row == CurrentSession().gCurrentSocSecNo && index == cboClients->currentIndex())
        return;
    if (index >= 0 && index != cboClients->currentIndex()) {
        // Chosen in the list as a click chooses it, without the display
        // this is a part of.
        BrowseModeHold hold(RecordState(), 0);
        ChangeListQuietly([this, &row] { SetComboElement(cboClients, LongValue(row), 0); });
        TakeListChoice(false);
        if (CurrentSession().gCurrentSocSecNo == row)
            return;
    } else if (index < 0) {
        SetClientListIndex(-1);  // a client without both names has no item
    }
    CurrentSession().gCurrentSocSecNo = row;
    ChooseClient(row, false);
}

// ---------------------------------------------------------------- display

bool frmIntake::HeaderShowsRow()
{
    Recordset& rs = *gIntakeRecordset;
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return false;
    const QString shown = txtSSN->text();
    return !shown.isEmpty() && shown == FormatSSN(ColumnValue(rs, QStringLiteral("SocSecNo")).toString());
}

frmIntake::HeaderRow frmIntake::ShowHeader(QString* goneClient)
{
    BrowseModeHold hold(RecordState(), CurrentTab());
    SetControlText(txtSSN, QString());
    SetControlText(txtClientHomePhone, QString());
    SetControlText(txtClientFirstName, QString());
    SetControlText(txtClientLastName, QString());
    Recordset& rs = *gIntakeRecordset;
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return HeaderRow::None;
    // The row as it is stored now: one deleted at another workstation is
    // not shown as a client with every field empty.
    if (!rs.Resync()) {
        *goneClient = ColumnValue(rs, QStringLiteral("SocSecNo")).toString();
        return HeaderRow::Gone;
    }
    SetControlText(txtSSN, FormatSSN(ColumnValue(rs, QStringLiteral("SocSecNo")).toString()));
    SetControlText(txtClientHomePhone, PhoneBoxText(ColumnValue(rs, QStringLiteral("HomePhone"))));
    SetControlText(txtClientFirstName, ColumnValue(rs, QStringLiteral("FirstName")).toString());
    SetControlText(txtClientLastName, ColumnValue(rs, QStringLiteral("LastName")).toString());
    return HeaderRow::Shown;
}

void frmIntake::DisplayFields()
{
    const int tab = CurrentTab();
    try {
        cboClients->setVisible(true);
        lblClients->setVisible(true);
        RecordState().bookmark[tab] = QVariant();
        RecordState().mode[0] = ModeBrowse;
        QString gone;
        // A tab chosen shows the row the header shows already: not read again.
        HeaderRow header = ChoosingTab() && HeaderShowsRow() ? HeaderRow::Shown : ShowHeader(&gone);
        if (header == HeaderRow::Gone) {
            // Moved onto a client deleted elsewhere: dropped, and the
            // client now in its place shown, the moves going on from there.
            const long at = gIntakeRecordset->AbsolutePosition();
            DropGoneClient(gone);
            if (StandOnNeighbour(at) && (header = ShowHeader(&gone)) == HeaderRow::Gone)
                DropGoneClient(gone);
        }
        if (header != HeaderRow::Shown) {
            if (UsesIntakeRows(tab))
                RecordState().mode[tab] = ModeNoRecord;
            EnableClientForms(false);
        } else if (UsesIntakeRows(tab) && RecordModeOf(tab) != ModeNoRecord) {
            if (tab == 0 && cboClients->count() == 0 && RowsWhole()) {
                // The list shown first; the client of the row is chosen in it next.
                ChangeListQuietly([this] { ShowClientList(CurrentSession(), cboClients); });
            }
            SyncClientToRow();
            RecordState().position[tab] = std::max(1L, gIntakeRecordset->AbsolutePosition());
            if (tab == 0)
                EnableClientForms(cboClients->currentIndex() >= 0);
        }
        if (!UsesIntakeRows(tab))
            ReadClientRows(tab);  // before the template reads the tab's mode
        {
            // The toolbar is brought up to date once, below (or by the tab's
            // choice), not also by the template's display of the tab just before.
            const ToolbarUpdateDeferred once(this);
            RecordForm::DisplayFields();
        }
        // A tab chosen has the toolbar and the commands follow it once the
        // tab is in place (TabChanged).
        if (!ChoosingTab()) {
            UpdateToolBar(this, false, tab);
            OfferMovesWhileReading();
        }
    } catch (const DataError& e) {
        m_goneToTell.clear();
        // The clients' rows gone or damaged (shown again behind a screen
        // that is left): told, and the screen offers Return.
        if (!ScreenTableMissing(this, e))
            UnexpectedError(QStringLiteral("frmIntake:DisplayFields"), e);
        return;
    }
    if (!m_goneToTell.isEmpty())
        TellGoneClient();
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
    ChangeListQuietly([this, &socSecNo] { ClientListChanged(CurrentSession(), socSecNo); });  // every form's list drops it
    // The list keeps the current client while another tab shows another
    // client's row; the Forms tab shows the listed client, now none.
    if (CurrentTab() == 0 || CurrentSession().gCurrentSocSecNo == socSecNo)
        SetClientListIndex(-1);
    // No client that is not there stays current: a client form opened or
    // activated now follows no deleted client.
    if (CurrentSession().gCurrentSocSecNo == socSecNo)
        CurrentSession().gCurrentSocSecNo.clear();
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

QString frmIntake::ClientOfRow(int tab, Recordset& rs) const
{
    if (UsesIntakeRows(tab))
        return {};
    const QString carried = ColumnValue(rs, QStringLiteral("SocSecNo")).toString();
    return carried.isEmpty() ? ShownClient() : carried;
}

bool frmIntake::RecordAllows(Command command, int tab) const
{
    if (!RecordForm::RecordAllows(command, tab))
        return false;
    if (command != Command::New && command != Command::Modify)
        return true;
    // New is in sight on the tabs that add rows (the declaration); here it
    // and Modify are refused where they cannot run now.
    const bool selected = cboClients->currentIndex() >= 0;
    switch (tab) {
    case 0: return false;
    case 1: return true;
    case 4:
        // Whether the client has an income row: its rows are read for it.
        const_cast<frmIntake*>(this)->ReadClientRows(4);
        return command == Command::Modify || (RecordModeOf(4) == ModeNoRecord && selected);
    case 7:
    case 8: return selected;
    default: return command == Command::New || selected;
    }
}

void frmIntake::OfferMovesWhileReading()
{
    if (m_rowsAside)
        m_rowsAside->OfferMoves(CurrentTab());
}

// ---------------------------------------------------------------- tabs

void frmIntake::TabChanged(int) { OfferMovesWhileReading(); }

void frmIntake::mnuTab_Click(int index)
{
    if (index < 0 || index >= kTabCount)
        return;
    SelectTab(index);
}

// ---------------------------------------------------------------- commands

void frmIntake::StartNewClient()
{
    for (QLineEdit* box : {txtSSN, txtClientFirstName, txtClientLastName, txtClientHomePhone})
        SetControlText(box, QString());
    cboClients->setVisible(false);
    lblClients->setVisible(false);
}

QString frmIntake::NewClientKey() const
{
    auto* ssn = findChild<QLineEdit*>(QStringLiteral("txtSocSecNo"));
    return SocSecNoKey(ssn ? ssn->text() : QString());
}

void frmIntake::RowStored(int tab, Recordset& rs, bool adding)
{
    try {
        if (!adding && RecordBookmarkOf(tab).isValid()) {
            try {
                rs.SetBookmark(RecordBookmarkOf(tab));
                ReadSavedRow(rs);
            } catch (const DataError&) {
                // the saved row is gone: the record set stays where it is
            }
        }
        if (tab == 1 && adding) {
            const QString newClient = NewClientKey();
            CurrentSession().gCurrentSocSecNo = newClient;
            SetClientKey(newClient);
            LoadComboBoxes();  // the lookup lists read again, as when the form loads
            // The new client's row and list item put where name order lists
            // them, rather than every client read again.
            PlaceNewClientRow(CurrentSession(), rs);
            for (int t : {0, 1, 2, 3, 5, 6}) {
                RecordState().count[t] = rs.RecordCount();
                RecordState().position[t] = rs.AbsolutePosition();
                RecordState().bookmark[t] = QVariant();  // the rows after it moved
                if (t != tab && RecordState().mode[t] == ModeNoRecord)
                    RecordState().mode[t] = ModeBrowse;  // the first client of an empty table
            }
            ChangeListQuietly([this, &newClient] { ClientListChanged(CurrentSession(), newClient); });  // every form's list
            m_pickUp->Saved(rs, true);  // this form's own add is in its rows
            UpdateToolBar(this, false, tab);  // saved: choosing the new client asks nothing
            LoadClientList();
            cboClients->setVisible(true);
            lblClients->setVisible(true);
        } else {
            if (UsesIntakeRows(tab)) {
                ClientListChanged(CurrentSession(), ClientKey());  // a changed name moves the client's item on every form
                m_pickUp->Saved(rs, false);  // and is in this form's rows
            }
            DisplayFields();
            ChooseClient(CurrentSession().gCurrentSocSecNo);
        }
        ShowRecordPosition(this, tab);
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("frmIntake:UpdateFields"), e);
    }
}

void frmIntake::EnableClientForms(bool enabled)
{
    for (QPushButton* button : m_formButtons)
        button->setEnabled(enabled);
    // The Forms menu's items, looked up once: they are switched at every client shown.
    if (m_formItems.empty())
        for (const HubForm& form : HubForms())
            m_formItems.emplace_back(Menu(QString::fromLatin1(form.item)));
    for (const QPointer<QAction>& item : m_formItems)
        if (item)
            item->setEnabled(enabled);
    // Each button repaints itself when its state changes: the window is not
    // painted whole again on every move.
}
