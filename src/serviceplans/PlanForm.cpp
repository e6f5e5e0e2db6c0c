#include "clientforms/LookupControls.h"
#include "serviceplans/PlanForm.h"

#include "clientforms/WrappingTabBar.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldValidation.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "platform/system/MessageBox.h"
#include "serviceplans/PlanTab.h"
#include "serviceplans/RasiPart.h"
#include "serviceplans/RasiTab.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

// Modify, New, Save, Cancel, Print and Return: no Delete, search or moves.
constexpr int kPlanMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbReturn;
static_assert(kPlanMask == 27784);
// A view-only user browses, as on the other client forms.
constexpr int kPlanBrowseMask = tbPrint | tbReturn;
static_assert(kPlanBrowseMask == 136);

using Kind = RecordForm::FieldKind;

const FieldSpec kPlanChoice[] = {
    {"cboServicePlan", "Service Plan:", nullptr, Kind::Combo, "Please select a Service Plan"},
};

// The general columns, alike in every plan table.
const FieldSpec kGeneralFields[] = {
    {"txtEntryDate", "Entry Date:", "EntryDate", Kind::Date, "Please enter the Date Form Completed"},
    {"cboProviderID", "Primary Service Provider::", "ProviderID", Kind::Combo, "Please select a Select Primary Provider"},
    {"cboSecondProviderID", "Secondary Service Provider::", "SecondProviderID", Kind::Combo,
     "Please select a Select Secondary Provider"},
    {"cboThirdProviderID", "Tertiary Service Provider::", "ThirdProviderID", Kind::Combo,
     "Please select a Select Terciary Provider"},
    {"txtClientObjectives", "Client Stated Objective:", "ClientObjectives", Kind::Text,
     "Please enter the Client Stated Objectives", LinesField},
    {"cboStatusIPE", "Does Objective Agree With IPE:", "StatusIPE", Kind::Combo,
     "Please select a Does Objective Agree with IPE?"},
    {"chkIsWeeklyEmail", "Weekly Email Updates to ZOD?", "IsWeeklyEmail", Kind::Check, "Weekly Email Updates to ZOD?",
     CaptionOnBox},
    {"chkIsMonthlyStatus", "Monthly Staffing With ZOD?", "IsMonthlyStatus", Kind::Check, "Monthly Staffing with ZOD?",
     CaptionOnBox},
    {"txtHrsPerWeek", "Approximate Hours per Week:", "HrsPerWeek", Kind::Number, "Please enter the Approx Hours per Week",
     WeekHoursField},
    {"txtHrsPerMonth", "Approximate Hours per Month:", "HrsPerMonth", Kind::Number,
     "Please enter the Approx Hours per Month", MonthHoursField},
};

const QString kNoneItem = QStringLiteral("<none>");

// The vocational skills strategies, each with when it is given; the eighth
// is named by the user.
const FieldSpec kVssFields[] = {
    {"cboVSSOM", "Orientation && Mobility:", "VSSOM", Kind::Combo, "Please select a Orientation & Mobility"},
    {"cboVSSESL", "ESL:", "VSSESL", Kind::Combo, "Please select a ESL"},
    {"cboVSSCounseling", "Counseling:", "VSSCounseling", Kind::Combo, "Please select a Counseling"},
    {"cboVSSTyping", "Typing:", "VSSTyping", Kind::Combo, "Please select a Typing"},
    {"cboVSSSchooling", "Additional Schooling:", "VSSSchooling", Kind::Combo, "Please select a Additional Schooling"},
    {"cboVSSCareer", "Career Closet:", "VSSCareer", Kind::Combo, "Please select a Career Closet"},
    {"cboVSSImpressions", "First Impressions:", "VSSImpressions", Kind::Combo, "Please select a First Impressions"},
    {"txtVSSOtherDescription", "Other:", "VSSOtherDescription", Kind::Text, "Please enter the Other Strategy Description"},
    {"cboVSSOther", "", "VSSOther", Kind::Combo, "Please select a Other Strategy"},
};

const char* const kTimingLists[] = {"cboVSSOM",       "cboVSSESL",    "cboVSSCounseling",  "cboVSSTyping",
                                    "cboVSSSchooling", "cboVSSCareer", "cboVSSImpressions", "cboVSSOther"};

// A frame's rows, one under the other, captions at the right of their column.
QFormLayout* FrameRows(QGroupBox* frame)
{
    if (auto* rows = qobject_cast<QFormLayout*>(frame->layout()))
        return rows;
    auto* rows = new QFormLayout(frame);
    rows->setLabelAlignment(Qt::AlignRight);
    return rows;
}

// The last control of PAGE in the Tab order.
QWidget* LastInTabOrder(QWidget* page)
{
    QWidget* last = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w))
            last = w;
    return last;
}

// SECOND put right after FIRST in the Tab order, whether or not a locked
// field takes the focus now.
void PutAfter(QWidget* first, QWidget* second)
{
    const Qt::FocusPolicy firstPolicy = first->focusPolicy();
    const Qt::FocusPolicy secondPolicy = second->focusPolicy();
    first->setFocusPolicy(Qt::StrongFocus);
    second->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(first, second);
    first->setFocusPolicy(firstPolicy);
    second->setFocusPolicy(secondPolicy);
}

void FillProviders(QComboBox* list, const QList<LookupItem>& providers, bool withNone)
{
    list->clear();
    if (withNone)
        list->addItem(kNoneItem, int(kNoProvider));
    for (const LookupItem& item : providers)
        list->addItem(item.text, int(item.key));
    list->setCurrentIndex(-1);
}

} // namespace

PlanForm::PlanForm(Session& session, const PlanScreen& screen, QWidget* parent)
    : ClientPlanForm(session, screen.name, screen.title, parent), m_screen(screen)
{
    setObjectName(screen.name);
    SetTabCount(int(screen.tabCaptions.size()));
    SetCaption(screen.title);
    // New is offered only while the plan has no row: a row met on saving it
    // was added at another workstation since, and Cancel shows it.
    SetDuplicateKeyMessage(0,
                           QStringLiteral("This plan was added at another workstation after you began entering it.") + vbCrLf
                               + QStringLiteral("Your entries have not been saved. Cancel them to see the plan as it "
                                                "was saved there."),
                           QStringLiteral("txtEntryDate"));
    SetEmptyNumbersAsZero(0);  // an hours box left empty stores 0
    // A client followed from another window: its plans are listed again first.
    m_client.SetShowFollowedClient([this] {
        ShowFollowedClient();
        FormLoaded();
    });

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildClientHeader(central, column);
    SSTab1 = new WrappingTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Every plan tab shows and writes the general tab's row; the RASI tab
    // shows the plan's lines, kept in tables of their own.
    QList<RowsSource> rows{RowsOfCase(PlanRowSql(screen.table))};
    QList<TabSteps> steps;
    for (int t = 0; t < screen.tabCaptions.size(); ++t) {
        auto* page = new QWidget(SSTab1);
        page->setObjectName(QStringLiteral("SSTab1Page%1").arg(t));
        if (t == int(screen.tabCaptions.size()) - 1) {
            RasiPart& rasi = SetTabPart(t, std::make_unique<RasiPart>(*this, t), page);
            rows << RowsSource::Own(rasi.Lines());
            steps << rasi.Steps();
        } else {
            if (t > 0)
                rows << RowsSource::OfTab(0);
            steps << SetTabPart(t, std::make_unique<PlanTab>(*this, t), page).Steps();
        }
        SSTab1->addTab(page, screen.tabCaptions[t]);
        m_pages << page;
    }
    column->addWidget(SSTab1, 1);
    setCentralWidget(central);
    // One row per client and plan, added on the general tab only; plans are
    // never deleted, searched or moved between. The intake form is hidden
    // while the plan screen is open.
    Declare({.offered = ViewOnlyBrowses(kPlanBrowseMask, kPlanMask),
             .reports = {screen.report},
             .notOffered = {Command::Delete, Command::Find, Command::FindNext, Command::Navigate},
             .design = {.fixedBorder = true},
             .caller = QStringLiteral("frmIntake"),
             .oneRowPerPlan = true,
             .newOnTabs = {0},
             .printsPlanOnTab = int(screen.tabCaptions.size()) - 1,
             .rows = rows,
             .steps = steps});

    // Every plan of the program's table is listed, none chosen (FormLoaded
    // chooses the only one); no plan is the chosen plan meanwhile.
    DeclareCases({.cases = [this, table = screen.table](QComboBox* list, const QString&) { FillList(list, PlanItems(Data(), table)); },
                  .lists = [this](const QString&) { FillLists(); },
                  .clearsChosenPlan = true});

    BuildGeneralTab();
    BuildRasiTab(Page(RasiTab()));
    DeclareFields(RasiTab(), RasiTabFields(screen.milestonePrompt));
    resize(642, 484);  // 9,630 by 7,260 twips
}

// ---------------------------------------------------------------- building

QWidget* PlanForm::Page(int tab) const { return m_pages.value(tab); }

QGroupBox* PlanForm::AddFrame(int tab, const char* name, const QString& caption)
{
    auto* frame = new QGroupBox(caption, Page(tab));
    frame->setObjectName(QString::fromLatin1(name));
    Page(tab)->layout()->addWidget(frame);
    return frame;
}

void PlanForm::AddHeading(QGroupBox* frame, const QString& text)
{
    auto* heading = new QLabel(text, frame);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    heading->setPalette(palette);
    FrameRows(frame)->addRow(heading);
}

FieldControls PlanForm::AddRows(QGroupBox* frame, const FieldTable& fields, Rows rows, const QStringList& rightBoxed)
{
    QFormLayout* form = FrameRows(frame);
    FieldControls made;
    auto make = [&](const char* name) {
        QWidget* control = MakeField(frame, fields[name]);
        made.Add(control);
        if (fields[name].Has(CaptionOnBox) && rightBoxed.contains(QString::fromLatin1(name)))
            control->setLayoutDirection(Qt::RightToLeft);
        return control;
    };
    // Rows of check boxes alone share a grid, so their columns line up.
    QGridLayout* checks = nullptr;
    auto closeChecks = [&] {
        if (checks)
            checks->setColumnStretch(checks->columnCount(), 1);
        checks = nullptr;
    };
    for (const auto& row : rows) {
        const bool onlyChecks = std::all_of(row.begin(), row.end(), [&](const char* name) { return fields[name].Has(CaptionOnBox); });
        if (onlyChecks) {
            if (!checks) {
                checks = new QGridLayout;
                form->addRow(checks);
            }
            const int line = checks->rowCount();
            int column = 0;
            for (const char* name : row)
                checks->addWidget(make(name), line, column++, Qt::AlignLeft | Qt::AlignAbsolute);
            continue;
        }
        closeChecks();
        auto* line = new QHBoxLayout;
        QLabel* rowCaption = nullptr;
        for (const char* name : row) {
            const FieldSpec& field = fields[name];
            QWidget* control = make(name);
            if (!field.Has(CaptionOnBox) && *field.caption) {
                QLabel* caption = MakeFieldCaption(frame, field, control);
                if (line->isEmpty() && !rowCaption)
                    rowCaption = caption;
                else
                    line->addWidget(caption);
            }
            line->addWidget(control, field.Has(LinesField) ? 1 : 0);
        }
        if (row.size() > 1)
            line->addStretch(1);
        if (rowCaption)
            form->addRow(rowCaption, line);
        else
            form->addRow(line);
    }
    closeChecks();
    return made;
}

void PlanForm::BuildGeneralTab()
{
    QGroupBox* plan = AddFrame(0, "fraServicePlan", QStringLiteral("Service Plan"));
    cboServicePlan = AddRows(plan, kPlanChoice, {{"cboServicePlan"}}).Get<QComboBox>("cboServicePlan");
    cboServicePlan->setMinimumWidth(cboServicePlan->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 24);
    QGroupBox* general = AddFrame(0, "fraGeneralInfo", QString());
    const FieldControls made = AddRows(general, kGeneralFields,
                                       {{"txtEntryDate"},
                                        {"cboProviderID"},
                                        {"cboSecondProviderID"},
                                        {"cboThirdProviderID"},
                                        {"txtClientObjectives"},
                                        {"cboStatusIPE"},
                                        {"chkIsWeeklyEmail", "chkIsMonthlyStatus"},
                                        {"txtHrsPerWeek", "txtHrsPerMonth"}},
                                       {QStringLiteral("chkIsWeeklyEmail"), QStringLiteral("chkIsMonthlyStatus")});
    auto* entryDate = made.Get<QLineEdit>("txtEntryDate");
    entryDate->setAlignment(Qt::AlignRight);
    const int dateWidth = entryDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    for (QLineEdit* narrow : {entryDate, made.Get<QLineEdit>("txtHrsPerWeek"), made.Get<QLineEdit>("txtHrsPerMonth")})
        narrow->setFixedWidth(dateWidth);
    qobject_cast<QVBoxLayout*>(Page(0)->layout())->addStretch(1);
    DeclareFields(0, kGeneralFields);
    SetPrompt(QStringLiteral("cboServicePlan"), QString::fromLatin1(kPlanChoice[0].prompt));
}

// ---------------------------------------------------------------- lists and plans

void PlanForm::FillLists()
{
    const QList<LookupItem> providers = ProviderItems(Data());
    FillProviders(findChild<QComboBox*>(QStringLiteral("cboProviderID")), providers, false);
    FillProviders(findChild<QComboBox*>(QStringLiteral("cboSecondProviderID")), providers, true);
    FillProviders(findChild<QComboBox*>(QStringLiteral("cboThirdProviderID")), providers, true);
    FillList(findChild<QComboBox*>(QStringLiteral("cboStatusIPE")), IpeStatusItems());
    for (const char* name : kTimingLists)  // on the screens with the strategies frame
        if (auto* list = findChild<QComboBox*>(QString::fromLatin1(name)))
            FillList(list, TimingItems());
    for (const auto& [name, items] : m_screen.lists)
        FillList(findChild<QComboBox*>(QString::fromLatin1(name)), items());
}

void PlanForm::AddStrategiesFrame(int tab)
{
    QGroupBox* vss = AddFrame(tab, "fraVSS", QString());
    AddHeading(vss, QStringLiteral("Vocational Skills Strategies"));
    AddRows(vss, kVssFields,
            {{"cboVSSOM", "cboVSSESL"},
             {"cboVSSCounseling", "cboVSSTyping"},
             {"cboVSSSchooling", "cboVSSCareer"},
             {"cboVSSImpressions", "txtVSSOtherDescription", "cboVSSOther"}});
}

FieldTable PlanForm::StrategyFields() { return kVssFields; }

void PlanForm::FormLoaded()
{
    OrderTabStops();
    ShowStatusMessage(this, SSTab1->tabText(CurrentTab()).replace(QStringLiteral("&&"), QStringLiteral("&"))
                                + QStringLiteral(" Tab"));
    ShowNewForTab(CurrentTab());
    // A program with one plan opens on it; with several the user chooses.
    if (cboServicePlan->count() == 1 && cboServicePlan->currentIndex() < 0)
        cboServicePlan->setCurrentIndex(0);  // its change is the plan choice
}

void PlanForm::OrderTabStops()
{
    // The client's boxes as they are read: the left column from the top
    // (number, home phone), then the right one (first and last name).
    PutAfter(m_header.txtSSN, m_header.txtHomePhone);
    PutAfter(m_header.txtHomePhone, m_header.txtFirstName);
    PutAfter(m_header.txtFirstName, m_header.txtLastName);
    // The RASI tab is built before the screen's own pages: its boxes are put
    // after theirs, in the tab's own order.
    QWidget* previous = LastInTabOrder(Page(RasiTab() - 1));
    for (const FieldSpec& field : RasiTabFields()) {
        QWidget* box = findChild<QWidget*>(QString::fromLatin1(field.name));
        if (previous && box)
            PutAfter(previous, box);
        previous = box;
    }
    if (m_screen.tabStripLast && previous)
        PutAfter(previous, SSTab1->tabBar());
}

bool PlanForm::focusNextPrevChild(bool next)
{
    // The client's boxes are locked by their field rule, which takes their
    // tab stop; Tab and Shift+Tab still walk them, as the user reads the
    // screen. (Their policy is lent while the focus moves.)
    const QList<QWidget*> header{m_header.txtSSN, m_header.txtHomePhone, m_header.txtFirstName, m_header.txtLastName};
    QList<Qt::FocusPolicy> headerPolicies;
    for (QWidget* box : header) {
        headerPolicies << box->focusPolicy();
        box->setFocusPolicy(Qt::StrongFocus);
    }
    const auto giveBack = qScopeGuard([&] {
        for (int i = 0; i < header.size(); ++i)
            header[i]->setFocusPolicy(headerPolicies[i]);
    });
    if (!m_screen.tabStripLast)
        return ClientPlanForm::focusNextPrevChild(next);
    // The tab widget stays before its pages in the Tab order and hands its
    // focus on to the strip, which comes last here: Tab passes it over. (Its
    // policy is passed on to the strip while it hands its focus on.)
    QWidget* strip = SSTab1->tabBar();
    const Qt::FocusPolicy policy = SSTab1->focusPolicy();
    SSTab1->setFocusProxy(nullptr);
    SSTab1->setFocusPolicy(Qt::NoFocus);
    const bool moved = ClientPlanForm::focusNextPrevChild(next);
    SSTab1->setFocusPolicy(policy);
    SSTab1->setFocusProxy(strip);
    return moved;
}

bool PlanForm::IsHeaderBox(const QWidget* control) const
{
    return control == m_header.txtSSN || control == m_header.txtFirstName || control == m_header.txtLastName
        || control == m_header.txtHomePhone;
}

void PlanForm::FieldGotFocus(QWidget* control)
{
    if (!IsHeaderBox(control)) {
        ClientPlanForm::FieldGotFocus(control);
        return;
    }
    ShowStatusMessage(this, FieldPrompt(control));
    // The client's boxes are read, not typed over. A box tabbed into selects
    // its text itself once this handler is done, so the selection is let go
    // after that (posted after the prompt, whose pause runs pending events).
    QMetaObject::invokeMethod(static_cast<QLineEdit*>(control), &QLineEdit::deselect, Qt::QueuedConnection);
}

void PlanForm::FieldKeyPress(QWidget* control, int& keyAscii)
{
    if (!IsHeaderBox(control))  // Enter stays in a client box
        ClientPlanForm::FieldKeyPress(control, keyAscii);
}

// ---------------------------------------------------------------- messages

QString PlanForm::MoreLinesMessage()
{
    // Short enough for the status bar of the narrowest plan screen.
    return QStringLiteral("More lines are stored; only the first are shown");
}

QString PlanForm::NoPlanRowMessage()
{
    return QStringLiteral("The RASI assignments and milestones cannot be saved before the plan itself is saved.") + vbCrLf
        + QStringLiteral("Please add the plan on the General Information tab first.");
}
