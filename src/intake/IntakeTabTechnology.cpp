// Tab 8, "Technology": the client's computers, one Technology row per
// location (home, work), with the access technology used on each.

#include "intake/IntakeTab.h"
#include "intake/IntakeTabSupport.h"

#include "state/MessageState.h"
#include "forms/controls/SelectionLists.h"
#include "platform/system/MessageBox.h"

#include <QApplication>

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 8;

// Both lists are filled by the form: Home Computer, Work Computer; the Braille levels.
const FieldSpec kFields[] = {
    {"cboLocation", "Technology Location:", "Location", Kind::Combo, "Please select a Home or Work"},
    {"txtSystem", "System:", "System", Kind::Text, "Please enter the Computer System"},
    {"txtRAM", "Ram:", "RAM", Kind::Text, "Please enter the Memory Size"},
    {"txtHDSize", "HD Size:", "HDSize", Kind::Text, "Please enter the Hard Disk Size"},
    {"chkCDROM", "CD-ROM?", "CDROM", Kind::Check, "CDROM?"},
    {"txtMonitor", "Monitor:", "Monitor", Kind::Text, "Please enter the Monitor Description"},
    {"txtOPSystem", "OS:", "OPSystem", Kind::Text, "Please enter the Operating System Name"},
    {"txtOpSysVer", "Version:", "OpSysVer", Kind::Text, "Please enter the Operation System Version"},
    {"chkNetwork", "Network?:", "Network", Kind::Check, "Network?"},
    {"cboBrailleID", "Braille:", "BrailleID", Kind::Combo, "Please select a Select Braille"},
    {"txtAppsUsed", "Applications Used:", "AppsUsed", Kind::Text, "Please enter the List Applications Used", LinesField},
    {"txtAccessTech", "Access Technology:", "AccessTech", Kind::Text, "Please enter the List Access Technology",
     LinesField},
};

class TechnologyTab final : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("cboLocation"); }

    void Build(QWidget* page) override
    {
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraTechnology", QString());
        auto* title = new QLabel(QStringLiteral("Technology:"), g->parentWidget());
        title->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
        g->addWidget(title, 0, 0, 1, 6);
        PlaceFields(g, kFields,
                    {{"cboLocation", 1, 0, 3},
                     {"txtSystem", 2, 0},
                     {"txtRAM", 2, 1},
                     {"txtHDSize", 3, 0},
                     {"chkCDROM", 3, 1},
                     {"txtMonitor", 3, 2},
                     {"txtOPSystem", 4, 0},
                     {"txtOpSysVer", 4, 1},
                     {"chkNetwork", 5, 0},
                     {"cboBrailleID", 5, 1},
                     {"txtAppsUsed", 6, 0, 5},
                     {"txtAccessTech", 7, 0, 5}});
        form.DeclareTabFields(kTab, kFields);
    }

    // A computer is told apart by its location: a row without one is refused.
    bool Checks() override
    {
        frmIntake& form = Form();
        auto* location = form.findChild<QComboBox*>(QStringLiteral("cboLocation"));
        if (!location || location->currentIndex() >= 0)
            return true;
        QApplication::beep();
        ShowMessage(QStringLiteral("Please select a Technology Location"), vbOKOnly | vbExclamation);
        location->setFocus();
        return false;
    }

    // A new computer is the shown client's, keyed by its location; a
    // location changed on an existing row is saved like every other field
    // (a location the client already has is refused as a duplicate record).
    void Write(platform::Recordset& rs, bool newRow) override
    {
        frmIntake& form = Form();
        auto* location = form.findChild<QComboBox*>(QStringLiteral("cboLocation"));
        if (newRow) {
            rs.SetValue(QStringLiteral("SocSecNo"), form.ShownClient());
            if (location)
                SetColumnIfPresent(rs, QStringLiteral("Location"), GetComboValue(location));
            return;
        }
        if (location)
            rs.SetValue(QStringLiteral("Location"), GetComboValue(location));
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeTechnologyTab(frmIntake& form) { return std::make_unique<TechnologyTab>(form); }
