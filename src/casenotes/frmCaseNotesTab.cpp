/*
 * Builds the note tab of the case-note form and carries a note between its record and the
 * controls. Build makes the controls from the field table and connects their change and leave
 * handlers; Steps supplies the hooks that run around the record commands and around showing a
 * record. Emptied resets the note's state and loads the client's full authorization list, which
 * Show relies on to select the stored authorization. Modify then narrows that list to the note's
 * date and program, and a save uses Checks and Write. The note's identity, provider and kept
 * authorization live in the form, where its other methods read them too.
 */
#include "casenotes/frmCaseNotesTab.h"

#include "clientforms/LookupControls.h"
#include "clientforms/LookupForScreen.h"
#include "forms/controls/LookupFailure.h"
#include "casenotes/frmCaseNotesData.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "state/FormState.h"
#include "state/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

using namespace platform;

namespace {

using Kind = FieldKind;

// The note's fields. The bound columns are shown and saved by the template;
// the part writes the rest of a note (provider, program, counts,
// authorization, entry time).
const FieldSpec kFields[] = {
    {"txtDateEntered", "Entry Date:", "Date", Kind::Date, "Please enter the Date Entry Entered"},
    {"txtEnteredBy", "Entered By:", nullptr, Kind::Text, "User ID of Person Making Entry"},
    {"txtFeeType", "Fee Type:", nullptr, Kind::Text, "Client Fee Type (From Intake Form)"},
    {"chkEvaluation", "Evaluation", "Evaluation", Kind::Check, "Evaluation?", CaptionOnBox},
    {"chkStudent", "Student", "Student", Kind::Check, "Student?", CaptionOnBox},
    {"chkJobRetention", "Job Retention", "JobRetention", Kind::Check, "Job Retention?", CaptionOnBox},
    {"chkPlacedRetained", "Placed/Retained", "PlacedRetained", Kind::Check, "Placed or Retained?", CaptionOnBox},
    {"chkEquipmentLoan", "Equipment Loan", "EquipmentLoan", Kind::Check, "Equipment Loan?", CaptionOnBox},
    {"chkOnsite", "On-Site", "OnSite", Kind::Check, "On-Site?", CaptionOnBox},
    {"chkOnsiteTraining", "On-Site Training", "OnSiteTraining", Kind::Check, "On-Site Training?", CaptionOnBox},
    {"cboProgramType", "Program:", nullptr, Kind::Combo, "Please select a Program Type"},
    {"txtContacts", "Contacts:", nullptr, Kind::Text, "Please enter the Number of Contacts"},
    {"txtUnits", "Units:", nullptr, Kind::Text, "Please enter the Unit Count"},
    {"cboAuthorizationNo", "Authorization #", nullptr, Kind::Combo, "Please select a Authorization Number"},
    {"txtServiceDates", "Service Dates:", nullptr, Kind::Text, "Service Dates"},
    {"txtDistrict", "District:", nullptr, Kind::Text, "District Number"},
    {"txtServiceCode", "Code:", nullptr, Kind::Text, "Service Code"},
    // The note's text is no bound column: it is read when the note is shown.
    {"txtCaseNotes", "Case Notes:", nullptr, Kind::Text, "Please enter the Case Notes", LinesField},
};

} // namespace

void frmCaseNotes::NoteTab::Build(QWidget* page)
{
    // The authorizations follow the program and the date typed; a count left
    // holding no whole number, a whole date left that drops the authorization: told.
    frmCaseNotes& s = m_screen;
    // The controls do not exist yet at this point. Each handler therefore reads the form's pointer
    // when it runs, rather than capturing the pointer's present value.
    s.OnField(QStringLiteral("cboAuthorizationNo"), {.changed = [&s] { s.NoteFieldChanged(s.cboAuthorizationNo); }});
    s.OnField(QStringLiteral("cboProgramType"), {.changed = [&s] { s.NoteFieldChanged(s.cboProgramType); }});
    s.OnField(QStringLiteral("txtDateEntered"), {.changed = [&s] { s.NoteFieldChanged(s.txtDateEntered); },
                                                 .left = [&s] { s.NoteFieldLeft(s.txtDateEntered); }});
    s.OnField(QStringLiteral("txtContacts"), {.left = [&s] { s.NoteFieldLeft(s.txtContacts); }});
    s.OnField(QStringLiteral("txtUnits"), {.left = [&s] { s.NoteFieldLeft(s.txtUnits); }});
    m_screen.fraCaseNotes = new QGroupBox(QStringLiteral("Case Notes"), page);
    m_screen.fraCaseNotes->setObjectName(QStringLiteral("fraCaseNotes"));
    // Style sheets reach child widgets as well, so the selector names this frame; a plain
    // QGroupBox rule would also apply to the Services box nested in it.
    m_screen.fraCaseNotes->setStyleSheet(QStringLiteral("QGroupBox#fraCaseNotes::title { color: blue; }"));
    auto* grid = new QGridLayout(m_screen.fraCaseNotes);

    // Each field made from its row of the table, in the table's order (the
    // order Tab takes), and placed in the frame's grid under its caption.
    const auto make = [](QWidget* parent, const char* name) { return MakeField(parent, FieldTable(kFields)[name]); };
    // Puts the caption in col and the control in col + 1, so starting columns 0, 2 and 4 fill a
    // row of six grid columns. The span widens only the control.
    auto labelled = [this, grid, make](const char* name, int row, int col, int span = 1) {
        QWidget* control = make(m_screen.fraCaseNotes, name);
        QLabel* label = MakeFieldCaption(m_screen.fraCaseNotes, FieldTable(kFields)[name], control);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, col);
        grid->addWidget(control, row, col + 1, 1, span);
        return control;
    };
    // The cast gives null if the table's kind for this name makes another widget class, so a
    // change of kind in kFields needs the matching member type and cast here.
    m_screen.txtDateEntered = qobject_cast<QLineEdit*>(labelled("txtDateEntered", 0, 0));
    m_screen.txtEnteredBy = qobject_cast<QLineEdit*>(labelled("txtEnteredBy", 0, 2));
    m_screen.txtFeeType = qobject_cast<QLineEdit*>(labelled("txtFeeType", 0, 4));

    m_screen.fraServices = new QGroupBox(QStringLiteral("Services"), m_screen.fraCaseNotes);
    m_screen.fraServices->setObjectName(QStringLiteral("fraServices"));
    m_screen.fraServices->setStyleSheet(QStringLiteral("QGroupBox#fraServices::title { color: blue; }"));
    auto* services = new QGridLayout(m_screen.fraServices);
    int i = 0;
    for (const char* name : {"chkEvaluation", "chkStudent", "chkJobRetention", "chkPlacedRetained", "chkEquipmentLoan",
                             "chkOnsite", "chkOnsiteTraining"}) {
        // Four boxes to a row: the first four fill row 0 and the other three start row 1.
        // chkOnsite, with i = 5, lands in row 1, column 1. An eighth box would still fit, but a
        // ninth would reach row 2, where lblView stands.
        services->addWidget(make(m_screen.fraServices, name), i / 4, i % 4);
        ++i;
    }
    m_screen.lblView = Named<QLabel>(m_screen.fraServices, "lblView");
    m_screen.lblView->setText(QStringLiteral("..."));
    m_screen.lblView->setStyleSheet(QStringLiteral("color: red;"));
    services->addWidget(m_screen.lblView, 2, 0, 1, 4);
    grid->addWidget(m_screen.fraServices, 1, 0, 1, 6);

    m_screen.cboProgramType = qobject_cast<QComboBox*>(labelled("cboProgramType", 2, 0));
    m_screen.txtContacts = qobject_cast<QLineEdit*>(labelled("txtContacts", 2, 2));
    m_screen.txtUnits = qobject_cast<QLineEdit*>(labelled("txtUnits", 2, 4));
    m_screen.txtContacts->setAlignment(Qt::AlignRight);
    m_screen.txtUnits->setAlignment(Qt::AlignRight);

    m_screen.cboAuthorizationNo = qobject_cast<QComboBox*>(labelled("cboAuthorizationNo", 3, 0));
    // The caption takes column 2 and the box columns 3 to 5, so the row ends level with the
    // three-pair rows above.
    m_screen.txtServiceDates = qobject_cast<QLineEdit*>(labelled("txtServiceDates", 3, 2, 3));
    m_screen.txtDistrict = qobject_cast<QLineEdit*>(labelled("txtDistrict", 4, 2));
    m_screen.txtServiceCode = qobject_cast<QLineEdit*>(labelled("txtServiceCode", 4, 4));
    m_screen.txtDistrict->setAlignment(Qt::AlignRight);
    m_screen.txtServiceCode->setAlignment(Qt::AlignRight);

    // Made without the labelled helper because its caption stands above the text across the full
    // width, not to its left.
    m_screen.txtCaseNotes = qobject_cast<QPlainTextEdit*>(make(m_screen.fraCaseNotes, "txtCaseNotes"));
    QLabel* caption = MakeFieldCaption(m_screen.fraCaseNotes, FieldTable(kFields)["txtCaseNotes"], m_screen.txtCaseNotes);
    grid->addWidget(caption, 5, 0, 1, 6);
    grid->addWidget(m_screen.txtCaseNotes, 6, 0, 1, 6);
    // Only this row has a stretch factor, so extra height in the frame goes to the note's text.
    grid->setRowStretch(6, 1);
    m_screen.DeclareFields(0, kFields);
}

void frmCaseNotes::NoteTab::Show(Recordset* row)
{
    if (!row)
        return;  // emptied as the tab was about to be shown
    Recordset& rs = *row;
    // Filling the controls can set off NoteFieldChanged, which takes a change made while editing
    // as the user's own. The hold stands until the end of the method, so it covers the whole fill.
    BrowseModeHold hold(m_screen.RecordState(), 0);
    m_screen.m_hasNote = true;
    m_screen.m_noteProvider = ColumnValue(rs, QStringLiteral("ProviderID"));
    m_screen.m_caseNoteID = ColumnValue(rs, QStringLiteral("CaseNoteID")).toLongLong();
    // Client and Sequence are stored as a pair beside the numeric key. These identity fields are
    // set before ShowNoteText, which is passed no row.
    m_screen.m_shownNote = {ColumnValue(rs, QStringLiteral("SocSecNo")).toString(),
                            long(ColumnValue(rs, QStringLiteral("Sequence")).toLongLong())};
    m_screen.ShowNoteText();
    // Selects the note's authorization by key in the list already in the combo box. That list must
    // still be the unfiltered one from Emptied, or an authorization outside the present date or
    // program could not be found.
    m_screen.ShowServiceContent(rs);
    const QVariant& provider = m_screen.m_noteProvider;
    // A note without a provider shows an empty name and skips the user lookup.
    m_screen.txtEnteredBy->setText(provider.isNull() ? QString() : LookupForScreen(GetCurrentUserName, m_screen.Data(), provider.toLongLong()));
}

void frmCaseNotes::NoteTab::NewDefaults()
{
    m_screen.cboProgramType->setCurrentIndex(-1);
    m_screen.txtFeeType->setText(LookupForScreen(getFeeType, m_screen.Data(), m_screen.ClientKey()));
    // Without this, ReloadAuthorizations would select the authorization kept from an earlier note
    // as soon as the new note's date and program offered it.
    m_screen.m_keptAuthorization = QVariant();
    m_screen.m_keptAuthorizationText.clear();
    LoadAuthorizationList(m_screen.Data(), &m_screen, m_screen.ClientKey(), QString(), 0);  // empty until a date and a program are given
}

bool frmCaseNotes::NoteTab::Checks()
{
    // Ownership is asked again at save time, but only for a changed note; a new one receives its
    // provider in Write. Refusal comes before the counts are checked, so the user is not sent to
    // correct numbers in a note that cannot be saved.
    if (m_screen.RecordModeOf(0) == ModeModify && m_screen.RefuseOtherProvidersNote())
        return false;
    return m_screen.CountsValid();
}

void frmCaseNotes::NoteTab::Write(Recordset& rs, bool)
{
    // A note belongs to the provider who saves it.
    rs.SetValue(QStringLiteral("ProviderID"), qlonglong(m_screen.CurrentSession().gUserID));
    const int program = m_screen.ChosenProgram();
    // Values other than 1 and 2, including the 0 for no selection, become None.
    // ProgramColumnValues then returns an empty list, the loop below sets nothing, and the six
    // program columns keep their values.
    const CaseNoteProgram chosen = program == 1 || program == 2 ? static_cast<CaseNoteProgram>(program) : CaseNoteProgram::None;
    const long contacts = LongValue(m_screen.txtContacts->text());
    for (const auto& [column, value] : ProgramColumnValues(chosen, contacts, LongValue(m_screen.txtUnits->text())))
        rs.SetValue(column, value);
    // Without the authorizations to choose from, the note keeps its own.
    const QVariant authorization = GetComboValue(m_screen.cboAuthorizationNo);
    // There are three outcomes: an unread list leaves the column alone, a list that was read but
    // has no selection stores null and so removes the authorization, and a selection stores its
    // key.
    if (!ListUnread(m_screen.cboAuthorizationNo))
        rs.SetValue(QStringLiteral("AuthorizationID"),
                    authorization.isNull() ? QVariant() : QVariant(authorization.toLongLong()));
    // The moment of the last save: no change of its own, and never another
    // workstation's change to keep.
    TabData::StampColumnIfPresent(rs, QStringLiteral("EntryDate"), Now());
}

TabSteps frmCaseNotes::NoteTab::Steps()
{
    // The handlers outlive this call. Capturing s by reference binds them to the form it refers
    // to, not to this local name.
    frmCaseNotes& s = m_screen;
    // The mode is tested first, so outside browse mode the ownership check is not run at all.
    // Modify and Delete share this condition.
    const auto mayChange = [&s] { return s.RecordModeOf(0) == ModeBrowse && !s.RefuseOtherProvidersNote(); };
    const auto followRights = [&s](int) { s.ApplyNoteRights(); };
    // A note is stored under its client, so a new one is refused while no client key is present.
    return {.commands = {{RecordCommand::New, {.before = [&s] {
                                                   if (!s.ClientKey().isEmpty())
                                                       return true;
                                                   MenuNotAvailable(&s);
                                                   return false;
                                               },
                                               .after = followRights}},
                         {RecordCommand::Modify, {.before = mayChange, .after = [this](int) { ModifyBegun(); }}},
                         {RecordCommand::Cancel, {.after = followRights}},
                         {RecordCommand::Delete, {.before = mayChange}}},
            .showing = [this] { Emptied(); },
            .shown = [&s] {
                // Each time a record has been shown, the client list is locked and the rights are
                // applied again, since the note now on screen may belong to another provider.
                s.LockClientList(true);
                s.ApplyNoteRights();
            }};
}

// Clears what the form remembers of the previous note before the next one is shown. If no row
// follows, Show returns at once and this empty state is what remains.
void frmCaseNotes::NoteTab::Emptied()
{
    frmCaseNotes& s = m_screen;
    s.m_hasNote = false;
    s.m_noteProvider = QVariant();
    s.m_caseNoteID = 0;
    s.m_shownNote = {};
    // The text recordset belongs to the note being left, so it is closed along with the reset of
    // that note's key.
    if (s.m_noteText.IsOpen())
        s.m_noteText.Close();
    // Every authorization of the client, so a stored note shows its own.
    BrowseModeHold hold(s.RecordState(), 0);
    // Refilling moves the combo box's selection, and each move would otherwise run
    // NoteFieldChanged and load authorization details for an item nobody chose. The blocker lasts
    // until the method returns.
    const QSignalBlocker quiet(s.cboAuthorizationNo);
    // Without the authorizations a stored note keeps its own (the list is unread).
    if (s.ClientKey().isEmpty())
        FillList(s.cboAuthorizationNo, {});
    else
        FillListForScreen(s.cboAuthorizationNo, ClientAuthorizationItems, s.Data(), s.ClientKey());
    // Clearing the program must not reach NoteFieldChanged, whose response during editing is to
    // replace the full list just loaded with one narrowed by date and program.
    const QSignalBlocker quietProgram(s.cboProgramType);
    s.cboProgramType->setCurrentIndex(-1);
}

void frmCaseNotes::NoteTab::ModifyBegun()
{
    frmCaseNotes& s = m_screen;
    // This runs as the after step of Modify and ignores the number passed to it; the mode itself
    // tells whether editing has begun.
    if (s.RecordModeOf(0) != ModeModify)
        return;
    // Read again, the note may have changed hands at another workstation.
    if (s.RefuseOtherProvidersNote()) {
        // The steps below prepare the note for editing, so a refused note leaves here with its
        // authorization list not yet narrowed.
        s.DisplayFields();
        return;
    }
    // Must come before the reload, while the full list still shows both key and document number.
    // If the note holds key 7 and the narrowed list offers 7, ReloadAuthorizations selects it
    // again; if not, the box stays empty and the saved text lets TellDroppedAuthorization name
    // what was lost.
    s.KeepAuthorization();  // the note's own, while its date and program allow it
    s.ReloadAuthorizations();
    s.ApplyNoteRights();
    // Once the authorization has been dropped there is no contract left to warn about, so the user
    // gets one message and not two.
    if (s.TellDroppedAuthorization())
        return;
    // Reads the service dates of the authorization still selected, so it has to follow the reload,
    // which may select it anew and refresh its details.
    CheckContractExpiration(s.txtServiceDates->text());
}
