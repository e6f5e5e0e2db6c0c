#pragma once

#include "casenotes/frmCaseNotes.h"
#include "forms/fields/FieldBinding.h"
#include "forms/template/TabPart.h"
#include "forms/template/TabSteps.h"

// The note, the screen's only tab: its fields and services, the provider
// who wrote it, and its text (read by the note's key when it is shown).
class frmCaseNotes::NoteTab : public ScreenTabPart<frmCaseNotes> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The frame of the note's fields, made on the page; the screen lays it out.
    void Build(QWidget* page) override;
    // The note's provider, key, text and services; without a note, none.
    void Show(platform::Recordset* row) override;
    // A change only by the note's provider; contacts and units whole numbers.
    bool Checks() override;
    // The provider (the user who saves), the program group, the
    // authorization and the moment of the save.
    void Write(platform::Recordset& rs, bool newRow) override;
    // A new note: the client's fee type, no program and no authorization yet.
    void NewDefaults() override;
    // New only with a client chosen; Modify and Delete only on a note shown
    // that the user may change. A Modify reads the note again: still the
    // user's, its authorization kept while the date and program allow it.
    // After New and Cancel the commands follow what the note allows. Before
    // a note is shown: none until one is, the client's every authorization
    // listed (a stored note shows its own), no program; after it, the
    // commands follow what it allows and the client list is open again.
    TabSteps Steps();

    // The note's text box and its column in the note's text row.
    static inline const FieldBinding kNoteText{QStringLiteral("txtCaseNotes"), QStringLiteral("CaseNote"),
                                               FieldKind::Text};

private:
    // The note's own values forgotten, the lists as no note shows them.
    void Emptied();
    // Modify begun: the note read again still the user's, its authorization kept.
    void ModifyBegun();
};
