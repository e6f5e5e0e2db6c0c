/*
 * Switches whether disabled fields keep their tab stops. The menu item and the load both put the
 * resulting choice into m_keep, and Apply then passes it to EnableDisableFormFields together with
 * the tab's mode. The click handler holds this object's address, so the object must live as long
 * as the item can be chosen.
 */
#include "forms/template/TabStopOption.h"

#include "databases/UserOptions.h"
#include "forms/window/CommandBar.h"
#include "forms/fields/FieldRules.h"
#include "forms/window/SetToolBar.h"
#include "state/FormState.h"

#include <QAction>
#include <QMenu>

namespace {

const QString kOptionKey = QStringLiteral("Opt0");

} // namespace

void TabStopOption::AddItem(QMenu* menu, QWidget* form, std::function<int()> tab)
{
    QAction* item = menu->addAction(QStringLiteral("&Enable Tab Stop on Disabled Fields"));
    item->setObjectName(QStringLiteral("mnuTabStop"));
    QObject::connect(item, &QAction::triggered, form, [this, form, item, tab = std::move(tab)] {
        if (IsCommandRunning())
            return;
        CommandScope scope;
        MakeFormStateActive(form);
        m_keep = rtnSetOption(item, kOptionKey);
        const int current = tab();
        // Read before Apply touches the fields, so the toolbar can be told of the edit afterwards.
        const bool changed = RecordStateOf(form).changed;
        Apply(form, current);
        if (changed)
            UpdateToolBar(form, true, current);  // switching the option keeps the pending edit pending
    });
}

void TabStopOption::Load(QWidget* form, int tab)
{
    // On a form without the item m_keep stays as it was and no field is touched.
    if (auto* item = form->findChild<QAction*>(QStringLiteral("mnuTabStop"))) {
        m_keep = rtnLoadOption(item, kOptionKey);
        Apply(form, tab);
    }
}

void TabStopOption::Apply(QWidget* form, int tab) const
{
    const qint16 mode = RecordStateOf(form).mode[tab];
    EnableDisableFormFields(form, mode == ModeModify || mode == ModeNew, tab, m_keep);
}
