#include "forms/template/RecordFormSources.h"

#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldValidation.h"
#include "forms/window/FormSetup.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"

#include <QTabWidget>

#include <utility>

// Where a tab's rows come from (its own record set, another tab's, data its
// part keeps itself), each kind one small source the template asks, and the
// field events of the controls on a tab's page.

using namespace platform;

// ---------------------------------------------------------------- where a tab's rows come from

void RecordForm::TabSource::Show(RecordForm& form) { form.DataForm::DisplayFields(); }

void RecordForm::TabSource::Modify(RecordForm& form) { form.ModifyRow(m_tab); }

void RecordForm::TabSource::Cancel(RecordForm& form) { form.CancelRow(m_tab); }

void RecordForm::TabSource::Save(RecordForm& form, int modeBefore)
{
    form.DataForm::UpdateFields();
    if (modeBefore == ModeNew && ValidTab(m_tab) && form.RecordState().mode[m_tab] == ModeBrowse)
        form.FollowAddedRow(m_tab);
}

void RecordForm::OtherTabRows::Loaded(RecordForm& form)
{
    if (form.TabOf(m_tab).HasQuery())
        return;
    Recordset& rs = form.RecordsetOf(m_tab);
    if (!rs.IsOpen())
        return;
    const QString text = DataControl(&form, CountRecords, rs, m_tab);
    if (m_tab == form.m_currentTab)
        ShowStatusMessage(&form, text);
}

void RecordForm::OwnData::Loaded(RecordForm& form)
{
    form.RecordState().mode[m_tab] = m_own.HasOwner() ? ModeBrowse : ModeNoRecord;
}

void RecordForm::OwnData::Show(RecordForm& form)
{
    ClearFormFields(&form, m_tab);
    form.RecordState().bookmark[m_tab] = QVariant();
    {
        BrowseModeHold hold(form.RecordState(), m_tab);
        m_own.Show();
    }
    // The data is shown whether or not it has what it belongs to; Modify is
    // offered only where Save can store it.
    form.RecordState().mode[m_tab] = m_own.HasOwner() ? ModeBrowse : ModeNoRecord;
    EnableDisableFormFields(&form, false, m_tab, form.m_client.tabStops.Keep());
}

void RecordForm::OwnData::Modify(RecordForm& form)
{
    if (!m_own.HasOwner() || !ConfirmAbandonChanges(&form, m_tab))
        return;
    // The edit starts from the data as stored now.
    if (!m_own.Load())
        return;  // told; nothing to edit from
    Show(form);
    form.RecordState().mode[m_tab] = ModeModify;
    EnableDisableFormFields(&form, true, m_tab, form.m_client.tabStops.Keep());
    form.FocusFirstField(Command::Modify);
}

void RecordForm::OwnData::Cancel(RecordForm& form)
{
    if (!ConfirmAbandonChanges(&form, m_tab))
        return;
    m_own.Load();  // as stored now: another workstation may have saved since (a failure is told)
    form.DisplayFields();
}

void RecordForm::OwnData::Save(RecordForm& form, int)
{
    if (m_own.Save())
        form.DisplayFields();
}

// ---------------------------------------------------------------- the template's steps on a tab's own rows

QString RecordForm::FocusField(Command command) const
{
    const TabPart* part = PartOf(m_currentTab);
    const QString field = part ? part->FocusField(command) : QString();
    return field.isEmpty() ? m_firstField : field;
}

void RecordForm::FocusFirstField(Command command)
{
    const QString name = FocusField(command);
    QWidget* first = name.isEmpty() ? nullptr : findChild<QWidget*>(name);
    if (!first) {
        for (const FieldBinding& b : TabOf(m_currentTab).Bindings()) {
            auto* w = findChild<QWidget*>(b.control);
            if (w && w->isVisible() && w->isEnabled() && !IsLocked(w)) {
                first = w;
                break;
            }
        }
    }
    if (first && first->isVisible() && first->isEnabled())
        first->setFocus();
}

void RecordForm::ModifyRow(int tab)
{
    if (!ConfirmAbandonChanges(this, tab))
        return;
    try {
        // The edit starts from the row as it is stored now, not as it was
        // read: another workstation may have saved it since.
        if (!RereadCurrentRow(tab))
            return;
        RecordState().bookmark[tab] = RecordsetOf(tab).Bookmark();
        RecordState().mode[tab] = ModeModify;
        EnableDisableFormFields(this, true, tab, m_client.tabStops.Keep());
        FocusFirstField(Command::Modify);
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(": mnuModify"), e);
    }
}

void RecordForm::CancelRow(int tab)
{
    if (!ConfirmAbandonChanges(this, tab))
        return;  // the edit kept goes on
    Recordset& rs = RecordsetOf(tab);
    try {
        if (RecordState().mode[tab] == ModeNew && RecordState().bookmark[tab].isValid())
            rs.SetBookmark(RecordState().bookmark[tab]);
    } catch (const DataError&) {
    }
    try {
        if (HasStaleRows(tab))
            RefreshStaleRows(tab);  // show the row as the other workstation left it
    } catch (const DataError&) {
    }
    try {
        if (!rs.IsOpen() || rs.RecordCount() == 0)
            RecordState().mode[tab] = ModeNoRecord;
    } catch (const DataError&) {
        RecordState().mode[tab] = ModeNoRecord;
    }
    DisplayFields();
}

RecordForm::~RecordForm() = default;

RecordForm::TabSource& RecordForm::SourceOf(int tab) const
{
    TabPart* part = PartOf(tab);
    std::unique_ptr<TabSource>& source = m_sources[tab];
    if (source && source->Part() == part)
        return *source;
    // The one place the kind of a tab's rows is asked.
    if (part && part->KeepsOwnData())
        source = std::make_unique<OwnData>(tab, *part);
    else if (part && part->RowsOfTab() >= 0)
        source = std::make_unique<OtherTabRows>(tab, part, part->RowsOfTab());
    else
        source = std::make_unique<OwnRows>(tab, part);
    return *source;
}

void RecordForm::FollowLoadedRows()
{
    for (int tab = 0; tab < m_tabCount && ValidTab(tab); ++tab)
        SourceOf(tab).Loaded(*this);
}

int RecordForm::RowsTabOf(int tab) const { return SourceOf(tab).RowsTab(); }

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
    SourceOf(tab).Show(*this);
    if (part)
        part->AfterShow();
}

void RecordForm::UpdateFields()
{
    const int tab = m_currentTab;
    const int before = ValidTab(tab) ? int(RecordState().mode[tab]) : int(ModeNoRecord);
    SourceOf(tab).Save(*this, before);
    if (TabPart* part = PartOf(tab))
        part->AfterCommand(Command::Save, before);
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

void RecordForm::FieldGotFocus(QWidget* control)
{
    DataForm::FieldGotFocus(control);
    if (TabPart* part = PartOfControl(control))
        part->FieldEntered(control);
}

void RecordForm::FieldKeyPress(QWidget* control, int& keyAscii)
{
    // The part sees the key first: it may swallow it, or leave it to the box.
    if (TabPart* part = PartOfControl(control); part && (!part->FieldKey(control, keyAscii) || keyAscii == 0))
        return;
    DataForm::FieldKeyPress(control, keyAscii);
}

void RecordForm::FieldLostFocus(QWidget* control)
{
    TabPart* part = PartOfControl(control);
    if (!part || part->FieldLeaving(control))
        DataForm::FieldLostFocus(control);
    if (part)
        part->FieldLeft(control);
}
