#pragma once

#include "clientforms/ClientListHeader.h"
#include "forms/template/RecordForm.h"

class Session;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QDate;

// The case-note journal: one dated note per service contact, kept per client.
// The client is chosen in the screen's own client list (which makes it the
// current client); its notes are paged in date and Sequence order, opening
// on the newest. The View menu lists the signed-in user's own notes (the
// view at opening) or the notes of every provider.
//
// A note records the seven service flags, the program it counts for (OST or
// EPJDP) with its contacts and units, and the authorization it counts
// against, offered by program and by the whole months of the authorization's
// service period around the note's date.
//
// Only the provider who wrote a note changes or deletes it; a note without a
// provider belongs to nobody and only an administrator changes it. Modify,
// Save and Delete refuse it whichever way they are reached; a change is
// written only while the note still has the provider it was read with, and
// the delete reads the provider again inside its own transaction.
//
// Notes are saved and deleted through the template's steps: a change writes
// only the columns that changed, and another workstation's change of the same
// column is told, not overwritten. A note's text, which can be long, is read
// when the note is shown, not with the client's notes; it is written in the
// same transaction as the note's other columns, checked against the text shown. A new note is numbered when it is saved (the
// client's highest Sequence plus one, read in the insert's transaction) and
// belongs to the client the screen shows, whatever client another window
// has made current since.
class frmCaseNotes : public RecordForm {
    Q_OBJECT

public:
    explicit frmCaseNotes(Session& session, QWidget* parent = nullptr);

    // The reports print the screen's client and the note shown.
    ReportRequest ReportContext() const override;

    void LoadComboBoxes() override;

    // The View menu: 0 the signed-in user's own notes, 1 every provider's.
    void mnuViewCaseNotes(int index);
    bool ViewsAllNotes() const { return m_allNotes; }

protected:
    void FormLoaded() override;
    // The note's provider as stored now, read inside the delete's transaction.
    QStringList DeleteRefusal(int tab) override;

private:
    class NoteTab;

    void BuildHeader(QWidget* central, QVBoxLayout* column);
    // The View and Tools menus: the views, Spell Check (only while a note is
    // edited), the case-note history and the tab-stop option.
    QList<ScreenMenu> OwnMenus();
    // The history is offered when the client is chosen, while the note then
    // shown has a date; navigation, New and the modes leave it as it is.
    void OfferHistory();
    void cboClients_Click();
    // The header and the notes of the client the screen shows, in the view chosen.
    void ShowClientNotes();
    // Find Next's criterion: every note of the client.
    void FindFromClient();
    // The client list is locked while a note is added or changed.
    void LockClientList(bool unlock);
    // What the record mode and the note shown allow beyond the toolbar's
    // mode: New only with a client, Modify and Delete only on a note the
    // user may change.
    void ApplyNoteRights();
    // The refusal of a change or delete of the note shown; empty when allowed.
    QString OwnershipRefusal() const;
    // The same for a note of that provider (null: none).
    QString OwnerRefusal(const QVariant& provider) const;
    bool RefuseOtherProvidersNote();
    // The program, counts, fee type and authorization of the stored note.
    void ShowServiceContent(platform::Recordset& rs);
    // False, after telling the user, when the chosen authorization does not
    // cover the date to be stored.
    bool AuthorizationCoversDate(const QDate& date);
    // The authorization the user chose (or the note had when Modify began)
    // stays chosen while the typed date and the program allow it: a reload
    // for a date still being typed takes it back when listed again. Once it
    // is no longer listed for a finished date, the user is told, naming it,
    // and it is dropped; true when that happened.
    bool TellDroppedAuthorization();
    // A field of the note changed (after the template took the change): the
    // authorizations follow the program and the date typed.
    void NoteFieldChanged(QWidget* control);
    // A count left holding no whole number, a whole date left that drops the
    // authorization: told.
    void NoteFieldLeft(QWidget* control);
    void KeepAuthorization();
    // The contacts and units boxes hold whole numbers from 0 to what their
    // columns hold; a box that does not is refused with the focus on it.
    bool CountsValid();
    QString CountError(QLineEdit* box);
    // The authorizations the typed date and the chosen program allow.
    void ReloadAuthorizations();
    int ChosenProgram() const;
    // Shows the saved or remaining notes again, standing on the note of that key.
    void ReloadAt(qlonglong caseNoteID, long fallbackPosition);
    // The text of the note shown, read by its key; none without a note.
    void ShowNoteText();
    // Save after the checks: the note's rules (only its provider changes it,
    // its authorization covers its date), the note stored, and the notes
    // shown again with it in its place by date.
    void StoreNote();
    // The note and its text written in one transaction; false when the save
    // was refused (and told), the typed values kept.
    bool SaveNote();
    // The typed text into the note's text row, written when it changed or
    // ALWAYS (a new note's, even empty), checked against the text read; true
    // when written.
    bool WriteNoteText(bool always);
    void mnuSpellCheck();
    void mnuCaseNoteHistory();

    bool m_allNotes = false;
    bool m_historyOffered = true;
    QVariant m_keptAuthorization;  // ID of the authorization kept for the edit; null: none
    QString m_keptAuthorizationText;
    bool m_checkingCount = false;
    bool m_hasNote = false;
    QVariant m_noteProvider;  // ProviderID of the note shown, as stored
    qlonglong m_caseNoteID = 0;
    ReportRequest::Note m_shownNote;  // the note shown: its client and Sequence
    platform::Recordset m_noteText;  // the shown note's key and text, as read

    ClientListHeader m_clientList;
    QComboBox* cboClients = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QGroupBox* fraCaseNotes = nullptr;
    QLineEdit* txtDateEntered = nullptr;
    QLineEdit* txtEnteredBy = nullptr;
    QLineEdit* txtFeeType = nullptr;
    QGroupBox* fraServices = nullptr;
    QLabel* lblView = nullptr;
    QComboBox* cboProgramType = nullptr;
    QLineEdit* txtContacts = nullptr;
    QLineEdit* txtUnits = nullptr;
    QComboBox* cboAuthorizationNo = nullptr;
    QLineEdit* txtServiceDates = nullptr;
    QLineEdit* txtDistrict = nullptr;
    QLineEdit* txtServiceCode = nullptr;
    QPlainTextEdit* txtCaseNotes = nullptr;
};
