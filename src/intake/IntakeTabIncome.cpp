// Tab 4, "Income": the client's monthly income by source, with the wage of
// the current job and the total computed at every display.

#include "intake/IntakeTab.h"
#include "intake/IntakeCalculations.h"
#include "intake/IntakeTabSupport.h"

#include "state/MessageState.h"
#include "state/RecordContext.h"
#include "rules/Wages.h"
#include "platform/system/MessageBox.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 4;

struct Source {
    const char* amount;  // control and column of the amount; null for the wage
    const char* column;
    const char* caption;
    const char* what;    // the field's name in its prompts
    int row, pair;
};

// The sources in the order the total adds them.
const Source kSources[] = {
    {"txtSSDI", "SSDI", "SSDI:", "SSDI", 2, 0},
    {"txtPension", "Pension", "Pension:", "Pension", 2, 2},
    {"txtSSI", "SSI", "SSI:", "SSI", 3, 0},
    {"txtVA", "VA", "VA:", "Veteran Benefit", 3, 2},
    {"txtADFC", "ADFC", "AFDC:", "AFDC", 4, 0},
    {"txtWComp", "WComp", "Worker's Comp:", "Worker's Comp", 4, 2},
    {"txtOther", "Other", "Other Income:", "Other Income", 5, 2},
    {"txtGA", "GA", "GA:", "GA", 6, 0},
};

QString AmountDescription(const Source& s)
{
    return QString::fromLatin1(s.what) + (qstrcmp(s.column, "Other") == 0 ? QStringLiteral(" Amount") : QStringLiteral(" Income"));
}

// Tab moves through the frame's boxes row by row, left to right, whatever
// order they were made in (the wage row is made after the GA row).
void FocusRowByRow(QGridLayout* grid)
{
    struct Placed {
        int row, column;
        QWidget* control;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < grid->count(); ++i) {
        QWidget* control = grid->itemAt(i)->widget();
        if (!control || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        placed.push_back({row, column, control});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (std::size_t i = 1; i < placed.size(); ++i)
        QWidget::setTabOrder(placed[i - 1].control, placed[i].control);
}

void ShowWageAndTotal(frmIntake& form, double wage, double total)
{
    SetBoxText(form, QStringLiteral("txtWages"), FormatMoney(wage));
    SetBoxText(form, QStringLiteral("txtTotalIncome"), FormatMoney(total));
}

class IncomeTab final : public IntakeTab {
public:
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtSSDI"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraIncome", QStringLiteral("Income"));
        RightAligned(AddField<QLineEdit>(g, 0, 2, "txtTotalIncome", QStringLiteral("Total Monthly Income:")));
        form.SetFieldPrompt(QStringLiteral("txtTotalIncome"), QStringLiteral("Total Monthly Income"));
        for (int pair : {0, 2}) {
            g->addWidget(new QLabel(QStringLiteral("MO. INCOME"), g->parentWidget()), 1, pair * 2 + 1);
            g->addWidget(new QLabel(QStringLiteral("HOW LONG?"), g->parentWidget()), 1, pair * 2 + 3);
        }
        auto addDuration = [&](const QString& name, const QString& col, const QString& what, int row, int pair) {
            AddField<QLineEdit>(g, row, pair + 1, name.toLatin1().constData(), QStringLiteral("HOW LONG?"));
            form.BindField(kTab, name, col, Kind::Text);
            form.SetFieldPrompt(name, QStringLiteral("Please enter the ") + what + QStringLiteral(" Duration"));
        };
        for (const Source& s : kSources) {
            const QString name = QString::fromLatin1(s.amount);
            RightAligned(AddField<QLineEdit>(g, s.row, s.pair, s.amount, QString::fromLatin1(s.caption)));
            form.BindField(kTab, name, QString::fromLatin1(s.column), Kind::Number);
            form.SetFieldPrompt(name, QStringLiteral("Please enter the ") + AmountDescription(s));
            addDuration(name + QStringLiteral("Long"), QString::fromLatin1(s.column) + QStringLiteral("Long"),
                        QString::fromLatin1(s.what), s.row, s.pair);
        }
        RightAligned(AddField<QLineEdit>(g, 5, 0, "txtWages", QStringLiteral("Wages:")));
        form.SetFieldPrompt(QStringLiteral("txtWages"), QStringLiteral("Wages (from Employment)"));
        addDuration(QStringLiteral("txtWagesLong"), QStringLiteral("WagesLong"), QStringLiteral("Wages"), 5, 0);
        AddField<QLineEdit>(g, 6, 2, "txtOtherDescription", QStringLiteral("Other Income Description:"), 3);
        form.BindField(kTab, QStringLiteral("txtOtherDescription"), QStringLiteral("OtherDescription"), Kind::Text);
        form.SetFieldPrompt(QStringLiteral("txtOtherDescription"), QStringLiteral("Please enter the Other Income Description"));
        FocusRowByRow(g);
        column->addStretch();
    }

    // New empties the wage and the total with the other boxes; they show
    // again when the tab is shown after Save or Cancel.
    void Cleared(frmIntake& form) override
    {
        SetBoxText(form, QStringLiteral("txtWages"), QString());
        SetBoxText(form, QStringLiteral("txtTotalIncome"), QString());
    }

    // Without a row, the wage and the total show the current job's wage.
    void ShownWithoutRow(frmIntake& form) override
    {
        const double wage = GetSalary(gCurrentSocSecNo);
        ShowWageAndTotal(form, wage, wage);
    }

    void Display(frmIntake& form, platform::Recordset& rs) override
    {
        const double wage = GetSalary(gCurrentSocSecNo);
        QVariantList amounts;
        for (const Source& s : kSources) {
            const QVariant stored = ColumnValue(rs, QString::fromLatin1(s.column));
            amounts << stored;
            SetBoxText(form, QString::fromLatin1(s.amount), FormatMoney(stored));
        }
        ShowWageAndTotal(form, wage, IncomeTotal(wage, amounts));
    }

    // The amounts are number boxes: Save checks them with every other one.
};

} // namespace

std::unique_ptr<IntakeTab> MakeIncomeTab() { return std::make_unique<IncomeTab>(); }
