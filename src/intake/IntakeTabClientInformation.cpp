// The client information tab: the client's identity and contact data, the
// only tab that adds clients. The age is computed at every showing.
#include "intake/IntakeRules.h"
#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"
#include "intake/frmIntake.h"

#include "forms/controls/ControlKinds.h"
#include "forms/fields/FieldValidation.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "state/MessageState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using Kind = RecordForm::FieldKind;

namespace {

// The key is shown here and written by the form, with a new row only. Sex
// is stored as its letter, the list's values are the letters' codes: the
// tab shows and writes it. The age is computed.
const FieldSpec kFields[] = {
    {"txtSocSecNo", "Social Security Number:", "SocSecNo", Kind::SSN, "Please enter the Client's Social Security No."},
    {"cboStatusID", "Status:", "StatusID", Kind::Combo, "Please select a New or Re-Served Client"},
    {"txtDependents", "Dependents:", "Dependents", Kind::Text, "Please enter the Number of Dependents", CountField},
    {"txtFirstName", "Client Name (First, MI, Last):", "FirstName", Kind::Text, "Please enter the Client's First Name"},
    {"txtMidInit", "", "MidInit", Kind::Text, "Please enter the Client's Middle Initial"},
    {"txtLastName", "", "LastName", Kind::Text, "Please enter the Client's Last Name"},
    {"cboSex", "Sex:", nullptr, Kind::Combo, "Please select a Male or Female"},
    {"txtAddress", "Client Address:", "Address", Kind::Text, "Please enter the Client's Address"},
    {"chkCitizen", "Citizen?", "Citizen", Kind::Check, "Is Client a US Citizen?"},
    {"txtCity", "Client City, State and ZIP:", "City", Kind::Text, "Please enter the Client's City"},
    {"txtState", "", "State", Kind::Text, "Please enter the Client's State"},
    {"txtZIP", "", "ZIP", Kind::Zip, "Please enter the Client's Zipcode"},
    {"chkVET", "Veteran?", "VET", Kind::Check, "Is Client a Veteran?"},
    {"txtHomePhone", "Home Phone:", "HomePhone", Kind::Phone, "Please enter the Client's Home Phone Number"},
    {"txtWorkPhone", "Work Phone:", "WorkPhone", Kind::Phone, "Please enter the Client's Work Phon Number"},
    {"txtBirthdate", "Birth Date:", "Birthdate", Kind::Date, "Please enter the Client's Birthdate"},
    {"txtAge", "Age:", nullptr, Kind::Text, "Client's Age (Calculated)"},
    {"cboCountyID", "County:", "CountyID", Kind::Combo, "Please select a Client's County of Residence"},
    {"txtEmail", "Email Address:", "Email", Kind::Text, "Please enter the Client's Email Address"},
    {"cboMaritalID", "Marital Status:", "MaritalID", Kind::Combo, "Please select a Client's Marital Status"},
    {"cboEthnicID", "Ethnicity:", "EthnicID", Kind::Combo, "Please select a Client's Ethnicity"},
};

// Build makes the controls from kFields and keeps pointers to the two that have no column, sex and
// age. The bindings do not fill or empty these, so Cleared, Show and Write handle them here,
// testing the pointers because they are null until Build has run.
class ClientInformationTab : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return 1; }
    QString NewFocus() const override { return QStringLiteral("txtSocSecNo"); }
    // The key box is open only for a new client, so Modify starts at the status instead.
    QString ModifyFocus() const override { return QStringLiteral("cboStatusID"); }

    // The Social Security number of a new client (its box is open only then)
    // must be one a client can have; a client is born no later than today.
    bool Checks() override
    {
        auto* ssn = Form().findChild<QLineEdit*>(QStringLiteral("txtSocSecNo"));
        if (ssn && !IsLocked(ssn) && !IsValidNewSocSecNo(ssn->text())) {
            QApplication::beep();
            ShowMessage(InvalidSocSecNoMessage(), vbOKOnly | vbExclamation);
            ssn->setFocus();
            return false;
        }
        // Reached only when the number passed or its box is locked, so one message is shown at a
        // time. A birth date that is missing from the form or locked is not checked.
        auto* birth = Form().findChild<QLineEdit*>(QStringLiteral("txtBirthdate"));
        if (!birth || IsLocked(birth))
            return true;
        // The field rules' own name for the box goes into the message, with a fixed one when they
        // give none.
        const QString description = Form().RuleDescription(birth);
        return !RefuseBox(birth, BirthDateError(birth->text(), platform::Today(),
                                                description.isEmpty() ? QStringLiteral("Birth Date") : description));
    }

    void Build(QWidget* page) override
    {
        // The two boxes do not exist yet at this point, so they are given by name.
        intake::CapitalsOnceLeft(Form(), page, {"txtMidInit", "txtState"});
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        auto* frame = new QGroupBox(page);
        frame->setObjectName(QStringLiteral("fraClientInformation"));
        column->addWidget(frame);
        // The stretch takes up the spare height, which keeps the frame at the top of the page.
        column->addStretch(1);
        auto* grid = new QGridLayout(frame);
        auto* title = new QLabel(QStringLiteral("Client Information"), frame);
        title->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        grid->addWidget(title, 0, 0, 1, 8);

        intake::GridPlacer at{grid, frame, kFields, 1};
        at.Field("txtSocSecNo", 1);
        at.Field("cboStatusID", 3);
        intake::RightAligned(at.Field("txtDependents", 5));
        ++at.row;
        // The three name boxes share one caption: the middle initial and last name have empty ones
        // in kFields and follow in columns 2 and 3. City, state and ZIP are laid out the same way.
        at.Field("txtFirstName", 1);
        at.Field("txtMidInit", 2)->setMaximumWidth(40);
        at.Field("txtLastName", 3);
        // The cast gives null if the control is not a combo box, a case the later uses of m_sex
        // test for.
        m_sex = qobject_cast<QComboBox*>(at.Field("cboSex", 5));
        ++at.row;
        at.Field("txtAddress", 1, 3);
        at.Field("chkCitizen", 5);
        ++at.row;
        at.Field("txtCity", 1);
        at.Field("txtState", 2)->setMaximumWidth(40);
        at.Field("txtZIP", 3);
        at.Field("chkVET", 5);
        ++at.row;
        at.Field("txtHomePhone", 1);
        at.Field("txtWorkPhone", 3);
        ++at.row;
        at.Field("txtBirthdate", 1);
        m_age = intake::RightAligned(at.Field("txtAge", 3));
        // The age is worked out from the birth date and has no column, so anything typed here
        // would not be stored.
        m_age->setReadOnly(true);
        ++at.row;
        at.Field("cboCountyID", 1, 3);
        ++at.row;
        at.Field("txtEmail", 1, 3);
        ++at.row;
        at.Field("cboMaritalID", 1);
        at.Field("cboEthnicID", 3, 3);

        // The tab number must match Number(), and the table is the one the controls were just
        // placed from, so names and bindings agree.
        form.DeclareTabFields(1, kFields);
    }

    // A new client: the tab's blank state, the header emptied and the client list hidden.
    void NewDefaults() override
    {
        // This override replaces the base's NewDefaults, which does the clearing, so Cleared has
        // to be called here as well.
        Cleared();
        Form().StartNewClient();
    }

    // Without this the sex and age of the client shown before would stay on screen. Index -1
    // leaves the list with no choice, where 0 would pick its first item.
    void Cleared() override
    {
        if (m_age)
            m_age->clear();
        if (m_sex)
            m_sex->setCurrentIndex(-1);
    }

    // Runs after the bound columns are shown and fills in the two boxes they leave out. Without a
    // row there is nothing to compute.
    void Show(platform::Recordset* row) override
    {
        if (!row)
            return;
        platform::Recordset& rs = *row;
        const QVariant sex = Column(rs, "Sex");
        if (m_sex) {
            const QString letter = sex.toString();
            // A null or empty column shows no choice. Otherwise the first character alone counts,
            // and its code is the list's value: F selects the item valued 70, M the one valued 77.
            if (letter.isEmpty())
                m_sex->setCurrentIndex(-1);
            else
                SetComboElement(m_sex, static_cast<int>(letter.at(0).unicode()), 0);
        }
        // Computed from the stored column and today's date, not from the text in the birth date
        // box, so an edit there does not change the age until the row is shown again.
        if (m_age)
            m_age->setText(AgeText(Column(rs, "Birthdate"), platform::Today()));
    }

    // A new client's row is keyed by the number typed.
    void Write(platform::Recordset& rs, bool newRow) override
    {
        // An existing row keeps its key; only a new one receives it here, before it is stored.
        if (newRow)
            rs.SetValue(QStringLiteral("SocSecNo"), Form().NewClientKey());
        // The reverse of Show: the chosen value 70 is written back as the letter F, and no choice
        // is written as null.
        const QVariant code = m_sex ? GetComboValue(m_sex) : QVariant();
        rs.SetValue(QStringLiteral("Sex"), code.isNull() ? QVariant() : QVariant(QString(QChar(code.toInt()))));
    }

private:
    // The boxes filled at each record shown, kept from the page's building
    // rather than searched for among the form's controls each time.
    QPointer<QComboBox> m_sex;
    // Both pointers turn null by themselves when Qt destroys the widgets, so the null tests stay
    // valid.
    QPointer<QLineEdit> m_age;

    // Reads a column that the row's record set may lack: a missing one counts as null, which Show
    // turns into no choice for the sex and an empty age.
    static QVariant Column(platform::Recordset& rs, const char* name)
    {
        try {
            return rs.Value(QString::fromLatin1(name));
        } catch (const platform::DataError& e) {
            // Only the missing column is absorbed; other data errors go on to the caller rather
            // than pass for an empty value.
            if (e.Number() != platform::err::ItemNotFound)
                throw;
            return {};
        }
    }
};

} // namespace

// The class is local to its source file, so the form holds the tab through the IntakeTab interface
// and owns it by the returned pointer.
std::unique_ptr<IntakeTab> MakeClientInformationTab(frmIntake& form) { return std::make_unique<ClientInformationTab>(form); }
