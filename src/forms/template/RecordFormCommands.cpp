#include "forms/template/RecordForm.h"

#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"

#include <QAction>
#include <QMenu>

// The screen's own commands: the menus its declaration gives (Tools, View),
// built once, their items enabled and checked as the record shown allows,
// and run through RunCommand like every other command.

void RecordForm::BuildScreenMenus()
{
    int first = 0;
    for (const ScreenMenu& declared : m_declaration.menus) {
        if (findChild<QMenu*>(declared.name))
            return;  // built by an earlier declaration
        QMenu* menu = m_commands->AddScreenMenu(declared, first);
        first += int(declared.items.size());
        if (declared.tabStopOption) {
            menu->addSeparator();
            m_client.tabStops.AddItem(menu, this, [this] { return CurrentTab(); });
        }
        // What the user sees of the items is right whenever the menu opens.
        connect(menu, &QMenu::aboutToShow, this, &RecordForm::UpdateScreenCommands);
    }
    if (first > 0)
        SetOwnCommandsFollow(this, [this] { UpdateScreenCommands(); });
}

const ScreenCommand* RecordForm::ScreenCommandAt(int index) const
{
    for (const ScreenMenu& menu : m_declaration.menus) {
        if (index < menu.items.size())
            return index >= 0 ? &menu.items[index] : nullptr;
        index -= int(menu.items.size());
    }
    return nullptr;
}

bool RecordForm::ScreenCommandEnabled(int index) const
{
    const ScreenCommand* command = ScreenCommandAt(index);
    if (!command || IsScreenTableMissing(this))
        return false;
    if (QAction* item = Menu(command->name); !item || ::HiddenByDesign(this, item))
        return false;
    return !command->enabled || command->enabled();
}

void RecordForm::UpdateScreenCommands()
{
    for (QAction* item : findChildren<QAction*>()) {
        const int index = CommandBar::ScreenIndexOf(item);
        const ScreenCommand* command = ScreenCommandAt(index);
        if (!command)
            continue;
        item->setEnabled(ScreenCommandEnabled(index));
        if (command->checked)
            item->setChecked(command->checked());
    }
}

void RecordForm::RunScreenCommand(int index)
{
    if (const ScreenCommand* own = ScreenCommandAt(index); own && own->run)
        own->run();
}
