/*
 * Fills selection lists, moves their choice by key, and handles keys typed in lists and text
 * boxes. Each item carries its key as item data, which SetComboElement searches through
 * FindComboKey and GetComboValue reads back. The key handlers take the character code by reference
 * and set it to 0 once they have dealt with it, posting substitute keys where needed. Type-ahead
 * keeps one prefix, list and time for the whole program, so typing in another list starts afresh.
 */
#include "forms/controls/SelectionLists.h"

#include "forms/clientlist/ClientList.h"
#include "forms/statements/FormsData.h"
#include "forms/controls/LookupFailure.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/ProgramIdentity.h"
#include "services/Registry.h"
#include "platform/system/Clock.h"
#include "platform/system/Pause.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// One type-ahead state for the whole program.
double g_lastKeyTime = 0;
// The characters typed so far, meaningful only together with g_prefixList, the list they were
// typed in. That pointer is compared and never followed, so it may outlive its list.
QString g_prefix;
const QComboBox* g_prefixList = nullptr;

// Shows the wait cursor for the length of a scope, early returns included. Override cursors stack,
// so each one set must be restored exactly once. Without a QApplication, as in a console run, it
// does nothing.
struct WaitCursor {
    WaitCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
};

// Posted rather than sent: the keys arrive after the current key event has been handled, in the
// order posted. Qt's event queue owns and deletes the events.
void SendKey(QWidget* target, int key)
{
    if (!target)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

QString KeyPressTimePath()
{
    return QStringLiteral("SOFTWARE\\") + gCompanyShortName + u'\\' + gExeName + u'\\' + gVersionText;
}

} // namespace

// Returns 0 only for a complete read and -1 otherwise. Without a connection, items and mark both
// stay as they were; after a failed read the list is emptied, marked, and may still get its first
// item.
int LoadComboBox(Session& session, QComboBox* list, const QString& query, const QString& keyColumn, const QString& displayColumn,
                 const QVariant& firstItem)
{
    WaitCursor wait;
    platform::DoEvents();
    const SelectionRows rows = ReadSelectionList(session, session.gDataConnect, query, keyColumn, displayColumn);
    if (rows.read == SelectionRows::Read::NoConnection)
        return -1;  // the list keeps what it had
    list->clear();
    // A list that could not be read holds no items, so a save must not take
    // its empty choice for the user's.
    const bool failed = rows.read == SelectionRows::Read::Failed;
    // Set on success too, which clears the mark of an earlier failed read.
    MarkListUnread(list, failed);
    if (failed && rows.error)
        TellLookupFailure(*rows.error, list->window());
    const QString first = firstItem.isNull() ? QString() : firstItem.toString();
    // A first item such as "<All>" gets key -1, one such as "None" gets key 0.
    if (!first.isEmpty())
        list->addItem(first, first.startsWith(u'<') ? -1 : 0);
    for (const SelectionItem& item : rows.items)
        list->addItem(item.text, item.key);
    return rows.read == SelectionRows::Read::Complete ? 0 : -1;
}

// Chooses the item whose key is VALUE. Null clears the choice and returns 0; text that is no
// number clears it and returns -1; a number no item carries returns -1 and leaves the present
// choice standing.
int SetComboElement(QComboBox* list, const QVariant& value, int tab)
{
    if (tab < 0 || tab >= static_cast<int>(gRecordMode.size()))
        UnexpectedError(QStringLiteral("SetComboElement"), 9, QStringLiteral("Subscript out of range"));
    // The form holding the list: its own change handling, raised by the
    // choice, sees its tab in browse mode and does not mark the record changed.
    BrowseModeHold hold(RecordStateOf(list), tab);
    int result = 0;
    if (value.isNull()) {
        list->setCurrentIndex(-1);
    } else {
        bool numeric = false;
        const double number = value.toString().trimmed().toDouble(&numeric);
        if (!numeric) {
            list->setCurrentIndex(-1);
            result = -1;
        } else {
            // Rounds halves to the even number under the default rounding mode: 2.5 looks for key
            // 2, 3.5 for key 4.
            const int index = FindComboKey(list, static_cast<int>(std::nearbyint(number)));
            if (index >= 0)
                list->setCurrentIndex(index);
            else
                result = -1;
        }
    }
    return result;
}

int FindComboKey(const QComboBox* list, qint64 key)
{
    if (const auto* clients = dynamic_cast<const ClientListModel*>(list->model()))
        return clients->RowOfKey(key);  // the shared client list keeps its own hash
    // The items hold their keys as int where they fit, as the lists are filled.
    const bool small = key >= std::numeric_limits<int>::min() && key <= std::numeric_limits<int>::max();
    return list->findData(small ? QVariant(static_cast<int>(key)) : QVariant(key));
}

// No choice gives a null value, distinct from key 0.
QVariant GetComboValue(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return {};
    return list->currentData().toInt();
}

// The seconds within which typed characters join into one prefix. A missing value is written to
// the registry as 1; one that is no number counts as 0, so each key normally starts a new prefix.
int GetKeyPressTime()
{
    QString value;
    if (GetRegistryValue(HKEY_LOCAL_MACHINE, KeyPressTimePath(), QStringLiteral("Key Press Time"), value)) {
        bool ok = false;
        const double seconds = value.trimmed().toDouble(&ok);
        return ok ? static_cast<int>(std::nearbyint(seconds)) : 0;  // halves to the even second
    }
    QString one = QStringLiteral("1");
    SetRegistryValue(HKEY_LOCAL_MACHINE, KeyPressTimePath(), QStringLiteral("Key Press Time"), one, REG_SZ);
    return 1;
}

void ComboKeyPress(QComboBox* list, int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        SendKey(list, Qt::Key_Tab);
        return;
    }
    if (keyAscii < 32 || keyAscii > 127)
        return;
    const int window = GetKeyPressTime();
    const double now = Now().time().msecsSinceStartOfDay() / 1000.0;
    const double elapsed = now - g_lastKeyTime;  // negative across midnight: the prefix goes on
    const QChar typed(keyAscii);
    // With a window of 1 second, "S" at 10.0 and "m" at 10.4 search for "Sm"; a "t" at 11.5, 1.1
    // seconds after the last key, starts again with "t".
    if (g_prefixList != list || elapsed >= window) {
        g_prefix = typed;
        g_prefixList = list;
    } else {
        g_prefix += typed;
    }
    // Matches without regard to case. When nothing matches, the choice stays but the prefix keeps
    // the character, so further keys go on extending it until the pause.
    const int found = list->findText(g_prefix, Qt::MatchStartsWith);
    if (found >= 0)
        list->setCurrentIndex(found);
    keyAscii = 0;
    g_lastKeyTime = now;
}

// Enter becomes Tab, moving to the next field. Other codes, apart from a Backspace handled below,
// are left unchanged for the caller.
void HandleKeyPress(int& keyAscii, QWidget* control)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        SendKey(control, Qt::Key_Tab);
        return;
    }
    if (keyAscii == 8) {
        int caret = 0;
        bool selection = false;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            caret = edit->cursorPosition();
            selection = edit->hasSelectedText();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
            caret = plain->textCursor().position();
            selection = plain->textCursor().hasSelection();
        } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
            caret = text->textCursor().position();
            selection = text->textCursor().hasSelection();
        }
        // Selected text is deleted whole by the box's own Backspace; only a
        // bare caret removes the one character before it.
        if (caret != 0 && !selection) {
            keyAscii = 0;
            SendKey(control, Qt::Key_Left);
            SendKey(control, Qt::Key_Delete);
        }
    }
}

void SelectFieldText()
{
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible())
        return;
    QWidget* control = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

bool IsChecked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

// Refills the list with its signals blocked, so the form's change handling does not run for it.
void FillList(QComboBox* list, const QList<LookupItem>& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const LookupItem& item : items)
        list->addItem(item.text, int(item.key));
    // Qt chooses the first item by itself when an empty list is filled; this leaves nothing
    // chosen.
    list->setCurrentIndex(-1);
}
