#include "serviceplans/PlanTab.h"

#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/Formatting.h"
#include "state/FormState.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace platform;

namespace {

const QString kEntryDate = QStringLiteral("txtEntryDate");

} // namespace

void PlanForm::PlanTab::Build(QWidget* page)
{
    new QVBoxLayout(page);
    // An entry date kept as typed is only checked as it is left: never
    // shown padded; a text that is no date is told as in every date box.
    if (m_tab == 0 && m_screen.m_screen.entryDateAsTyped)
        m_screen.OnField(kEntryDate, {.leaving = [this] {
                             if (auto* box = m_screen.findChild<QLineEdit*>(kEntryDate))
                                 m_screen.DateBoxRefusedOnLeaving(box);
                             return false;
                         }});
}

TabSteps PlanForm::PlanTab::Steps()
{
    const QString focus = m_screen.m_screen.focusFields.value(m_tab);
    return {.commands = {{RecordCommand::New, {.focus = focus}},
                         {RecordCommand::Modify, {.focus = focus}},
                         {RecordCommand::Cancel, {.after = [this](int modeBefore) {
                              if (modeBefore == ModeNew && m_screen.RecordModeOf(m_tab) != ModeNew)
                                  m_screen.LoadFields();
                          }}}},
            .showing = [this] { RemoveUnlistedItems(); }};
}

void PlanForm::PlanTab::Show(Recordset* row)
{
    if (!row)
        return;
    Recordset& rs = *row;
    BrowseModeHold hold(m_screen.RecordState(), m_tab);
    for (const FieldBinding& b : m_screen.TabOf(m_tab).Bindings()) {
        auto* list = b.kind == FieldKind::Combo ? m_screen.findChild<QComboBox*>(b.control) : nullptr;
        const QVariant stored = list ? ColumnValue(rs, b.column) : QVariant();
        bool number = false;
        const int code = stored.isNull() ? 0 : stored.toString().trimmed().toInt(&number);
        if (!number || list->currentIndex() >= 0)
            continue;
        // Without an item of its own the code would be lost by the next save.
        list->addItem(QString::number(code) + QStringLiteral(" (not in the list)"), code);
        list->setItemData(list->count() - 1, true, kUnlistedRole);
        list->setCurrentIndex(list->count() - 1);
    }
    if (m_tab != 0 || !m_screen.m_screen.entryDateAsTyped)
        return;
    const QDate stored = ParseUsDate(ColumnValue(rs, QStringLiteral("EntryDate")));
    if (auto* box = m_screen.findChild<QLineEdit*>(kEntryDate))
        box->setText(stored.isValid() ? vb::CStr(QVariant(stored)).toString() : QString());
}

void PlanForm::PlanTab::Write(Recordset& rs, bool)
{
    if (rs.GetEditMode() != adEditInProgress)
        return;  // a new row stores 0 for an empty hours box
    // An empty number box of a stored row without a value (as an import
    // leaves the hours) stays without one: only a box the user emptied stores 0.
    const long row = rs.AbsolutePosition() - 1;
    for (const FieldBinding& b : m_screen.TabOf(m_tab).Bindings()) {
        const int field = b.kind == FieldKind::Number ? rs.FieldIndex(b.column) : -1;
        const QWidget* box = field >= 0 ? m_screen.findChild<QWidget*>(b.control) : nullptr;
        if (box && ControlText(box).trimmed().isEmpty() && rs.ValueAt(row, field).isNull())
            rs.SetValue(field, QVariant());
    }
}

void PlanForm::PlanTab::RemoveUnlistedItems()
{
    BrowseModeHold hold(m_screen.RecordState(), m_tab);
    for (const FieldBinding& b : m_screen.TabOf(m_tab).Bindings()) {
        auto* list = m_screen.findChild<QComboBox*>(b.control);
        for (int i = list ? list->count() - 1 : -1; i >= 0; --i)
            if (list->itemData(i, kUnlistedRole).toBool())
                list->removeItem(i);
    }
}

