#pragma once

// What the tests of the case-outcome screens (closure, follow-up, status
// report) share: the test run on each backend, the program's state around
// each case, and how a row's values read back.
#include "forms/window/FormSetup.h"
#include "forms/template/RecordForm.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QDate>
#include <QVariant>

#include <memory>

inline const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");

// A test of outcome screens over the shipped databases on one backend.
class OutcomeScreenTest : public FormTestCase {
public:
    using FormTestCase::FormTestCase;

protected:
    // The data database NAME made on the backend and the control file opened;
    // false (the run skipped) only where no server is configured, which CI refuses.
    bool StartRun(const QString& name)
    {
        m_connect = StartFormTest(m_backend, name, ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            return false;
        OpenControlFile(m_folder);
        return true;
    }

    // Before a case: the data connection open holding the case's rows
    // (ADD_ROWS), user 4 signed in with modify rights, no client, plan or
    // authorization current.
    void StartCase(void (*addRows)(platform::Connection&))
    {
        OpenDataConnection(m_connect);
        addRows(*TestSession().gDataConnection);
        TestSession().gUserAccess[0] = 3;
        TestSession().gUserID = 4;
        TestSession().gServiceID = 0;
        TestSession().gAuthorizationID = 0;
        TestSession().gCurrentSocSecNo.clear();
        ResetFormState();
    }

    // After a case: every screen unloaded, the intake form's record sets and
    // the connection closed, no client current.
    static void EndCase()
    {
        gShowReportMenu = nullptr;
        UnloadScreens();
        CloseIntakeRecordsets();
        TestSession().gDataConnection.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // The screen FORM opened on CLIENT, made current as the intake form does.
    template <typename Form> std::unique_ptr<Form> OpenOn(const QString& client)
    {
        TestSession().gCurrentSocSecNo = client;
        return ShowForm<Form>();
    }
};

// Whether New is offered, on the toolbar and in the menu.
inline bool NewOffered(RecordForm* form)
{
    QAction* button = ToolbarButton(form, QStringLiteral("new"));
    return button && button->isEnabled() && form->Menu(QStringLiteral("mnuNew"))->isEnabled();
}

// A stored date as its ISO day, or "<null>".
inline QString DateText(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString().left(10); }

// A closure of the client's plan: closed 03/01/2024, the client told
// 03/02/2024, the counselor 03/03/2024, entered 03/04/2024 by user 1.
inline void AddClosure(const QString& client, int serviceId)
{
    TestSession().gDataConnection->Execute(
        QStringLiteral("INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, ClientNotificationDate, "
                       "CounselorNotificationDate, EntryDate, EnteredBy) VALUES (?, ?, ?, 'moved away', ?, ?, ?, 1)"),
        {client, serviceId, QDate(2024, 3, 1), QDate(2024, 3, 2), QDate(2024, 3, 3), QDate(2024, 3, 4)});
}

// The client's closures as stored, by plan: plan, close date, reason, client
// and counselor notification dates, entry date and who saved.
inline QString StoredClosures(const QString& client)
{
    platform::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM CaseClosures WHERE SocSecNo = ? ORDER BY ServiceID"), *TestSession().gDataConnection,
            platform::adOpenStatic, platform::adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto v = [&rs](const char* column) { return rs.Value(QString::fromLatin1(column)); };
        rows << QStringList{Render(v("ServiceID")),         DateText(v("CloseDate")),
                            Render(v("ClosureReason")),     DateText(v("ClientNotificationDate")),
                            DateText(v("CounselorNotificationDate")), DateText(v("EntryDate")),
                            Render(v("EnteredBy"))}
                    .join(u',');
    }
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u'|');
}

// A follow-up for the client's case with its dates (30, 60, 90 days,
// counselor notified, entered) and authorization.
inline void AddFollowUp(const QString& client, int serviceId, const QVariant& authorizationId)
{
    TestSession().gDataConnection->Execute(
        QStringLiteral("INSERT INTO FollowUp (SocSecNo, ServiceID, Date30Day, Date60Day, Date90Day, IsCaseClosure, "
                       "CaseClosureExplain, FollowUpServices, DrCounselorNotified, DrCounselorNotifyDate, EntryDate, "
                       "EnteredBy, AuthorizationID) VALUES (?, ?, ?, ?, ?, False, 'none', 'coaching', True, ?, ?, 1, ?)"),
        {client, serviceId, QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 4, 1), QDate(2024, 4, 2), QDate(2024, 4, 3),
         authorizationId});
}

// The client's follow-ups as stored: case, the five dates, closure flag,
// services, entered by and authorization, in entry-date order.
inline QString StoredFollowUps(const QString& client)
{
    platform::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM FollowUp WHERE SocSecNo = ? ORDER BY EntryDate"), *TestSession().gDataConnection,
            platform::adOpenStatic, platform::adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto v = [&rs](const char* column) { return rs.Value(QString::fromLatin1(column)); };
        rows << QStringList{Render(v("ServiceID")),
                            DateText(v("Date30Day")),
                            DateText(v("Date60Day")),
                            DateText(v("Date90Day")),
                            DateText(v("DrCounselorNotifyDate")),
                            DateText(v("EntryDate")),
                            QString::number(v("IsCaseClosure").toInt() != 0),
                            Render(v("FollowUpServices")),
                            Render(v("EnteredBy")),
                            Render(v("AuthorizationID"))}
                    .join(u',');
    }
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u'|');
}

// A status report of the client's plan, entered by user 1: late, coaching,
// evaluated 09/01/2024.
inline void AddReport(platform::Connection& c, int sequence, const QString& client, int plan, const QDate& entry,
                      const QVariant& authorization)
{
    c.Execute(QStringLiteral("INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, "
                             "ServicesInProgress, WrittenEvaluationDate, EnteredBy, AuthorizationID) "
                             "VALUES (?, ?, ?, ?, 'late', 'coaching', ?, 1, ?)"),
              {sequence, client, plan, entry, QDate(2024, 9, 1), authorization});
}

// The client's status reports as stored, in Sequence order: number, plan,
// entry date, reason, services, evaluation date, entered by, authorization.
inline QString StoredReports(const QString& client)
{
    platform::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM StatusReport WHERE SocSecNo = ? ORDER BY Sequence"), *TestSession().gDataConnection,
            platform::adOpenStatic, platform::adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto v = [&rs](const char* column) { return rs.Value(QString::fromLatin1(column)); };
        rows << QStringList{Render(v("Sequence")),          Render(v("ServiceID")),  DateText(v("EntryDate")),
                            Render(v("IncompleteReason")),  Render(v("ServicesInProgress")),
                            DateText(v("WrittenEvaluationDate")), Render(v("EnteredBy")), Render(v("AuthorizationID"))}
                    .join(u',');
    }
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u'|');
}
