// Tab 3, "Medical Information": the medical part of the client's Intake row.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

#include "rules/Formatting.h"

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 3;

// The doctors' phones show formatted but keep their typed text when the box
// is left, so they are bound as text and converted here.
const char* const kPhones[] = {"txtVisDRPhone", "txtMDPhone"};
const char* const kPhoneColumns[] = {"VisDRPhone", "MDPhone"};

class MedicalTab final : public IntakeTab {
public:
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtDisabilityDescription"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraMedical", QStringLiteral("Medical Information:"));
        auto* heading = new QLabel(QStringLiteral("Major Disability:"), g->parentWidget());
        g->addWidget(heading, 0, 0);

        struct Flag {
            const char* control;
            const char* column;
            const char* caption;
            const char* prompt;
            int row, pair;
        };
        const Flag flags[] = {
            {"chkVisual", "Visual", "Visual:", "Major Disability Visual?", 1, 0},
            {"chkMental", "Mental", "Mental:", "Major Disability Mental?", 1, 1},
            {"chkHearing", "Hearing", "Hearing:", "Major Disability Hearing", 1, 2},
            {"chkDevelop", "Develop", "Developmental:", "Major Disability Developmental", 2, 0},
            {"chkPhysical", "Physical", "Physical:", "Major Disability Physical", 2, 1},
            {"chkLegalBlind", "LegalBlind", "Legally Blind:", "Legally Blind?", 2, 2},
            {"chkSevere", "Severe", "Severe:", "Severe?", 2, 3},
        };
        for (const Flag& f : flags) {
            AddField<QCheckBox>(g, f.row, f.pair, f.control, QString::fromLatin1(f.caption));
            form.BindField(kTab, QString::fromLatin1(f.control), QString::fromLatin1(f.column), Kind::Check);
            form.SetFieldPrompt(QString::fromLatin1(f.control), QString::fromLatin1(f.prompt));
        }

        struct Box {
            const char* control;
            const char* column;
            const char* caption;
            const char* prompt;
            int row, pair, span;
            Kind kind;
        };
        const Box boxes[] = {
            {"txtDisabilityDescription", "DisabilityDescription", "Disability Description:",
             "Please enter the Enter any Notes on Disability", 3, 0, 7, Kind::Text},
            {"txtVisionDR", "VisionDR", "Vision DR:", "Please enter the Vision Doctor Name", 4, 0, 1, Kind::Text},
            {"txtVisDRPhone", "VisDRPhone", "Phone:", "Please enter the Vision Doctor Phone", 4, 1, 1, Kind::Text},
            {"txtLastEyeExam", "LastEyeExam", "Last Exam Date:", "Please enter the Date of Last Eye Exam", 4, 2, 1,
             Kind::Date},
            {"txtMDName", "MDName", "Other DR:", "Please enter the Other Doctor Name", 5, 0, 1, Kind::Text},
            {"txtMDPhone", "MDPhone", "Phone:", "Please enter the Other Doctor Phone", 5, 1, 1, Kind::Text},
            {"txtLastDRExam", "LastDRExam", "Last Exam Date:", "Please enter the Date of Last Other Exam", 5, 2, 1,
             Kind::Date},
            {"txtCurrMeds", "CurrMeds", "Current Medications", "Please enter the Current Medications", 6, 0, 1,
             Kind::Text},
            {"txtAllergen", "Allergen", "Allergies:", "Please enter the Allergies", 6, 1, 3, Kind::Text},
            {"txtAcuity", "Acuity", "Acuity:", "Please enter the Acuity", 7, 0, 1, Kind::Text},
            {"txtLighting", "Lighting", "Lighting:", "Please enter the Lighting", 7, 1, 3, Kind::Text},
            {"txtFluctuation", "Fluctuation", "Fluctuation:", "Please enter the Fluctuation", 8, 0, 1, Kind::Text},
            {"txtContrast", "Contrast", "Contrast:", "Please enter the Contrast", 8, 1, 3, Kind::Text},
        };
        for (const Box& b : boxes) {
            if (qstrcmp(b.control, "txtDisabilityDescription") == 0)
                AddField<QPlainTextEdit>(g, b.row, b.pair, b.control, QString::fromLatin1(b.caption), b.span);
            else
                AddField<QLineEdit>(g, b.row, b.pair, b.control, QString::fromLatin1(b.caption), b.span);
            form.BindField(kTab, QString::fromLatin1(b.control), QString::fromLatin1(b.column), b.kind);
            form.SetFieldPrompt(QString::fromLatin1(b.control), QString::fromLatin1(b.prompt));
        }
        column->addStretch();
    }

    void Display(frmIntake& form, platform::Recordset& rs) override
    {
        for (int i = 0; i < 2; ++i) {
            const QVariant stored = ColumnValue(rs, QString::fromLatin1(kPhoneColumns[i]));
            SetBoxText(form, QString::fromLatin1(kPhones[i]), stored.isNull() ? QString() : FormatPhoneNumber(stored, 0));
        }
    }

    bool Checks(frmIntake& form) override { return PhoneBoxesValid(form, kPhones); }

    void Write(frmIntake& form, platform::Recordset& rs, bool) override
    {
        // Digits only; an empty box stores 0.
        for (int i = 0; i < 2; ++i)
            rs.SetValue(QString::fromLatin1(kPhoneColumns[i]), PhoneNumberText(BoxText(form, QString::fromLatin1(kPhones[i]))));
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeMedicalTab() { return std::make_unique<MedicalTab>(); }
