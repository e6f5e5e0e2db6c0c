#pragma once

#include "platform/data/types/DataError.h"
#include "state/UserType.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Session;
namespace platform {
class Connection;
}

// The statements of the record-form framework and the reading of their rows
// into plain values, without any window: the selection lists' rows, the
// field rules of a form, the rules checked before a save, the prompts and the
// client header of the client forms.

// One item of a selection list: the text shown and the row's key.
struct SelectionItem {
    QString text;
    int key = 0;
};

// The rows of a selection list as read for it.
struct SelectionRows {
    enum class Read {
        Complete,      // every row read
        Stopped,       // no rows, or a row that cannot be listed ended the reading
        NoConnection,  // the database could not be opened: nothing was read
        Failed,        // the statement failed
    };
    Read read = Read::Complete;
    QList<SelectionItem> items;  // the rows read before the reading ended
    std::optional<platform::DataError> error;  // why the statement failed (Failed)
};

// Reads the list's rows from the query (passed through CleanSQL) on the
// lists' own connection to CONNECT (the session's gListConnection): opened at
// the first list and kept open for the next ones; opened anew when CONNECT or
// the session's data connection changes, or when it was lost. Rows with an empty text are left out; a
// null key or a number outside 32 bits stops the reading; a key that is no
// number is listed with the key 0. Texts are trimmed.
SelectionRows ReadSelectionList(Session& session, const QString& connect, const QString& query, const QString& keyColumn,
                                const QString& displayColumn, const QVariantList& parameters = {});

// A column of FormFieldsDisabled that older control databases lack: true when
// the table has it.
bool FieldRuleColumnPresent(const QString& column);

// The field rules of a form, as read from FormFieldsDisabled.
struct FieldRuleRow {
    QVariant fieldName;
    QVariant disableOn;
    QVariant tabNumber;
    QVariant fieldSize;
    QVariant helpContextId;  // null where the table has no such column
    QString toolTip;
};
struct FieldRules {
    bool hasHelp = false;
    bool hasTips = false;
    QList<FieldRuleRow> rows;
};
FieldRules ReadFieldRules(const QString& formName);

// The rules checked before a tab of a form is saved, in field order.
struct FieldCheckRow {
    QString fieldName;
    QString description;
    QVariant fieldSize;
    int disableOn = 0;
};
QList<FieldCheckRow> ReadFieldChecks(const QString& formName, int tab);

// The field descriptions of a form (field name, description), in the table's order.
QList<std::pair<QString, QString>> ReadFieldDescriptions(const QString& formName);

// Every client for the client lists (intake form, state authorizations, case
// notes): the key SocSecNo and the text ClientName, "Last, First" (a client
// without both names has no text), in name order.
QString ClientListSql();
// The one client of the Social Security number given as its parameter, as
// ClientListSql lists it: read again after the client was added, renamed or
// deleted.
QString ClientListEntrySql();

// Whether the report catalogue (Reports, control database) holds an active
// row of the form for the user type (UserLevel not above it, where the
// catalogue has the column) of one of the reports the form prints. False
// when it prints none; true when there is no catalogue to go by: the report
// menu then tells what is wrong.
bool FormHasReports(const QString& formName, int userType, const QList<int>& reports);

// The signed-in user's type as the user's row holds it now: Inactive when the user
// was made inactive (a type of 0 or less, as the login reads it; IsActive is
// not what user maintenance inactivates by); none when there is no such row.
std::optional<UserType> ReadUserTypeNow(platform::Connection& data, long long userId);

// The client header shown on the client forms; none when there is no such client.
struct ClientHeader {
    QVariant homePhone;
    QString socSecNo;
    QString lastName;
    QString firstName;
};
std::optional<ClientHeader> ReadClientHeader(platform::Connection& data, const QString& socSecNo);
