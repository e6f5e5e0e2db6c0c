// Tab 6, "Education and Goals": schooling, training, the client's goals and
// a memo, on the client's Intake row.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 6;

class EducationGoalsTab final : public IntakeTab {
public:
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtEdYears"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        auto bind = [&form](const char* control, const char* col, Kind kind, const char* prompt) {
            form.BindField(kTab, QString::fromLatin1(control), QString::fromLatin1(col), kind);
            form.SetFieldPrompt(QString::fromLatin1(control), QString::fromLatin1(prompt));
        };

        QGridLayout* education = AddFrame(page, column, "fraEducation", QStringLiteral("Education:"));
        RightAligned(AddField<QLineEdit>(education, 0, 0, "txtEdYears", QStringLiteral("Education Years Completed:")));
        bind("txtEdYears", "EdYears", Kind::Text, "Please enter the Education Years Completed");
        // Filled by the form's lists from EducationLevels.
        AddField<QComboBox>(education, 0, 1, "cboEducationID", QStringLiteral("Education:"));
        bind("cboEducationID", "EducationID", Kind::Combo, "Please select a Select Education Degree");
        AddField<QLineEdit>(education, 0, 2, "txtEdDegree", QStringLiteral("Field:"));
        bind("txtEdDegree", "EdDegree", Kind::Text, "Please enter the Enter Degree Field");
        AddField<QCheckBox>(education, 1, 0, "chkStudent", QStringLiteral("Student:"));
        bind("chkStudent", "Student", Kind::Check, "Is Client a Student?");
        AddField<QLineEdit>(education, 1, 1, "txtStudLocation", QStringLiteral("Where:"));
        bind("txtStudLocation", "StudLocation", Kind::Text, "Please enter the Where Attending School");
        AddField<QLineEdit>(education, 1, 2, "txtStudLong", QStringLiteral("How Long:"));
        bind("txtStudLong", "StudLong", Kind::Text, "Please enter the How Long in School?");
        AddField<QLineEdit>(education, 2, 0, "txtTrainProg", QStringLiteral("Train Program Name:"), 5);
        bind("txtTrainProg", "TrainProg", Kind::Text, "Please enter the Training Program");

        QGridLayout* goals = AddFrame(page, column, "fraGoals", QStringLiteral("Client Stated Goals:"));
        AddField<QPlainTextEdit>(goals, 0, 0, "txtGoals", QStringLiteral("Client Stated Goals:"));
        bind("txtGoals", "Goals", Kind::Text, "Please enter the Client Stated Goals");

        QGridLayout* memo = AddFrame(page, column, "fraMemo", QStringLiteral("Memo"));
        AddField<QPlainTextEdit>(memo, 0, 0, "txtMemo", QStringLiteral("Memo:"));
        bind("txtMemo", "Memo", Kind::Text, "Please enter the Memo/Comments");
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeEducationGoalsTab() { return std::make_unique<EducationGoalsTab>(); }
