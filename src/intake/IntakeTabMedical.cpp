// Tab 3, "Medical Information": the medical part of the client's Intake row.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

#include "rules/Formatting.h"

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

// Shows the client's disabilities, doctors, medications and vision notes, and saves them to an
// existing row. Each field is tied to a column by the table, and the tab adds code for the two
// doctors' phones alone. Those go round in a circle: Show formats the stored number into the box,
// Checks tests what was typed, and Write turns it back into the stored form. Checks must come
// before Write, which converts the text without judging it.
constexpr int kTab = 3;

// The doctors' phones show formatted but keep their typed text when the box
// is left, so they are bound as text and converted here.
const char* const kPhones[] = {"txtVisDRPhone", "txtMDPhone"};
// Must keep the order of kPhones, as the loops in Show and Write pair the two lists by index.
// Swapping two entries in one list would store each doctor's number under the other.
const char* const kPhoneColumns[] = {"VisDRPhone", "MDPhone"};

const FieldSpec kFields[] = {
    {"chkVisual", "Visual:", "Visual", Kind::Check, "Major Disability Visual?"},
    {"chkMental", "Mental:", "Mental", Kind::Check, "Major Disability Mental?"},
    {"chkHearing", "Hearing:", "Hearing", Kind::Check, "Major Disability Hearing"},
    {"chkDevelop", "Developmental:", "Develop", Kind::Check, "Major Disability Developmental"},
    {"chkPhysical", "Physical:", "Physical", Kind::Check, "Major Disability Physical"},
    {"chkLegalBlind", "Legally Blind:", "LegalBlind", Kind::Check, "Legally Blind?"},
    {"chkSevere", "Severe:", "Severe", Kind::Check, "Severe?"},
    {"txtDisabilityDescription", "Disability Description:", "DisabilityDescription", Kind::Text,
     "Please enter the Enter any Notes on Disability", LinesField},
    {"txtVisionDR", "Vision DR:", "VisionDR", Kind::Text, "Please enter the Vision Doctor Name"},
    {"txtVisDRPhone", "Phone:", "VisDRPhone", Kind::Text, "Please enter the Vision Doctor Phone"},
    {"txtLastEyeExam", "Last Exam Date:", "LastEyeExam", Kind::Date, "Please enter the Date of Last Eye Exam"},
    {"txtMDName", "Other DR:", "MDName", Kind::Text, "Please enter the Other Doctor Name"},
    {"txtMDPhone", "Phone:", "MDPhone", Kind::Text, "Please enter the Other Doctor Phone"},
    {"txtLastDRExam", "Last Exam Date:", "LastDRExam", Kind::Date, "Please enter the Date of Last Other Exam"},
    {"txtCurrMeds", "Current Medications", "CurrMeds", Kind::Text, "Please enter the Current Medications"},
    {"txtAllergen", "Allergies:", "Allergen", Kind::Text, "Please enter the Allergies"},
    {"txtAcuity", "Acuity:", "Acuity", Kind::Text, "Please enter the Acuity"},
    {"txtLighting", "Lighting:", "Lighting", Kind::Text, "Please enter the Lighting"},
    {"txtFluctuation", "Fluctuation:", "Fluctuation", Kind::Text, "Please enter the Fluctuation"},
    {"txtContrast", "Contrast:", "Contrast", Kind::Text, "Please enter the Contrast"},
};

class MedicalTab final : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return kTab; }
    // Starts typing at the description, past the seven check boxes that stand above it on the
    // page.
    QString NewFocus() const override { return QStringLiteral("txtDisabilityDescription"); }

    void Build(QWidget* page) override
    {
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraMedical", QStringLiteral("Medical Information:"));
        auto* heading = new QLabel(QStringLiteral("Major Disability:"), g->parentWidget());
        // The heading takes row 0 for itself, which is why the check boxes below start at row 1.
        g->addWidget(heading, 0, 0);

        // A field's third number is its width in grid columns, counted from its box. The allergies
        // sit at pair 1, so their box starts in column 3, and width 3 takes it to column 5, level
        // with the exam dates. The disability description starts in column 1 and with width 7
        // reaches column 7, under the last check box.
        PlaceFields(g, kFields,
                    {{"chkVisual", 1, 0},
                     {"chkMental", 1, 1},
                     {"chkHearing", 1, 2},
                     {"chkDevelop", 2, 0},
                     {"chkPhysical", 2, 1},
                     {"chkLegalBlind", 2, 2},
                     {"chkSevere", 2, 3},
                     {"txtDisabilityDescription", 3, 0, 7},
                     {"txtVisionDR", 4, 0},
                     {"txtVisDRPhone", 4, 1},
                     {"txtLastEyeExam", 4, 2},
                     {"txtMDName", 5, 0},
                     {"txtMDPhone", 5, 1},
                     {"txtLastDRExam", 5, 2},
                     {"txtCurrMeds", 6, 0},
                     {"txtAllergen", 6, 1, 3},
                     {"txtAcuity", 7, 0},
                     {"txtLighting", 7, 1, 3},
                     {"txtFluctuation", 8, 0},
                     {"txtContrast", 8, 1, 3}});
        form.DeclareTabFields(kTab, kFields);
        // Takes up the spare height, so the frame stays at the top when the window grows.
        column->addStretch();
    }

    // Runs for each record displayed but touches the two phone boxes alone. With no row it returns
    // before reading a column, and the boxes keep their text.
    void Show(platform::Recordset* row) override
    {
        if (!row)
            return;
        platform::Recordset& rs = *row;
        frmIntake& form = Form();
        for (int i = 0; i < 2; ++i) {
            // A null column gives an empty box and is not passed to the formatter.
            const QVariant stored = ColumnValue(rs, QString::fromLatin1(kPhoneColumns[i]));
            SetBoxText(form, QString::fromLatin1(kPhones[i]), stored.isNull() ? QString() : PhoneBoxText(stored));
        }
    }

    // Tests the typed phones before they are converted. Returning false tells the caller that the
    // record is not ready to be written.
    bool Checks() override { return PhoneBoxesValid(Form(), kPhones); }

    // The new-row flag goes unused: this tab sets no client number, unlike the tabs that keep rows
    // of their own, so the row it is given must already belong to the client.
    void Write(platform::Recordset& rs, bool) override
    {
        frmIntake& form = Form();
        // Digits only; an empty box stores 0.
        for (int i = 0; i < 2; ++i)
            rs.SetValue(QString::fromLatin1(kPhoneColumns[i]), PhoneNumberText(BoxText(form, QString::fromLatin1(kPhones[i]))));
    }
};

} // namespace

// Gives other code its one way to make this tab, as the class itself is local to the file.
// Ownership passes to the caller.
std::unique_ptr<IntakeTab> MakeMedicalTab(frmIntake& form) { return std::make_unique<MedicalTab>(form); }
