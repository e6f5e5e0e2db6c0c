// Tab 4, "Income": the client's monthly income by source, with the wage of
// the current job and the total computed at every display.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

#include "forms/controls/WholeValueWidth.h"

#include "state/MessageState.h"
#include "state/Session.h"
#include "rules/Formatting.h"
#include "rules/IncomeTotal.h"
#include "rules/Wages.h"
#include "platform/system/MessageBox.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 4;

// The income boxes: each source's amount and how long it is received, the
// wage of the current job and the total (computed, never stored).
const FieldSpec kFields[] = {
    {"txtTotalIncome", "Total Monthly Income:", nullptr, Kind::Money, "Total Monthly Income"},
    {"txtSSDI", "SSDI:", "SSDI", Kind::Money, "Please enter the SSDI Income"},
    {"txtSSDILong", "HOW LONG?", "SSDILong", Kind::Text, "Please enter the SSDI Duration"},
    {"txtPension", "Pension:", "Pension", Kind::Money, "Please enter the Pension Income"},
    {"txtPensionLong", "HOW LONG?", "PensionLong", Kind::Text, "Please enter the Pension Duration"},
    {"txtSSI", "SSI:", "SSI", Kind::Money, "Please enter the SSI Income"},
    {"txtSSILong", "HOW LONG?", "SSILong", Kind::Text, "Please enter the SSI Duration"},
    {"txtVA", "VA:", "VA", Kind::Money, "Please enter the Veteran Benefit Income"},
    {"txtVALong", "HOW LONG?", "VALong", Kind::Text, "Please enter the Veteran Benefit Duration"},
    {"txtADFC", "AFDC:", "ADFC", Kind::Money, "Please enter the AFDC Income"},
    {"txtADFCLong", "HOW LONG?", "ADFCLong", Kind::Text, "Please enter the AFDC Duration"},
    {"txtWComp", "Worker's Comp:", "WComp", Kind::Money, "Please enter the Worker's Comp Income"},
    {"txtWCompLong", "HOW LONG?", "WCompLong", Kind::Text, "Please enter the Worker's Comp Duration"},
    {"txtOther", "Other Income:", "Other", Kind::Money, "Please enter the Other Income Amount"},
    {"txtOtherLong", "HOW LONG?", "OtherLong", Kind::Text, "Please enter the Other Income Duration"},
    {"txtGA", "GA:", "GA", Kind::Money, "Please enter the GA Income"},
    {"txtGALong", "HOW LONG?", "GALong", Kind::Text, "Please enter the GA Duration"},
    {"txtWages", "Wages:", nullptr, Kind::Money, "Wages (from Employment)"},
    {"txtWagesLong", "HOW LONG?", "WagesLong", Kind::Text, "Please enter the Wages Duration"},
    {"txtOtherDescription", "Other Income Description:", "OtherDescription", Kind::Text,
     "Please enter the Other Income Description"},
};

struct Source {
    const char* amount;  // the amount's box and column
    const char* column;
};

// The sources in the order the total adds them.
const Source kSources[] = {
    {"txtSSDI", "SSDI"}, {"txtPension", "Pension"}, {"txtSSI", "SSI"},     {"txtVA", "VA"},
    {"txtADFC", "ADFC"}, {"txtWComp", "WComp"},     {"txtOther", "Other"}, {"txtGA", "GA"},
};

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

void ShowWageAndTotal(frmIntake& form, platform::Money wage, platform::Money total)
{
    SetBoxText(form, QStringLiteral("txtWages"), platform::MoneyDisplayText(wage));
    SetBoxText(form, QStringLiteral("txtTotalIncome"), platform::MoneyDisplayText(total));
}

class IncomeTab final : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtSSDI"); }

    void Build(QWidget* page) override
    {
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraIncome", QStringLiteral("Income"));
        for (int pair : {0, 2}) {
            g->addWidget(new QLabel(QStringLiteral("MO. INCOME"), g->parentWidget()), 1, pair * 2 + 1);
            g->addWidget(new QLabel(QStringLiteral("HOW LONG?"), g->parentWidget()), 1, pair * 2 + 3);
        }
        const FieldControls made = PlaceFields(g, kFields,
                                               {{"txtTotalIncome", 0, 2},
                                                {"txtSSDI", 2, 0},
                                                {"txtSSDILong", 2, 1},
                                                {"txtPension", 2, 2},
                                                {"txtPensionLong", 2, 3},
                                                {"txtSSI", 3, 0},
                                                {"txtSSILong", 3, 1},
                                                {"txtVA", 3, 2},
                                                {"txtVALong", 3, 3},
                                                {"txtADFC", 4, 0},
                                                {"txtADFCLong", 4, 1},
                                                {"txtWComp", 4, 2},
                                                {"txtWCompLong", 4, 3},
                                                {"txtOther", 5, 2},
                                                {"txtOtherLong", 5, 3},
                                                {"txtGA", 6, 0},
                                                {"txtGALong", 6, 1},
                                                {"txtWages", 5, 0},
                                                {"txtWagesLong", 5, 1},
                                                {"txtOtherDescription", 6, 2, 3}});
        // A duration's label is its column's heading: no row repeats it.
        for (QLabel* label : g->parentWidget()->findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->objectName().endsWith(QLatin1String("Long"))) {
                g->removeWidget(label);
                delete label;
            }
        for (const FieldSpec& field : kFields)
            if (field.kind == Kind::Money)
                RightAligned(made.Get<QLineEdit>(field.name));  // amounts stand right
        // The total of eight sources and a wage, each within the ceiling.
        KeepRoomFor(made.Get<QLineEdit>("txtTotalIncome"), QStringLiteral("$99,999,999.99"));
        form.DeclareTabFields(kTab, kFields);
        FocusRowByRow(g);
        column->addStretch();
    }

    // New empties the wage and the total with the other boxes; they show
    // again when the tab is shown after Save or Cancel.
    void Cleared() override
    {
        frmIntake& form = Form();
        SetBoxText(form, QStringLiteral("txtWages"), QString());
        SetBoxText(form, QStringLiteral("txtTotalIncome"), QString());
    }

    // Without a row, the wage and the total show the current job's wage.
    void Show(platform::Recordset* row) override
    {
        frmIntake& form = Form();
        const platform::Money wage = GetSalary(form.Data(), form.ShownClient());
        if (!row) {
            ShowWageAndTotal(form, wage, wage);
            return;
        }
        platform::Recordset& rs = *row;
        QVariantList amounts;
        for (const Source& s : kSources) {
            const QVariant stored = ColumnValue(rs, QString::fromLatin1(s.column));
            amounts << stored;
            SetBoxText(form, QString::fromLatin1(s.amount), FormatMoney(stored));
        }
        ShowWageAndTotal(form, wage, IncomeTotal(wage, amounts));
    }

    // The amounts are number boxes: Save checks them with every other one.

    // The client's one income row is the shown client's.
    void Write(platform::Recordset& rs, bool newRow) override
    {
        if (newRow)
            rs.SetValue(QStringLiteral("SocSecNo"), Form().ShownClient());
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeIncomeTab(frmIntake& form) { return std::make_unique<IncomeTab>(form); }
