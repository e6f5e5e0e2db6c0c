#pragma once

// What the intake form's screen tests share: the shipped databases with a
// few clients, the signed-in administrator, the form opened offscreen, and
// small helpers that reach and type into its controls by name.
#include "state/FormState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace intake_test {

inline QLineEdit* Box(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }
inline QPlainTextEdit* Lines(QWidget* form, const char* name)
{
    return form->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
}
inline QComboBox* List(QWidget* form, const char* name) { return form->findChild<QComboBox*>(QString::fromLatin1(name)); }
inline QCheckBox* Check(QWidget* form, const char* name) { return form->findChild<QCheckBox*>(QString::fromLatin1(name)); }
inline QTabWidget* Tabs(QWidget* form) { return form->findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

// The data database made as an older release left it: no change counters
// of the clients, nor the triggers that move them.
inline void DropChangeCounters()
{
    for (const char* trigger : {"TR_Intake_Added", "TR_Intake_Deleted", "TR_Intake_Renamed"})
        TestSession().gDataConnection->Execute(QStringLiteral("DROP TRIGGER ") + QString::fromLatin1(trigger));
    TestSession().gDataConnection->Execute(QStringLiteral("DROP TABLE ChangeCounters"));
}

// Types into a box as a user does: the old text selected and deleted first.
inline void Type(QWidget* form, const char* name, const QString& text)
{
    QLineEdit* box = Box(form, name);
    QVERIFY2(box, name);
    QVERIFY2(!box->isReadOnly(), name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void Choose(QWidget* form, const char* name, const QString& caption)
{
    QComboBox* list = List(form, name);
    QVERIFY2(list, name);
    const int index = list->findText(caption);
    QVERIFY2(index >= 0, qPrintable(caption));
    list->setCurrentIndex(index);
}

// A menu command as the user gives it: it must be shown and enabled.
inline void Command(RecordForm* form, const char* item)
{
    QAction* a = form->Menu(QString::fromLatin1(item));
    QVERIFY2(a && a->isVisible() && a->isEnabled(), item);
    a->trigger();
}

inline bool Offered(RecordForm* form, const char* item)
{
    QAction* a = form->Menu(QString::fromLatin1(item));
    return a && a->isVisible() && a->isEnabled();
}

inline void GoTo(frmIntake* form, int tab)
{
    Tabs(form)->setCurrentIndex(tab);
    QCOMPARE(form->CurrentTab(), tab);
}

// The form shown offscreen; its first showing loads it, and every client is in place.
inline std::unique_ptr<frmIntake> OpenIntakeForm()
{
    auto form = std::make_unique<frmIntake>(TestSession());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("form not exposed");
    // Every client's key and the client list, read aside at the first showing.
    if (!QTest::qWaitFor([&form] { return form->RowsWhole(); }, 20000))
        qWarning("the clients were not read");
    return form;
}

// A fresh program folder, with the settings kept inside it.
inline void PrepareIntakeFolder(std::unique_ptr<TestFolder>& folder)
{
    folder = std::make_unique<TestFolder>();
    platform::SettingsStore::SetRoot(folder->Path() + QStringLiteral("settings"));
    gProgramFolder = folder->Path();
    gExeName = QStringLiteral("Intake");
}

// The shipped control database in FOLDER, the data database CONNECT (of
// DATABASE-TYPE 2, a file, or 5, a server) open, and the administrator
// USER-ID signed in.
inline void OpenIntakeDatabasesOn(TestFolder& folder, const QString& connect, int databaseType, qint32 userId)
{
    folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
    QCOMPARE(OpenControlDatabase(TestSession()), 0L);  // names the data database as well: ours follows
    gDatabaseType = databaseType;
    TestSession().gDataConnect = connect;
    TestSession().gDataConnection = std::make_unique<platform::Connection>();
    TestSession().gDataConnection->Open(TestSession().gDataConnect);
    gIntakeRecordset = std::make_unique<platform::Recordset>();
    TestSession().gUserAccess = {9, 0};
    TestSession().gUserID = userId;
    TestSession().gUserFullName = QStringLiteral("Ada Admin");
    TestSession().gCurrentSocSecNo.clear();
    ResetFormState();
}

// The shipped control and data databases in a fresh folder, with ROWS added
// to the data database, and the administrator USER-ID signed in.
inline void OpenIntakeDatabases(std::unique_ptr<TestFolder>& folder, const QStringList& rows, qint32 userId)
{
    PrepareIntakeFolder(folder);
    const QString connect = JetConnection(folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql")));
    OpenIntakeDatabasesOn(*folder, connect, 2, userId);
    for (const QString& row : rows)
        TestSession().gDataConnection->Execute(row);
}

inline void CloseIntakeDatabases(std::unique_ptr<TestFolder>& folder)
{
    platform::ScreenRegistry::UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseIntakeRecordsets();
    TestSession().gDataConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    folder.reset();
}

} // namespace intake_test
