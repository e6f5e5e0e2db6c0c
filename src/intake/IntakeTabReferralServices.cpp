// Tab 5, "Referral-Requested Services": how the client came and which
// services were asked for, on the client's Intake row.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

// The number also picks the rows: frmIntake::RecordsetOf keeps separate sets for 4, 7 and 8, so 5
// falls through to gIntakeRecordset.
constexpr int kTab = 5;

const FieldSpec kFields[] = {
    {"txtRefer", "Referral Type:", "Refer", Kind::Text, "Please enter the Referral Type"},
    {"txtOtherRef", "Other Ref:", "OtherRef", Kind::Text, "Please enter the Ptjer Refererence"},
    {"chkPrivRehab", "Priv. Rehab:", "PrivRehab", Kind::Check, "Is Private Rehab?"},
    {"txtRefName", "Referred By:", "RefName", Kind::Text, "Please enter the Referred By"},
    {"chkPlacement", "Placement:", "Placement", Kind::Check, "Job Placement?"},
    {"chkRetention", "Retention:", "Retention", Kind::Check, "Job Retention?"},
    {"chkConsult", "Consultation:", "Consult", Kind::Check, "Consultation?"},
    {"chkEvaluation", "Evaluation:", "Evaluation", Kind::Check, "Evaluation?"},
    {"chkEquipLoan", "Equipment Loan:", "EquipLoan", Kind::Check, "Equipment Loan?"},
    {"chkTraining", "Training:", "Training", Kind::Check, "Training?"},
    {"chkCAST", "CAST:", "CAST", Kind::Check, "CAST?"},
    {"chkIC", "Install/Config/Equip Bid:", "IC", Kind::Check, "Install/Configure/Equip Bid?"},
};

// Checks and Write are not overridden, unlike in TechnologyTab: the tab adds no refusal before a
// save and sets no key column itself.
class ReferralServicesTab final : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtRefer"); }

    void Build(QWidget* page) override
    {
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        QGridLayout* referral = AddFrame(page, column, "fraReferral", QStringLiteral("Referral Source:"));
        // Four of the twelve entries of kFields are placed here and the other eight in the
        // services frame. A new field needs its entry in the table and a place, under the same
        // name, in one of the two lists.
        PlaceFields(referral, kFields,
                    {{"txtRefer", 0, 0}, {"txtOtherRef", 1, 0}, {"chkPrivRehab", 2, 0}, {"txtRefName", 3, 0}});
        QGridLayout* services = AddFrame(page, column, "fraServices", QStringLiteral("Services Requested:"));
        // The row comes first, then the column: the boxes run down columns of three, three and
        // two, so chkIC at 1, 2 is second in the last column.
        PlaceFields(services, kFields,
                    {{"chkPlacement", 0, 0},
                     {"chkRetention", 1, 0},
                     {"chkConsult", 2, 0},
                     {"chkEvaluation", 0, 1},
                     {"chkEquipLoan", 1, 1},
                     {"chkTraining", 2, 1},
                     {"chkCAST", 0, 2},
                     {"chkIC", 1, 2}});
        form.DeclareTabFields(kTab, kFields);
        // Takes up the spare height below the two frames, which keeps them together at the top of
        // the page.
        column->addStretch();
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeReferralServicesTab(frmIntake& form) { return std::make_unique<ReferralServicesTab>(form); }
