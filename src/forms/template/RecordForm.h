#pragma once

#include "forms/window/CommandBar.h"
#include "forms/template/DataForm.h"
#include "forms/search/RecordFind.h"
#include "forms/template/ScreenDeclaration.h"
#include "state/ReportRequest.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class Session;

class QTabWidget;

// Print opens the report menu of the form's reports for what the form shows
// (its ReportContext; the report menu's own screen sets this). Without it
// Print says the selection is not available.
extern std::function<int(const QString& formName, const ReportRequest& request)> gShowReportMenu;

// The template every data form stands on: its menus, toolbar and status bar,
// loading and showing a record, the commands New, Modify, Save, Cancel,
// Delete, Print, Return, moves and search, the change of tab and the events
// of the fields. A form subclasses it, declares what it offers and hides
// (ScreenDeclaration), builds its fields, binds them to columns, gives its
// queries, and overrides only where it differs.
//
// It stands on two layers (FieldForm: the bound fields and their events;
// DataForm: reading, showing and saving rows) and is composed of parts with
// one job each: each tab's data (TabData: its query, bindings, keys and
// save, without widgets), the menus and commands (CommandBar), the client a
// client form shows (ClientContext) and the search (RecordFind). This class
// loads the form and runs its commands over them.
//
// Construct, then let the first show load it (Form_Load).
class RecordForm : public DataForm {
    Q_OBJECT

public:
    using Command = RecordCommand;

    RecordForm(Session& session, const QString& formName, const QString& title, QWidget* parent = nullptr);
    ~RecordForm() override;

    // Loads the form (rules, set-up, toolbar, lists, records); the first show
    // runs it when the caller has not.
    void Form_Load();
    bool IsLoaded() const { return m_loaded; }

    int ToolbarMask() const { return m_mask; }
    // What the screen declared it offers and hides.
    const ScreenDeclaration& Declaration() const { return m_declaration; }
    // The form's find criterion of its last search (kept per form).
    QString FindCriteria() const { return m_find.Criteria(); }

    // A menu item (or a menu's own item) of the form by its name.
    QAction* Menu(const QString& name) const;

    // Runs a command as the menu, its shortcut and the toolbar do: refused
    // when the mask does not offer it, ignored while another command runs.
    void RunCommand(Command command, int index = 0);

    // Rows the screen reads aside (a whole caseload): until they are in
    // place, a command that works on the record set (a move, Find, New,
    // Modify, Delete) first runs WAIT with the command and its index, which
    // puts them in place, so that none acts on the rows read so far. Empty:
    // every command runs at once.
    void SetRowsWait(std::function<void(Command command, int index)> wait) { m_rowsWait = std::move(wait); }

    // Whether the screen offers the command to the signed-in user, as its
    // declaration says (the user's mask, what it never runs, the items it
    // does not have); Print also needs a report of the form for the user.
    bool CommandOffered(Command command) const;

    // The members of the template, with its behaviour as the default.
    virtual void LoadComboBoxes() {}
    // The tabs' rows as the declaration gives them, opened on the last row
    // when it says so.
    void LoadFields() override;
    // The current tab shown (by its part, when its data is its own).
    void DisplayFields() override;
    // The current tab saved, after the checks (by its source, when its data
    // is its own); not virtual: a screen's steps go through its tab part
    // and its declaration (savingInTransaction).
    void UpdateFields();
    // A tab showing another tab's rows (as declared) reads and writes that tab's record set.
    platform::Recordset& RecordsetOf(int tab) override;
    void RecordData(int action);
    void FindRecord();
    void FindNextRecord();

    // The record commands are the template's own: a screen's checks go
    // through its tab parts (TabPart::Checks), its steps around them through
    // the tabs' steps it declares (TabSteps).
    void mnuNew();
    void mnuModify();
    void mnuSave();
    void mnuCancel();
    void mnuDelete();
    void mnuPrint();
    // What the form's reports print: the signed-in user and, on a client
    // form, the client its header shows. Forms that show a plan, an
    // authorization or a note add them.
    virtual ReportRequest ReportContext() const;
    virtual void mnuReturn();
    void mnuContents();
    void mnuAbout();
    void mnuWeb(int which);
    virtual void SSTab1_Click(int previousTab);
    // The events of a field (its change, its entering, a key typed, its
    // leaving): the template's steps and the field's own (FieldEvents); a
    // control outside the records is no edit.
    void FieldChange(QWidget* control) override;
    void FieldGotFocus(QWidget* control) override;
    void FieldKeyPress(QWidget* control, int& keyAscii) override;
    void FieldLostFocus(QWidget* control) override;

protected:
    // ---- What a form gives (usually from its constructor) ----
    // What the screen offers and hides; the signed-in user's type chooses
    // the mask now and again when the form loads.
    void Declare(ScreenDeclaration declaration);
    // "&Return to Main Menu" (default) or "&Return to Previous Form".
    void SetReturnCaption(const QString& caption);
    // A search option: its caption in the search dialog and the criterion it builds.
    void AddSearchOption(const QString& caption, const QString& column, const QString& comparison, SearchColumnType type)
    {
        m_find.AddOption(caption, column, comparison, type);
    }
    // The form's first field, focused by New and Modify.
    void SetFirstField(const QString& control) { m_firstField = control; }
    // The form's Edit menu (Find, Find Next) is shown when it has search options;
    // the Find caption may differ per form ("&Find...").
    void SetFindCaption(const QString& caption);
    // A form that finds its current row again by a criterion of its own
    // keeps it for Find Next (the intake and case-notes forms).
    void SetFindCriteria(const QString& criteria) { m_find.SetCriteria(criteria); }
    // The tab Find and Find Next search whichever tab is current (the
    // districts are searched from the branches' tab too).
    void SetSearchTab(int tab) { m_find.SetSearchTab(tab); }
    // The caption when it is not the program title, " - " and the screen title.
    void SetCaption(const QString& caption) { m_caption = caption; }
    // A status text shown while the form loads ("Please select a Client Name from List").
    void SetLoadPrompt(const QString& prompt) { m_loadPrompt = prompt; }

    // ---- Hooks around the template's steps ----
    // Each time the form becomes active again after another form was over it;
    // the default makes the form's own field rules the active ones and lets
    // a client form follow the current client (ClientContext).
    virtual void Form_Activate();
    // The form's own last steps of loading.
    virtual void FormLoaded() {}
    // The hook for a rule that depends on the record shown (a placement is
    // changed only once its case is chosen): whether the offered command may
    // run on the tab now. The default holds New to the declared tab and to
    // one row per plan. The toolbar and the File menu follow it for New,
    // Modify and Delete (switched off, never out of sight), and a command it
    // refuses is refused with the not-available message.
    virtual bool RecordAllows(Command command, int tab) const;
    // A command not offered or not allowed now: the not-available message.
    void RefuseCommand(Command command);
    // New shown only on the tabs the declaration names, to the users offered it.
    void ShowNewForTab(int tab);
    // The field New or Modify focuses: the one the current tab's steps name
    // for the command, else the form's first field.
    QString FocusField(Command command) const;
    // The lines of a message that refuses to delete the tab's current row
    // (other rows still use it); none when it may go. Asked before the
    // question and again inside the delete's transaction, where its reads
    // lock what they read (Connection::LockingRead).
    virtual QStringList DeleteRefusal(int tab)
    {
        Q_UNUSED(tab);
        return {};
    }
    // Steps of the form after the tab changed.
    virtual void TabChanged(int tab);
    // While the records loaded pass their first row on the way to the last
    // (the declaration's opensOnLastRow): what only the row stopped at needs
    // is not read for it.
    bool PassingToLastRow() const { return m_passingToLastRow; }
    // While a tab just chosen is shown: the row has not moved, so what was
    // read and shown for it beside the tab's own fields (a header) stands.
    bool ChoosingTab() const { return m_choosingTab; }
    // The declared statements set on their tabs (for a screen that opens its
    // records its own way).
    void SetDeclaredQueries();
    // Unloads the form once Return let it go.
    void UnloadForm();
    // Brings the items of the screen's own commands up to date (enabled,
    // checked) with what they declare; the template does so whenever the
    // toolbar follows the record, and a screen whose condition reads
    // something else (a date typed) asks for it.
    void UpdateScreenCommands();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowCaller();
    // The position and bookmark of SEARCHED follow RS, standing on a row Find found.
    void KeepFoundRow(int searched, platform::Recordset& rs);
    bool UserStillMay(Command command) const;
    void FocusFirstField(Command command);
    void Dispatch(Command command, int index);
    // The screen's own menus of its declaration, built once (RecordFormCommands.cpp).
    void BuildScreenMenus();
    // Runs the screen's own command at that place among them.
    void RunScreenCommand(int index);
    // The screen's own command at that place among them; null when none is.
    const ScreenCommand* ScreenCommandAt(int index) const;
    bool ScreenCommandEnabled(int index) const;
    void OnToolbarAction(QAction* action);
    // Where a tab's rows come from (RecordFormParts.cpp), as the screen
    // declared it (RowsSource): its own record set, another tab's record
    // set (one row on several tabs), data of its own (a plan's lines), or a
    // save step. Each kind loads, shows, modifies, cancels and saves the tab
    // in its own way; the template asks it.
    class TabSource;
    class OwnRows;
    class OtherTabRows;
    class KeptData;
    class SaveStep;
    // The tab's source, made once from the declaration.
    TabSource& SourceOf(int tab) const;
    // Right after the records loaded: each tab's source follows them (the
    // tabs showing another tab's rows count them, a tab keeping its own data
    // shows whether it has any).
    void FollowLoadedRows();
    // A row added on a tab is shown on the tabs that show its rows.
    void FollowAddedRow(int tab);
    // The tab whose rows the tab shows and writes: its own, or the one its part names.
    int RowsTabOf(int tab) const;
    // What the screen declared the tab does around its commands and its
    // showing (TabSteps); empty when it declared nothing.
    const TabSteps& StepsOf(int tab) const;
    // Runs a record command's steps on the current tab between the steps the
    // tab declares before and after the command.
    void RunOnTab(Command command, const std::function<void(int tab)>& steps);
    // The edit of New or Modify begun: the focus on its field, then the
    // values the tab's steps fill in as typed.
    void EditBegun(Command command);
    // The template's steps of New, Modify and Cancel on a tab's row.
    void NewRow(int tab);
    void ModifyRow(int tab);
    void CancelRow(int tab);

    CommandBar* m_commands = nullptr;
    RecordFind m_find;
    ScreenDeclaration m_declaration;
    QString m_firstField;
    QString m_caption;
    QString m_loadPrompt;
    int m_mask = 0;
    bool m_printOffered = true;
    bool m_loaded = false;
    bool m_returned = false;
    bool m_closingFromCode = false;
    bool m_revertingTab = false;
    bool m_passingToLastRow = false;
    bool m_choosingTab = false;
    std::function<void(Command command, int index)> m_rowsWait;
    bool m_rowsJustLoaded = false;
    QPointer<QTabWidget> m_tabs;
    mutable std::map<int, std::unique_ptr<TabSource>> m_sources;
};
