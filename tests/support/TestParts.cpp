/*
 * Splits a program's test functions, or the data rows of some, among N runs by counting them and
 * taking those whose count modulo N fits part K. The counters are static and carry on from call to
 * call, so the runs must meet the same functions and rows in the same order.
 */
#include "support/TestParts.h"

#include <QMetaMethod>
#include <QStringList>
#include <QTest>

namespace {

// This run's part K of N, or false when the program runs whole.
bool Part(int* k, int* n)
{
    const QStringList part = qEnvironmentVariable("INTAKE_TEST_PART").split(u'/');
    bool numbered = part.size() == 2;
    *k = numbered ? part[0].toInt(&numbered) : 0;
    *n = numbered ? part[1].toInt(&numbered) : 0;
    return numbered && *n >= 1 && *k >= 1 && *k <= *n;
}

} // namespace

bool TestPartTakesRow()
{
    static int rows = 0;  // split rows of the program so far
    int k = 0, n = 0;
    // In part 2/3 the rows counted 1, 4, 7 from 0 are taken; without a part the counter stays
    // untouched.
    return !Part(&k, &n) || rows++ % n == k - 1;
}

int ExecTest(QObject* test, int argc, char** argv, const QStringList& rowSplit)
{
    int k = 0, n = 0;
    if (!Part(&k, &n) || argc > 1)
        return QTest::qExec(test, argc, argv);
    static int counted = 0;  // test functions of the program so far
    static const QStringList kFrame{QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase"),
                                    QStringLiteral("init"), QStringLiteral("cleanup")};
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    const QMetaObject* meta = test->metaObject();
    for (int m = QObject::staticMetaObject.methodCount(); m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0 || name.endsWith(QLatin1String("_data")) || kFrame.contains(name))
            continue;
        // A row-split function skips the counter, so it shifts no other function's share.
        if (rowSplit.contains(name) || counted++ % n == k - 1)
            arguments << name;
    }
    // Without a name qExec would run every function, so an empty share returns 0 failures.
    return arguments.size() > 1 ? QTest::qExec(test, arguments) : 0;
}
