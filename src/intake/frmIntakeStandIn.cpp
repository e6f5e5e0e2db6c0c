/*
 * Builds the intake window as nine numbered pages in a tab widget and lets six tab parts build
 * their fields on them. The parts are made first and then built in turn, each on the page its own
 * number names. The small methods at the end hand binding, prompt and tab stop requests on to the
 * form's own calls.
 */
#include "intake/frmIntake.h"

#include <QTabWidget>
#include <QVBoxLayout>

frmIntake::frmIntake(QWidget* parent)
    : RecordForm(QStringLiteral("frmIntake"), QStringLiteral("Client Intake Form"), parent)
{
    auto* central = new QWidget(this);
    auto* tabs = new QTabWidget(central);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    (new QVBoxLayout(central))->addWidget(tabs);
    setCentralWidget(central);
    SetTabCount(9);
    QList<QWidget*> pages;
    for (int tab = 0; tab < 9; ++tab) {
        pages << new QWidget(tabs);
        tabs->addTab(pages.back(), QString::number(tab));
    }
    m_intakeTabs.push_back(MakeMedicalTab());
    m_intakeTabs.push_back(MakeIncomeTab());
    m_intakeTabs.push_back(MakeReferralServicesTab());
    m_intakeTabs.push_back(MakeEducationGoalsTab());
    m_intakeTabs.push_back(MakeEmploymentTab());
    m_intakeTabs.push_back(MakeTechnologyTab());
    // Number() is used as an index into pages without a check, so it must lie between 0 and 8.
    for (auto& tab : m_intakeTabs)
        tab->Build(*this, pages[tab->Number()]);
}

frmIntake::~frmIntake() = default;

void frmIntake::BindField(int tab, const QString& control, const QString& column, FieldKind kind)
{
    Bind(tab, control, column, kind);
}

void frmIntake::SetFieldPrompt(const QString& control, const QString& prompt) { SetPrompt(control, prompt); }

bool frmIntake::TabStopOption() const { return KeepTabStops(); }
