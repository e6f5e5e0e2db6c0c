// The user type a stored UserNames.UserType number stands for.
#include "support/TestSession.h"
#include "state/UserType.h"

#include <QTest>

// Registers the enum with Qt's meta-type system, through which the data table's UserType column is
// stored and fetched.
Q_DECLARE_METATYPE(UserType)

class TestUserTypes : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs this with readsStoredNumber by the _data suffix and runs that test once per row;
    // the column names must match those QFETCH asks for.
    void readsStoredNumber_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<UserType>("type");
        QTest::newRow("inactive") << 0 << UserType::Inactive;
        QTest::newRow("negative") << -1 << UserType::Inactive;
        QTest::newRow("far negative") << -9 << UserType::Inactive;
        QTest::newRow("provider") << 1 << UserType::Provider;
        QTest::newRow("data entry") << 3 << UserType::DataEntry;
        QTest::newRow("view only") << 7 << UserType::ViewOnly;
        QTest::newRow("administrator") << 9 << UserType::Administrator;
        // Positive numbers that match no type, in a gap (2) or past the highest (10), must come
        // out as Unlisted, while those below zero count as Inactive.
        QTest::newRow("unlisted between") << 2 << UserType::Unlisted;
        QTest::newRow("unlisted above") << 10 << UserType::Unlisted;
    }
    void readsStoredNumber()
    {
        QFETCH(int, stored);
        QFETCH(UserType, type);
        QCOMPARE(UserTypeOf(stored), type);
    }

    // The numbers are those the UserTypes rows and UserNames.UserType hold.
    void storedNumbers()
    {
        QCOMPARE(static_cast<int>(UserType::Inactive), 0);
        QCOMPARE(static_cast<int>(UserType::Provider), 1);
        QCOMPARE(static_cast<int>(UserType::DataEntry), 3);
        QCOMPARE(static_cast<int>(UserType::ViewOnly), 7);
        QCOMPARE(static_cast<int>(UserType::Administrator), 9);
    }

    // Two numbers written in turn to the first element of gUserAccess show that the type follows
    // the current value, not one kept from an earlier call: 7 gives ViewOnly, then 0 gives
    // Inactive.
    void signedInUserTypeReadsTheLoginsNumber()
    {
        const int saved = TestSession().gUserAccess[0];
        TestSession().gUserAccess[0] = 7;
        QCOMPARE(TestSession().SignedInUserType(), UserType::ViewOnly);
        TestSession().gUserAccess[0] = 0;
        QCOMPARE(TestSession().SignedInUserType(), UserType::Inactive);
        TestSession().gUserAccess[0] = saved;
    }
};

QTEST_GUILESS_MAIN(TestUserTypes)
#include "tst_user_types.moc"
