// Tab 8, "Technology": the client's computers, one Technology row per
// location (home, work), with the access technology used on each.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

#include "state/MessageState.h"
#include "forms/SelectionLists.h"
#include "platform/system/MessageBox.h"

#include <QApplication>

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 8;

class TechnologyTab final : public IntakeTab {
public:
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("cboLocation"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraTechnology", QString());
        auto* title = new QLabel(QStringLiteral("Technology:"), g->parentWidget());
        title->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
        g->addWidget(title, 0, 0, 1, 6);
        auto bind = [&form](const char* control, const char* col, Kind kind, const char* prompt) {
            form.BindField(kTab, QString::fromLatin1(control), QString::fromLatin1(col), kind);
            form.SetFieldPrompt(QString::fromLatin1(control), QString::fromLatin1(prompt));
        };
        // Both lists are filled by the form: Home Computer, Work Computer; the Braille levels.
        AddField<QComboBox>(g, 1, 0, "cboLocation", QStringLiteral("Technology Location:"), 3);
        bind("cboLocation", "Location", Kind::Combo, "Please select a Home or Work");
        AddField<QLineEdit>(g, 2, 0, "txtSystem", QStringLiteral("System:"));
        bind("txtSystem", "System", Kind::Text, "Please enter the Computer System");
        AddField<QLineEdit>(g, 2, 1, "txtRAM", QStringLiteral("Ram:"));
        bind("txtRAM", "RAM", Kind::Text, "Please enter the Memory Size");
        AddField<QLineEdit>(g, 3, 0, "txtHDSize", QStringLiteral("HD Size:"));
        bind("txtHDSize", "HDSize", Kind::Text, "Please enter the Hard Disk Size");
        AddField<QCheckBox>(g, 3, 1, "chkCDROM", QStringLiteral("CD-ROM?"));
        bind("chkCDROM", "CDROM", Kind::Check, "CDROM?");
        AddField<QLineEdit>(g, 3, 2, "txtMonitor", QStringLiteral("Monitor:"));
        bind("txtMonitor", "Monitor", Kind::Text, "Please enter the Monitor Description");
        AddField<QLineEdit>(g, 4, 0, "txtOPSystem", QStringLiteral("OS:"));
        bind("txtOPSystem", "OPSystem", Kind::Text, "Please enter the Operating System Name");
        AddField<QLineEdit>(g, 4, 1, "txtOpSysVer", QStringLiteral("Version:"));
        bind("txtOpSysVer", "OpSysVer", Kind::Text, "Please enter the Operation System Version");
        AddField<QCheckBox>(g, 5, 0, "chkNetwork", QStringLiteral("Network?:"));
        bind("chkNetwork", "Network", Kind::Check, "Network?");
        AddField<QComboBox>(g, 5, 1, "cboBrailleID", QStringLiteral("Braille:"));
        bind("cboBrailleID", "BrailleID", Kind::Combo, "Please select a Select Braille");
        AddField<QPlainTextEdit>(g, 6, 0, "txtAppsUsed", QStringLiteral("Applications Used:"), 5);
        bind("txtAppsUsed", "AppsUsed", Kind::Text, "Please enter the List Applications Used");
        AddField<QPlainTextEdit>(g, 7, 0, "txtAccessTech", QStringLiteral("Access Technology:"), 5);
        bind("txtAccessTech", "AccessTech", Kind::Text, "Please enter the List Access Technology");
    }

    // A computer is told apart by its location: a row without one is refused.
    bool Checks(frmIntake& form) override
    {
        auto* location = form.findChild<QComboBox*>(QStringLiteral("cboLocation"));
        if (!location || location->currentIndex() >= 0)
            return true;
        QApplication::beep();
        ShowMessage(QStringLiteral("Please select a Technology Location"), vbOKOnly | vbExclamation);
        location->setFocus();
        return false;
    }

    // A location changed on an existing row is saved like every other field
    // (a location the client already has is refused as a duplicate record).
    void Write(frmIntake& form, platform::Recordset& rs, bool newRow) override
    {
        if (newRow)
            return;  // the form writes the key columns of a new row
        if (auto* location = form.findChild<QComboBox*>(QStringLiteral("cboLocation")))
            rs.SetValue(QStringLiteral("Location"), GetComboValue(location));
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeTechnologyTab() { return std::make_unique<TechnologyTab>(); }
