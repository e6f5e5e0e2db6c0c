// Tab 5, "Referral-Requested Services": how the client came and which
// services were asked for, on the client's Intake row.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 5;

class ReferralServicesTab final : public IntakeTab {
public:
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtRefer"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        struct Field {
            const char* control;
            const char* column;
            const char* caption;
            const char* prompt;
            int row, pair;
        };
        QGridLayout* referral = AddFrame(page, column, "fraReferral", QStringLiteral("Referral Source:"));
        const Field referralFields[] = {
            {"txtRefer", "Refer", "Referral Type:", "Please enter the Referral Type", 0, 0},
            {"txtOtherRef", "OtherRef", "Other Ref:", "Please enter the Ptjer Refererence", 1, 0},
            {"chkPrivRehab", "PrivRehab", "Priv. Rehab:", "Is Private Rehab?", 2, 0},
            {"txtRefName", "RefName", "Referred By:", "Please enter the Referred By", 3, 0},
        };
        for (const Field& f : referralFields) {
            const bool check = f.control[0] == 'c';
            if (check)
                AddField<QCheckBox>(referral, f.row, f.pair, f.control, QString::fromLatin1(f.caption));
            else
                AddField<QLineEdit>(referral, f.row, f.pair, f.control, QString::fromLatin1(f.caption));
            form.BindField(kTab, QString::fromLatin1(f.control), QString::fromLatin1(f.column),
                           check ? Kind::Check : Kind::Text);
            form.SetFieldPrompt(QString::fromLatin1(f.control), QString::fromLatin1(f.prompt));
        }

        QGridLayout* services = AddFrame(page, column, "fraServices", QStringLiteral("Services Requested:"));
        const Field serviceFields[] = {
            {"chkPlacement", "Placement", "Placement:", "Job Placement?", 0, 0},
            {"chkRetention", "Retention", "Retention:", "Job Retention?", 1, 0},
            {"chkConsult", "Consult", "Consultation:", "Consultation?", 2, 0},
            {"chkEvaluation", "Evaluation", "Evaluation:", "Evaluation?", 0, 1},
            {"chkEquipLoan", "EquipLoan", "Equipment Loan:", "Equipment Loan?", 1, 1},
            {"chkTraining", "Training", "Training:", "Training?", 2, 1},
            {"chkCAST", "CAST", "CAST:", "CAST?", 0, 2},
            {"chkIC", "IC", "Install/Config/Equip Bid:", "Install/Configure/Equip Bid?", 1, 2},
        };
        for (const Field& f : serviceFields) {
            AddField<QCheckBox>(services, f.row, f.pair, f.control, QString::fromLatin1(f.caption));
            form.BindField(kTab, QString::fromLatin1(f.control), QString::fromLatin1(f.column), Kind::Check);
            form.SetFieldPrompt(QString::fromLatin1(f.control), QString::fromLatin1(f.prompt));
        }
        column->addStretch();
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeReferralServicesTab() { return std::make_unique<ReferralServicesTab>(); }
