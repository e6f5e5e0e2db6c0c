// The toolbar rules by user type that several screens share.
#include "forms/template/UserTypeMasks.h"

#include <QTest>

// Checks functions that take a lesser and a fuller mask and return a rule, which is then called
// with a user type and gives one of the masks or 0. Each data row holds one user type with the
// results expected of three rules; EveryType takes a single mask and must give it for every row.
// The metatype declaration lets UserType travel through the test's data columns.
Q_DECLARE_METATYPE(UserType)

namespace {

// The two masks differ from each other and from 0, so each possible result can be told apart.
constexpr int kLesser = 0x10;
constexpr int kFuller = 0x30;

} // namespace

class TestUserTypeMasks : public QObject {
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<UserType>("type");
        QTest::addColumn<int>("viewOnlyBrowses");
        QTest::addColumn<int>("dataEntryEdits");
        QTest::addColumn<int>("onlyDataEntryEdits");
        // Inactive and unlisted types separate the two data entry rules: DataEntryEdits gives them
        // 0, while OnlyDataEntryEdits still gives the lesser mask.
        QTest::newRow("inactive") << UserType::Inactive << kFuller << 0 << kLesser;
        QTest::newRow("provider") << UserType::Provider << kFuller << kLesser << kLesser;
        QTest::newRow("data entry") << UserType::DataEntry << kFuller << kFuller << kFuller;
        QTest::newRow("view only") << UserType::ViewOnly << kLesser << kLesser << kLesser;
        QTest::newRow("administrator") << UserType::Administrator << kFuller << kFuller << kFuller;
        QTest::newRow("unlisted") << UserType::Unlisted << kFuller << 0 << kLesser;
    }
    void rules()
    {
        QFETCH(UserType, type);
        QFETCH(int, viewOnlyBrowses);
        QFETCH(int, dataEntryEdits);
        QFETCH(int, onlyDataEntryEdits);
        QCOMPARE(ViewOnlyBrowses(kLesser, kFuller)(type), viewOnlyBrowses);
        QCOMPARE(DataEntryEdits(kLesser, kFuller)(type), dataEntryEdits);
        QCOMPARE(OnlyDataEntryEdits(kLesser, kFuller)(type), onlyDataEntryEdits);
        QCOMPARE(EveryType(kLesser)(type), kLesser);
    }
};

QTEST_GUILESS_MAIN(TestUserTypeMasks)
#include "tst_user_type_masks.moc"
