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

void RecordForm::TabSource::SaveChosen(RecordForm& form, TabPart* part)
{
    // The tab's own checks, the typed boxes and the required fields: of the
    // boxes they refuse, the user is told of the first in the tab order.
    form.RunSave([&form, part, tab = m_tab] {
        BoxRefusals refusals;
        if (part && !part->Checks() && refusals.Empty())
            return false;  // a check of the tab's own, told already
        form.TypedBoxesValid(tab);
        ValidFields(&form, tab);
        return !refusals.ShowFirstInTabOrder(&form);
    }, [&form] { form.UpdateFields(); });
}

void RecordForm::TabSource::Save(RecordForm& form, int modeBefore)
{
    form.StoreTab();
    if (modeBefore == ModeNew && ValidTab(m_tab) && form.RecordState().mode[m_tab] == ModeBrowse)
        form.FollowAddedRow(m_tab);
}

void RecordForm::OwnRows::Save(RecordForm& form, int modeBefore)
{
    if (m_store)
        m_store();
    else
        TabSource::Save(form, modeBefore);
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

void RecordForm::KeptData::Loaded(RecordForm& form)
{
    form.RecordState().mode[m_tab] = m_own.hasOwner() ? ModeBrowse : ModeNoRecord;
}

void RecordForm::KeptData::Show(RecordForm& form)
{
    ClearFormFields(&form, m_tab);
    form.RecordState().bookmark[m_tab] = QVariant();
    {
        BrowseModeHold hold(form.RecordState(), m_tab);
        m_own.show();
    }
    // The data is shown whether or not it has what it belongs to; Modify is
    // offered only where Save can store it.
    form.RecordState().mode[m_tab] = m_own.hasOwner() ? ModeBrowse : ModeNoRecord;
    EnableDisableFormFields(&form, false, m_tab, form.m_client.tabStops.Keep());
}

void RecordForm::KeptData::Modify(RecordForm& form)
{
    if (!m_own.hasOwner() || !ConfirmAbandonChanges(&form, m_tab))
        return;
    // The edit starts from the data as stored now.
    if (!m_own.load())
        return;  // told; nothing to edit from
    Show(form);
    form.RecordState().mode[m_tab] = ModeModify;
    EnableDisableFormFields(&form, true, m_tab, form.m_client.tabStops.Keep());
    form.EditBegun(Command::Modify);
}

void RecordForm::KeptData::Cancel(RecordForm& form)
{
    if (!ConfirmAbandonChanges(&form, m_tab))
        return;
    m_own.load();  // as stored now: another workstation may have saved since (a failure is told)
    form.DisplayFields();
}

void RecordForm::KeptData::Save(RecordForm& form, int)
{
    if (m_own.save())
        form.DisplayFields();
}

void RecordForm::SaveStep::SaveChosen(RecordForm&, TabPart* part)
{
    if (!part || part->Checks())
        m_step();
}

// ---------------------------------------------------------------- the template's steps on a tab's own rows

const TabSteps& RecordForm::StepsOf(int tab) const
{
    static const TabSteps none;
    return tab >= 0 && tab < m_declaration.steps.size() ? m_declaration.steps[tab] : none;
}

QString RecordForm::FocusField(Command command) const
{
    const CommandSteps* own = StepsOf(m_currentTab).Of(command);
    return own && !own->focus.isEmpty() ? own->focus : m_firstField;
}

void RecordForm::EditBegun(Command command)
{
    FocusFirstField(command);
    if (const CommandSteps* own = StepsOf(m_currentTab).Of(command); own && own->typed)
        own->typed();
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
        EditBegun(Command::Modify);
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
    std::unique_ptr<TabSource>& source = m_sources[tab];
    if (source)
        return *source;
    // The one place the kind of a tab's rows is asked: as the screen declared it.
    const RowsSource declared = tab >= 0 && tab < m_declaration.rows.size() ? m_declaration.rows[tab] : RowsSource();
    switch (declared.kind()) {
    case RowsSource::Kind::OtherTab: source = std::make_unique<OtherTabRows>(tab, declared.OtherTab()); break;
    case RowsSource::Kind::Own: source = std::make_unique<KeptData>(tab, declared.OwnSteps()); break;
    case RowsSource::Kind::Step: source = std::make_unique<SaveStep>(tab, declared.SaveStep()); break;
    case RowsSource::Kind::Records: source = std::make_unique<OwnRows>(tab, declared.Store()); break;
    }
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
    const TabSteps& steps = StepsOf(tab);
    if (steps.showing) {
        BrowseModeHold hold(RecordState(), tab);
        steps.showing();
    }
    SourceOf(tab).Show(*this);
    if (steps.shown)
        steps.shown();
}

void RecordForm::UpdateFields()
{
    const int tab = m_currentTab;
    const int before = ValidTab(tab) ? int(RecordState().mode[tab]) : int(ModeNoRecord);
    SourceOf(tab).Save(*this, before);
    if (const CommandSteps* own = StepsOf(tab).Of(Command::Save); own && own->after)
        own->after(before);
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

void RecordForm::FieldChange(QWidget* control)
{
    if (m_declaration.outsideRecords.contains(control->objectName()))
        return;
    DataForm::FieldChange(control);
    if (const FieldEvents* events = EventsOf(control); events && events->changed)
        events->changed();
}

void RecordForm::FieldGotFocus(QWidget* control)
{
    DataForm::FieldGotFocus(control);
    if (const FieldEvents* events = EventsOf(control); events && events->entered)
        events->entered();
}

void RecordForm::FieldKeyPress(QWidget* control, int& keyAscii)
{
    // The field's own step sees the key first: it may swallow it, or leave it to the box.
    if (const FieldEvents* events = EventsOf(control); events && events->key && (!events->key(keyAscii) || keyAscii == 0))
        return;
    DataForm::FieldKeyPress(control, keyAscii);
}

void RecordForm::FieldLostFocus(QWidget* control)
{
    const FieldEvents* events = EventsOf(control);
    if (!events || !events->leaving || events->leaving())
        DataForm::FieldLostFocus(control);
    if (events && events->left)
        events->left();
}
