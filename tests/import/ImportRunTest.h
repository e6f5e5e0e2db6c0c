#pragma once

// The test programs of the import run share their set-up: the shipped
// databases built once, each case on fresh copies on its backend, skipped
// without a MariaDB test server. A program includes "moc_ImportRunTest.cpp".

#include "import/ImportRunFixture.h"

#include <QObject>
#include <QTest>

class ImportRunTest : public QObject, protected ImportRunFixture {
    Q_OBJECT
public:
    ImportRunTest(QString backend, QString database) : ImportRunFixture(std::move(backend), std::move(database)) {}

private slots:
    void initTestCase() { BuildShipped(); }

    void init()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
    }

    void cleanup() { CleanUp(); }
};
