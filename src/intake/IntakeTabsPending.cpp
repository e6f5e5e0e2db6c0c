// Stand-ins for the intake tabs 3 to 8 until their own files come in: each
// shows an empty page.
#include "intake/IntakeTab.h"

#include <QString>

namespace {

// One class serves all six tabs; they differ only in the number and the focus name their makers
// pass in.
class PendingTab : public IntakeTab {
public:
    // The name is copied into a QString, so the pointer need not outlive the constructor.
    PendingTab(int number, const char* focus) : m_number(number), m_focus(QString::fromLatin1(focus)) {}
    int Number() const override { return m_number; }
    void Build(frmIntake&, QWidget*) override {}
    QString NewFocus() const override { return m_focus; }

private:
    int m_number;
    QString m_focus;
};

} // namespace

// The second argument is a control's name: txtRefer for 5 and cboLocation for 8 are the names
// ReferralServicesTab and TechnologyTab give as well.
std::unique_ptr<IntakeTab> MakeMedicalTab() { return std::make_unique<PendingTab>(3, "txtDisabilityDescription"); }
std::unique_ptr<IntakeTab> MakeIncomeTab() { return std::make_unique<PendingTab>(4, "txtSSDI"); }
std::unique_ptr<IntakeTab> MakeReferralServicesTab() { return std::make_unique<PendingTab>(5, "txtRefer"); }
std::unique_ptr<IntakeTab> MakeEducationGoalsTab() { return std::make_unique<PendingTab>(6, "txtEdYears"); }
std::unique_ptr<IntakeTab> MakeEmploymentTab() { return std::make_unique<PendingTab>(7, "txtEmployerPhone"); }
std::unique_ptr<IntakeTab> MakeTechnologyTab() { return std::make_unique<PendingTab>(8, "cboLocation"); }
