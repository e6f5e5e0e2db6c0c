// Tab 6, "Education and Goals": schooling, training, the client's goals and
// a memo, on the client's Intake row.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

// Lays out the schooling boxes, the goals and the memo in three frames stacked on one page, all
// described by a single field table. Build places each table entry in its frame and then hands the
// whole table to the form. The class has no code of its own to show, check or write a record: each
// entry names the column it belongs to, so values pass through those bindings.
constexpr int kTab = 6;

// The education list is filled by the form's lists from EducationLevels.
const FieldSpec kFields[] = {
    {"txtEdYears", "Education Years Completed:", "EdYears", Kind::Text, "Please enter the Education Years Completed"},
    {"cboEducationID", "Education:", "EducationID", Kind::Combo, "Please select a Select Education Degree"},
    {"txtEdDegree", "Field:", "EdDegree", Kind::Text, "Please enter the Enter Degree Field"},
    {"chkStudent", "Student:", "Student", Kind::Check, "Is Client a Student?"},
    {"txtStudLocation", "Where:", "StudLocation", Kind::Text, "Please enter the Where Attending School"},
    {"txtStudLong", "How Long:", "StudLong", Kind::Text, "Please enter the How Long in School?"},
    {"txtTrainProg", "Train Program Name:", "TrainProg", Kind::Text, "Please enter the Training Program"},
    {"txtGoals", "Client Stated Goals:", "Goals", Kind::Text, "Please enter the Client Stated Goals", LinesField},
    {"txtMemo", "Memo:", "Memo", Kind::Text, "Please enter the Memo/Comments", LinesField},
};

class EducationGoalsTab final : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return kTab; }
    // Must match a box name in kFields exactly; it is a plain string, so the compiler will not
    // catch a renamed box.
    QString NewFocus() const override { return QStringLiteral("txtEdYears"); }

    void Build(QWidget* page) override
    {
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        QGridLayout* education = AddFrame(page, column, "fraEducation", QStringLiteral("Education:"));
        // Each entry gives the row, then the label-and-box pair within it, then an optional width
        // in grid columns. Pair n has its box in grid column 2n + 1, so the training program, at
        // pair 0 with width 5, runs over columns 1 to 5 and ends level with the third pair above
        // it.
        const FieldControls made = PlaceFields(education, kFields,
                                               {{"txtEdYears", 0, 0},
                                                {"cboEducationID", 0, 1},
                                                {"txtEdDegree", 0, 2},
                                                {"chkStudent", 1, 0},
                                                {"txtStudLocation", 1, 1},
                                                {"txtStudLong", 1, 2},
                                                {"txtTrainProg", 2, 0, 5}});
        RightAligned(made.Get<QLineEdit>("txtEdYears"));
        QGridLayout* goals = AddFrame(page, column, "fraGoals", QStringLiteral("Client Stated Goals:"));
        PlaceFields(goals, kFields, {{"txtGoals", 0, 0}});
        QGridLayout* memo = AddFrame(page, column, "fraMemo", QStringLiteral("Memo"));
        PlaceFields(memo, kFields, {{"txtMemo", 0, 0}});
        // One call covers the three frames: seven boxes in the first, one in each of the others,
        // nine in all, as in kFields. A field added to the table also needs a place in one of the
        // calls above.
        form.DeclareTabFields(kTab, kFields);
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeEducationGoalsTab(frmIntake& form) { return std::make_unique<EducationGoalsTab>(form); }
