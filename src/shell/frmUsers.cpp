#include "shell/frmUsers.h"

#include "services/ErrorReport.h"
#include "forms/window/SetToolBar.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "forms/controls/SelectionLists.h"
#include "shell/frmUsersData.h"
#include "shell/frmUsersTab.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/UserType.h"
#include "state/Session.h"

#include <QComboBox>

using namespace platform;

frmUsers::frmUsers(Session& session, QWidget* parent)
    : RecordForm(session, QStringLiteral("frmUsers"), QStringLiteral("Update Users Screen"), parent)
{
    setObjectName(QStringLiteral("frmUsers"));
    auto* central = new QWidget(this);
    SetTabPart(0, std::make_unique<UserTab>(*this), central);
    setCentralWidget(central);

    constexpr int kMask = tbNew | tbModify | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
    static_assert(kMask == 27816);
    Declare({.offered = EveryType(kMask),
             .reports = {3},
             .caller = QStringLiteral("MainMenu"),
             .rows = {RowsSource::Held(gUsersRecordset)},
             // Modify starts on the user's type, the change most often made.
             .steps = {{.commands = {{Command::Modify, {.focus = QStringLiteral("cboType")}}}}},
             .savingInTransaction = [this](int, bool adding) { return KeepsAnAdministrator(adding); }});
    SetQuery(0, UserListSql());
    SetGeneratedKey(0, QStringLiteral("UserNames"), QStringLiteral("ID"));
    DeclareFields(0, UserTab::Fields());
    SetFirstField(QStringLiteral("txtFirstName"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

QString frmUsers::LastAdministratorMessage()
{
    return QStringLiteral("At least one active administrator must remain.") + vbCrLf + QStringLiteral("Update Canceled.");
}

void frmUsers::LoadComboBoxes()
{
    LoadComboBox(CurrentSession(), cboType, UserTypesListSql(), QStringLiteral("ID"), QStringLiteral("UserType"));
    LoadComboBox(CurrentSession(), cboJobTitle, JobTitlesListSql(), QStringLiteral("ID"), QStringLiteral("JobTitle"));
}

SaveRefusal frmUsers::KeepsAnAdministrator(bool adding)
{
    // Only a change that takes type 9 from a stored user can leave the
    // program without an administrator. The administrators are counted in
    // the database inside the transaction that stores the change, with
    // their rows locked until it ends: of two workstations that each demote
    // one of the last two, the second waits for the first and is then refused.
    const QVariant type = GetComboValue(cboType);
    const bool demoting = !adding && (type.isNull() || UserTypeOf(type.toInt()) != UserType::Administrator);
    if (demoting && IsLastAdministrator())
        return {LastAdministratorMessage(), QStringLiteral("cboType")};
    return {};
}

bool frmUsers::IsLastAdministrator()
{
    return IsOnlyAdministrator(*CurrentSession().gDataConnection, gUsersRecordset.Value(QStringLiteral("ID")).toLongLong());
}
