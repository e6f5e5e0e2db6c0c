// The client information tab: the client's identity and contact data, the
// only tab that adds clients. The age is computed at every showing.
#include "intake/IntakeRules.h"
#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"
#include "intake/frmIntake.h"

#include "forms/ControlKinds.h"
#include "forms/SelectionLists.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/system/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using Kind = RecordForm::FieldKind;

namespace {

class ClientInformationTab : public IntakeTab {
public:
    int Number() const override { return 1; }
    QString NewFocus() const override { return QStringLiteral("txtSocSecNo"); }
    QString ModifyFocus() const override { return QStringLiteral("cboStatusID"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        auto* frame = new QGroupBox(page);
        frame->setObjectName(QStringLiteral("fraClientInformation"));
        column->addWidget(frame);
        column->addStretch(1);
        auto* grid = new QGridLayout(frame);
        auto* title = new QLabel(QStringLiteral("Client Information"), frame);
        title->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        grid->addWidget(title, 0, 0, 1, 8);

        intake::GridPlacer at{grid, frame, 1};

        QLineEdit* ssn = at.Box("txtSocSecNo", 1);
        at.Label(QStringLiteral("Social Security Number:"), 0, ssn);
        QComboBox* status = at.List("cboStatusID", 3);
        at.Label(QStringLiteral("Status:"), 2, status);
        QLineEdit* dependents = at.Box("txtDependents", 5);
        dependents->setAlignment(Qt::AlignRight);
        at.Label(QStringLiteral("Dependents:"), 4, dependents);
        ++at.row;
        QLineEdit* first = at.Box("txtFirstName", 1);
        at.Label(QStringLiteral("Client Name (First, MI, Last):"), 0, first);
        at.Box("txtMidInit", 2)->setMaximumWidth(40);
        at.Box("txtLastName", 3);
        QComboBox* sex = at.List("cboSex", 5);
        at.Label(QStringLiteral("Sex:"), 4, sex);
        ++at.row;
        QLineEdit* address = at.Box("txtAddress", 1, 3);
        at.Label(QStringLiteral("Client Address:"), 0, address);
        QCheckBox* citizen = at.Check("chkCitizen", 5);
        at.Label(QStringLiteral("Citizen?"), 4, citizen);
        ++at.row;
        QLineEdit* city = at.Box("txtCity", 1);
        at.Label(QStringLiteral("Client City, State and ZIP:"), 0, city);
        at.Box("txtState", 2)->setMaximumWidth(40);
        at.Box("txtZIP", 3);
        QCheckBox* vet = at.Check("chkVET", 5);
        at.Label(QStringLiteral("Veteran?"), 4, vet);
        ++at.row;
        QLineEdit* home = at.Box("txtHomePhone", 1);
        at.Label(QStringLiteral("Home Phone:"), 0, home);
        QLineEdit* work = at.Box("txtWorkPhone", 3);
        at.Label(QStringLiteral("Work Phone:"), 2, work);
        ++at.row;
        QLineEdit* birth = at.Box("txtBirthdate", 1);
        at.Label(QStringLiteral("Birth Date:"), 0, birth);
        QLineEdit* age = at.Box("txtAge", 3);
        age->setAlignment(Qt::AlignRight);
        age->setReadOnly(true);
        at.Label(QStringLiteral("Age:"), 2, age);
        ++at.row;
        QComboBox* county = at.List("cboCountyID", 1, 3);
        at.Label(QStringLiteral("County:"), 0, county);
        ++at.row;
        QLineEdit* email = at.Box("txtEmail", 1, 3);
        at.Label(QStringLiteral("Email Address:"), 0, email);
        ++at.row;
        QComboBox* marital = at.List("cboMaritalID", 1);
        at.Label(QStringLiteral("Marital Status:"), 0, marital);
        QComboBox* ethnic = at.List("cboEthnicID", 3, 3);
        at.Label(QStringLiteral("Ethnicity:"), 2, ethnic);

        // The key is shown here and written by the form, with a new row only.
        form.BindField(1, QStringLiteral("txtSocSecNo"), QStringLiteral("SocSecNo"), Kind::SSN);
        form.BindField(1, QStringLiteral("cboStatusID"), QStringLiteral("StatusID"), Kind::Combo);
        form.BindField(1, QStringLiteral("txtDependents"), QStringLiteral("Dependents"));
        form.SetCountField(QStringLiteral("txtDependents"));
        form.BindField(1, QStringLiteral("txtFirstName"), QStringLiteral("FirstName"));
        form.BindField(1, QStringLiteral("txtMidInit"), QStringLiteral("MidInit"));
        form.BindField(1, QStringLiteral("txtLastName"), QStringLiteral("LastName"));
        form.BindField(1, QStringLiteral("txtAddress"), QStringLiteral("Address"));
        form.BindField(1, QStringLiteral("chkCitizen"), QStringLiteral("Citizen"), Kind::Check);
        form.BindField(1, QStringLiteral("txtCity"), QStringLiteral("City"));
        form.BindField(1, QStringLiteral("txtState"), QStringLiteral("State"));
        form.BindField(1, QStringLiteral("txtZIP"), QStringLiteral("ZIP"), Kind::Zip);
        form.BindField(1, QStringLiteral("chkVET"), QStringLiteral("VET"), Kind::Check);
        form.BindField(1, QStringLiteral("txtHomePhone"), QStringLiteral("HomePhone"), Kind::Phone);
        form.BindField(1, QStringLiteral("txtWorkPhone"), QStringLiteral("WorkPhone"), Kind::Phone);
        form.BindField(1, QStringLiteral("txtBirthdate"), QStringLiteral("Birthdate"), Kind::Date);
        form.BindField(1, QStringLiteral("cboCountyID"), QStringLiteral("CountyID"), Kind::Combo);
        form.BindField(1, QStringLiteral("txtEmail"), QStringLiteral("Email"));
        form.BindField(1, QStringLiteral("cboMaritalID"), QStringLiteral("MaritalID"), Kind::Combo);
        form.BindField(1, QStringLiteral("cboEthnicID"), QStringLiteral("EthnicID"), Kind::Combo);
        // Sex is stored as its letter, the list's values are the letters' codes.

        const std::pair<const char*, const char*> prompts[] = {
            {"txtSocSecNo", "Please enter the Client's Social Security No."},
            {"cboStatusID", "Please select a New or Re-Served Client"},
            {"txtDependents", "Please enter the Number of Dependents"},
            {"txtFirstName", "Please enter the Client's First Name"},
            {"txtMidInit", "Please enter the Client's Middle Initial"},
            {"txtLastName", "Please enter the Client's Last Name"},
            {"cboSex", "Please select a Male or Female"},
            {"txtAddress", "Please enter the Client's Address"},
            {"chkCitizen", "Is Client a US Citizen?"},
            {"txtCity", "Please enter the Client's City"},
            {"txtState", "Please enter the Client's State"},
            {"txtZIP", "Please enter the Client's Zipcode"},
            {"chkVET", "Is Client a Veteran?"},
            {"txtHomePhone", "Please enter the Client's Home Phone Number"},
            {"txtWorkPhone", "Please enter the Client's Work Phon Number"},
            {"txtBirthdate", "Please enter the Client's Birthdate"},
            {"txtAge", "Client's Age (Calculated)"},
            {"cboCountyID", "Please select a Client's County of Residence"},
            {"txtEmail", "Please enter the Client's Email Address"},
            {"cboMaritalID", "Please select a Client's Marital Status"},
            {"cboEthnicID", "Please select a Client's Ethnicity"},
        };
        for (const auto& [control, prompt] : prompts)
            form.SetFieldPrompt(QString::fromLatin1(control), QString::fromLatin1(prompt));
    }

    void Cleared(frmIntake& form) override
    {
        if (auto* age = form.findChild<QLineEdit*>(QStringLiteral("txtAge")))
            age->clear();
        if (auto* sex = form.findChild<QComboBox*>(QStringLiteral("cboSex")))
            sex->setCurrentIndex(-1);
    }

    void Display(frmIntake& form, platform::Recordset& rs) override
    {
        const QVariant sex = Column(rs, "Sex");
        if (auto* list = form.findChild<QComboBox*>(QStringLiteral("cboSex"))) {
            const QString letter = sex.toString();
            if (letter.isEmpty())
                list->setCurrentIndex(-1);
            else
                SetComboElement(list, static_cast<int>(letter.at(0).unicode()), 0);
        }
        if (auto* age = form.findChild<QLineEdit*>(QStringLiteral("txtAge")))
            age->setText(AgeText(Column(rs, "Birthdate"), platform::Today()));
    }

    void Write(frmIntake& form, platform::Recordset& rs, bool) override
    {
        auto* list = form.findChild<QComboBox*>(QStringLiteral("cboSex"));
        const QVariant code = list ? GetComboValue(list) : QVariant();
        rs.SetValue(QStringLiteral("Sex"), code.isNull() ? QVariant() : QVariant(QString(QChar(code.toInt()))));
    }

    void FieldLeft(frmIntake&, QWidget* control) override
    {
        // The initial and the state are shown in capitals once left; the
        // row takes what the box holds when it is saved.
        const QString name = control->objectName();
        if (name != QLatin1String("txtMidInit") && name != QLatin1String("txtState"))
            return;
        auto* box = qobject_cast<QLineEdit*>(control);
        if (box && !IsLocked(box) && box->text() != box->text().toUpper())
            box->setText(box->text().toUpper());
    }

private:
    static QVariant Column(platform::Recordset& rs, const char* name)
    {
        try {
            return rs.Value(QString::fromLatin1(name));
        } catch (const platform::DataError& e) {
            if (e.Number() != platform::err::ItemNotFound)
                throw;
            return {};
        }
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeClientInformationTab() { return std::make_unique<ClientInformationTab>(); }
