#include "authorizations/frmAuthorization.h"

#include "forms/FormSetup.h"

#include "authorizations/frmAuthorizationData.h"
#include "clientforms/ClientHeaderRows.h"
#include "forms/FormRows.h"
#include "forms/SetToolBar.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/SignedInUser.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using platform::ScreenRegistry;

// ---------------------------------------------------------------- shared by the release forms

ReleaseForm::ReleaseForm(const QString& formName, const QString& title, const QString& frameTitle, QWidget* parent)
    : RecordForm(formName, title, parent)
{
    setObjectName(formName);
    // Data entry users and administrators add and change rows; the other user
    // types look at them, print and return. The commands a type is not offered
    // are refused from the menus and shortcuts too.
    constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
    constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
    static_assert(kEditMask == 27816 && kBrowseMask == 168);
    SetToolbarMask(gUserAccess[0] == 3 || gUserAccess[0] == 9 ? kEditMask : kBrowseMask);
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
    DeclareScreenDesign(this, {.fixedBorder = true});
}

void ReleaseForm::LoadFields()
{
    // The rows of the form's own client, whatever client is current elsewhere.
    SetQuery(0, RowsSql(), {ClientKey()});
    RecordForm::LoadFields();
}

void ReleaseForm::FormLoaded()
{
    // Rows are not searched or deleted here.
    for (const char* name : {"mnuDelete", "mnuEdit"})
        if (QAction* a = Menu(QString::fromLatin1(name)))
            a->setVisible(false);
    if (ScreenRegistry::IsFormLoaded(QStringLiteral("MainMenu")))
        ScreenRegistry::Hide(QStringLiteral("MainMenu"));
}

void ReleaseForm::UnloadForm()
{
    // The intake form stayed open behind the form: Return brings it forward.
    if (ScreenRegistry::IsFormLoaded(QStringLiteral("frmIntake")))
        ScreenRegistry::Show(QStringLiteral("frmIntake"));
    RecordForm::UnloadForm();
}

QPlainTextEdit* ReleaseForm::TextList(QWidget* parent, const char* name)
{
    auto* box = Named<QPlainTextEdit>(parent, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setMinimumHeight(box->fontMetrics().lineSpacing() * 3 + 12);
    return box;
}

// ---------------------------------------------------------------- release of information

namespace {
const QString kName = QStringLiteral("frmAuthorization");
const QString kTitle = QStringLiteral("Authorization for Release of Information");

struct CheckRow {
    const char* control;
    const char* caption;
    const char* column;
    const char* prompt;
};
// What the release covers, then to whom it may be released; two to a line.
const CheckRow kCovers[] = {
    {"chkEduBackground", "Educational Backgorund:", "EdBack", "Receive Educational Info?"},
    {"chkEmploymentHistory", "Employment History:", "EmpHist", "Receive Employment History?"},
    {"chkDisability", "Disability:", "Disability", "Receive Disability Info?"},
    {"chkMedicalHistory", "Medical History", "MedHist", "Receive Medical History?"},
    {"chkTKVConclusions", "Conclusions and Recommendations:", "TKVRec", "Receive Conclusions?"},
};
const CheckRow kReleasedTo[] = {
    {"chkPotentialEmployers", "Potential Employers", "NewEmp", "Release to Potential Employers"},
    {"chkCurrentEmployers", "Current Employer", "CurrEmp", "Release to Current Employer?"},
    {"chkDeptOfRehab", "Department of Rehabilitation", "Rehab", "Release to Dept of Rehab?"},
    {"chkFamily", "Family", "Family", "Release to Family?"},
    {"chkComputerVendors", "Computer Resellers/Acess Technology Vendors", "Vendors", "Release to Computer Vendors?"},
    {"chkOtherSvcs", "Other Service Provision Agencies:", "OtherSvcs", "Release to Other Agencies?"},
};
} // namespace

frmAuthorization::frmAuthorization(QWidget* parent)
    : ReleaseForm(kName, kTitle, QStringLiteral("Authorization Information"), parent)
{
    QGroupBox* frame = Frame();
    auto* grid = new QGridLayout(frame);
    int line = 0;
    auto caption = [frame](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, frame);
        label->setBuddy(buddy);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    txtDateAuthorized = Named<QLineEdit>(frame, "txtDateAuthorized");
    txtValidUntilDate = Named<QLineEdit>(frame, "txtValidUntilDate");
    grid->addWidget(caption(QStringLiteral("Date Authorized:"), txtDateAuthorized), line, 0);
    grid->addWidget(txtDateAuthorized, line, 1);
    grid->addWidget(caption(QStringLiteral("Valid Until:"), txtValidUntilDate), line, 2);
    grid->addWidget(txtValidUntilDate, line, 3);
    ++line;
    auto checks = [&](const auto& rows) {
        int i = 0;
        for (const CheckRow& row : rows) {
            auto* box = Named<QCheckBox>(frame, row.control);
            box->setText(QString::fromLatin1(row.caption));
            grid->addWidget(box, line, (i % 2) * 2, 1, 2);
            if (i % 2 == 1)
                ++line;
            ++i;
            Bind(0, QString::fromLatin1(row.control), QString::fromLatin1(row.column), FieldKind::Check);
            SetPrompt(QString::fromLatin1(row.control), QString::fromLatin1(row.prompt));
        }
        if (i % 2 == 1)
            ++line;
    };
    checks(kCovers);
    txtOtherInformation = TextList(frame, "txtOtherInformation");
    grid->addWidget(caption(QStringLiteral("Other Informaiton to be Released:"), txtOtherInformation), line, 0, 1, 4,
                    Qt::AlignLeft);
    grid->addWidget(txtOtherInformation, ++line, 0, 1, 4);
    ++line;
    auto* rule = Named<QFrame>(frame, "linDivider");
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    grid->addWidget(rule, line++, 0, 1, 4);
    checks(kReleasedTo);
    txtOtherAgencies = TextList(frame, "txtOtherAgencies");
    grid->addWidget(caption(QStringLiteral("Other Agency Names:"), txtOtherAgencies), line, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(txtOtherAgencies, ++line, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    Bind(0, QStringLiteral("txtDateAuthorized"), QStringLiteral("Date"), FieldKind::Date);
    Bind(0, QStringLiteral("txtValidUntilDate"), QStringLiteral("ValidTo"), FieldKind::Date);
    Bind(0, QStringLiteral("txtOtherInformation"), QStringLiteral("OtherInformation"));
    Bind(0, QStringLiteral("txtOtherAgencies"), QStringLiteral("OtherAgencies"));
    SetPrompt(QStringLiteral("txtDateAuthorized"), QStringLiteral("Please enter the Date Authorization Signed"));
    SetPrompt(QStringLiteral("txtValidUntilDate"), QStringLiteral("Please enter the Release Valid Until"));
    SetPrompt(QStringLiteral("txtOtherInformation"), QStringLiteral("Please enter the List of Other Info Sources"));
    SetPrompt(QStringLiteral("txtOtherAgencies"), QStringLiteral("Please enter the List of Other Agencies"));
    SetFirstField(QStringLiteral("txtDateAuthorized"));
    resize(642, 484);  // 9,630 by 7,260 twips; larger where the font needs it
}

QString frmAuthorization::RowsSql() const { return ReleaseAuthSql(); }
