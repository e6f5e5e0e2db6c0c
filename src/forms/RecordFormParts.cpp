#include "forms/RecordForm.h"

#include "forms/DataControls.h"
#include "forms/FieldRules.h"
#include "forms/FieldValidation.h"
#include "forms/FormSetup.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "state/FormState.h"

#include <QTabWidget>

#include <utility>

// The steps a tab's part takes over: a tab that shows another tab's rows,
// a tab whose data lives outside the record sets (TabPart.h), and the field
// events of the controls on a tab's page.

using namespace platform;

void RecordForm::FollowLoadedRows()
{
    for (int tab = 0; tab < m_tabCount && ValidTab(tab); ++tab) {
        TabPart* part = PartOf(tab);
        if (!part)
            continue;
        if (part->KeepsOwnData()) {
            RecordState().mode[tab] = part->HasOwner() ? ModeBrowse : ModeNoRecord;
            continue;
        }
        if (part->RowsOfTab() < 0 || TabOf(tab).HasQuery())
            continue;
        Recordset& rs = RecordsetOf(tab);
        if (!rs.IsOpen())
            continue;
        const QString text = DataControl(this, CountRecords, rs, tab);
        if (tab == m_currentTab)
            ShowStatusMessage(this, text);
    }
}

int RecordForm::RowsTabOf(int tab) const
{
    const TabPart* part = PartOf(tab);
    const int rows = part ? part->RowsOfTab() : -1;
    return rows >= 0 ? rows : tab;
}

Recordset& RecordForm::RecordsetOf(int tab) { return DataForm::RecordsetOf(RowsTabOf(tab)); }

void RecordForm::DisplayFields()
{
    if (std::exchange(m_rowsJustLoaded, false))
        FollowLoadedRows();
    const int tab = m_currentTab;
    if (!ValidTab(tab))
        return;
    TabPart* part = PartOf(tab);
    if (part) {
        BrowseModeHold hold(RecordState(), tab);
        part->BeforeShow();
    }
    if (part && part->KeepsOwnData())
        ShowOwnData(tab, *part);
    else
        DataForm::DisplayFields();
    if (part)
        part->AfterShow();
}

void RecordForm::ShowOwnData(int tab, TabPart& part)
{
    ClearFormFields(this, tab);
    RecordState().bookmark[tab] = QVariant();
    {
        BrowseModeHold hold(RecordState(), tab);
        part.Show();
    }
    // The data is shown whether or not it has what it belongs to; Modify is
    // offered only where Save can store it.
    RecordState().mode[tab] = part.HasOwner() ? ModeBrowse : ModeNoRecord;
    EnableDisableFormFields(this, false, tab, m_client.tabStops.Keep());
}

void RecordForm::UpdateFields()
{
    const int tab = m_currentTab;
    TabPart* part = PartOf(tab);
    const int before = ValidTab(tab) ? int(RecordState().mode[tab]) : int(ModeNoRecord);
    if (part && part->KeepsOwnData())
        SaveOwnData(*part);
    else
        DataForm::UpdateFields();
    // A refused save keeps the tab's mode: the edit goes on.
    const bool stored = ValidTab(tab) && RecordState().mode[tab] == ModeBrowse;
    if (stored && before == ModeNew && !(part && part->KeepsOwnData()))
        FollowAddedRow(tab);
    if (part)
        part->AfterCommand(Command::Save, before);
}

void RecordForm::SaveOwnData(TabPart& part)
{
    if (part.Save())
        DisplayFields();
}

void RecordForm::FollowAddedRow(int tab)
{
    // The row just added is the row of every tab that shows the same rows:
    // their columns are shown (as the database gave them) and changed with Modify.
    const int rows = RowsTabOf(tab);
    for (int t = 0; t < m_tabCount && ValidTab(t); ++t) {
        if (t == tab || RowsTabOf(t) != rows)
            continue;
        RecordState().count[t] = RecordState().count[tab];
        RecordState().position[t] = RecordState().position[tab];
        RecordState().bookmark[t] = RecordState().bookmark[tab];
        RecordState().mode[t] = ModeBrowse;
    }
}

bool RecordForm::ModifyOwnData(int tab, TabPart& part)
{
    if (!part.HasOwner() || !ConfirmAbandonChanges(this, tab))
        return false;
    // The edit starts from the data as stored now.
    if (!part.Load())
        return false;  // told; nothing to edit from
    ShowOwnData(tab, part);
    RecordState().mode[tab] = ModeModify;
    EnableDisableFormFields(this, true, tab, m_client.tabStops.Keep());
    return true;
}

void RecordForm::CancelOwnData(int tab, TabPart& part)
{
    if (!ConfirmAbandonChanges(this, tab))
        return;
    part.Load();  // as stored now: another workstation may have saved since (a failure is told)
    DisplayFields();
}

TabPart* RecordForm::PartOfControl(const QWidget* control) const
{
    // A screen without tabs: the part whose page holds the control.
    if (!m_tabs)
        return PartOnPage(control);
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        if (m_tabs->widget(tab)->isAncestorOf(control))
            return PartOf(tab);
    return nullptr;
}

void RecordForm::FieldChange(QWidget* control)
{
    if (m_declaration.outsideRecords.contains(control->objectName()))
        return;
    DataForm::FieldChange(control);
    if (TabPart* part = PartOfControl(control))
        part->FieldChanged(control);
}

void RecordForm::FieldLostFocus(QWidget* control)
{
    DataForm::FieldLostFocus(control);
    if (TabPart* part = PartOfControl(control))
        part->FieldLeft(control);
}
