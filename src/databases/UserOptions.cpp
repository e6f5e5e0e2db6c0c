/*
 * Turns a menu caption into an option's state and back. Setting reads the state from the command
 * the caption offers, flips the caption and stores the result; loading rebuilds the caption from
 * gIniSettings. The QAction overloads pass a copy of the item's text to the QString overloads and
 * write it back.
 */
#include "databases/UserOptions.h"

#include "services/ErrorReport.h"
#include "platform/data/types/DataError.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"

#include <QAction>

using namespace platform;

namespace {

// The option's name: the caption after its first blank, or all of it.
QString OptionName(const QString& caption)
{
    // In "&Enable Voice" the first blank is at 7, so the name is "Voice"; later blanks stay in the
    // name.
    const qsizetype blank = caption.indexOf(u' ');
    return blank < 0 ? caption : caption.mid(blank + 1);
}

QString CaptionFor(bool on, const QString& name)
{
    return (on ? QStringLiteral("&Disable") : QStringLiteral("&Enable")) + u' ' + name;
}

} // namespace

bool rtnSetOption(QString& caption, const QString& key)
{
    try {
        const QString name = OptionName(caption);
        // "&Enable X" turns X on and becomes "&Disable X"; a caption with any other start turns it
        // off.
        const bool on = caption.startsWith(QLatin1String("&E"));
        caption = CaptionFor(on, name);
        const QString upperKey = key.toUpper();
        // For a key other than these two the caption still flips, but nothing is stored.
        if (upperKey == QLatin1String("OPT0")) {
            gIniSettings.UOpt0 = on;
            rtnSaveINIData(64, 0);
        } else if (upperKey == QLatin1String("OPT1")) {
            gIniSettings.UOpt1 = on;
            rtnSaveINIData(64, 1);
        }
        return on;
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("rtnSetOption"), e);
    }
}

bool rtnSetOption(QAction* item, const QString& key)
{
    if (!item)
        UnexpectedError(QStringLiteral("rtnSetOption"), err::ObjectNotSet, QStringLiteral("Object variable not set"));
    QString caption = item->text();
    const bool on = rtnSetOption(caption, key);
    item->setText(caption);
    return on;
}

bool rtnLoadOption(QString& caption, const QString& key)
{
    const QString name = OptionName(caption);
    const QString upperKey = key.toUpper();
    // An unknown key stays off, so its caption offers "&Enable".
    bool on = false;
    if (upperKey == QLatin1String("OPT0"))
        on = gIniSettings.UOpt0;
    else if (upperKey == QLatin1String("OPT1"))
        on = gIniSettings.UOpt1;
    caption = CaptionFor(on, name);
    return on;
}

bool rtnLoadOption(QAction* item, const QString& key)
{
    if (!item)
        UnexpectedError(QStringLiteral("rtnLoadOption"), err::ObjectNotSet, QStringLiteral("Object variable not set"));
    QString caption = item->text();
    const bool on = rtnLoadOption(caption, key);
    item->setText(caption);
    return on;
}
