// Every form that lists clients shows one list, read once for the data
// connection: a client added or renamed on the intake form, or read again
// after it was deleted, changes the list on every open form at once, and
// each form keeps the client it shows chosen in it. On the file database and
// on the MariaDB test server.
#include "authorizations/frmStateAuthorization.h"
#include "casenotes/frmCaseNotes.h"
#include "forms/clientlist/ClientList.h"
#include "forms/clientlist/ListLaidOutAhead.h"
#include "forms/statements/FormsData.h"
#include "intake/IntakeFormFixture.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "rules/Formatting.h"
#include "services/CloseDatabases.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>
#include <tuple>

using namespace platform;
using namespace intake_test;

namespace {

const QString kAdams = QStringLiteral("012345678");
const QString kBaker = QStringLiteral("223456789");
const QString kClark = QStringLiteral("323456789");
const QString kAaron = QStringLiteral("111223333");

QString ShippedDataWithClients()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll())
        + QStringLiteral("\nINSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('012345678', 1, 'Ann', 'Adams', 'F');\n"
                         "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('223456789', 2, 'Bob', 'Baker', 'M');\n"
                         "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('323456789', 1, 'Cy', 'Clark', 'M');\n");
}

QString Items(const QAbstractItemModel* model)
{
    QStringList items;
    for (int i = 0; i < model->rowCount(); ++i)
        items << model->index(i, 0).data().toString() + u'=' + QString::number(model->index(i, 0).data(Qt::UserRole).toLongLong());
    return items.join(u'|');
}

QString Items(const QComboBox* list) { return Items(list->model()); }

// Where a test holds a reading aside (HoldClientListReadings): once, until let go.
struct Hold {
    std::atomic<bool> once{false};
    QSemaphore reached, go;
};

// The readings aside from now on held once at their row HELDAT (0: before
// their statement) until let go, and failing there where FAILS; no longer
// held once this goes.
class HeldReadings {
public:
    explicit HeldReadings(qint64 heldAt, bool fails = false)
    {
        HoldClientListReadings([hold = m_hold, heldAt, fails](qint64 rows) {
            if (rows != heldAt || hold->once.exchange(true))
                return;
            hold->reached.release();
            hold->go.acquire();
            if (fails)
                throw DataError(3146, QStringLiteral("Lost connection to server during query"));
        });
    }
    ~HeldReadings()
    {
        HoldClientListReadings({});
        m_hold->go.release();
    }
    HeldReadings(const HeldReadings&) = delete;
    HeldReadings& operator=(const HeldReadings&) = delete;

    bool Reached() const { return m_hold->reached.tryAcquire(1, 60000); }
    void LetGo() const { m_hold->go.release(); }

private:
    std::shared_ptr<Hold> m_hold = std::make_shared<Hold>();
};

// The client list as the selection lists read theirs, item by item as Items shows them.
QString ReadTheSelectionListWay(int* answer)
{
    const SelectionRows rows = ReadSelectionList(TestSession(), TestSession().gDataConnect, ClientListSql(), QStringLiteral("SocSecNo"),
                                                 QStringLiteral("ClientName"));
    *answer = rows.read == SelectionRows::Read::Complete ? 0 : -1;
    QStringList items;
    for (const SelectionItem& item : rows.items)
        items << item.text + u'=' + QString::number(item.key);
    return items.join(u'|');
}

} // namespace

class TestSharedClientList : public QObject {
    Q_OBJECT

public:
    explicit TestSharedClientList(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;
    QString m_connect;

    bool OnServer() const { return m_backend == QLatin1String("mariadb"); }

    // The form's list has the client its header shows chosen.
    static void ShowsOneClient(QWidget* form, const QString& ssn)
    {
        QComboBox* list = List(form, "cboClients");
        QCOMPARE(list->currentData().toLongLong(), ssn.toLongLong());
        QCOMPARE(Box(form, "txtSSN")->text(), FormatSSN(ssn));
    }

    // A data connection opened anew (no list read for it yet, as at a
    // sign-in), with CURRENT the current client.
    void NewDataConnection(const QString& current)
    {
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(m_connect);
        TestSession().gCurrentSocSecNo = current;
    }

    // Client Intake (INTAKE) or the case-note journal, shown.
    static std::unique_ptr<QWidget> ShowClientScreen(bool intake)
    {
        std::unique_ptr<QWidget> screen;
        if (intake)
            screen = std::make_unique<frmIntake>(TestSession());
        else
            screen = std::make_unique<frmCaseNotes>(TestSession());
        screen->show();
        return screen;
    }

    static void SaveName(frmIntake* form, const char* box, const QString& name)
    {
        Command(form, "mnuModify");
        Type(form, box, name);
        Command(form, "mnuSave");
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
    }

    // OTHER opened as another workstation's connection, which adds client
    // SSN without a first name: the list leaves it out, the intake's keys have it.
    void OpenOtherAddingNameless(Connection& other, const QString& ssn)
    {
        other.Open(m_connect);
        other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, LastName, Sex) VALUES (?, 1, 'Baker', 'F')"), {ssn});
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        PrepareIntakeFolder(m_folder);
        m_connect = FixtureConnection(m_backend, QStringLiteral("shared_client_list"), ShippedDataWithClients(), *m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenIntakeDatabasesOn(*m_folder, m_connect, OnServer() ? 5 : 2, 1);
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    }

    void cleanup() { CloseIntakeDatabases(m_folder); }

    void everyFormFollowsTheChangesOfTheOneList()
    {
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kClark;
        auto intake = OpenIntakeForm();
        auto journal = std::make_unique<frmCaseNotes>(TestSession());
        journal->show();
        auto authorizations = std::make_unique<frmStateAuthorization>(TestSession());
        authorizations->show();
        QComboBox* shown = List(intake.get(), "cboClients");
        QComboBox* others[] = {List(journal.get(), "cboClients"), List(authorizations.get(), "cboClients")};
        for (QComboBox* list : others)
            QCOMPARE(list->model(), shown->model());
        const QString start = QStringLiteral("Adams, Ann=12345678|Baker, Bob=223456789|Clark, Cy=323456789");
        QCOMPARE(Items(shown), start);
        ShowsOneClient(journal.get(), kClark);
        ShowsOneClient(authorizations.get(), kClark);

        // Added on the intake form: listed everywhere, in name order.
        intake->activateWindow();
        GoTo(intake.get(), 1);
        Command(intake.get(), "mnuNew");
        Type(intake.get(), "txtSocSecNo", kAaron);
        Choose(intake.get(), "cboStatusID", QStringLiteral("New Client"));
        Type(intake.get(), "txtFirstName", QStringLiteral("Al"));
        Type(intake.get(), "txtLastName", QStringLiteral("Aaron"));
        Choose(intake.get(), "cboSex", QStringLiteral("Male"));
        Command(intake.get(), "mnuSave");
        QCOMPARE(Items(others[0]), QStringLiteral("Aaron, Al=111223333|") + start);
        ShowsOneClient(intake.get(), kAaron);
        ShowsOneClient(journal.get(), kClark);
        ShowsOneClient(authorizations.get(), kClark);

        // Renamed on the intake form: the item moves to its new place.
        Choose(intake.get(), "cboClients", QStringLiteral("Adams, Ann"));
        ShowsOneClient(intake.get(), kAdams);
        SaveName(intake.get(), "txtLastName", QStringLiteral("Young"));
        const QString renamed = QStringLiteral("Aaron, Al=111223333|Baker, Bob=223456789|Clark, Cy=323456789|Young, Ann=12345678");
        for (QComboBox* list : others)
            QCOMPARE(Items(list), renamed);
        ShowsOneClient(intake.get(), kAdams);
        QCOMPARE(shown->currentText(), QStringLiteral("Young, Ann"));
        ShowsOneClient(journal.get(), kClark);

        // A first name changed keeps the item's place and changes its text.
        SaveName(intake.get(), "txtFirstName", QStringLiteral("Anne"));
        QCOMPARE(others[1]->itemText(3), QStringLiteral("Young, Anne"));

        // A client deleted (here by another workstation) and read again
        // leaves every list; the client each form shows stays chosen.
        {
            Connection other;
            other.Open(m_connect);
            other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {kBaker});
        }
        ClientListChanged(TestSession(), kBaker);
        QCOMPARE(Items(others[0]),
                 QStringLiteral("Aaron, Al=111223333|Clark, Cy=323456789|Young, Anne=12345678"));
        ShowsOneClient(intake.get(), kAdams);
        ShowsOneClient(journal.get(), kClark);
        ShowsOneClient(authorizations.get(), kClark);

        // Choosing in one form's list moves only that form.
        Choose(journal.get(), "cboClients", QStringLiteral("Aaron, Al"));
        ShowsOneClient(journal.get(), kAaron);
        ShowsOneClient(authorizations.get(), kClark);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        authorizations.reset();
        journal.reset();
    }

    // The shared list, read in one pass by position, lists what the selection
    // lists' reader lists, in its order, with its keys and its answer: names
    // missing (no item), the same name twice, a key that is no number (0),
    // names with blanks around them, a key that no list can hold (the reading
    // stops there), and no client at all.
    void theListReadsAsTheSelectionListsRead_data()
    {
        QTest::addColumn<QStringList>("rows");  // SocSecNo, FirstName, LastName; "-" for NULL
        QTest::addColumn<QString>("listed");  // items the list has, side by side
        QTest::newRow("names missing, twice, keys no number")
            << QStringList{"000000001,Al,-", "000000002,-,Ames", "412345678,Bob,Baker", "512345678,Bob,Baker",
                           "ABCDEFGHI,Dee,Dunn", "00000001X,Eve,Ember", " 0000003,Fay,Fox", "612345678,  Gus ,Gray",
                           "712345678,Hal, Hunt"}
            << QStringLiteral("Baker, Bob=412345678|Baker, Bob=512345678");
        QTest::newRow("non-ASCII and long names")
            << QStringList{"412345678,Maria Guadalupe,Rodriguez-Villanueva",
                           QStringLiteral("512345678,Jos\u00e9 Mar\u00eda,N\u00fa\u00f1ez-Guti\u00e9rrez"),
                           QStringLiteral("612345678,\u00a0\u00c5se\u00a0,\u00a0Quinn"),  // no-break spaces around
                           QStringLiteral("712345678,\u5c0f\u9f8d,\u674e"),
                           QStringLiteral("812345678,") + QString(50, u'\u9f8d') + u',' + QString(50, u'\u5c0f'),  // 302 bytes
                           QString::fromUtf8("912345678,\U0001D49Cl,\U0001D49Cdams")}
            << QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe=412345678|Quinn, \u00a0\u00c5se=612345678|");
        QTest::newRow("a key no list holds stops the reading") << QStringList{"9e99,Al,Allen", "812345678,Zed,Zane"} << QString();
        QTest::newRow("no client") << QStringList{} << QString();
    }
    void theListReadsAsTheSelectionListsRead()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, listed);
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Intake"));
        for (const QString& row : rows) {
            QVariantList values;
            for (const QString& value : row.split(u','))
                values << (value == u"-" ? QVariant() : QVariant(value));
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                                    "VALUES (?, 1, ?, ?, 'F')"),
                                     values);
        }
        int oldAnswer = 0;
        const QString expected = ReadTheSelectionListWay(&oldAnswer);
        QCOMPARE(ReloadClientList(TestSession()), oldAnswer);
        QCOMPARE(Items(SharedClientList(TestSession())), expected);
        QVERIFY2(expected.contains(listed), qPrintable(expected));
    }

    // A client added or renamed elsewhere with a long or non-ASCII name, read
    // again, is put where reading the whole list anew lists it, its text as
    // that reading gives it.
    void aClientReadAgainIsPutWhereTheWholeListListsIt()
    {
        ClientListModel* model = SharedClientList(TestSession());
        QCOMPARE(model->rowCount(), 3);
        const QString update = QStringLiteral("UPDATE Intake SET FirstName = ?, LastName = ? WHERE SocSecNo = ?");
        const QString insert = QStringLiteral(
            "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES (?, 1, ?, ?, 'F')");
        // SocSecNo, FirstName, LastName; an update where the client is listed.
        const QList<QStringList> changes{
            {kAdams, QStringLiteral("J\u00f3hanna Mar\u00eda"), QStringLiteral("Baker-\u00d3lafsd\u00f3ttir")},
            {QStringLiteral("412345678"), QStringLiteral("Maria Guadalupe"), QStringLiteral("Rodriguez-Villanueva")},
            {QStringLiteral("512345678"), QString(50, u'\u5c0f'), QString(50, u'\u9f8d')},  // 302 bytes
            {QStringLiteral("612345678"), QStringLiteral("\u00a0\u00c5se\u00a0"), QStringLiteral("Quinn")},
            {kClark, QStringLiteral("Al"), QStringLiteral("aaron")},
        };
        for (const QStringList& change : changes) {
            {
                Connection other;
                other.Open(m_connect);
                if (change[0] == kAdams || change[0] == kClark)
                    other.Execute(update, {change[1], change[2], change[0]});
                else
                    other.Execute(insert, {change[0], change[1], change[2]});
            }
            ClientListChanged(TestSession(), change[0]);
        }
        const QString put = Items(model);
        QCOMPARE(ReloadClientList(TestSession()), 0);
        QCOMPARE(put, Items(model));
        QVERIFY(put.startsWith(QStringLiteral("aaron, Al=323456789|Baker, Bob=223456789|Baker-\u00d3lafsd\u00f3ttir, J\u00f3hanna Mar\u00eda=12345678|")));
        QVERIFY(put.contains(QStringLiteral("|Quinn, \u00a0\u00c5se=612345678|Rodriguez-Villanueva, Maria Guadalupe=412345678|")));
    }

    // Dropped down, the list shows every client in name order, long names
    // whole, and the client picked in it with the keys becomes the form's.
    void theListDropsDownWithEveryClient()
    {
        ScriptedMessages messages;
        for (const auto& [ssn, first, last] :
             {std::tuple{"412345678", "Maria Guadalupe", "Rodriguez-Villanueva"}, {"512345678", "Ann", "Adams"},
              {"612345678", "Jean-Christophe", "Abernathy-Ouellette"}})
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                                    "VALUES (?, 1, ?, ?, 'F')"),
                                     {QString::fromLatin1(ssn), QString::fromLatin1(first), QString::fromLatin1(last)});
        TestSession().gCurrentSocSecNo = kBaker;
        auto intake = OpenIntakeForm();
        QComboBox* list = List(intake.get(), "cboClients");
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        int answer = 0;
        QCOMPARE(Items(view->model()), ReadTheSelectionListWay(&answer));
        QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("Abernathy-Ouellette, Jean-Christophe"));
        QCOMPARE(view->currentIndex().row(), 3);  // Baker, Bob, chosen
        for (const char* name : {"Rodriguez-Villanueva, Maria Guadalupe", "Abernathy-Ouellette, Jean-Christophe"})
            QVERIFY2(view->viewport()->width() >= view->fontMetrics().horizontalAdvance(QString::fromLatin1(name)), name);
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Clark, Cy"));
        ShowsOneClient(intake.get(), kClark);
        list->showPopup();
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
        ShowsOneClient(intake.get(), QStringLiteral("412345678"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // Filled with every client, the box of a form's list keeps the size the
    // form gave it and the window keeps its shape, at any font size: the
    // box's height is its text's, as a box that measures its names has it.
    void theBoxKeepsItsSizeOnceFilled_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("small font") << 7;
        QTest::newRow("usual font") << 9;
        QTest::newRow("large font") << 16;
    }

    void theBoxKeepsItsSizeOnceFilled()
    {
        QFETCH(int, points);
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                                "VALUES ('412345678', 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F')"));
        NewDataConnection(kBaker);  // no list read for it yet: the client is shown alone first
        auto form = std::make_unique<frmCaseNotes>(TestSession());
        QFont font = form->font();
        font.setPointSize(points);
        form->setFont(font);
        form->show();
        QComboBox* list = List(form.get(), "cboClients");
        QCOMPARE(list->count(), 1);
        const QSize window = form->size(), box = list->size();
        QTRY_COMPARE(list->count(), 4);
        QTest::qWait(20);  // the layout after the filling
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        QCOMPARE(form->size(), window);
        QCOMPARE(list->size(), box);
        QComboBox measured;
        measured.setFont(list->font());
        for (int row = 0; row < list->count(); ++row)
            measured.addItem(list->itemText(row));
        QCOMPARE(list->sizeHint().height(), measured.sizeHint().height());
    }

    // Every reading anew lets the list read before go first (it is emptied,
    // then filled once): a form opened again and again never holds two
    // lists. Where no other workstation changed the clients, the list read
    // before stays as it is (a drop-down open on it is not reset).
    void anotherOpenHoldsOneList_data()
    {
        QTest::addColumn<bool>("addedElsewhere");
        QTest::addColumn<QList<int>>("resets");  // the list's rows after each reset
        QTest::newRow("a client added elsewhere before each open") << true << QList<int>{0, 0};  // emptied, then filled as read
        QTest::newRow("nothing changed") << false << QList<int>{};
    }
    void anotherOpenHoldsOneList()
    {
        QFETCH(bool, addedElsewhere);
        QFETCH(QList<int>, resets);
        TestSession().gCurrentSocSecNo = kBaker;
        ClientListModel* model = SharedClientList(TestSession());
        QList<int> afterEachReset;
        const QMetaObject::Connection watch = QObject::connect(
            model, &QAbstractItemModel::modelReset, model, [&afterEachReset, model] { afterEachReset << model->rowCount(); });
        auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
        const QString added[] = {QStringLiteral("901000001"), QStringLiteral("901000002")};
        for (int open = 0; open < 2; ++open) {
            if (addedElsewhere) {
                Connection other;
                other.Open(m_connect);
                other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                             "VALUES (?, 1, 'Zoe', ?, 'F')"),
                              {added[open], QStringLiteral("Zimmermann-%1").arg(open)});
            }
            auto intake = OpenIntakeForm();
            QCOMPARE(List(intake.get(), "cboClients")->model(), model);
            ShowsOneClient(intake.get(), kBaker);
        }
        unwatch.dismiss();
        QObject::disconnect(watch);
        QCOMPARE(afterEachReset, resets);
        QCOMPARE(Items(model), QStringLiteral("Adams, Ann=12345678|Baker, Bob=223456789|Clark, Cy=323456789")
                                   + QString::fromLatin1(addedElsewhere ? "|Zimmermann-0, Zoe=901000001|Zimmermann-1, Zoe=901000002" : ""));
    }

    // The journal opened before any other client form shows its own client
    // at once, alone in the list until every client is read off the
    // window's thread, and then lists every client as the selection lists'
    // reader does, its client still chosen; a press on the list before then
    // drops it down once it is filled.
    void theJournalOpenedFirstListsEveryClient_data()
    {
        QTest::addColumn<int>("use");
        QTest::newRow("window stands") << 0;
        QTest::newRow("list pressed") << 1;
        QTest::newRow("key on the list") << 2;
    }

    void theJournalOpenedFirstListsEveryClient()
    {
        QFETCH(int, use);
        NewDataConnection(kBaker);
        auto journal = std::make_unique<frmCaseNotes>(TestSession());
        journal->show();
        QComboBox* list = List(journal.get(), "cboClients");
        ShowsOneClient(journal.get(), kBaker);
        if (!ClientListRead(TestSession()))
            QCOMPARE(Items(list), QStringLiteral("Baker, Bob=223456789"));
        if (use == 1)
            QTest::mousePress(list, Qt::LeftButton);
        else if (use == 2)
            QTest::keyPress(list, Qt::Key_Shift);
        int answer = 0;
        QTRY_COMPARE(Items(list), ReadTheSelectionListWay(&answer));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->model(), SharedClientList(TestSession()));
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        ShowsOneClient(journal.get(), kBaker);
        if (use == 1) {
            QAbstractItemView* view = list->view();
            QTRY_VERIFY(view->isVisible());
            QCOMPARE(view->model()->rowCount(), 3);
            QCOMPARE(view->currentIndex().row(), 1);  // Baker, Bob, chosen
            list->hidePopup();
        }
    }

    // Read aside right after a sign-in, the list is whole before a screen
    // opens: Case Notes and Client Intake then list every client at once
    // (nothing else read for them), while another workstation's client
    // added meanwhile still reaches the list when a screen loads.
    void aListReadAtSignInShowsAtOnce_data()
    {
        QTest::addColumn<bool>("intake");
        QTest::addColumn<bool>("addedElsewhere");
        QTest::newRow("case notes") << false << false;
        QTest::newRow("client intake") << true << false;
        QTest::newRow("client intake, a client added elsewhere") << true << true;
    }
    void aListReadAtSignInShowsAtOnce()
    {
        QFETCH(bool, intake);
        QFETCH(bool, addedElsewhere);
        NewDataConnection(kBaker);
        ReadClientListAtSignIn(TestSession());
        QTRY_VERIFY(ClientListRead(TestSession()));
        QVERIFY(!ClientListReadingAside());
        QCOMPARE(SharedClientList(TestSession())->rowCount(), 3);
        if (addedElsewhere) {
            Connection other;
            other.Open(m_connect);
            other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                         "VALUES (?, 1, 'Al', 'Aaron', 'M')"),
                          {kAaron});
        }
        const std::unique_ptr<QWidget> screen = ShowClientScreen(intake);
        QComboBox* list = List(screen.get(), "cboClients");
        if (!addedElsewhere) {
            // No event taken in since the show: nothing more was read for it.
            QCOMPARE(list->model(), SharedClientList(TestSession()));
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        }
        int answer = 0;
        QTRY_COMPARE(Items(list), ReadTheSelectionListWay(&answer));
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        if (auto* form = qobject_cast<frmIntake*>(screen.get())) {
            QTRY_VERIFY(form->RowsWhole());
            QCOMPARE(list->count(), addedElsewhere ? 4 : 3);
            QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        }
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the screen and its list to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot)) {
            const QString name = shot + QStringLiteral("/signin-%1-%2").arg(m_backend, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
            QTest::mouseClick(list, Qt::LeftButton);
            QTRY_VERIFY(list->view()->isVisible());
            screen->grab().save(name + QStringLiteral(".png"));
            list->view()->window()->grab().save(name + QStringLiteral("-list.png"));
            list->hidePopup();
        }
    }

    // A form closed while its clients are still read aside does not wait
    // for the reading: it is cancelled, and a screen that waited for the
    // same reading is given its list by a reading of its own.
    void aFormClosedWhileItsReadingRunsWaitsForNothing()
    {
        NewDataConnection(kBaker);
        auto intake = std::make_unique<frmIntake>(TestSession());
        intake->show();
        QVERIFY(!intake->RowsWhole());
        QVERIFY(ClientListReadingAside());
        auto journal = std::make_unique<frmCaseNotes>(TestSession());
        journal->show();  // waits for the intake form's reading
        intake.reset();
        QComboBox* list = List(journal.get(), "cboClients");
        int answer = 0;
        QTRY_COMPARE(Items(list), ReadTheSelectionListWay(&answer));
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        QTRY_VERIFY(!ClientListReadingAside());
    }

    // Pressed while every client is still read aside, a list drops down
    // with the clients read so far and the rest are added as they are read,
    // in order and each once, its client kept chosen (its name in the box
    // until its item comes); the form hears no choice. Pressed before any
    // client is read, it drops down with the first; a client another
    // workstation added before the statement ran is listed.
    void aListPressedWhileReadShowsTheClientsReadSoFar_data()
    {
        QTest::addColumn<bool>("intake");
        QTest::addColumn<qint64>("heldAt");  // rows read when the press comes
        QTest::newRow("case notes, two clients read") << false << qint64(2);
        QTest::newRow("client intake, two clients read") << true << qint64(2);
        QTest::newRow("case notes, none read, a client added elsewhere") << false << qint64(0);
        QTest::newRow("client intake, none read, a client added elsewhere") << true << qint64(0);
    }
    void aListPressedWhileReadShowsTheClientsReadSoFar()
    {
        QFETCH(bool, intake);
        QFETCH(qint64, heldAt);
        Connection other;
        other.Open(m_connect);
        for (const auto& [ssn, first, last] :
             {std::tuple{"412345678", "Maria Guadalupe", "Rodriguez-Villanueva"}, {"111223333", "Al", "Aaron"},
              {"512345678", "Sean", "O'Brien"}, {"612345678", "Lan", "Nguyen Thi"}})
            other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES (?, 1, ?, ?, 'F')"),
                          {QString::fromLatin1(ssn), QString::fromLatin1(first), QString::fromLatin1(last)});
        NewDataConnection(kBaker);  // third in name order
        const HeldReadings held(heldAt);
        const std::unique_ptr<QWidget> screen = ShowClientScreen(intake);
        QVERIFY(held.Reached());
        if (heldAt == 0)  // before its statement: a file database's reader would keep the writer out later
            other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES (?, 1, 'Zoe', 'Abbott', 'F')"),
                          {QStringLiteral("712345678")});
        QComboBox* list = List(screen.get(), "cboClients");
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        if (heldAt == 0) {
            QTest::qWait(50);
            QVERIFY(!view->isVisible());  // nothing to show yet
        } else {
            QTRY_VERIFY(view->isVisible());
            QCOMPARE(Items(list), QStringLiteral("Aaron, Al=111223333|Adams, Ann=12345678"));
            QCOMPARE(list->currentIndex(), -1);  // Baker, Bob, not read yet
            QCOMPARE(list->placeholderText(), QStringLiteral("Baker, Bob"));
            QVERIFY(!ClientListRead(TestSession()));
            QCOMPARE(Box(screen.get(), "txtSSN")->text(), FormatSSN(kBaker));  // the form heard no choice
            // INTAKE_SCREEN_SHOTS names a folder for pictures of the list dropped down while it is read.
            if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot)) {
                QTest::qWait(100);  // painted as the user sees it
                screen->grab().save(shot + QStringLiteral("/asread-%1-%2-screen.png").arg(m_backend).arg(intake ? 1 : 0));
                view->window()->grab().save(shot + QStringLiteral("/asread-%1-%2-part.png").arg(m_backend).arg(intake ? 1 : 0));
            }
        }
        held.LetGo();
        if (heldAt == 0)
            QTRY_VERIFY(view->isVisible());  // with the first clients read
        int answer = -1;
        QTRY_VERIFY(ClientListRead(TestSession()));
        QCOMPARE(Items(list), ReadTheSelectionListWay(&answer));
        QCOMPARE(answer, 0);
        QCOMPARE(list->count(), heldAt == 0 ? 8 : 7);
        QVERIFY(view->isVisible());
        QCOMPARE(view->model()->rowCount(), list->count());
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        QVERIFY(list->placeholderText().isEmpty());
        ShowsOneClient(screen.get(), kBaker);
        if (auto* form = qobject_cast<frmIntake*>(screen.get())) {
            QTRY_VERIFY(form->RowsWhole());
            QCOMPARE(list->count(), heldAt == 0 ? 8 : 7);
            QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
            QCOMPARE(gIntakeRecordset->RecordCount(), heldAt == 0 ? 8L : 7L);
        }
        QTRY_VERIFY(!ClientListReadingAside());
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot)) {
            QTest::qWait(100);
            view->window()->grab().save(shot + QStringLiteral("/asread-%1-%2-whole.png").arg(m_backend).arg(intake ? 1 : 0));
        }
        list->hidePopup();
    }

    // A reading that fails partway, or that gives way to another, leaves no
    // list that claims to be whole: the clients it read are let go, the list
    // is read again whole, each client once, and the list pressed meanwhile
    // keeps its client chosen.
    void aReadingEndedPartwayLeavesNoListThatLooksWhole_data()
    {
        QTest::addColumn<bool>("fails");  // else the intake form closes and its reading gives way
        QTest::newRow("fails") << true;
        QTest::newRow("gives way") << false;
    }
    void aReadingEndedPartwayLeavesNoListThatLooksWhole()
    {
        QFETCH(bool, fails);
        NewDataConnection(kClark);
        const HeldReadings held(1, fails);
        auto intake = std::make_unique<frmIntake>(TestSession());
        intake->show();
        auto journal = std::make_unique<frmCaseNotes>(TestSession());
        journal->show();  // waits for the intake form's reading
        QVERIFY(held.Reached());
        QComboBox* list = List(journal.get(), "cboClients");
        QTest::mouseClick(list, Qt::LeftButton);
        QTRY_VERIFY(list->view()->isVisible());
        QCOMPARE(Items(list), QStringLiteral("Adams, Ann=12345678"));
        if (!fails)
            intake.reset();  // its reading gives way
        held.LetGo();
        QTRY_VERIFY(!ClientListReadingAside());
        QTRY_VERIFY(ClientListRead(TestSession()));
        int answer = -1;
        QCOMPARE(Items(list), ReadTheSelectionListWay(&answer));
        QCOMPARE(answer, 0);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentText(), QStringLiteral("Clark, Cy"));
        ShowsOneClient(journal.get(), kClark);
        if (intake) {
            QTRY_VERIFY(intake->RowsWhole());
            QCOMPARE(gIntakeRecordset->RecordCount(), 3L);
        }
        list->hidePopup();
    }

    // Client Intake opened while the list read aside since the sign-in is
    // still under way takes that reading for its list and every client's key
    // (the clients without both names too, which the list leaves out): one
    // reading, not two. Where another workstation changed the clients after
    // that reading began, the form reads them again itself.
    void aScreenOpenedWhileTheSignInReadsTakesThatReading_data()
    {
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::newRow("nothing changed since") << false;
        QTest::newRow("a client added elsewhere since") << true;
    }
    void aScreenOpenedWhileTheSignInReadsTakesThatReading()
    {
        QFETCH(bool, changedMeanwhile);
        const QString kBakerNoFirstName = QStringLiteral("223000000");
        Connection other;
        OpenOtherAddingNameless(other, kBakerNoFirstName);
        NewDataConnection(kBaker);
        // The sign-in's reading held until the form is open: after its first
        // client, or before its statement where another workstation adds a
        // client meanwhile (a file database's reader keeps writers out).
        const qint64 heldAt = changedMeanwhile ? 0 : 1;
        const HeldReadings held(heldAt);
        const quint64 before = ClientListReadingsStarted();
        ReadClientListAtSignIn(TestSession());
        QVERIFY(held.Reached());
        if (changedMeanwhile)
            other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                         "VALUES (?, 1, 'Al', 'Aaron', 'M')"),
                          {kAaron});
        auto form = std::make_unique<frmIntake>(TestSession());
        form->show();
        QVERIFY(!form->RowsWhole());
        const quint64 readings = changedMeanwhile ? 2 : 1;
        QCOMPARE(ClientListReadingsStarted() - before, readings);
        held.LetGo();
        QTRY_VERIFY(form->RowsWhole());
        QCOMPARE(ClientListReadingsStarted() - before, readings);
        QTRY_VERIFY(!ClientListReadingAside());
        QComboBox* list = List(form.get(), "cboClients");
        QCOMPARE(list->model(), SharedClientList(TestSession()));
        int answer = -1;
        QCOMPARE(Items(list), ReadTheSelectionListWay(&answer));
        QCOMPARE(answer, 0);
        QCOMPARE(list->count(), changedMeanwhile ? 4 : 3);
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        QStringList keys;
        Recordset& rows = *gIntakeRecordset;
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
            keys << rows.Value(QStringLiteral("SocSecNo")).toString();
        QCOMPARE(keys.join(u'|'), (changedMeanwhile ? kAaron + u'|' : QString()) + kAdams + u'|' + kBakerNoFirstName + u'|'
                                      + kBaker + u'|' + kClark);
        QCOMPARE(ClientListReadingsStarted() - before, readings);
    }

    // Client Intake opened after the sign-in's reading ended takes the keys
    // that reading read with the list: no reading again, every client's key
    // in the list's order. Where another workstation added a client since,
    // or this one changed a client, the form reads them again itself.
    void aScreenOpenedAfterTheSignInReadTakesItsKeys_data()
    {
        QTest::addColumn<QString>("since");
        QTest::newRow("nothing changed since") << QString();
        QTest::newRow("a client added elsewhere since") << QStringLiteral("elsewhere");
        QTest::newRow("a client changed here since") << QStringLiteral("here");
    }
    void aScreenOpenedAfterTheSignInReadTakesItsKeys()
    {
        QFETCH(QString, since);
        const QString kBakerNoFirstName = QStringLiteral("223000000");
        Connection other;
        OpenOtherAddingNameless(other, kBakerNoFirstName);
        NewDataConnection(kBaker);
        const quint64 before = ClientListReadingsStarted();
        ReadClientListAtSignIn(TestSession());
        QTRY_VERIFY(!ClientListReadingAside());
        QVERIFY(ClientListRead(TestSession()));
        if (since == QLatin1String("elsewhere"))
            other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                         "VALUES (?, 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F')"),
                          {kAaron});
        if (since == QLatin1String("here"))
            ClientListChanged(TestSession(), kClark);
        auto form = std::make_unique<frmIntake>(TestSession());
        form->show();
        ShowsOneClient(form.get(), kBaker);
        QTRY_VERIFY(form->RowsWhole());
        QTRY_VERIFY(!ClientListReadingAside());
        QCOMPARE(ClientListReadingsStarted() - before, since.isEmpty() ? 1ULL : 2ULL);
        ShowsOneClient(form.get(), kBaker);
        QStringList keys;
        Recordset& rows = *gIntakeRecordset;
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
            keys << rows.Value(QStringLiteral("SocSecNo")).toString();
        const QString added = since == QLatin1String("elsewhere") ? u'|' + kAaron : QString();
        QCOMPARE(keys.join(u'|'), kAdams + u'|' + kBakerNoFirstName + u'|' + kBaker + u'|' + kClark + added);
        QComboBox* list = List(form.get(), "cboClients");
        int answer = -1;
        QCOMPARE(Items(list), ReadTheSelectionListWay(&answer));
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        // Taken once: opened again, the form reads them itself.
        form.reset();
        CloseIntakeRecordsets();
        form = std::make_unique<frmIntake>(TestSession());
        form->show();
        QTRY_VERIFY(form->RowsWhole());
        QTRY_VERIFY(!ClientListReadingAside());
        QCOMPARE(ClientListReadingsStarted() - before, since.isEmpty() ? 2ULL : 3ULL);
        QCOMPARE(gIntakeRecordset->RecordCount(), since == QLatin1String("elsewhere") ? 5L : 4L);
    }

    // A reading aside that the engine still works on (here: waiting for a
    // lock another workstation holds; a server sorting a million clients
    // before the first row is the same) ends at once when the program ends
    // or the screen that started it closes: nothing waits for the lock, and
    // the server no longer runs the statement. Meanwhile the window paints:
    // the reading leaves Qt's own threads free for the painting's fills
    // (held here to one, as on a machine of one core).
    void aReadingTheEngineWorksOnEndsWithTheProgram_data()
    {
        QTest::addColumn<bool>("screenCloses");
        QTest::newRow("the program ends") << false;
        QTest::newRow("Client Intake closes") << true;
    }
    void aReadingTheEngineWorksOnEndsWithTheProgram()
    {
        QFETCH(bool, screenCloses);
        QThreadPool& painting = *QThreadPool::globalInstance();
        const int threads = painting.maxThreadCount();
        painting.setMaxThreadCount(1);
        const auto restore = qScopeGuard([&painting, threads] { painting.setMaxThreadCount(threads); });
        NewDataConnection(kBaker);
        Connection other;
        other.Open(m_connect);
        const HeldReadings held(0);
        std::unique_ptr<frmIntake> form;
        {
            // The reading waits for a lock as long as a sort of every client might take.
            const QScopedValueRollback<int> longWait(Connection::BusyTimeoutMs, 600000);
            if (screenCloses) {
                form = std::make_unique<frmIntake>(TestSession());
                form->show();
            } else {
                ReadClientListAtSignIn(TestSession());
            }
        }
        QVERIFY(!form || !form->RowsWhole());
        // Held before its statement; the lock taken, the statement then waits for it.
        QVERIFY(held.Reached());
        other.RunNative(OnServer() ? QStringLiteral("LOCK TABLES Intake WRITE") : QStringLiteral("BEGIN EXCLUSIVE"), {}, true);
        const auto unlock = qScopeGuard([&other, this] {
            other.RunNative(OnServer() ? QStringLiteral("UNLOCK TABLES") : QStringLiteral("ROLLBACK"), {}, true);
        });
        held.LetGo();
        const auto waitingOnServer = [&other] {
            QSqlQuery waiting = other.RunNative(
                QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                               "AND ID <> CONNECTION_ID() AND INFO LIKE 'SELECT SocSecNo%'"),
                {}, true);
            return waiting.next() ? waiting.value(0).toInt() : -1;
        };
        // No event taken in meanwhile: the window's thread reads nothing while the lock is held.
        for (int i = 0; i < 3000 && OnServer() && waitingOnServer() != 1; ++i)
            QThread::msleep(10);
        QThread::msleep(200);
        QCOMPARE(ClientListReadingThreads(), 1);  // the reading waits for the lock
        QCOMPARE(painting.activeThreadCount(), 0);
        QWidget window;  // its background filled by Qt's threads
        window.resize(900, 700);
        QVERIFY(!window.grab().isNull());
        if (screenCloses)
            form.reset();
        else
            rtnCloseDatabase(TestSession());  // as the program ends
        QTRY_COMPARE(ClientListReadingThreads(), 0);
        if (OnServer())
            QTRY_COMPARE(waitingOnServer(), 0);
        QTRY_VERIFY(!ClientListReadingAside());
    }

    // A screen that lists clients, loaded after another workstation added
    // and deleted clients, lists the clients stored now (at once, or a
    // moment later where the check runs off the window's thread), its own
    // client chosen; loaded again with nothing changed, it shows the list
    // read before without reading it again.
    void aScreenLoadedListsWhatAnotherWorkstationChanged_data()
    {
        QTest::addColumn<bool>("journal");  // the case-note journal, else the state authorizations
        QTest::addColumn<QStringList>("statements");  // run at the other workstation
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("older");  // a database from before the change counters
        const QString added = QStringLiteral(
            "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
            "VALUES ('412345678', 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F')");
        const QString addedFirst = QStringLiteral(
            "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
            "VALUES ('100000001', 1, 'Jean-Christophe', 'Abernathy-Ouellette', 'M')");
        const QString deleted = QStringLiteral("DELETE FROM Intake WHERE SocSecNo = '223456789'");
        const QString both = QStringLiteral("Adams, Ann=12345678|Clark, Cy=323456789|"
                                            "Rodriguez-Villanueva, Maria Guadalupe=412345678");
        const QString renamed = QStringLiteral(
            "UPDATE Intake SET FirstName = 'Maria Guadalupe', LastName = 'Rodriguez-Villanueva' WHERE SocSecNo = '223456789'");
        // One added with the highest number and one deleted: as many clients as before.
        QTest::newRow("journal, one added and one deleted") << true << QStringList{added, deleted} << both << false;
        QTest::newRow("authorizations, one added and one deleted") << false << QStringList{added, deleted} << both << false;
        // Neither the count nor the highest number moves.
        QTest::newRow("journal, one added below the highest number and one deleted")
            << true << QStringList{addedFirst, deleted}
            << QStringLiteral("Abernathy-Ouellette, Jean-Christophe=100000001|Adams, Ann=12345678|Clark, Cy=323456789")
            << false;
        QTest::newRow("authorizations, one added below the highest number and one deleted")
            << false << QStringList{deleted, addedFirst}
            << QStringLiteral("Abernathy-Ouellette, Jean-Christophe=100000001|Adams, Ann=12345678|Clark, Cy=323456789")
            << false;
        QTest::newRow("journal, one renamed") << true << QStringList{renamed}
                                              << QStringLiteral("Adams, Ann=12345678|Clark, Cy=323456789|"
                                                                "Rodriguez-Villanueva, Maria Guadalupe=223456789")
                                              << false;
        QTest::newRow("journal, one deleted") << true << QStringList{deleted}
                                              << QStringLiteral("Adams, Ann=12345678|Clark, Cy=323456789") << false;
        QTest::newRow("authorizations, one added below the highest number")
            << false << QStringList{addedFirst}
            << QStringLiteral("Abernathy-Ouellette, Jean-Christophe=100000001|Adams, Ann=12345678|"
                              "Baker, Bob=223456789|Clark, Cy=323456789")
            << false;
        // Without the counter a change of the count is still seen.
        QTest::newRow("journal, older database, one deleted")
            << true << QStringList{deleted} << QStringLiteral("Adams, Ann=12345678|Clark, Cy=323456789") << true;
    }

    void aScreenLoadedListsWhatAnotherWorkstationChanged()
    {
        QFETCH(bool, journal);
        QFETCH(QStringList, statements);
        QFETCH(QString, listed);
        QFETCH(bool, older);
        ScriptedMessages messages;
        if (older)
            DropChangeCounters();
        TestSession().gCurrentSocSecNo = kClark;
        ClientListModel* model = SharedClientList(TestSession());
        int readings = 0;
        // Each reading of the whole list empties it first.
        const QMetaObject::Connection watch = QObject::connect(model, &QAbstractItemModel::modelReset, model, [&readings, model] {
            if (model->rowCount() == 0)
                ++readings;
        });
        const auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
        const auto load = [journal]() -> std::unique_ptr<QWidget> {
            std::unique_ptr<QWidget> form;
            if (journal)
                form = std::make_unique<frmCaseNotes>(TestSession());
            else
                form = std::make_unique<frmStateAuthorization>(TestSession());
            form->show();
            return form;
        };
        const QString before = QStringLiteral("Adams, Ann=12345678|Baker, Bob=223456789|Clark, Cy=323456789");
        {
            auto form = load();
            QTRY_COMPARE(Items(List(form.get(), "cboClients")), before);
            ShowsOneClient(form.get(), kClark);
            QTRY_VERIFY(!ClientListReadingAside());  // a check off the window's thread done
        }
        QCOMPARE(readings, 0);  // read before the first load, unchanged since
        {
            Connection other;
            other.Open(m_connect);
            for (const QString& statement : statements)
                other.Execute(statement);
        }
        {
            auto form = load();
            QComboBox* list = List(form.get(), "cboClients");
            QTRY_COMPARE(Items(list), listed);
            QCOMPARE(list->model(), model);
            ShowsOneClient(form.get(), kClark);
            QTRY_VERIFY(!ClientListReadingAside());
        }
        QCOMPARE(readings, 1);  // read once
        {
            auto form = load();
            QTRY_COMPARE(Items(List(form.get(), "cboClients")), listed);
            ShowsOneClient(form.get(), kClark);
            QTRY_VERIFY(!ClientListReadingAside());
        }
        QCOMPARE(readings, 1);  // nothing changed: not read again
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // A list of many clients places its drop-down's rows between the
    // window's events once it is read or changed, so a press finds them
    // placed; opened before they are, the drop-down places the rest at once
    // and shows the chosen client's row; pressed while the list is read, it
    // drops down once every row is placed, its client chosen and in view.
    void aLargeListIsPlacedAheadOfItsPress_data()
    {
        QTest::addColumn<bool>("pressedAtOnce");
        QTest::newRow("window stands") << false;
        QTest::newRow("list pressed") << true;
    }

    void aLargeListIsPlacedAheadOfItsPress()
    {
        QFETCH(bool, pressedAtOnce);
        // Between Baker and Clark: Clark, the chosen client, is the last row.
        const int bulk = 45000;  // more than two slices of rows
        TestSession().gDataConnection->BeginTrans();
        for (int first = 0; first < bulk; first += 500) {
            QStringList rows;
            for (int i = first; i < std::min(bulk, first + 500); ++i)
                rows << QStringLiteral("('%1', 1, 'Maria Guadalupe', 'Bulk-Villanueva%2', 'F')").arg(500000000 + i).arg(i, 5, 10, QLatin1Char('0'));
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ")
                                     + rows.join(u','));
        }
        TestSession().gDataConnection->CommitTrans();
        NewDataConnection(kClark);  // read aside
        auto journal = std::make_unique<frmCaseNotes>(TestSession());
        journal->show();
        QComboBox* list = List(journal.get(), "cboClients");
        QAbstractItemView* view = list->view();
        const auto chosenInView = [view] {
            return view->currentIndex().isValid()
                && view->viewport()->rect().contains(view->visualRect(view->currentIndex()).center());
        };
        if (pressedAtOnce) {
            // Dropped down with the clients read so far; the rest come into
            // it, the chosen client chosen once read.
            QTest::mousePress(list, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), 20000);
            // Rows that came after it opened are placed by the open view
            // itself, between events.
            QTRY_VERIFY(ListLaidOut(list));
            QTRY_VERIFY_WITH_TIMEOUT(ClientListRead(TestSession()), 20000);
            QVERIFY(view->isVisible());
            QCOMPARE(view->model()->rowCount(), bulk + 3);
            QTRY_VERIFY(ListLaidOut(list));
            QCOMPARE(list->currentText(), QStringLiteral("Clark, Cy"));
            QTRY_VERIFY(view->verticalScrollBar()->maximum() > bulk / 2);
            list->hidePopup();
            list->showPopup();
            QTRY_VERIFY(view->isVisible());
            QCOMPARE(view->currentIndex().row(), bulk + 2);
            QVERIFY(chosenInView());
            list->hidePopup();
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), bulk + 3, 20000);
        // Placed with the drop-down closed: its scroll bar spans every row
        // (asked before anything that would place them on demand).
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > bulk / 2);
        QVERIFY(ListLaidOut(list));
        QVERIFY(!view->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Clark, Cy"));
        const QModelIndex beyond = list->model()->index(bulk + 3, 0);
        QVERIFY(!beyond.isValid());
        QVERIFY(!list->model()->index(0, 1).isValid());
        QVERIFY(!list->model()->index(0, 0, list->model()->index(0, 0)).isValid());
        list->showPopup();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(chosenInView());
        list->hidePopup();

        // A client added here: placed anew, at once when the drop-down opens
        // before the slices are done.
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                                "VALUES ('412345678', 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F')"));
        ClientListChanged(TestSession(), QStringLiteral("412345678"));
        QCOMPARE(list->count(), bulk + 4);
        QVERIFY(!ListLaidOut(list));
        list->showPopup();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(ListLaidOut(list));
        QCOMPARE(view->currentIndex().row(), bulk + 2);
        QVERIFY(chosenInView());
        const QModelIndex last = list->model()->index(bulk + 3, 0);
        QCOMPARE(last.data().toString(), QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
        QCOMPARE(view->visualRect(last).top() - view->visualRect(view->currentIndex()).top(),
                 view->visualRect(view->currentIndex()).height());
        list->hidePopup();
    }

    // The clients' change counter moves with every add, delete and change
    // of what a client list shows (the number, either name, its letters'
    // case, a name emptied), and with nothing else.
    void theChangeCounterMovesWithWhatTheListsShow_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("moves");
        const QString update = QStringLiteral("UPDATE Intake SET %1 WHERE SocSecNo = '223456789'");
        QTest::newRow("added") << QStringLiteral(
            "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
            "VALUES ('412345678', 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F')") << true;
        QTest::newRow("deleted") << QStringLiteral("DELETE FROM Intake WHERE SocSecNo = '223456789'") << true;
        QTest::newRow("last name") << update.arg(QStringLiteral("LastName = 'Baker-\u00d3lafsd\u00f3ttir'")) << true;
        QTest::newRow("first name's case") << update.arg(QStringLiteral("FirstName = 'BOB'")) << true;
        QTest::newRow("first name emptied") << update.arg(QStringLiteral("FirstName = NULL")) << true;
        QTest::newRow("number") << update.arg(QStringLiteral("SocSecNo = '223456780'")) << true;
        QTest::newRow("city") << update.arg(QStringLiteral("City = 'Sacramento'")) << false;
        QTest::newRow("same names again") << update.arg(QStringLiteral("LastName = 'Baker', FirstName = 'Bob'")) << false;
        QTest::newRow("nothing matched") << QStringLiteral("DELETE FROM Intake WHERE SocSecNo = '999999999'") << false;
    }
    void theChangeCounterMovesWithWhatTheListsShow()
    {
        QFETCH(QString, statement);
        QFETCH(bool, moves);
        const auto counter = [] {
            QSqlQuery q = TestSession().gDataConnection->Run(QStringLiteral("SELECT Changes FROM ChangeCounters WHERE TableName = 'Intake'"), {}, true);
            return q.next() ? q.value(0).toLongLong() : -1;
        };
        const qint64 before = counter();
        QVERIFY(before >= 0);
        {
            Connection other;
            other.Open(m_connect);
            other.Execute(statement);
        }
        QCOMPARE(counter() - before, moves ? 1 : 0);
    }

    void aNewDataConnectionReadsTheListAgain()
    {
        TestSession().gCurrentSocSecNo = kClark;
        auto journal = std::make_unique<frmCaseNotes>(TestSession());
        journal->show();
        QTRY_COMPARE(List(journal.get(), "cboClients")->count(), 3);
        journal.reset();
        {
            Connection other;
            other.Open(m_connect);
            other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {kBaker});
        }
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(m_connect);
        QCOMPARE(SharedClientList(TestSession())->rowCount(), 2);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestSharedClientList)
#include "tst_shared_client_list.moc"
