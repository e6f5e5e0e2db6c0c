#include "outcomes/frmFollowUp.h"

#include "clientforms/LookupForScreen.h"
#include "outcomes/frmFollowUpData.h"
#include "forms/window/DataControls.h"
#include "forms/controls/FormRows.h"
#include "forms/fields/FieldTable.h"
#include "forms/window/FormSetup.h"
#include "clientforms/LookupControls.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmFollowUp");
const QString kTitle = QStringLiteral("Follow-Up Information");

// View-only users browse and print; every other user type also adds and
// changes follow-ups. No user deletes one.
constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
static_assert(kBrowseMask == 168);
constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
static_assert(kEditMask == 27816);

using Kind = RecordForm::FieldKind;

// The case the follow-up is for, chosen in the screen's own list.
const FieldSpec kCaseFields[] = {
    {"cboServicePlan", "Select Case for Follow-Up:", nullptr, Kind::Combo, "Please select a Service Plan"},
};
// The follow-up's left column: its authorization (with what the screen shows
// of it), the follow-up dates and who entered it when.
const FieldSpec kLeftFields[] = {
    {"cboAuthorizationNo", "Authorization #", "AuthorizationID", Kind::Combo, "Please select a Authorization Number"},
    {"txtServiceDates", "Service Dates:", nullptr, Kind::Text, "Service Dates"},
    {"txtDistrict", "District:", nullptr, Kind::Text, "District Number"},
    {"txtServiceCode", "Code:", nullptr, Kind::Text, "Service Code"},
    {"txtDate30Day", "30-Day Follow-Up Date:", "Date30Day", Kind::Date, "Please enter the Date of 30-Day Follow-Up"},
    {"txtDate60Day", "60-Day Follow-Up Date:", "Date60Day", Kind::Date, "Please enter the Date of 60-Day Follow-Up"},
    {"txtDate90Day", "90-Day Follow-Up Date:", "Date90Day", Kind::Date, "Please enter the Date of 90-Day Follow-Up"},
    {"txtProvider", "Primary Service Provider:", nullptr, Kind::Text, "Primary Service Provider"},
    {"txtEntryDate", "Date Entered:", "EntryDate", Kind::Date, "Please enter the Date Form Completed"},
};
// The right column: the case's closure, the services and the notice to the
// counselor. The check boxes carry their caption on the left.
const FieldSpec kRightFields[] = {
    {"chkCaseClosure", "Case Closure?", "IsCaseClosure", Kind::Check, "Case Closure?", CaptionOnBox},
    {"txtCaseClosureExplain", "Closure Explanation:", "CaseClosureExplain", Kind::Text,
     "Please enter the Explanation for Case Closure", LinesField},
    {"txtFollowUpServices", "Follow-Up Services:", "FollowUpServices", Kind::Text,
     "Please enter the Description of Follow-Up Svcs", LinesField},
    {"chkDrCounselorNotified", "ZOD Counselor Notified?:", "DrCounselorNotified", Kind::Check, "ZOD Counselor Notified?",
     CaptionOnBox},
    {"txtDrCounselorNotifyDate", "Date:", "DrCounselorNotifyDate", Kind::Date,
     "Please enter the Date ZOD Counselor Notified"},
};

} // namespace

// The follow-up's fields, the screen's one tab.
class frmFollowUp::FollowUpTab : public ScreenTabPart<frmFollowUp> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The frame of the fields, made on the page; the screen lays it out.
    void Build(QWidget* page) override;
    // The case's provider; the row's authorization is the one the report
    // prints, listed or not.
    void Show(Recordset* row) override
    {
        if (!row)
            return;
        Recordset& rs = *row;
        BrowseModeHold hold(m_screen.RecordState(), 0);
        m_screen.txtProvider->setText(m_screen.CaseProvider());
        const QVariant authorization = ColumnValue(rs, QStringLiteral("AuthorizationID"));
        m_screen.m_authorizationId = authorization.isNull() ? 0 : long(authorization.toLongLong());
    }
    // A new follow-up has no authorization yet and shows the case's provider.
    // Today's date is a default, not the user's change: Cancel and Return
    // ask only about what the user typed.
    void NewDefaults() override
    {
        m_screen.m_authorizationId = 0;
        m_screen.txtProvider->setText(m_screen.CaseProvider());
        m_screen.txtEntryDate->setText(UsDateText(Today()));
    }
};

void frmFollowUp::FollowUpTab::Build(QWidget* page)
{
    m_screen.OnField(QStringLiteral("cboAuthorizationNo"), {.changed = [this] { m_screen.cboAuthorizationNo_Click(); }});
    frmFollowUp& s = m_screen;
    s.fraFollowUp = new QGroupBox(kTitle, page);
    s.fraFollowUp->setObjectName(QStringLiteral("fraFollowUp"));
    auto* sides = new QHBoxLayout(s.fraFollowUp);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    left->setLabelAlignment(Qt::AlignRight);
    right->setLabelAlignment(Qt::AlignRight);
    sides->addLayout(left, 1);
    sides->addLayout(right, 1);
    QWidget* frame = s.fraFollowUp;

    const FieldControls made = AddFieldRows(left, frame, kLeftFields);
    s.cboAuthorizationNo = made.Get<QComboBox>("cboAuthorizationNo");
    s.txtServiceDates = made.Get<QLineEdit>("txtServiceDates");
    s.txtDistrict = made.Get<QLineEdit>("txtDistrict");
    s.txtServiceCode = made.Get<QLineEdit>("txtServiceCode");
    s.txtDistrict->setAlignment(Qt::AlignRight);
    s.txtServiceCode->setAlignment(Qt::AlignRight);
    s.txtDate30Day = made.Get<QLineEdit>("txtDate30Day");
    s.txtDate60Day = made.Get<QLineEdit>("txtDate60Day");
    s.txtDate90Day = made.Get<QLineEdit>("txtDate90Day");
    s.txtProvider = made.Get<QLineEdit>("txtProvider");
    s.txtEntryDate = made.Get<QLineEdit>("txtEntryDate");

    const FieldTable column2 = kRightFields;
    auto check = [&](const char* name) {
        auto* box = static_cast<QCheckBox*>(MakeField(frame, column2[name]));
        box->setLayoutDirection(Qt::RightToLeft);
        return box;
    };
    auto memo = [&](const char* name) {
        auto* box = static_cast<QPlainTextEdit*>(MakeField(frame, column2[name]));
        right->addRow(MakeFieldCaption(frame, column2[name], box));
        right->addRow(box);
        return box;
    };
    s.chkCaseClosure = check("chkCaseClosure");
    right->addRow(s.chkCaseClosure);
    s.txtCaseClosureExplain = memo("txtCaseClosureExplain");
    s.txtFollowUpServices = memo("txtFollowUpServices");
    s.chkDrCounselorNotified = check("chkDrCounselorNotified");
    s.txtDrCounselorNotifyDate = static_cast<QLineEdit*>(MakeField(frame, column2["txtDrCounselorNotifyDate"]));
    auto* notified = new QHBoxLayout;
    notified->addWidget(s.chkDrCounselorNotified);
    notified->addWidget(MakeFieldCaption(frame, column2["txtDrCounselorNotifyDate"], s.txtDrCounselorNotifyDate));
    notified->addWidget(s.txtDrCounselorNotifyDate);
    right->addRow(notified);

    // The service period is shown whole.
    s.txtServiceDates->setMinimumWidth(s.txtServiceDates->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 - 00/00/0000"))
                                     + 16);
    // A date box holds a whole date at any font size.
    const int dateWidth = s.txtDate30Day->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    for (QLineEdit* narrow : {s.txtDate30Day, s.txtDate60Day, s.txtDate90Day, s.txtEntryDate, s.txtDrCounselorNotifyDate, s.txtDistrict,
                              s.txtServiceCode}) {
        narrow->setMinimumWidth(dateWidth);
        narrow->setMaximumWidth(std::max(120, dateWidth));
    }
    s.SetShownOnly({s.txtServiceDates, s.txtDistrict, s.txtServiceCode, s.txtProvider});  // looked up, never typed
    for (const FieldTable fields : {FieldTable(kLeftFields), FieldTable(kRightFields)})
        s.DeclareFields(0, fields);
}

frmFollowUp::frmFollowUp(Session& session, QWidget* parent) : ClientPlanForm(session, kName, kTitle, parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildClientHeader(central, column);
    column->addWidget(BuildCaseFrame(central, kCaseFields[0]));
    DeclareFields(0, kCaseFields);
    SetTabPart(0, std::make_unique<FollowUpTab>(*this), central);
    column->addWidget(fraFollowUp, 1);
    column->addStretch(1);
    setCentralWidget(central);
    // Follow-ups are never deleted and a case has one: New only while it has
    // none. Rows are paged with the toolbar only, not from a menu. The intake
    // form stays open behind the screen and Return brings it forward.
    Declare({.offered = ViewOnlyBrowses(kBrowseMask, kEditMask),
             .reports = {14},
             .notOffered = {Command::Delete},
             .menusHidden = {QStringLiteral("mnuNavigation")},
             .design = {.fixedBorder = true},
             .caller = QStringLiteral("frmIntake"),
             .callerStaysBehind = true,
             .oneRowPerPlan = true,
             .rows = {RowsOfCase(FollowUpRowsSql())}});
    // The case is chosen in the screen's own list of the client's job plans;
    // with exactly one, that case is chosen and its follow-up loaded. The
    // client's authorizations are listed first, so its row shows its own.
    // The row's position is shown again whenever the screen is active.
    DeclareCases({.cases = [this](QComboBox* list, const QString& client) { LoadActiveServicePlans(Data(), list, client, true); },
                  .lists = [this](const QString& client) {
                      m_authorizationId = 0;
                      FillListForScreen(cboAuthorizationNo, ClientAuthorizationItemsById, Data(), client);
                  },
                  .positionOnActivation = true});
    SetReturnCaption(QStringLiteral("&Return to Previoius Form"));
    SetRefusal(QStringLiteral("Unable to initiate Follow-Up Information for a Job Placement ")
               + QStringLiteral("or Job Retention because ")
               + QStringLiteral("no Service Plans have been Recorded for this Client."));
    SetFirstField(QStringLiteral("cboAuthorizationNo"));

    resize(642, 484);  // 9,630 by 7,260 twips
}

ReportRequest frmFollowUp::ReportContext() const
{
    ReportRequest request = ClientPlanForm::ReportContext();
    // No follow-up shown: no authorization of one.
    request.authorizationID = RecordModeOf(0) == ModeNoRecord ? 0 : m_authorizationId;
    return request;
}

QString frmFollowUp::CaseProvider() const
{
    if (PlanKey() <= 0)
        return {};
    return LookupForScreen([&] { return getPrimaryServiceProvider(Data(), ClientKey(), PlanKey()); });
}

// ---------------------------------------------------------------- the lists

void frmFollowUp::cboAuthorizationNo_Click()
{
    m_authorizationId = LoadAuthorizationNumbers(CurrentSession(), Data(), this);
    const int mode = RecordModeOf(0);
    if (!isVisible() || (mode != ModeModify && mode != ModeNew))
        return;
    CheckContractExpiration(txtServiceDates->text());
}
