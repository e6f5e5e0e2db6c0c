// Building a database from statements: the SQLite file it makes holds
// clients' data and is kept from other users of the machine.
#include "support/TestSupport.h"
#include "tools/DatabaseBuilder.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// The file's permission bits, e.g. 0660.
int Mode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class TestDatabaseBuilder : public QObject {
    Q_OBJECT

private slots:
    void newFileKeptFromOtherUsers_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("expected");
        QTest::newRow("permissive umask") << 0 << 0660;
        QTest::newRow("usual umask") << 022 << 0640;
        QTest::newRow("private umask") << 077 << 0600;
    }
    void newFileKeptFromOtherUsers()
    {
        QFETCH(int, umask);
        QFETCH(int, expected);
        TestFolder folder;
        const QString sql = folder.Path() + QStringLiteral("one.sql");
        {
            QFile file(sql);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("CREATE TABLE Clients (SocSecNo TEXT(11));\n");
        }
        // A file of that name already there, readable by everyone, is replaced.
        const QString target = folder.Path() + QStringLiteral("IntakeDB.mdb");
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);

        const mode_t previous = ::umask(mode_t(umask));
        QString error;
        const bool built = BuildDatabase(target, sql, &error);
        ::umask(previous);
        QVERIFY2(built, qPrintable(error));
        QCOMPARE(QString::number(Mode(target), 8), QString::number(expected, 8));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseBuilder)
#include "tst_databasebuilder.moc"
