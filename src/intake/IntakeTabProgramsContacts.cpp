// The programs and contacts tab: when the client is served, the service
// programs, typing, and one contact in case of emergency. It changes the
// client's Intake row and never adds one.
#include "intake/IntakeRules.h"
#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"
#include "intake/frmIntake.h"

#include "forms/ControlKinds.h"
#include "forms/DataControls.h"
#include "forms/FieldValidation.h"
#include "rules/Formatting.h"
#include "state/MessageState.h"
#include "platform/data/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/data/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

using Kind = RecordForm::FieldKind;

namespace {

const char* const kYears[] = {"txtPrevSrvYear1", "txtPrevSrvYear2"};
const char* const kYearColumns[] = {"PrevSrvYear1", "PrevSrvYear2"};
const char* const kYearNames[] = {"Previous Year Served #1", "Previous Year Served #2"};

constexpr int kTab = 2;

class ProgramsContactsTab : public IntakeTab {
public:
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtDateCurrSrv"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        auto* programs = new QGroupBox(QStringLiteral("Service Programs:"), page);
        programs->setObjectName(QStringLiteral("fraPrograms"));
        auto* emergency = new QGroupBox(QStringLiteral("In Case of Emergency"), page);
        emergency->setObjectName(QStringLiteral("fraEmergency"));
        column->addWidget(programs);
        column->addWidget(emergency);
        column->addStretch(1);

        intake::GridPlacer at{new QGridLayout(programs), programs};
        auto check = [&](const char* name, const QString& caption, int col) {
            QCheckBox* c = at.Check(name, col + 1);
            at.Label(caption, col, c);
            return c;
        };
        auto rule = [&] {
            auto* line = new QFrame(at.frame);
            line->setFrameShape(QFrame::HLine);
            at.grid->addWidget(line, at.row++, 0, 1, 10);
        };

        at.Label(QStringLiteral("Current Service Date:"), 0, at.Box("txtDateCurrSrv", 1, 2));
        at.Label(QStringLiteral("Date First Served:"), 3, at.Box("txtFirstDate", 4, 2));
        QLineEdit* year1 = at.Box("txtPrevSrvYear1", 7);
        at.Label(QStringLiteral("Years Prev Served:"), 6, year1);
        at.Box("txtPrevSrvYear2", 8);
        ++at.row;
        rule();
        at.grid->addWidget(new QLabel(QStringLiteral("Programs:"), at.frame), at.row, 0);
        check("chkProgCSC", QStringLiteral("CSC:"), 1);
        check("chkProgPWI", QStringLiteral("PWI:"), 3);
        check("chkProgPriv", QStringLiteral("Priv:"), 5);
        check("chkProgCOR", QStringLiteral("COR:"), 7);
        ++at.row;
        rule();
        check("chkTouchType", QStringLiteral("Touch Type?:"), 0);
        at.Label(QStringLiteral("Type WPM:"), 3, at.Box("txtTypeWPM", 4));

        at = intake::GridPlacer{new QGridLayout(emergency), emergency};
        at.Label(QStringLiteral("Contact Name (First, Last):"), 0, at.Box("txtEmergFirstName", 1));
        at.Box("txtEmergLastName", 2, 2);
        ++at.row;
        at.Label(QStringLiteral("Contact Address:"), 0, at.Box("txtEmergAddr", 1, 3));
        ++at.row;
        at.Label(QStringLiteral("Contact City, State and ZIP:"), 0, at.Box("txtEmergCity", 1));
        at.Box("txtEmergState", 2)->setMaximumWidth(40);
        at.Box("txtEmergZip", 3);
        ++at.row;
        at.Label(QStringLiteral("Relationship:"), 0, at.Box("txtEmergRelate", 1));
        at.Label(QStringLiteral("Contact Phone:"), 2, at.Box("txtEmergPhone", 3));

        form.BindField(2, QStringLiteral("txtDateCurrSrv"), QStringLiteral("DateCurrSrv"), Kind::Date);
        form.BindField(2, QStringLiteral("txtFirstDate"), QStringLiteral("FirstDate"), Kind::Date);
        // The two years are shown and written by the tab: an empty box keeps the stored year.
        form.BindField(2, QStringLiteral("chkProgCSC"), QStringLiteral("ProgCSC"), Kind::Check);
        form.BindField(2, QStringLiteral("chkProgPWI"), QStringLiteral("ProgPWI"), Kind::Check);
        form.BindField(2, QStringLiteral("chkProgPriv"), QStringLiteral("ProgPriv"), Kind::Check);
        form.BindField(2, QStringLiteral("chkProgCOR"), QStringLiteral("ProgCOR"), Kind::Check);
        form.BindField(2, QStringLiteral("chkTouchType"), QStringLiteral("TouchType"), Kind::Check);
        form.BindField(2, QStringLiteral("txtTypeWPM"), QStringLiteral("TypeWPM"));
        form.BindField(2, QStringLiteral("txtEmergFirstName"), QStringLiteral("EmergFirstName"));
        form.BindField(2, QStringLiteral("txtEmergLastName"), QStringLiteral("EmergLastName"));
        form.BindField(2, QStringLiteral("txtEmergAddr"), QStringLiteral("EmergAddr"));
        form.BindField(2, QStringLiteral("txtEmergCity"), QStringLiteral("EmergCity"));
        form.BindField(2, QStringLiteral("txtEmergState"), QStringLiteral("EmergState"));
        form.BindField(2, QStringLiteral("txtEmergZip"), QStringLiteral("EmergZip"), Kind::Zip);
        form.BindField(2, QStringLiteral("txtEmergRelate"), QStringLiteral("EmergRelate"));
        form.BindField(2, QStringLiteral("txtEmergPhone"), QStringLiteral("EmergPhone"), Kind::Phone);

        const std::pair<const char*, const char*> prompts[] = {
            {"txtDateCurrSrv", "Please enter the Current Service Date"},
            {"txtFirstDate", "Please enter the Date First Served"},
            {"txtPrevSrvYear1", "Please enter the Previous Year Served #1"},
            {"txtPrevSrvYear2", "Please enter the Previous Year Served #2"},
            {"chkProgCSC", "CSC Program?"},
            {"chkProgPWI", "PWI Program?"},
            {"chkProgPriv", "Priv Program?"},
            {"chkProgCOR", "COR Program?"},
            {"chkTouchType", "Can Client Touch Type?"},
            {"txtTypeWPM", "Please enter the Typing Words Per Minute"},
            {"txtEmergFirstName", "Please enter the Contact's First Name"},
            {"txtEmergLastName", "Please enter the Contact's Last Name"},
            {"txtEmergAddr", "Please enter the Contact's Address"},
            {"txtEmergCity", "Please enter the Contact's City"},
            {"txtEmergState", "Please enter the Contact's State"},
            {"txtEmergZip", "Please enter the Contact's Zipcode"},
            {"txtEmergRelate", "Please enter the Contact's Relationship"},
            {"txtEmergPhone", "Please enter the Contact's Phone Number"},
        };
        for (const auto& [control, prompt] : prompts)
            form.SetFieldPrompt(QString::fromLatin1(control), QString::fromLatin1(prompt));
    }

    void Cleared(frmIntake& form) override
    {
        for (const char* name : kYears)
            if (auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(name)))
                box->clear();
    }

    void Display(frmIntake& form, platform::Recordset& rs) override
    {
        for (int i = 0; i < 2; ++i) {
            auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(kYears[i]));
            if (!box)
                continue;
            const QVariant year = ColumnValue(rs, QString::fromLatin1(kYearColumns[i]));
            const qlonglong n = year.toLongLong();
            box->setText(year.isNull() || n == 0 ? QString() : QString::number(n));  // "#": 0 shows empty
        }
    }

    // A year is a whole number from 0 up that its column holds.
    bool Checks(frmIntake& form) override
    {
        platform::Recordset& rs = form.RecordsetOf(kTab);
        for (int i = 0; i < 2; ++i) {
            auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(kYears[i]));
            if (!box || IsLocked(box))
                continue;
            const int field = rs.IsOpen() ? rs.FieldIndex(QString::fromLatin1(kYearColumns[i])) : -1;
            const QString message = NumberBoxError(box->text(), field >= 0 ? &rs.FieldInfo(field) : nullptr,
                                                   QString::fromLatin1(kYearNames[i]), NumberBox::Count);
            if (RefuseBox(box, message))
                return false;
        }
        return true;
    }

    void Write(frmIntake& form, platform::Recordset& rs, bool) override
    {
        for (int i = 0; i < 2; ++i) {
            auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(kYears[i]));
            const std::optional<QString> year = box ? NumberBoxText(box->text()) : std::nullopt;
            if (year && !year->isEmpty())  // an empty box keeps the stored year
                rs.SetValue(QString::fromLatin1(kYearColumns[i]), std::llround(year->toDouble()));
        }
    }

    void FieldLeft(frmIntake&, QWidget* control) override
    {
        if (control->objectName() != QLatin1String("txtEmergState"))
            return;
        auto* box = qobject_cast<QLineEdit*>(control);
        if (box && !IsLocked(box) && box->text() != box->text().toUpper())
            box->setText(box->text().toUpper());
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeProgramsContactsTab() { return std::make_unique<ProgramsContactsTab>(); }
