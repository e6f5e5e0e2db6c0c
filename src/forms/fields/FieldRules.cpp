/*
 * Keeps the rule rows of each data form and turns them into locked or open controls, colours and
 * tab stops. LoadFieldsDisabled fills the form's own set and makes it the active one;
 * EnableDisableFormFields then works from the set of the form it is given, whichever is active. A
 * form without rows gets its lockable controls locked.
 */
#include "forms/fields/FieldRules.h"

#include "forms/controls/CharacterLimit.h"

#include "forms/controls/ControlKinds.h"
#include "forms/fields/FormControlIndex.h"
#include "forms/statements/FormsData.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "state/DataAccessState.h"

#include <QHash>
#include <QLineEdit>
#include <QWidget>

#include <memory>

using namespace platform;

namespace {

// Each form's rules, kept while the form lives.
QHash<const QObject*, std::shared_ptr<FieldRuleSet>>& FormRules()
{
    static QHash<const QObject*, std::shared_ptr<FieldRuleSet>> rules;
    return rules;
}

// The rules the names view while no form's are active.
FieldRuleSet& NoFormsRules()
{
    static FieldRuleSet none;
    return none;
}

std::shared_ptr<FieldRuleSet> s_active;

// Counts the readings of field rules: a rule row found for a control holds
// until rules are read again.
quint64 s_rulesRead = 1;

// The form's own set, made when it first loads its rows.
FieldRuleSet& OwnRules(QObject* form)
{
    auto& slot = FormRules()[form];
    if (!slot) {
        slot = std::make_shared<FieldRuleSet>();
        // The entry must go with the form, or a later form at the same address would inherit its
        // rows. The comparison comes before the removal because it looks the set up in the hash.
        QObject::connect(form, &QObject::destroyed, [form] {
            if (s_active == FormRules().value(form))
                s_active.reset();
            FormRules().remove(form);
        });
    }
    return *slot;
}

// Null, text that is no number and values outside 16 bits all throw: -32768 passes, 32768 does
// not.
qint16 RequiredShort(const QVariant& v, const char* column)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    if (v.isNull() || !ok || n < -32768 || n > 32767)
        throw DataError(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null (%1).").arg(QString::fromLatin1(column)));
    return static_cast<qint16>(n);
}

} // namespace

// The comparison is case-sensitive and the lowest row wins, so a second row with the same name
// never decides a control's lock.
int FieldRuleSet::FirstRow(const QString& name) const
{
    for (int i = 1; i <= count; ++i)
        if (names[i] == name)
            return i;
    return 0;
}

FieldRuleSet& ActiveFieldRules() { return s_active ? *s_active : NoFormsRules(); }

const FieldRuleSet& RulesOf(const QObject* form)
{
    // value() adds no entry for an unknown form, and the reference outlives the local pointer
    // because the hash holds the set until the form is destroyed.
    const auto rules = FormRules().value(form);
    return rules ? *rules : NoFormsRules();
}

void MakeFieldRulesActive(const QObject* form)
{
    // A form that has loaded no rules leaves the active set as it was.
    if (const auto rules = FormRules().value(form))
        s_active = rules;
}

int FirstRuleRow(const QString& name) { return ActiveFieldRules().FirstRow(name); }

int RuleRowOf(const FormControl& control, const FieldRuleSet& rules)
{
    // A reload refills the same set at the same address, so the pointer alone would not show that
    // a cached row is stale; the counter does. A result of 0 is cached too, which spares controls
    // without a rule the repeated scan.
    if (control.ruleSet != &rules || control.ruleGeneration != s_rulesRead) {
        control.ruleRow = rules.FirstRow(control.ruleName);
        control.ruleSet = &rules;
        control.ruleGeneration = s_rulesRead;
    }
    return control.ruleRow;
}

QList<QWidget*> FormControls(QWidget* form)
{
    QList<QWidget*> controls;
    for (const FormControl& c : IndexedFormControls(form))
        controls << c.control;
    return controls;
}

void SetHelpContextID(QWidget* form, const QString& fieldName, int helpId)
{
    if (fieldName.compare(QLatin1String("<FORM>"), Qt::CaseInsensitive) == 0) {
        form->setProperty("HelpContextID", helpId);
        return;
    }
    if (helpId <= 0)
        return;
    for (QWidget* c : FormControls(form))
        if (RuleName(c) == fieldName)
            c->setProperty("HelpContextID", helpId);
}

void SetToolTipText(QWidget* form, const QString& fieldName, const QString& text)
{
    for (QWidget* c : FormControls(form))
        if (RuleName(c) == fieldName && c->toolTip().isEmpty())  // a tool tip given at design time stays
            c->setToolTip(text);
}

void SetMaxLength(QWidget* form, const QString& fieldName, const QVariant& fieldSize)
{
    bool ok = false;
    const int size = fieldSize.toInt(&ok);
    if (fieldSize.isNull() || !ok || size < 1)
        return;
    for (QWidget* c : FormControls(form)) {
        if (RuleName(c) != fieldName)
            continue;
        // A matching control of another type is passed over and the search goes on.
        if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            LimitInCharacters(edit, size);
            return;  // further elements of an array keep their length
        }
    }
}

void LoadFieldsDisabled(QWidget* form)
{
    FieldRuleSet& own = OwnRules(form);
    // Only a set that already exists can be made active, hence OwnRules first. The counter moves
    // and the count drops to 0 before the read, so a failed read leaves the form without rules
    // rather than with old ones.
    MakeFieldRulesActive(form);
    ++s_rulesRead;
    own.count = 0;
    try {
        const FieldRules rules = ReadFieldRules(form->objectName());
        if (rules.rows.isEmpty())
            return;
        int i = 0;
        for (const FieldRuleRow& row : rules.rows) {
            // Rows fill elements 1 to 500 and element 0 stays unused, as 0 means no row; row 501
            // throws before it is written.
            if (++i > kMaxFieldRules)
                throw DataError(9, QStringLiteral("Subscript out of range: more than %1 field rules for %2.")
                                       .arg(kMaxFieldRules)
                                       .arg(form->objectName()));
            if (row.fieldName.isNull())
                throw DataError(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null (FieldName)."));
            own.names[i] = row.fieldName.toString();
            own.disableOn[i] = RequiredShort(row.disableOn, "DisableOn");
            own.tabNumber[i] = RequiredShort(row.tabNumber, "TabNumber");
            // Raised only once the row's three elements are in: a Null TabNumber in row 7 ends the
            // load with rows 1 to 6 in force.
            own.count = static_cast<qint16>(i);
            if (rules.hasHelp && !row.helpContextId.isNull())
                SetHelpContextID(form, own.names[i], RequiredShort(row.helpContextId, "HelpContextID"));
            if (rules.hasTips && !row.toolTip.isEmpty())
                SetToolTipText(form, own.names[i], row.toolTip);
            SetMaxLength(form, own.names[i], row.fieldSize);
        }
        platform::Pause(500);
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("LoadFieldsDisabled"), e);
    }
}

void EnableDisableFormFields(QWidget* form, bool enable, int tab, bool keepTabStops)
{
    if (tab < 0 || tab >= static_cast<int>(gRecordMode.size()))
        UnexpectedError(QStringLiteral("EnableDisableFormFields"), 9, QStringLiteral("Subscript out of range"));
    const int m = RecordStateOf(form).mode[tab];  // the state and rules of the form given
    const FieldRuleSet& rules = RulesOf(form);
    const QList<FormControl> controls = IndexedFormControls(form);
    for (const FormControl& indexed : controls) {
        QWidget* control = indexed.control;
        const ControlKind kind = indexed.kind;
        // Whether the control is a tab stop: unless a rule changes it, only a tab control is.
        bool t = kind == ControlKind::TabControl;
        const bool lockable = rtnCtlLockable(kind);
        // Locked unless a rule opens it, and set once: locked and opened
        // again, a box would be told (and repainted) twice a record.
        bool locked = lockable;
        if (rtnCtlBackColor(kind)) {
            const bool button = rtnCtlIsButton(kind);
            const int row = RuleRowOf(indexed, rules);
            // A negative tab number applies on every tab. With a row for tab 2 while tab is 1,
            // nothing in this block runs: a lockable control stays locked and a button keeps its
            // enabled state.
            if (row > 0 && (rules.tabNumber[row] == tab || rules.tabNumber[row] < 0)) {
                const bool ownTab = rules.tabNumber[row] == tab;
                auto lock = [&] {
                    if (lockable) {
                        SetBackColor(control, gLockedColor);
                        SetRequired(control, false);
                    }
                    t = keepTabStops;
                    if (button)
                        control->setEnabled(false);
                    else if (lockable)
                        locked = true;
                };
                auto open = [&](long colour) {
                    if (lockable) {
                        SetBackColor(control, colour);
                        SetRequired(control, colour == gEditColor[0]);
                    }
                    t = true;
                    if (button)
                        control->setEnabled(true);
                    else if (lockable)
                        locked = false;
                };
                // ownTab is false for a row with a negative tab number, so with -1 the codes 0, 2
                // and 6 lock in every mode, while 1 and 5 open in ModeModify and 4 opens only in
                // ModeNew with enable set. Code 32 grants the tab stop alone and leaves lock and
                // colour as they are.
                switch (rules.disableOn[row]) {
                case 0: (m == ModeModify || m == ModeNew) && ownTab ? open(gEditColor[0]) : lock(); break;
                case 1: m == ModeModify ? open(gEditColor[0]) : lock(); break;
                case 5: m == ModeModify ? open(gOptionalColor) : lock(); break;
                case 2: m == ModeNew && ownTab ? open(gEditColor[0]) : lock(); break;
                case 6: m == ModeNew && ownTab ? open(gOptionalColor) : lock(); break;
                case 3: lock(); break;
                case 8: open(gEditColor[0]); break;
                case 12: open(gOptionalColor); break;
                case 4: (ownTab || m == ModeNew) && enable ? open(gOptionalColor) : lock(); break;
                case 32: t = true; break;
                default: break;
                }
            }
        }
        if (lockable)
            SetLocked(control, locked);
        if (kind != ControlKind::Other && kind != ControlKind::Frame)
            SetTabStop(control, t);
    }
    // A control repaints itself when its colour, lock or state changes: the
    // window is not painted whole again each time a record is shown.
    UpdateToolBar(form, false, tab);
}
