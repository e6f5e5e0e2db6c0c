#pragma once

#include <QString>

class QAction;

// The two user options of the installation, each shown by a menu item whose
// caption offers the next command: "&Enable " or "&Disable " and the option's
// name. Key "Opt0" is "Tab Stop on Disabled Fields" (UOpt0), "Opt1" is
// "Voice on Tab Selection" (UOpt1); keys are matched in any letter case.

// Switches the option that the caption offers, stores it in the settings row
// at once and returns whether it is now on; the caption then offers the
// opposite command.
bool rtnSetOption(QAction* item, const QString& key);
bool rtnSetOption(QString& caption, const QString& key);

// Shows the stored state of the option in the caption and returns it.
bool rtnLoadOption(QAction* item, const QString& key);
bool rtnLoadOption(QString& caption, const QString& key);
