#pragma once

#include "forms/template/RecordForm.h"
#include "intake/IntakeChangePickUp.h"
#include "intake/IntakeRowsAside.h"
#include "intake/IntakeTab.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <functional>
#include <optional>
#include <vector>

class Session;

class IntakeVoice;
class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The client intake form: the client record of the program and the hub of
// the client forms. The header's client list chooses the current client of
// the whole program; nine tabs show the client's rows, each tab with its own
// record mode over one of four record sets (Intake rows for tabs 0, 1, 2, 3,
// 5, 6; the client's Income, Employers and Technology rows for 4, 7 and 8).
// The tabs build their own fields (IntakeTab); the form keeps the modes, the
// commands, the edit lock and the current client.
class frmIntake : public RecordForm {
    Q_OBJECT

public:
    explicit frmIntake(Session& session, QWidget* parent = nullptr);
    // The client rows go with the form that holds them; the voice stops.
    ~frmIntake() override;

    // ---- What the tabs use ----
    // The fields of a tab as the tab's table declares them.
    void DeclareTabFields(int tab, const FieldTable& fields) { DeclareFields(tab, fields); }
    bool TabStopOption() const { return m_client.tabStops.Keep(); }
    bool VoiceOption() const { return m_voiceOn; }
    IntakeTab* Tab(int number) const;
    // The client the form shows: a new row of a tab is saved for it.
    QString ShownClient() const { return ClientKey(); }
    // The key of the client being added on the client tab, from its
    // Social Security box.
    QString NewClientKey() const;
    // New on the client tab: the header's boxes empty and the client list
    // hidden while the client is added.
    void StartNewClient();

    // Whether every client's row is in place: false while the form, at its
    // first showing, reads them aside and shows the current client alone.
    bool RowsWhole() const { return !m_rowsAside || m_rowsAside->Whole(); }

    static QStringList TabCaptions();
    static QString SpeechMissingMessage();
    static constexpr int kTabCount = 9;

    // ---- The form's own data ----
    // The tabs' rows: the program-wide record sets of the Intake rows and of
    // the current client's Income, Employers and Technology rows.
    platform::Recordset& RecordsetOf(int tab) override;
    // The fixed and lookup lists, read again with the records after a new client.
    void LoadComboBoxes() override;
    // The first showing: no tab on a record until the rows are read (ReadRows, aside).
    void LoadFields() override;
    // The header, the client list and the client forms follow the Intake row shown.
    void DisplayFields() override;

    void LoadClientList();
    void cboClients_Click();
    void EnableClientForms(bool enabled);
    void ApplyTabStopOption(bool tabStop);
    void InitVoice(bool on);
    void mnuTab_Click(int index);
    void mnuVoice_Click(int index);
    // Opens a client form by its screen name (the Forms tab and menu).
    void OpenClientForm(const QString& screen);

protected:
    // Coming back to the form finds the current client again.
    void Form_Activate() override;
    // The voice option, and the tab to start on: the client tab when there is no client.
    void FormLoaded() override;
    // New and Modify as the tab and the chosen client allow them: the
    // toolbar and the menus follow, and the commands are refused otherwise.
    bool RecordAllows(Command command, int tab) const override;
    // The moves stay offered while every client's key is read aside.
    void TabChanged(int tab) override;
    // A new client is put where name order lists it, in the rows and in
    // every form's list, and becomes the current one; a changed name moves
    // the client's item.
    void RowStored(int tab, platform::Recordset& rs, bool adding) override;
    // The Income, Employers and Technology rows belong to the client they
    // carry; the Intake row is the client itself.
    QString ClientOfRow(int tab, platform::Recordset& rs) const override;

private:
    // Once every client's key, read aside, is in place: the display follows.
    void WholeRowsRead(bool whole);
    // Before a command on the rows: every client's key in place, and the
    // clients read again where another workstation added, deleted or
    // renamed one since they were read (IntakeChangePickUp).
    void BeforeRowsCommand(Command command, int index);
    // After a client met deleted on a display: the row now at AT (or the
    // last) shown in its place, true; false where no row can be.
    bool StandOnNeighbour(long at);

    void KeepDatesAndPhonesWhole();
    void FillLists();
    // Every client's Intake row and the current client's own rows; ASIDE at
    // the first showing: the current client at once, every client's key
    // read aside (RowsWhole).
    void ReadRows(bool aside);

    QGridLayout* BuildHeader(QWidget* central);
    void BuildFormsTab(QWidget* page);
    void BuildMenus();
    enum class HeaderRow { None, Shown, Gone };
    HeaderRow ShowHeader(QString* goneClient);
    // Whether the header shows the client of the Intake row the form stands on.
    bool HeaderShowsRow();
    // A client whose Intake row is gone (deleted at another workstation):
    // the screen shows no record until a client is chosen, the client forms
    // are disabled, every list drops the client, and the display that met
    // it ends by saying so.
    void DropGoneClient(const QString& socSecNo, bool readRowsAgain = true);
    void TellGoneClient();
    // Finds the client's Intake row; not among them, the rows are read
    // again once (the client may be new from another workstation).
    bool FindClientRow(const QString& socSecNo);
    void SelectTab(int tab);
    // Makes SOCSECNO the client shown; SHOW: the form shows it (false: a
    // display is choosing it and shows it itself).
    void ChooseClient(const QString& socSecNo, bool show = true);
    // The client chosen in the header list becomes current (SHOW as above).
    void TakeListChoice(bool show);
    void OpenClientRecordsets(const QString& socSecNo);
    void ReadClientRows(int tab);
    void SyncClientToRow();
    // The header list heard (its choice runs cboClients_Click) but while
    // CHANGE, made by the program, runs.
    void ListenToClientChoice();
    void ChangeListQuietly(const std::function<void()>& change);
    void SetClientListIndex(int index);
    void OfferMovesWhileReading();
    bool UsesIntakeRows(int tab) const { return tab != 4 && tab != 7 && tab != 8; }
    void Speak(const QString& text);

    QComboBox* cboClients = nullptr;
    QLabel* lblClients = nullptr;
    QLineEdit* txtSSN = nullptr;
    QLineEdit* txtClientHomePhone = nullptr;
    QLineEdit* txtClientFirstName = nullptr;
    QLineEdit* txtClientLastName = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<IntakeTab*, kTabCount> m_tabs{};  // the parts of tabs 1 to 8, owned by the template
    std::vector<QPushButton*> m_formButtons;  // the Forms tab's buttons, as HubForms lists them
    std::vector<QPointer<QAction>> m_formItems;  // the Forms menu's items, as HubForms lists them
    std::unique_ptr<IntakeVoice> m_voice;
    bool m_voiceOn = false;
    QMetaObject::Connection m_clientChosen;  // the header list's choice to cboClients_Click
    QString m_goneToTell;  // a client found deleted, told when the display ends
    int m_clientsGone = 0;  // how many times a client was found deleted
    // The client whose Employers, Income and Technology rows the tabs show
    // (none before one is chosen), and which tabs have read them. Loading
    // reads them before its display (a missing table is named before
    // anything shows); the display then chooses the row's client
    // (SyncClientToRow, ChooseClient) and, while loading, leaves that
    // client's rows as read. The activation that follows the load chooses
    // the current client again (Form_Activate) and does the same unless
    // another client was chosen in between.
    std::optional<QString> m_clientRowsOf;
    std::array<bool, kTabCount> m_clientRowsRead{};
    bool m_loadingClient = false;
    bool m_activationAfterLoad = false;
    bool m_choosingClient = false;  // a client is being chosen (not moved onto)
    // The first showing's rows: the current client at once, every client's
    // key read aside.
    std::unique_ptr<IntakeRowsAside> m_rowsAside;
    // What other workstations changed in the clients, picked up before a command.
    std::unique_ptr<IntakeChangePickUp> m_pickUp;
};
