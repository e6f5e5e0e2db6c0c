#include "casenotes/frmCaseNotes.h"

#include "casenotes/frmCaseNotesData.h"
#include "forms/CaseNoteHistoryOpener.h"
#include "forms/DataControls.h"
#include "forms/FormSetup.h"
#include "forms/LookupControls.h"
#include "forms/SelectionLists.h"
#include "forms/SpellCheck.h"
#include "platform/data/Recordset.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/RecordContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

// The service content of a note: the seven flags, the program with its
// contacts and units, the authorization with its details and contract
// warning, the fee type, the spell check and the month's history.

using namespace platform;

namespace {

bool Editing(int mode) { return mode == ModeModify || mode == ModeNew; }

// A typed date that is whole: it stands for a date as it is.
bool IsWholeDate(const QString& text) { return !text.trimmed().isEmpty() && !FormatDateValue(text).isEmpty(); }

const char* const kFlagBoxes[] = {"chkEvaluation",    "chkStudent", "chkJobRetention",  "chkPlacedRetained",
                                  "chkEquipmentLoan", "chkOnsite",  "chkOnsiteTraining"};

} // namespace

void frmCaseNotes::ShowServiceContent(Recordset& rs)
{
    auto yes = [&rs](const char* column) {
        const QVariant v = ColumnValue(rs, QString::fromLatin1(column));
        return !v.isNull() && v.toInt() != 0;
    };
    auto count = [&rs](const char* column) {
        const QVariant v = ColumnValue(rs, QString::fromLatin1(column));
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    };
    // OST is asked first: a note marked for both programs shows as OST.
    int program = 0;
    if (yes("OST")) {
        program = 1;
        txtContacts->setText(count("OSTContacts"));
        txtUnits->setText(count("OSTUnits"));
    } else if (yes("EPJDP")) {
        program = 2;
        txtContacts->setText(count("EPJDPContacts"));
        txtUnits->setText(count("EPJDPUnits"));
    } else {
        txtContacts->clear();
        txtUnits->clear();
    }
    if (program > 0)
        SetComboElement(cboProgramType, program, 0);
    else
        cboProgramType->setCurrentIndex(-1);
    txtFeeType->setText(getFeeType(ClientKey()));
    txtServiceDates->clear();
    txtDistrict->clear();
    txtServiceCode->clear();
    const QVariant authorization = ColumnValue(rs, QStringLiteral("AuthorizationID"));
    if (!authorization.isNull())
        SetComboElement(cboAuthorizationNo, authorization.toInt(), 0);  // shows its details
    else
        gAuthorizationID = 0;
}

bool frmCaseNotes::AuthorizationCoversDate(const QDate& date)
{
    // The authorization must cover the date that is stored, whatever the
    // list was last filled for.
    const QVariant authorization = GetComboValue(cboAuthorizationNo);
    if (authorization.isNull())
        return true;
    gCurrentSocSecNo = ClientKey();
    const QList<LookupItem> allowed
        = date.isValid() ? AuthorizationItems(date.toString(QStringLiteral("MM/dd/yyyy")), ChosenProgram()) : QList<LookupItem>();
    if (std::any_of(allowed.cbegin(), allowed.cend(), [&](const LookupItem& item) { return item.key == authorization.toInt(); }))
        return true;
    QApplication::beep();
    ShowMessage(QStringLiteral("The authorization chosen does not cover the date of this case note.") + vbCrLf
                    + QStringLiteral("Please choose an authorization for this date and program, or none."),
                vbOKOnly | vbExclamation);
    ReloadAuthorizations();
    cboAuthorizationNo->setFocus();
    return false;
}

void frmCaseNotes::FillServiceValues(CaseNoteValues& values) const
{
    for (size_t i = 0; i < values.flags.size(); ++i)
        values.flags[i] = IsChecked(findChild<QCheckBox*>(QString::fromLatin1(kFlagBoxes[i])));
    const int program = ChosenProgram();
    values.program = program == 1 || program == 2 ? static_cast<CaseNoteProgram>(program) : CaseNoteProgram::None;
    values.contacts = LongValue(txtContacts->text());
    values.units = LongValue(txtUnits->text());
    values.caseNote = txtCaseNotes->toPlainText();
    values.authorizationID = GetComboValue(cboAuthorizationNo);
}

int frmCaseNotes::ChosenProgram() const
{
    const QVariant program = GetComboValue(cboProgramType);
    return program.isNull() ? 0 : program.toInt();
}

void frmCaseNotes::ReloadAuthorizations()
{
    // The list is the form's client's: asked as the current client.
    gCurrentSocSecNo = ClientKey();
    BrowseModeHold hold(0);
    LoadAuthorizationList(this, txtDateEntered->text(), ChosenProgram());
    if (GetComboValue(cboAuthorizationNo).isNull())
        gAuthorizationID = 0;
}

void frmCaseNotes::FieldChange(QWidget* control)
{
    if (control == cboClients)
        return;  // handled by the list's own choice
    const bool editing = Editing(gRecordMode[0]) && isVisible();
    if (control == cboAuthorizationNo) {
        LoadAuthorizationNumbers(this);
        if (editing)
            CheckContractExpiration(txtServiceDates->text());
    } else if (editing && control == cboProgramType) {
        ReloadAuthorizations();
    } else if (editing && control == txtDateEntered) {
        // Reloaded when the typed text is a whole date; Save checks the
        // choice against the date it stores.
        if (IsWholeDate(txtDateEntered->text()))
            ReloadAuthorizations();
    }
    RecordForm::FieldChange(control);
}

void frmCaseNotes::mnuSpellCheck()
{
    if (!Editing(gRecordMode[0])) {
        MenuNotAvailable();
        return;
    }
    SpellCheck(txtCaseNotes, false);
}

void frmCaseNotes::mnuCaseNoteHistory()
{
    ShowCaseNoteHistory(txtDateEntered->text(), txtFirstName->text(), txtLastName->text());
}

