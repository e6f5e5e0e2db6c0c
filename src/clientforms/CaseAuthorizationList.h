#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class DataForm;
class QComboBox;
struct FormRecordState;

// The authorization list of a client form kept per case, beside its entry
// date: a shown row is read against all of the client's authorizations (so
// the row's own is always listed); while a row is entered or changed the list
// holds the authorizations of the case's service code that are valid on the
// typed entry date. The authorization of the row being changed, or the one
// the user chose, stays chosen while the typed date still lists it; a Modify
// keeps the row's own listed even when the date and code no longer fit, so
// Save never drops it unasked.
// Tells the user that the authorization AUTHORIZATION (its shown text) no
// longer covers the date and program of the record named by WHAT ("case
// note", "status report") and is no longer chosen; with a beep.
void TellAuthorizationDropped(const QString& authorization, const QString& what);

class CaseAuthorizationList {
public:
    // form carries cboAuthorizationNo and the three boxes of the chosen
    // authorization, and the data connection the lists are read on; its
    // choice handler must not mark a change while the list is filled (the
    // tab is held in browse mode meanwhile).
    CaseAuthorizationList(DataForm* form, QComboBox* list, FormRecordState& state, int tab);

    // As a row is shown: every authorization of the client, none chosen.
    void ShowAll(const QString& socSecNo);
    // A new row: the list of the date (none yet gives an empty list).
    void StartNew(const QString& socSecNo, const QString& dateText, long serviceCode);
    // A Modify: the list of the row's date, the row's own kept listed and chosen.
    void StartModify(const QString& socSecNo, const QString& dateText, long serviceCode);
    // The entry date typed during an edit: listed again once it is a whole
    // date or empty, not for each key of a date still being typed.
    void DateTyped(const QString& socSecNo, const QString& dateText, long serviceCode);
    // The user chose an authorization during an edit: kept through later dates.
    void Chosen();
    // Before a save: an authorization that was chosen (the row's own, or the
    // user's) and that the typed date no longer lists is told, naming what
    // the row is ("status report"), and true is returned so that the save
    // stops; it is not kept after that, so the next save stores the row
    // without it.
    bool TellDropped(const QString& what);

private:
    void Reload(const QString& socSecNo, const QString& dateText, long serviceCode);

    DataForm* m_form;
    QComboBox* m_list;
    FormRecordState& m_state;
    int m_tab;
    QVariant m_kept;
    QString m_keptText;
};
