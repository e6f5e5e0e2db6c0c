#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

// A test program CTest runs as several entries, each a share of its test
// functions, so that none runs long on a loaded machine.

// Runs TEST's test functions as QTest::qExec does. With INTAKE_TEST_PART set
// to "K/N" (a program CTest runs as N entries) and no functions named on the
// command line, only every Nth test function from the Kth, counted over all
// the objects the program runs: the N entries together run each function
// once.
// The functions named in ROWSPLIT run in every part instead, each part
// taking every Nth of their data rows (TestPartTakesRow).
int ExecTest(QObject* test, int argc, char** argv, const QStringList& rowSplit = {});

// Whether this part takes the next data row of a function whose rows are
// split among the parts; every row without INTAKE_TEST_PART.
bool TestPartTakesRow();

// Runs one object of TEST per backend, SQLite then MariaDB, each as
// ExecTest does; returns the failures of both runs.
template <typename Test> int ExecOnEachBackend(int argc, char** argv)
{
    int failures = 0;
    for (const char* backend : {"sqlite", "mariadb"}) {
        Test test{QString::fromLatin1(backend)};
        failures += ExecTest(&test, argc, argv);
    }
    return failures;
}
