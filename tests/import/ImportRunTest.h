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
    explicit ImportRunTest(QString backend) : ImportRunFixture(std::move(backend)) {}

private slots:
    void initTestCase() { BuildShipped(); }

    void init()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
    }

    void cleanup() { CleanUp(); }
};
