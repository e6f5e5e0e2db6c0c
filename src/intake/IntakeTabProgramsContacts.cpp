// The programs and contacts tab: when the client is served, the service
// programs, typing, and one contact in case of emergency. It changes the
// client's Intake row and never adds one.
#include "intake/IntakeRules.h"
#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"
#include "intake/frmIntake.h"

#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldValidation.h"
#include "rules/Formatting.h"
#include "state/MessageState.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using Kind = RecordForm::FieldKind;

namespace {

// The two years are shown and written by the tab: an empty box keeps the
// stored year.
const FieldSpec kFields[] = {
    {"txtDateCurrSrv", "Current Service Date:", "DateCurrSrv", Kind::Date, "Please enter the Current Service Date"},
    {"txtFirstDate", "Date First Served:", "FirstDate", Kind::Date, "Please enter the Date First Served"},
    {"txtPrevSrvYear1", "Years Prev Served:", nullptr, Kind::Text, "Please enter the Previous Year Served #1"},
    {"txtPrevSrvYear2", "", nullptr, Kind::Text, "Please enter the Previous Year Served #2"},
    {"chkProgCSC", "CSC:", "ProgCSC", Kind::Check, "CSC Program?"},
    {"chkProgPWI", "PWI:", "ProgPWI", Kind::Check, "PWI Program?"},
    {"chkProgPriv", "Priv:", "ProgPriv", Kind::Check, "Priv Program?"},
    {"chkProgCOR", "COR:", "ProgCOR", Kind::Check, "COR Program?"},
    {"chkTouchType", "Touch Type?:", "TouchType", Kind::Check, "Can Client Touch Type?"},
    {"txtTypeWPM", "Type WPM:", "TypeWPM", Kind::Text, "Please enter the Typing Words Per Minute"},
    {"txtEmergFirstName", "Contact Name (First, Last):", "EmergFirstName", Kind::Text,
     "Please enter the Contact's First Name"},
    {"txtEmergLastName", "", "EmergLastName", Kind::Text, "Please enter the Contact's Last Name"},
    {"txtEmergAddr", "Contact Address:", "EmergAddr", Kind::Text, "Please enter the Contact's Address"},
    {"txtEmergCity", "Contact City, State and ZIP:", "EmergCity", Kind::Text, "Please enter the Contact's City"},
    {"txtEmergState", "", "EmergState", Kind::Text, "Please enter the Contact's State"},
    {"txtEmergZip", "", "EmergZip", Kind::Zip, "Please enter the Contact's Zipcode"},
    {"txtEmergRelate", "Relationship:", "EmergRelate", Kind::Text, "Please enter the Contact's Relationship"},
    {"txtEmergPhone", "Contact Phone:", "EmergPhone", Kind::Phone, "Please enter the Contact's Phone Number"},
};

// The year entries in kFields name no column, so this list is what ties them to the row. Index i
// means the same year here, in kYearNames and in m_years.
const char* const kYearColumns[] = {"PrevSrvYear1", "PrevSrvYear2"};
// Put into the error message, so that the user can tell which of the two year boxes was refused.
const char* const kYearNames[] = {"Previous Year Served #1", "Previous Year Served #2"};

constexpr int kTab = 2;

// Most fields here pass through their table bindings; the two years take their own path. Build
// keeps pointers to their boxes, Cleared empties them, Show fills them from the row, Checks tests
// the text, and Write stores it. All of these tolerate a missing box, so a year that could not be
// placed is passed over.
class ProgramsContactsTab : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtDateCurrSrv"); }

    void Build(QWidget* page) override
    {
        // The state box is bound as plain text, so its capitals come from this rule. It is set up
        // by name, before the box is made further down.
        intake::CapitalsOnceLeft(Form(), page, {"txtEmergState"});
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        auto* programs = new QGroupBox(QStringLiteral("Service Programs:"), page);
        programs->setObjectName(QStringLiteral("fraPrograms"));
        auto* emergency = new QGroupBox(QStringLiteral("In Case of Emergency"), page);
        emergency->setObjectName(QStringLiteral("fraEmergency"));
        column->addWidget(programs);
        column->addWidget(emergency);
        column->addStretch(1);

        // The placer carries the current row along, and the code moves it on by hand after each
        // line of boxes. The dates take the first row, a rule the second, the programs the third,
        // another rule the fourth and typing the fifth.
        intake::GridPlacer at{new QGridLayout(programs), programs, kFields};
        // Draws a line across ten columns on a row of its own and steps past it. The placer is
        // captured by reference, so the line goes into whichever frame it points to at the time of
        // the call.
        auto rule = [&] {
            auto* line = new QFrame(at.frame);
            line->setFrameShape(QFrame::HLine);
            at.grid->addWidget(line, at.row++, 0, 1, 10);
        };

        // The column given is that of the box itself, with its label to the left. This box covers
        // columns 1 and 2, the label of the next falls in column 3, and that box starts in column
        // 4.
        at.Field("txtDateCurrSrv", 1, 2);
        at.Field("txtFirstDate", 4, 2);
        // Kept for the methods below. The cast gives null if the control is not a line edit, which
        // those methods test for.
        m_years[0] = qobject_cast<QLineEdit*>(at.Field("txtPrevSrvYear1", 7));
        m_years[1] = qobject_cast<QLineEdit*>(at.Field("txtPrevSrvYear2", 8));
        ++at.row;
        rule();
        at.grid->addWidget(new QLabel(QStringLiteral("Programs:"), at.frame), at.row, 0);
        at.Field("chkProgCSC", 2);
        at.Field("chkProgPWI", 4);
        at.Field("chkProgPriv", 6);
        at.Field("chkProgCOR", 8);
        ++at.row;
        rule();
        at.Field("chkTouchType", 1);
        at.Field("txtTypeWPM", 4);

        // A fresh placer for the second frame, so its rows are counted from the top again.
        at = intake::GridPlacer{new QGridLayout(emergency), emergency, kFields};
        at.Field("txtEmergFirstName", 1);
        at.Field("txtEmergLastName", 2, 2);
        ++at.row;
        at.Field("txtEmergAddr", 1, 3);
        ++at.row;
        at.Field("txtEmergCity", 1);
        at.Field("txtEmergState", 2)->setMaximumWidth(40);
        at.Field("txtEmergZip", 3);
        ++at.row;
        at.Field("txtEmergRelate", 1);
        at.Field("txtEmergPhone", 3);

        // The number has to equal kTab, under which Checks later asks the form for the year
        // columns.
        form.DeclareTabFields(2, kFields);
    }

    // The years have no column in the field table, so the tab empties their boxes itself;
    // otherwise the last record's years would stay on screen.
    void Cleared() override
    {
        for (QLineEdit* box : m_years)
            if (box)
                box->clear();
    }

    void Show(platform::Recordset* row) override
    {
        if (!row)
            return;
        platform::Recordset& rs = *row;
        for (int i = 0; i < 2; ++i) {
            QLineEdit* box = m_years[i];
            if (!box)
                continue;
            const QVariant year = ColumnValue(rs, QString::fromLatin1(kYearColumns[i]));
            // A null value converts to 0 as well, so both end as an empty box, while a stored 1998
            // shows as "1998".
            const qlonglong n = year.toLongLong();
            box->setText(year.isNull() || n == 0 ? QString() : QString::number(n));  // "#": 0 shows empty
        }
    }

    // A year is a whole number from 0 up that its column holds.
    bool Checks() override
    {
        frmIntake& form = Form();
        for (int i = 0; i < 2; ++i) {
            QLineEdit* box = m_years[i];
            // A locked box is passed over, since the user could not correct a value refused there.
            if (!box || IsLocked(box))
                continue;
            // The column is handed over with the text, so that the test can take into account what
            // the column is able to hold.
            const QString message = NumberBoxError(box->text(), form.ColumnOf(kTab, QString::fromLatin1(kYearColumns[i])),
                                                   QString::fromLatin1(kYearNames[i]), NumberBox::Count);
            // True means the box was refused, and the second year is then not tested until the
            // first is put right.
            if (RefuseBox(box, message))
                return false;
        }
        return true;
    }

    // The flag for a new row is ignored, as the tab works on a row that exists. Since an empty box
    // writes nothing, clearing a stored 1998 and saving leaves 1998 in place. A typed 0 is
    // written, and Show then displays it as empty.
    void Write(platform::Recordset& rs, bool) override
    {
        for (int i = 0; i < 2; ++i) {
            QLineEdit* box = m_years[i];
            // Stays without a value when there is no box or its text gives no number; the next
            // test treats that like an empty box and leaves the column alone.
            const std::optional<QString> year = box ? NumberBoxText(box->text()) : std::nullopt;
            if (year && !year->isEmpty())  // an empty box keeps the stored year
                rs.SetValue(QString::fromLatin1(kYearColumns[i]), std::llround(year->toDouble()));
        }
    }

private:
    // The year boxes filled at each record shown, kept from the page's
    // building rather than searched for among the form's controls each time.
    QPointer<QLineEdit> m_years[2];
};

} // namespace

// Hands the caller a tab it owns, seen through the base class, because the class is local to this
// file.
std::unique_ptr<IntakeTab> MakeProgramsContactsTab(frmIntake& form) { return std::make_unique<ProgramsContactsTab>(form); }
