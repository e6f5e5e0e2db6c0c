/*
 * Fills combo boxes and text boxes of a form, found by object name, from lookups and from record
 * sets the caller passes in. Lookups run through LookupForScreen or FillListForScreen, which tell
 * a data error and go on with an empty result unless it must stop a save, so the code here tests
 * for emptiness instead of catching errors. Line boxes go through DisplayLines, which walks the
 * record set and hands each line number to a callback. LoadAuthorizationList empties the three
 * detail boxes that LoadAuthorizationNumbers fills from the chosen authorization.
 */
#include "clientforms/LookupControls.h"

#include "clientforms/LookupForScreen.h"
#include "forms/controls/SelectionLists.h"

#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/Session.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include <functional>
#include <optional>

using namespace platform;

namespace {

// The control of that name on the form; element >= 0 picks an element of a
// control array.
QWidget* Control(QWidget* form, const QString& name, int element = -1)
{
    if (!form)
        return nullptr;
    if (element < 0)
        return form->findChild<QWidget*>(name);
    // For txtMilestone, element 2 is looked up as txtMilestone_2 only; element 0 tries
    // txtMilestone_0 first and then falls back to txtMilestone.
    if (auto* control = form->findChild<QWidget*>(name + u'_' + QString::number(element)))
        return control;
    return element == 0 ? form->findChild<QWidget*>(name) : nullptr;
}

void SetText(QWidget* control, const QString& text)
{
    // A null control fails every cast and nothing happens, which is why callers pass the result of
    // Control without testing it.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
}

QString TextOf(const QVariant& value)
{
    // Null becomes empty text, so a row with a Null column clears its box instead of leaving the
    // previous text there.
    return vb::IsNull(value) ? QString() : value.toString();
}

void DisplayLines(Recordset& lines, int lineCount, const QString& tag,
                  const std::function<void(int line)>& showRow)
{
    try {
        int line = 0;
        // Rows fill the lines from the first one on, whatever their Sequence;
        // rows beyond the last line have no box and are not shown.
        for (lines.MoveFirst(); !lines.Eof() && line < lineCount; lines.MoveNext(), ++line)
            showRow(line);
    } catch (const DataError& e) {
        // Having no current record just ends the fill with the boxes as they are; any other data
        // error is reported under the caller's tag.
        if (e.Number() != err::NoCurrentRecord)
            UnexpectedError(tag, e);
    }
}

} // namespace

void LoadActiveServicePlans(Connection& data, QComboBox* list, const QString& socSecNo, bool jobOnly)
{
    if (!list)
        return;
    // A failed lookup comes back as an empty list, so the combo box is emptied and the single-plan
    // test below does not apply.
    const QList<LookupItem> plans = LookupForScreen(ActiveServicePlanItems, data, socSecNo, jobOnly);
    FillList(list, plans);
    if (plans.size() == 1)
        list->setCurrentIndex(0);  // the form takes it as the user's choice
}

void LoadAuthorizationList(Connection& data, QWidget* form, const QString& socSecNo, const QString& dateText,
                           long serviceCode)
{
    // Emptied before the choice is restored below, because the form's handling of that choice may
    // fill them again.
    for (const char* name : {"txtServiceDates", "txtDistrict", "txtServiceCode"})
        SetText(Control(form, QString::fromLatin1(name)), QString());
    auto* list = form ? form->findChild<QComboBox*>(QStringLiteral("cboAuthorizationNo")) : nullptr;
    if (!list)
        return;
    // Read before the list is refilled, since filling leaves nothing selected.
    const QVariant chosen = GetComboValue(list);
    if (!FillListForScreen(list, AuthorizationItems, data, socSecNo, dateText, serviceCode))
        return;
    // The earlier choice stays chosen while it is still listed; a key no
    // longer listed leaves nothing chosen.
    if (!chosen.isNull())
        SetComboElement(list, chosen, 0);
}

long LoadAuthorizationNumbers(Session& session, Connection& data, QWidget* form)
{
    auto* list = form ? form->findChild<QComboBox*>(QStringLiteral("cboAuthorizationNo")) : nullptr;
    const QVariant chosen = list ? GetComboValue(list) : QVariant();
    const long authorizationId = chosen.isNull() ? 0 : chosen.toInt();
    // Set before the early returns, so that with nothing chosen the session holds 0 and not the ID
    // of an earlier record.
    session.gAuthorizationID = authorizationId;  // the authorization shown on the current record
    if (chosen.isNull())
        return 0;
    const std::optional<AuthorizationBlock> block = LookupForScreen(ReadAuthorizationBlock, data, authorizationId);
    // No block means the lookup found none or failed and was told; the ID is still returned
    // because the choice in the list stands.
    if (!block)
        return authorizationId;
    SetText(Control(form, QStringLiteral("txtServiceDates")), block->serviceDates);
    SetText(Control(form, QStringLiteral("txtDistrict")), block->district);
    SetText(Control(form, QStringLiteral("txtServiceCode")), block->serviceCode);
    return authorizationId;
}

void DisplayRASI(QWidget* form, Recordset& lines)
{
    // The callback reads whichever row DisplayLines has moved to: the second row's PersonSupport
    // goes to txtPersonSupport_1.
    DisplayLines(lines, 4, QStringLiteral("DisplayRASI"), [form, &lines](int line) {
        for (const char* column : {"PersonResponsible", "PersonAuthority", "PersonSupport", "PersonInformed"}) {
            const QString name = QString::fromLatin1(column);
            SetText(Control(form, QStringLiteral("txt") + name, line), TextOf(lines.Value(name)));
        }
    });
}

void DisplayMilestones(QWidget* form, Recordset& lines)
{
    DisplayLines(lines, 3, QStringLiteral("DisplayMilestones"), [form, &lines](int line) {
        SetText(Control(form, QStringLiteral("txtMilestone"), line),
                TextOf(lines.Value(QStringLiteral("Milestone"))));
        SetText(Control(form, QStringLiteral("txtMilestoneDate"), line),
                FormatDateValue(lines.Value(QStringLiteral("MilestoneDate"))));
    });
}
