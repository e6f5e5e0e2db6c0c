#include "casenotes/frmCaseNotes.h"

#include "clientforms/LookupForScreen.h"
#include "casenotes/frmCaseNotesData.h"
#include "casenotes/frmCaseNotesTab.h"
#include "clientforms/ClientListHeader.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "clientforms/LookupControls.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "services/ErrorReport.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmCaseNotes");

// Modify, new, save, cancel, delete, print, the moves, search and return.
constexpr int kMask = tbModify | tbNew | tbSave | tbCancel | tbDelete | tbPrint | tbNavigation | tbSearch | tbReturn;
static_assert(kMask == 28344);

const QString kOtherProvidersNote = QStringLiteral("Only the provider who wrote this case note can change or delete it.");
const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");

} // namespace

frmCaseNotes::frmCaseNotes(Session& session, QWidget* parent) : RecordForm(session, kName, QStringLiteral("Client Case Notes"), parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildHeader(central, column);
    NoteTab& note = SetTabPart(0, std::make_unique<NoteTab>(*this), central);
    column->addWidget(fraCaseNotes, 1);
    setCentralWidget(central);

    SetClientForm(true);
    // A client made current by another window since: chosen in the list too.
    m_client.SetShowFollowedClient([this] {
        m_clientList.Select(ClientKey());
        ShowClientNotes();
    });
    SetLoadPrompt(QStringLiteral("Please select a Client Name from List"));
    AddSearchOption(QStringLiteral("Search for Case Note Date"), QStringLiteral("Date"), QStringLiteral("="),
                    SearchColumnType::Date);
    // The bound columns; the note's part writes the rest of a note.
    // Notes are numbered from 1 by client.
    SetGeneratedKey(0, QStringLiteral("CaseNotes"), QStringLiteral("Sequence"), QStringLiteral("SocSecNo"));
    // A change is written only while the note still has the provider it was
    // read with, which Save has found to be the user.
    SetCheckedColumn(0, QStringLiteral("ProviderID"));

    SetPrompt(QStringLiteral("cboClients"), QStringLiteral("Please select Client Name (Last Name, First Name)"));
    for (const auto& [control, prompt] : ClientListHeader::BoxPrompts())
        SetPrompt(control, prompt);
    SetFirstField(QStringLiteral("txtDateEntered"));
    resize(640, 560);
    Declare({.offered = EveryType(kMask),
             .reports = {1, 6, 7, 26},
             .design = {.hiddenItems = {QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"), QStringLiteral("mnuPaste")},
                        .fixedBorder = true},
             .caller = QStringLiteral("MainMenu"),
             // The client's notes, the user's own or every provider's as the
             // view says; the list opens on its newest note. A note and its
             // text are stored together by the screen (StoreNote).
             .rows = {RowsSource([this] {
                          return TabRows{CaseNotePagesSql(!m_allNotes), CaseNoteListParameters(ClientKey(), !m_allNotes, CurrentSession().gUserID)};
                      }).StoredBy([this] { StoreNote(); })},
             .steps = {note.Steps()},
             .opensOnLastRow = true,
             .menus = OwnMenus(),
             .outsideRecords = {QStringLiteral("cboClients")}});
    if (QAction* tabStop = Menu(QStringLiteral("mnuTabStop")))
        // The option's own handler has set the toolbar by the mode alone:
        // what the note shown allows is applied again after it.
        connect(tabStop, &QAction::triggered, this, [this] {
            if (!IsCommandRunning())
                ApplyNoteRights();
        });
}

void frmCaseNotes::BuildHeader(QWidget* central, QVBoxLayout* column)
{
    m_clientList.Build(CurrentSession(), central, column, [this] { cboClients_Click(); });
    cboClients = m_clientList.cboClients;
    txtFirstName = m_clientList.boxes.txtFirstName;
    txtLastName = m_clientList.boxes.txtLastName;
}

QList<ScreenMenu> frmCaseNotes::OwnMenus()
{
    const auto view = [this](int index, const QString& caption) {
        return ScreenCommand{.name = QStringLiteral("mnuViewCaseNotes_%1").arg(index),
                             .caption = caption,
                             .run = [this, index] { mnuViewCaseNotes(index); },
                             .checked = [this, index] { return m_allNotes == (index == 1); }};
    };
    const auto editing = [this] { return Editing(RecordModeOf(0)); };
    return {{.name = QStringLiteral("mnuView"),
             .caption = QStringLiteral("&View"),
             .before = QStringLiteral("mnuNavigation"),
             .items = {view(0, QStringLiteral("View &My Case Notes")), view(1, QStringLiteral("View &All Case Notes"))}},
            {.name = QStringLiteral("mnuTools"),
             .caption = QStringLiteral("&Tools"),
             .before = QStringLiteral("mnuHelp"),
             .items = {{.name = QStringLiteral("mnuSpellCheck"),
                        .caption = QStringLiteral("&Spell Check"),
                        .run = [this] { mnuSpellCheck(); },
                        .shortcut = QKeySequence(Qt::Key_F7),
                        .enabled = editing},
                       {.name = QStringLiteral("mnuCaseNoteHistory"),
                        .caption = QStringLiteral("Show Case Note &History"),
                        .run = [this] { mnuCaseNoteHistory(); },
                        .enabled = [this] { return m_historyOffered; },
                        .separatorBefore = true}},
             .tabStopOption = true}};
}

void frmCaseNotes::OfferHistory()
{
    // The history follows the client chosen: on when its note shown has a date.
    m_historyOffered = !txtDateEntered->text().isEmpty();
    UpdateScreenCommands();
}

// ---------------------------------------------------------------- loading

void frmCaseNotes::LoadComboBoxes()
{
    {
        BrowseModeHold hold(RecordState(), 0);
        const QSignalBlocker quiet(cboProgramType);
        cboProgramType->clear();
        cboProgramType->addItem(QStringLiteral("OST"), 1);
        cboProgramType->addItem(QStringLiteral("EPJDP"), 2);
        cboProgramType->setCurrentIndex(-1);
    }
    m_clientList.ShowFirst(ClientKey());
    // Every load starts with the user's own notes.
    m_allNotes = false;
    lblView->setText(QStringLiteral("Viewing Case Notes for ") + CurrentSession().gUserFullName);
}

void frmCaseNotes::ShowClientNotes()
{
    LoadFieldsIntake();
    LoadFields();
    FindFromClient();
}

void frmCaseNotes::FindFromClient()
{
    // Until a date is searched for, Find Next moves to the next note: the
    // client's criterion matches every note listed.
    if (!ClientKey().isEmpty()) {
        QString client = ClientKey();
        client.replace(u'\'', QStringLiteral("''"));
        SetFindCriteria(QStringLiteral("SocSecNo = '") + client + u'\'');
    }
}

void frmCaseNotes::FormLoaded()
{
    setWindowTitle(ScreenTitle() + QStringLiteral(" - ") + CurrentSession().gUserFullName);
    FindFromClient();
    OfferHistory();  // for the client chosen at opening
    ApplyNoteRights();
}

void frmCaseNotes::cboClients_Click()
{
    MakeActive();
    const QString chosen = m_clientList.ChosenClient();
    if (chosen.isEmpty())
        return;
    if (IsCommandRunning() || Editing(RecordModeOf(0))) {
        m_clientList.Select(ClientKey());  // the note being edited stays, and so does its client
        return;
    }
    CurrentSession().gCurrentSocSecNo = chosen;
    SetClientKey(chosen);
    ShowClientNotes();
    OfferHistory();
}

void frmCaseNotes::mnuViewCaseNotes(int index)
{
    const bool all = index == 1;
    // The view already shown changes nothing; an edit kept on No keeps its view.
    const bool change = all != m_allNotes && ConfirmAbandonChanges(this, 0);
    if (!change)
        return;  // the check marks show the view kept
    m_allNotes = all;
    lblView->setText(QStringLiteral("Viewing Case Notes for ") + (all ? QStringLiteral("ALL Providers") : CurrentSession().gUserFullName));
    ShowClientNotes();
}

// ---------------------------------------------------------------- showing a note

ReportRequest frmCaseNotes::ReportContext() const
{
    ReportRequest request = RecordForm::ReportContext();
    request.note = m_shownNote;
    return request;
}

void frmCaseNotes::ShowNoteText()
{
    // The text of a note shown on the way to the newest is not read.
    if (PassingToLastRow())
        return;
    if (m_noteText.IsOpen())
        m_noteText.Close();
    m_noteText.Open(CaseNoteTextSql(), *CurrentSession().gDataConnection, adOpenKeyset, adLockOptimistic, {m_caseNoteID});
    const FieldBinding& text = NoteTab::kNoteText;
    ShowControlValue(txtCaseNotes, text, m_noteText.Eof() ? QVariant() : m_noteText.Value(text.column));
}

QString frmCaseNotes::OwnershipRefusal() const { return m_hasNote ? OwnerRefusal(m_noteProvider) : kNotAvailable; }

QString frmCaseNotes::OwnerRefusal(const QVariant& provider) const
{
    if (MayChangeCaseNote({provider}, CurrentSession().gUserID, CurrentSession().SignedInUserType()))
        return {};
    return provider.isNull() ? kNotAvailable : kOtherProvidersNote;
}

QStringList frmCaseNotes::DeleteRefusal(int)
{
    // A note gone meanwhile is no refusal: the delete finds nothing to delete.
    const std::optional<CaseNoteOwner> owner = ReadCaseNoteOwner(*CurrentSession().gDataConnection, m_caseNoteID);
    const QString refusal = owner ? OwnerRefusal(owner->providerID) : QString();
    return refusal.isEmpty() ? QStringList() : QStringList{refusal};
}

bool frmCaseNotes::RefuseOtherProvidersNote()
{
    const QString refusal = OwnershipRefusal();
    if (refusal.isEmpty())
        return false;
    QApplication::beep();
    ShowMessage(refusal, refusal == kNotAvailable ? vbOKOnly | vbInformation : vbOKOnly | vbExclamation);
    ApplyNoteRights();  // whatever switched the commands on, the note is shown read-only again
    return true;
}

void frmCaseNotes::ApplyNoteRights()
{
    const int mode = RecordModeOf(0);
    if (ClientKey().isEmpty())
        EnableDisableToolbars(this, false, tbNew, 0);
    if (mode == ModeBrowse && !OwnershipRefusal().isEmpty())
        EnableDisableToolbars(this, false, tbModify | tbDelete, 0);
    LockClientList(!Editing(mode));
}

void frmCaseNotes::LockClientList(bool unlock)
{
    SetLocked(cboClients, !unlock);
    SetBackColor(cboClients, unlock ? gEditColor[0] : gLockedColor);
    SetTabStop(cboClients, unlock);
}

// ---------------------------------------------------------------- saving

void frmCaseNotes::StoreNote()
{
    if (!Editing(RecordModeOf(0)))
        return;
    // The change names the provider the note was read with: it must be the user.
    if (RecordModeOf(0) == ModeModify && RefuseOtherProvidersNote())
        return;
    const QDate date = ParseUsDate(txtDateEntered->text());
    // A kept authorization the finished date no longer allows is told first:
    // the note is not stored without it unseen.
    if (TellDroppedAuthorization() || !AuthorizationCoversDate(date))
        return;
    const long position = std::max(1L, RecordPositionOf(0));
    if (!SaveNote())
        return;  // refused and told: the typed values stay
    try {
        // The saved note in its place by date among the client's notes.
        ReloadAt(m_caseNoteID, position);
    } catch (const DataError& e) {
        // The note is stored: it stays shown where the save left it.
        WriteLog(kName + QStringLiteral(": saved notes not read again, error ") + QString::number(e.Number())
                 + QStringLiteral(": ") + e.Description());
        DisplayFields();
    }
}

bool frmCaseNotes::SaveNote()
{
    Recordset& rs = RecordsetOf(0);
    const bool adding = RecordModeOf(0) == ModeNew;
    const long rows = rs.RecordCount();
    Connection& connection = *CurrentSession().gDataConnection;
    try {
        if (adding)
            rs.AddNew();
        WriteBoundColumns(0, rs, adding);
        StampRow(0, rs, adding);
        PartOf(0)->Write(rs, adding);
        connection.BeginTrans();
        bool textWritten = false;
        try {
            // A stored note's text first: refused, it leaves nothing written.
            // A new note's text follows the insert that numbers it.
            if (!adding)
                textWritten = WriteNoteText(false);
            StoreRow(0, rs, adding);
            if (adding) {
                m_caseNoteID = rs.Value(QStringLiteral("CaseNoteID")).toLongLong();
                m_noteText.Close();
                m_noteText.Open(CaseNoteTextSql(), connection, adOpenKeyset, adLockOptimistic, {m_caseNoteID});
                WriteNoteText(true);
            }
            connection.CommitTrans();
        } catch (...) {
            connection.RollbackTrans();
            // Nothing was stored: the rows in memory go back to what is stored.
            try {
                if (adding && rs.RecordCount() > rows)
                    rs.Requery();
                else if (textWritten)
                    m_noteText.Resync();  // the text as read, for the next save's check
            } catch (const DataError&) {
            }
            throw;
        }
    } catch (const DataError& e) {
        SaveRefused(rs, e, kName + QStringLiteral(":UpdateFields"));
        return false;
    }
    RecordState().mode[0] = ModeBrowse;
    RecordState().bookmark[0] = rs.Bookmark();
    return true;
}

bool frmCaseNotes::WriteNoteText(bool always)
{
    if (!m_noteText.IsOpen() || m_noteText.Eof())
        throw DataError(err::RowChangedByOther, QStringLiteral("The case note is no longer stored."));
    m_noteText.SetValue(NoteTab::kNoteText.column, ControlValue(txtCaseNotes, NoteTab::kNoteText));
    if (!always && m_noteText.KeepOnlyChanges() == 0)
        return false;
    // Like the note's other columns, the text is written only while the note
    // still has the provider it was read with.
    m_noteText.SetValue(QStringLiteral("ProviderID"), m_noteText.Value(QStringLiteral("ProviderID")));
    m_noteText.Update();
    return true;
}

void frmCaseNotes::ReloadAt(qlonglong caseNoteID, long fallbackPosition)
{
    Recordset& rs = RecordsetOf(0);
    rs.Requery();
    const long count = rs.RecordCount();
    RecordState().count[0] = count;
    if (count < 1) {
        RecordState().position[0] = 0;
        RecordState().bookmark[0] = QVariant();
        RecordState().mode[0] = ModeNoRecord;
    } else {
        rs.MoveFirst();
        if (caseNoteID > 0)
            rs.Find(QStringLiteral("CaseNoteID = ") + QString::number(caseNoteID), 0, adSearchForward);
        if (caseNoteID <= 0 || rs.Eof())
            rs.SetAbsolutePosition(std::clamp(fallbackPosition, 1L, count));
        RecordState().position[0] = std::max(1L, rs.AbsolutePosition());
        RecordState().bookmark[0] = rs.Bookmark();
        RecordState().mode[0] = ModeBrowse;
    }
    DisplayFields();
    ShowRecordPosition(this, 0);
}
