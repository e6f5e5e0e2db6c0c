#pragma once

#include "forms/template/ClientContext.h"
#include "forms/template/FieldForm.h"
#include "forms/template/TabPart.h"
#include "platform/data/types/DataError.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// The middle layer of a record form: reading the tabs' record sets, showing
// the current tab's row in its fields and writing it back. Its save writes
// the bound columns, the stamps of the client (and plan) the form shows, and
// a new row's numbered key with the insert; an existing row's changed
// columns only, checked against another workstation's save. RecordForm runs
// the commands over it.
class Session;

class DataForm : public FieldForm {
public:
    DataForm(Session& session, const QString& formName, const QString& title, QWidget* parent);

    // The members of the template, with its behaviour as the default.
    void LoadFieldsIntake();
    virtual void LoadFields();
    virtual void DisplayFields();

    // What is wrong with the form's bindings: a bound control the form lacks,
    // a bound column its tab's open record set lacks. One line each, naming
    // the form, the tab, the control and the column; empty when all is right.
    // Controls are checked always, columns once the record sets are open.
    QStringList BindingProblems();

    // The data connection the form reads and writes, and hands to the
    // lookups it runs; a DataError when it is not open.
    platform::Connection& Data() const;
    // The program's session the form was made for: its data connection,
    // which it hands to what it runs.
    Session& CurrentSession() const { return m_session; }

protected:
    // Client forms show the client in the header and stamp SocSecNo and EnteredBy.
    void SetClientForm(bool client) { m_client.SetClientForm(client); }
    // Plan forms (client forms of one service plan) stamp ServiceID too.
    void SetPlanForm(bool plan) { m_client.SetPlanForm(plan); }
    // The client the form shows: the current client when the form loaded,
    // until the form chooses another. A new row of a client form is saved
    // for it, whatever client another form has made current since.
    QString ClientKey() const { return m_client.ClientKey(); }
    void SetClientKey(const QString& socSecNo) { m_client.SetClientKey(socSecNo); }
    // The service plan the form shows: the chosen plan when the form loaded.
    int PlanKey() const { return m_client.PlanKey(); }
    void SetPlanKey(int serviceId) { m_client.SetPlanKey(serviceId); }
    // The message of a row refused as a duplicate, instead of the template's
    // duplicate-record message, and the box the focus goes to.
    void SetDuplicateKeyMessage(int tab, const QString& message, const QString& focus);
    // The same with a message made when a row is refused (from the typed key).
    void SetDuplicateKeyMessage(int tab, std::function<QString()> message, const QString& focus);

    // The part a tab is built from: it builds on PAGE now, and the template
    // routes the tab's row to it. Returns the part, for the screen to
    // declare the tab's steps (TabSteps) with it.
    template <typename Part>
    Part& SetTabPart(int tab, std::unique_ptr<Part> part, QWidget* page)
    {
        Part& made = *part;
        AddTabPart(tab, std::move(part), page);
        return made;
    }
    // The tab's part; null for a tab the screen built itself.
    TabPart* PartOf(int tab) const;

    // The template's save of the current tab (RecordForm::UpdateFields runs it).
    void StoreTab();
    // The screen's step inside the save's transaction (ScreenDeclaration::savingInTransaction).
    void SetSaveStep(std::function<SaveRefusal(int tab, bool adding)> step) { m_saveStep = std::move(step); }

    // The steps of the template's save, for forms that save in their own way:
    // the bound columns (keys, the form's own columns and a numbered key
    // skipped as the tab says; an empty box of a number column as no value),
    // the stamps (a client form's new row for its client; EnteredBy), and the
    // write itself (a numbered key with the insert; an existing row's
    // changed columns only).
    void WriteBoundColumns(int tab, platform::Recordset& rs, bool adding);
    void StampRow(int tab, platform::Recordset& rs, bool adding);
    // The write checks, in its transaction, that the client the row belongs
    // to (ClientOfRow) is still stored; a client deleted at another
    // workstation refuses the save (kClientNotStored).
    void StoreRow(int tab, platform::Recordset& rs, bool adding);
    // The client whose row the tab writes; empty when the tab's rows belong
    // to no client. A client form's rows belong to the client they carry
    // (the one the form shows while a new row has none yet).
    virtual QString ClientOfRow(int tab, platform::Recordset& rs) const;
    // After the save stored the row: the row shown as stored, the count and
    // position following it. A failure here is the save's, refused as one.
    virtual void RowStored(int tab, platform::Recordset& rs, bool adding);
    // After a save: the saved row read again, so the form shows it as stored
    // (with what another workstation saved in the columns this save left alone).
    void ReadSavedRow(platform::Recordset& rs);

    // A save refused because its client was deleted at another workstation:
    // nothing is written, the typed values stay, the user is told.
    void SaveForGoneClient(platform::Recordset& rs, const platform::DataError& error);
    // A save that met another workstation's change: the typed values stay, Cancel rereads.
    void SaveConflict(platform::Recordset& rs, const platform::DataError& error);
    // What such a save tells the user.
    static QString ConflictMessage();
    // Every refused save: a duplicate key, another workstation's change, a
    // value that does not fit its column, or a failure around the program
    // (locked, lost connection, read-only, disk full) is told and the form
    // keeps its mode and typed values; only a fault of the program goes to
    // the error report (under tag).
    void SaveRefused(platform::Recordset& rs, const platform::DataError& error, const QString& tag);
    static QString SaveFailedMessage(const platform::DataError& error);
    // Runs a Save's steps (CHECKS, then STORE when they pass) as one
    // save: a lookup among them that the database refuses for a cause
    // around the program stops it, told once as a refused save is, the
    // typing kept. False when the checks refused or the save was stopped.
    bool RunSave(const std::function<bool()>& checks, const std::function<void()>& store);
    // After a duplicate key on a new row: the focus on the tab's key box.
    void FocusKeyBoxOfNewRow();
    // A column every save writes (who saved), not checked against another
    // workstation's save; nothing when the record set lacks it.
    static void StampColumnIfPresent(platform::Recordset& rs, const QString& column, const QVariant& value)
    {
        TabData::StampColumnIfPresent(rs, column, value);
    }
    // Modify's first step: the current row read again and shown as stored.
    // False when Modify cannot go on (the row is gone, or could not be read).
    bool RereadCurrentRow(int tab);
    // A tab whose save met another workstation's change is read again (Cancel).
    bool HasStaleRows(int tab) const { return m_staleRows.value(tab); }
    void RefreshStaleRows(int tab);

    ClientContext m_client;

private:
    struct DuplicateKey {
        std::function<QString()> message;
        QString focus;
    };
    // A duplicate key: the form's own message when it gave one.
    bool RefuseDuplicateKey(platform::Recordset& rs, const platform::DataError& error);
    void AddTabPart(int tab, std::unique_ptr<TabPart> part, QWidget* page);
    // What the tab's part shows beside the bound columns (row null: no row).
    void ShowByPart(int tab, platform::Recordset* row);

    Session& m_session;
    QHash<int, DuplicateKey> m_duplicateKeys;
    std::function<SaveRefusal(int tab, bool adding)> m_saveStep;
    SaveRefusal m_stepRefusal;  // the refusal the save step gave, told by SaveRefused
    std::map<int, std::unique_ptr<TabPart>> m_parts;
    QHash<int, bool> m_staleRows;  // a save met another workstation's change
};
