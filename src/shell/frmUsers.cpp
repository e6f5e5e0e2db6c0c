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

#include <QApplication>
#include <QComboBox>

#include <optional>

using namespace platform;

namespace {

// A transaction on a connection, rolled back unless it was committed.
class SaveTransaction {
public:
    explicit SaveTransaction(Connection& connection) : m_connection(connection) { m_connection.BeginTrans(); }
    ~SaveTransaction()
    {
        if (!m_open)
            return;
        try {
            m_connection.RollbackTrans();
        } catch (const DataError&) {
        }
    }
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
    void Commit()
    {
        m_connection.CommitTrans();
        m_open = false;
    }

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace

frmUsers::frmUsers(QWidget* parent)
    : RecordForm(QStringLiteral("frmUsers"), QStringLiteral("Update Users Screen"), parent)
{
    setObjectName(QStringLiteral("frmUsers"));
    auto* central = new QWidget(this);
    SetTabPart(0, std::make_unique<UserTab>(*this), central);
    setCentralWidget(central);

    constexpr int kMask = tbNew | tbModify | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
    static_assert(kMask == 27816);
    Declare({.offered = EveryType(kMask), .reports = {3}, .caller = QStringLiteral("MainMenu")});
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

Recordset& frmUsers::RecordsetOf(int) { return gUsersRecordset; }

void frmUsers::LoadComboBoxes()
{
    LoadComboBox(cboType, UserTypesListSql(), QStringLiteral("ID"), QStringLiteral("UserType"));
    LoadComboBox(cboJobTitle, JobTitlesListSql(), QStringLiteral("ID"), QStringLiteral("JobTitle"));
}

void frmUsers::UpdateFields()
{
    // Only a change that takes type 9 from a stored user can leave the
    // program without an administrator. The administrators are counted in
    // the database when Save is chosen, inside the transaction that stores
    // the change and with their rows locked until it ends: of two
    // workstations that each demote one of the last two, the second waits for
    // the first and is then refused.
    const QVariant type = GetComboValue(cboType);
    const bool demoting = RecordModeOf(0) == ModeModify && (type.isNull() || UserTypeOf(type.toInt()) != UserType::Administrator);
    if (!demoting) {
        RecordForm::UpdateFields();
        return;
    }
    std::optional<SaveTransaction> transaction;
    try {
        transaction.emplace(*gDataConnection);
        if (IsLastAdministrator()) {
            transaction.reset();
            QApplication::beep();
            ShowMessage(LastAdministratorMessage(), vbOKOnly | vbExclamation);
            cboType->setFocus();
            return;  // the typed values and the mode stay
        }
    } catch (const DataError& e) {
        transaction.reset();
        UnexpectedError(QStringLiteral("frmUsers:UpdateFields"), e);
    }
    RecordForm::UpdateFields();
    if (RecordModeOf(0) != ModeBrowse)
        return;  // not stored: the transaction rolls back what was written
    try {
        transaction->Commit();
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("frmUsers:UpdateFields"), e);
    }
}

bool frmUsers::IsLastAdministrator()
{
    return IsOnlyAdministrator(*gDataConnection, gUsersRecordset.Value(QStringLiteral("ID")).toLongLong());
}
