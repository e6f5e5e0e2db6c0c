#pragma once

// What the plan-screen tests share: the program's state around each case,
// the screen's parts by name, the plan row as stored, and edits of a tab
// written as a table.
#include "forms/window/FormSetup.h"
#include "forms/template/RecordForm.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QCheckBox>
#include <QList>
#include <QPlainTextEdit>
#include <QTabWidget>

// Before a case: the data connection open on CONNECT holding the case's rows
// (ADD_ROWS), user 4 signed in with modify rights, no client or plan current.
inline void StartPlanCase(const QString& connect, void (*addRows)(platform::Connection&))
{
    OpenDataConnection(connect);
    addRows(*TestSession().gDataConnection);
    TestSession().gUserAccess[0] = 3;
    TestSession().gUserID = 4;
    TestSession().gServiceID = 0;
    TestSession().gCurrentSocSecNo.clear();
    ResetFormState();
}

// After a case: every screen unloaded, the connection closed, no client current.
inline void EndPlanCase()
{
    gShowReportMenu = nullptr;
    UnloadScreens();
    TestSession().gDataConnection.reset();
    TestSession().gCurrentSocSecNo.clear();
}

inline QCheckBox* Check(QWidget* form, const char* name) { return form->findChild<QCheckBox*>(QString::fromLatin1(name)); }
inline QTabWidget* Tabs(QWidget* form) { return form->findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

// The client's row of the plan TABLE, those COLUMNS only ("<no row>" without one).
inline QString StoredPlanColumns(const QString& table, const QString& client, const QStringList& columns)
{
    platform::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table
                + QStringLiteral(" WHERE SocSecNo = ?"),
            *TestSession().gDataConnection, platform::adOpenStatic, platform::adLockReadOnly, {client});
    return rs.Eof() ? QStringLiteral("<no row>") : Rows(rs);
}

// One edit of a tab, by control: a check box ticked ("1") or not ("0"), a
// list's item chosen, a box's text typed; and what the control shows once
// the tab is shown again (null: the value itself).
struct Edit {
    const char* control;
    QString value;
    QString shown = QString();
};
using Edits = QList<Edit>;

inline void Apply(QWidget* form, const Edits& edits)
{
    for (const Edit& edit : edits) {
        const QString name = QString::fromLatin1(edit.control);
        if (name.startsWith(QStringLiteral("chk")))
            Check(form, edit.control)->setChecked(edit.value == QStringLiteral("1"));
        else if (name.startsWith(QStringLiteral("cbo")))
            Choose(form, edit.control, edit.value);
        else if (auto* lines = form->findChild<QPlainTextEdit*>(name))
            lines->setPlainText(edit.value);
        else
            Type(form, edit.control, edit.value);
    }
}
