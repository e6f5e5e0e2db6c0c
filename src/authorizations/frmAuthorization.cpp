#include "authorizations/frmAuthorization.h"

#include "forms/window/FormSetup.h"
#include "forms/fields/FieldTable.h"

#include "authorizations/frmAuthorizationData.h"
#include "clientforms/ClientHeaderRows.h"
#include "forms/controls/FormRows.h"
#include "forms/window/SetToolBar.h"
#include "state/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <iterator>


// ---------------------------------------------------------------- shared by the release forms

ReleaseForm::ReleaseForm(Session& session, const QString& formName, const QString& title, const QString& frameTitle, int report,
                         QWidget* parent)
    : RecordForm(session, formName, title, parent)
{
    setObjectName(formName);
    // Data entry users and administrators add and change rows; the other user
    // types look at them, print and return. The commands a type is not offered
    // are refused from the menus and shortcuts too.
    constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
    constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
    static_assert(kEditMask == 27816 && kBrowseMask == 168);
    SetClientForm(true);

    auto* central = new QWidget(this);
    m_column = new QVBoxLayout(central);
    auto* header = new QGridLayout;
    AddClientHeaderRows(header, central);
    for (const auto& [control, prompt] : ClientHeaderPrompts())
        SetPrompt(control, prompt);
    m_column->addLayout(header);
    m_frame = new QGroupBox(frameTitle, central);
    m_frame->setObjectName(QStringLiteral("fraAuthorization"));
    m_frame->setStyleSheet(QStringLiteral("QGroupBox { color: blue; font-weight: bold; } "
                                          "QGroupBox * { color: palette(window-text); font-weight: normal; }"));
    m_column->addWidget(m_frame, 1);
    setCentralWidget(central);
    // Rows are not deleted here; the intake form stays open behind the form
    // and Return brings it forward.
    Declare({.offered = OnlyDataEntryEdits(kBrowseMask, kEditMask),
             .reports = {report},
             .notOffered = {Command::Delete},
             .design = {.fixedBorder = true},
             .caller = QStringLiteral("frmIntake"),
             .callerStaysBehind = true,
             // The rows of the form's own client, whatever client is current elsewhere.
             .rows = {[this] { return TabRows{RowsSql(), {ClientKey()}}; }}});
}

void ReleaseForm::ShowThreeLines(QPlainTextEdit* box)
{
    box->setMinimumHeight(box->fontMetrics().lineSpacing() * 3 + 12);
}

// ---------------------------------------------------------------- release of information

namespace {
const QString kName = QStringLiteral("frmAuthorization");
const QString kTitle = QStringLiteral("Authorization for Release of Information");

using Kind = RecordForm::FieldKind;

// When signed and until when, what the release covers, then to whom it may
// be released; the check boxes two to a line.
const FieldSpec kFields[] = {
    {"txtDateAuthorized", "Date Authorized:", "Date", Kind::Date, "Please enter the Date Authorization Signed"},
    {"txtValidUntilDate", "Valid Until:", "ValidTo", Kind::Date, "Please enter the Release Valid Until"},
    {"chkEduBackground", "Educational Backgorund:", "EdBack", Kind::Check, "Receive Educational Info?", CaptionOnBox},
    {"chkEmploymentHistory", "Employment History:", "EmpHist", Kind::Check, "Receive Employment History?", CaptionOnBox},
    {"chkDisability", "Disability:", "Disability", Kind::Check, "Receive Disability Info?", CaptionOnBox},
    {"chkMedicalHistory", "Medical History", "MedHist", Kind::Check, "Receive Medical History?", CaptionOnBox},
    {"chkTKVConclusions", "Conclusions and Recommendations:", "TKVRec", Kind::Check, "Receive Conclusions?",
     CaptionOnBox},
    {"txtOtherInformation", "Other Informaiton to be Released:", "OtherInformation", Kind::Text,
     "Please enter the List of Other Info Sources", LinesField},
    {"chkPotentialEmployers", "Potential Employers", "NewEmp", Kind::Check, "Release to Potential Employers",
     CaptionOnBox},
    {"chkCurrentEmployers", "Current Employer", "CurrEmp", Kind::Check, "Release to Current Employer?", CaptionOnBox},
    {"chkDeptOfRehab", "Department of Rehabilitation", "Rehab", Kind::Check, "Release to Dept of Rehab?", CaptionOnBox},
    {"chkFamily", "Family", "Family", Kind::Check, "Release to Family?", CaptionOnBox},
    {"chkComputerVendors", "Computer Resellers/Acess Technology Vendors", "Vendors", Kind::Check,
     "Release to Computer Vendors?", CaptionOnBox},
    {"chkOtherSvcs", "Other Service Provision Agencies:", "OtherSvcs", Kind::Check, "Release to Other Agencies?",
     CaptionOnBox},
    {"txtOtherAgencies", "Other Agency Names:", "OtherAgencies", Kind::Text, "Please enter the List of Other Agencies",
     LinesField},
};
} // namespace

frmAuthorization::frmAuthorization(Session& session, QWidget* parent)
    : ReleaseForm(session, kName, kTitle, QStringLiteral("Authorization Information"), 2, parent)
{
    const FieldControls made = BuildFields(Frame());
    txtDateAuthorized = made.Get<QLineEdit>("txtDateAuthorized");
    txtValidUntilDate = made.Get<QLineEdit>("txtValidUntilDate");
    txtOtherInformation = made.Get<QPlainTextEdit>("txtOtherInformation");
    txtOtherAgencies = made.Get<QPlainTextEdit>("txtOtherAgencies");
    DeclareFields(0, kFields);
    SetFirstField(QStringLiteral("txtDateAuthorized"));
    resize(642, 484);  // 9,630 by 7,260 twips; larger where the font needs it
}

// The fields on the frame's grid in the table's order: the dates side by
// side, the check boxes two to a line, each list under its caption across
// the frame.
FieldControls frmAuthorization::BuildFields(QGroupBox* frame)
{
    auto* grid = new QGridLayout(frame);
    FieldControls made;
    int line = 0;
    int onLine = 0;  // the fields on the current line, two at most
    const auto newLine = [&] {
        if (onLine > 0)
            ++line;
        onLine = 0;
    };
    const auto caption = [frame](const FieldSpec& field, QWidget* control) {
        QLabel* label = MakeFieldCaption(frame, field, control);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    for (const FieldSpec& field : kFields) {
        QWidget* control = MakeField(frame, field);
        made.Add(control);
        if (field.Has(LinesField)) {
            // A list under its caption, across the frame.
            newLine();
            ShowThreeLines(static_cast<QPlainTextEdit*>(control));
            grid->addWidget(caption(field, control), line, 0, 1, 4, Qt::AlignLeft);
            grid->addWidget(control, ++line, 0, 1, 4);
            ++line;
            if (&field == &kFields[std::size(kFields) - 1])
                break;
            // A rule divides what the release covers from to whom it goes.
            auto* rule = Named<QFrame>(frame, "linDivider");
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            grid->addWidget(rule, line++, 0, 1, 4);
            continue;
        }
        if (field.Has(CaptionOnBox)) {
            grid->addWidget(control, line, onLine * 2, 1, 2);
        } else {
            grid->addWidget(caption(field, control), line, onLine * 2);
            grid->addWidget(control, line, onLine * 2 + 1);
        }
        if (++onLine == 2)
            newLine();
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return made;
}

QString frmAuthorization::RowsSql() const { return ReleaseAuthSql(); }
