// The toolbar rules by user type that several screens share.
#include "forms/UserTypeMasks.h"

#include <QTest>

Q_DECLARE_METATYPE(UserType)

namespace {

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
        QTest::newRow("inactive") << UserType::Inactive << kFuller << 0;
        QTest::newRow("provider") << UserType::Provider << kFuller << kLesser;
        QTest::newRow("data entry") << UserType::DataEntry << kFuller << kFuller;
        QTest::newRow("view only") << UserType::ViewOnly << kLesser << kLesser;
        QTest::newRow("administrator") << UserType::Administrator << kFuller << kFuller;
        QTest::newRow("unlisted") << UserType::Unlisted << kFuller << 0;
    }
    void rules()
    {
        QFETCH(UserType, type);
        QFETCH(int, viewOnlyBrowses);
        QFETCH(int, dataEntryEdits);
        QCOMPARE(ViewOnlyBrowses(kLesser, kFuller)(type), viewOnlyBrowses);
        QCOMPARE(DataEntryEdits(kLesser, kFuller)(type), dataEntryEdits);
    }
};

QTEST_GUILESS_MAIN(TestUserTypeMasks)
#include "tst_user_type_masks.moc"
