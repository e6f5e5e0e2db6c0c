#include "serviceplans/RasiPart.h"

#include "forms/statements/ClientStored.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "serviceplans/RasiTab.h"
#include "services/ErrorReport.h"
#include "services/RunLog.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QApplication>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Why the lines could not be read or saved, for the user: a missing table
// by its name.
QString LinesFailureCause(const DataError& error)
{
    const QString missing = Connection::MissingTable(error);
    if (missing.isEmpty())
        return Connection::FailureInPlainWords(error);
    // Named as the program names it (a server gives the name in lower case).
    QString table = missing;
    for (const QString& lines : {QStringLiteral("RASI"), QStringLiteral("Milestones")})
        if (missing.compare(lines, Qt::CaseInsensitive) == 0)
            table = lines;
    return QStringLiteral("The table '") + table
        + QStringLiteral("' is missing from the data database.  Please contact Information Services.");
}

} // namespace

// The frames are built by the plan screen once its general tab is (BuildRasiTab).
void PlanForm::RasiPart::Build(QWidget* page) { new QVBoxLayout(page); }

TabSteps PlanForm::RasiPart::Steps()
{
    const QString focus = m_screen.m_screen.focusFields.value(m_tab);
    return {.commands = {{RecordCommand::New, {.focus = focus}}, {RecordCommand::Modify, {.focus = focus}}},
            .shown = [this] { TellMoreLines(); }};
}

bool PlanForm::RasiPart::HasOwner()
{
    Recordset& rs = m_screen.RecordsetOf(0);
    try {
        return m_screen.PlanKey() > 0 && rs.IsOpen() && rs.RecordCount() > 0;
    } catch (const DataError&) {
        return false;
    }
}

bool PlanForm::RasiPart::Load()
{
    PlanForm& s = m_screen;
    s.m_lines = {};
    if (s.PlanKey() <= 0)
        return true;
    try {
        s.m_lines = ReadPlanLines(s.CurrentSession(), s.ClientKey(), s.PlanKey());
    } catch (const DataError& e) {
        WriteLog(s.m_formName + QStringLiteral(": lines not read, error ") + QString::number(e.Number()) + QStringLiteral(": ")
                 + e.Description());
        QApplication::beep();
        ShowMessage(QStringLiteral("The RASI assignments and milestones of this plan could not be read.") + vbCrLf
                        + LinesFailureCause(e),
                    vbOKOnly | vbExclamation);
        return false;
    }
    return true;
}

void PlanForm::RasiPart::Show() { ShowPlanLines(&m_screen, m_screen.m_lines); }

void PlanForm::RasiPart::TellMoreLines()
{
    const PlanLines& lines = m_screen.m_lines;
    if (lines.rasiStored > int(lines.rasi.size()) || lines.milestonesStored > int(lines.milestones.size()))
        ShowStatusMessage(&m_screen, MoreLinesMessage());
}

bool PlanForm::RasiPart::Save()
{
    PlanForm& s = m_screen;
    // Lines belong to a plan that is stored: without the plan's row they
    // would be lines of no plan.
    if (!HasOwner()) {
        QApplication::beep();
        ShowMessage(NoPlanRowMessage(), vbOKOnly | vbExclamation);
        return false;
    }
    try {
        // The lines as read when the edit began tell what changed and what
        // another workstation may have saved since.
        SavePlanLines(s.CurrentSession(), s.ClientKey(), s.PlanKey(), s.m_lines, TypedPlanLines(&s), s.CurrentSession().gUserID);
    } catch (const DataError& e) {
        // The plan keeps the lines it had; the typed ones stay for another try
        // or for Cancel, which shows the lines as stored now.
        if (e.Number() == err::RowChangedByOther) {
            s.SaveConflict(s.RecordsetOf(m_tab), e);
            return false;
        }
        if (e.Number() == kClientNotStored) {
            s.SaveForGoneClient(s.RecordsetOf(m_tab), e);
            return false;
        }
        WriteLog(s.m_formName + QStringLiteral(":UpdateFields: lines not saved, error ") + QString::number(e.Number())
                 + QStringLiteral(": ") + e.Description());
        QApplication::beep();
        ShowMessage(QStringLiteral("Your changes could not be saved.") + vbCrLf + LinesFailureCause(e) + vbCrLf
                        + QStringLiteral("Press Save to try again or Cancel to show the stored values."),
                    vbOKOnly | vbExclamation);
        return false;
    }
    // Told already when they cannot be read again: the saved lines are shown as typed.
    if (!Load())
        s.m_lines = TypedPlanLines(&s);
    return true;
}
