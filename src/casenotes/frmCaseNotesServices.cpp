#include "casenotes/frmCaseNotes.h"

#include "clientforms/LookupForScreen.h"
#include "casenotes/frmCaseNotesData.h"
#include "clientforms/CaseAuthorizationList.h"
#include "clientforms/CaseNoteHistoryOpener.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldValidation.h"
#include "forms/window/FormSetup.h"
#include "clientforms/LookupControls.h"
#include "forms/controls/SelectionLists.h"
#include "clientforms/SpellCheck.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/TableSchema.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <algorithm>

// The service content of a note: the seven flags, the program with its
// contacts and units, the authorization with its details and contract
// warning, the fee type, the spell check and the month's history.

using namespace platform;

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
    txtFeeType->setText(LookupForScreen(getFeeType, Data(), ClientKey()));
    txtServiceDates->clear();
    txtDistrict->clear();
    txtServiceCode->clear();
    const QVariant authorization = ColumnValue(rs, QStringLiteral("AuthorizationID"));
    if (!authorization.isNull())
        SetComboElement(cboAuthorizationNo, authorization.toInt(), 0);  // shows its details
}

bool frmCaseNotes::AuthorizationCoversDate(const QDate& date)
{
    // The authorization must cover the date that is stored, whatever the
    // list was last filled for.
    const QVariant authorization = GetComboValue(cboAuthorizationNo);
    if (authorization.isNull())
        return true;
    const QList<LookupItem> allowed = date.isValid()
        ? AuthorizationItems(Data(), ClientKey(), UsDateText(date), ChosenProgram())
        : QList<LookupItem>();
    if (std::any_of(allowed.cbegin(), allowed.cend(), [&](const LookupItem& item) { return item.key == authorization.toInt(); }))
        return true;
    QApplication::beep();
    ShowMessage(QStringLiteral("The authorization chosen does not cover the date of this case note.") + vbCrLf
                    + QStringLiteral("Please choose an authorization for this date and program, or none."),
                vbOKOnly | vbExclamation);
    // Told: the choice is not kept for the date any more.
    m_keptAuthorization = QVariant();
    m_keptAuthorizationText.clear();
    ReloadAuthorizations();
    cboAuthorizationNo->setFocus();
    return false;
}

int frmCaseNotes::ChosenProgram() const
{
    const QVariant program = GetComboValue(cboProgramType);
    return program.isNull() ? 0 : program.toInt();
}

void frmCaseNotes::ReloadAuthorizations()
{
    BrowseModeHold hold(RecordState(), 0);
    LoadAuthorizationList(Data(), this, ClientKey(), txtDateEntered->text(), ChosenProgram());
    // A date typed a character at a time passes through other dates: the
    // kept authorization is chosen again once the list offers it again.
    if (GetComboValue(cboAuthorizationNo).isNull() && !m_keptAuthorization.isNull())
        SetComboElement(cboAuthorizationNo, m_keptAuthorization.toInt(), 0);  // shows its details
}

void frmCaseNotes::KeepAuthorization()
{
    m_keptAuthorization = GetComboValue(cboAuthorizationNo);
    m_keptAuthorizationText = m_keptAuthorization.isNull() ? QString() : cboAuthorizationNo->currentText();
}

bool frmCaseNotes::TellDroppedAuthorization()
{
    if (m_keptAuthorization.isNull() || !GetComboValue(cboAuthorizationNo).isNull())
        return false;
    const QString dropped = m_keptAuthorizationText;
    m_keptAuthorization = QVariant();
    m_keptAuthorizationText.clear();
    TellAuthorizationDropped(dropped, QStringLiteral("case note"));
    return true;
}

QString frmCaseNotes::CountError(QLineEdit* box)
{
    // Both programs' counts are whole-number columns of one size: the OST
    // pair stands for both.
    const QString column = box == txtContacts ? QStringLiteral("OSTContacts") : QStringLiteral("OSTUnits");
    const QString description = box == txtContacts ? QStringLiteral("Contacts") : QStringLiteral("Units");
    static const ColumnInfo kLong{QString(), ColumnKind::Long};
    const ColumnInfo* info = ColumnOf(0, column);
    return NumberBoxError(box->text(), info ? info : &kLong, description, NumberBox::Count);
}

bool frmCaseNotes::CountsValid()
{
    if (!Editing(RecordModeOf(0)))
        return true;
    for (QLineEdit* box : {txtContacts, txtUnits}) {
        const QScopedValueRollback checking(m_checkingCount, true);
        if (RefuseBox(box, CountError(box)))
            return false;
    }
    return true;
}

void frmCaseNotes::NoteFieldLeft(QWidget* control)
{
    if (!Editing(RecordModeOf(0)) || !isVisible())
        return;
    // A focus lent to a message box or to another window is no leaving.
    if (m_checkingCount || QApplication::activeWindow() != this)
        return;
    if (control == txtContacts || control == txtUnits) {
        const QScopedValueRollback checking(m_checkingCount, true);
        RefuseBox(control, CountError(static_cast<QLineEdit*>(control)));
    } else if (control == txtDateEntered && IsWholeDate(txtDateEntered->text())) {
        const QScopedValueRollback checking(m_checkingCount, true);
        TellDroppedAuthorization();
    }
}

void frmCaseNotes::NoteFieldChanged(QWidget* control)
{
    const bool editing = Editing(RecordModeOf(0)) && isVisible();
    if (control == cboAuthorizationNo) {
        LoadAuthorizationNumbers(CurrentSession(), Data(), this);
        if (editing) {
            KeepAuthorization();  // the user's own choice
            CheckContractExpiration(txtServiceDates->text());
        }
    } else if (editing && control == cboProgramType) {
        ReloadAuthorizations();
        TellDroppedAuthorization();
    } else if (editing && control == txtDateEntered) {
        // Reloaded when the typed text is a whole date; Save checks the
        // choice against the date it stores.
        if (IsWholeDate(txtDateEntered->text()))
            ReloadAuthorizations();
    }
}

void frmCaseNotes::mnuSpellCheck()
{
    SpellCheck(txtCaseNotes, false);
}

void frmCaseNotes::mnuCaseNoteHistory()
{
    ShowCaseNoteHistory(ClientKey(), txtDateEntered->text(), txtFirstName->text(), txtLastName->text());
}

