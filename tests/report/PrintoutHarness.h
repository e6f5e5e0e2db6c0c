#pragma once

// What the report tests that print as the report menu does share: the
// databases built in a throw-away folder on SQLite or the MariaDB server,
// each request laid out for the viewer and kept (gShowReportOverride)
// instead of shown, scripted answers to every message, and the laid-out
// document written to a PDF file and read back.
#include "ReportTestUtil.h"

#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reportmenu/PrintReports.h"
#include "reports/ReportRegistry.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "support/FormTesting.h"

#include <QDebug>

class PrintoutTestCase : public FormTestCase {
public:
    using FormTestCase::FormTestCase;

protected:
    std::unique_ptr<ScriptedMessages> m_messages;

    // Builds the databases named NAME from STATEMENTS and opens them; false
    // when the MariaDB server is not there (the caller skips).
    bool StartPrinting(const QString& name, const QString& statements)
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, name, statements, m_folder);
        if (m_connect.isEmpty())
            return false;
        OpenDataConnection(m_connect);
        report::gShowReportOverride = [this](const report::Document& d, const QString&, bool) { m_shown.push_back(d); };
        return true;
    }
    void StopPrinting()
    {
        report::gShowReportOverride = nullptr;
        TestSession().gDataConnection.reset();
    }
    // Each test function answers its own messages.
    void StartMessages() { m_messages = std::make_unique<ScriptedMessages>(); }
    void StopMessages() { m_messages.reset(); }

    // REQUEST laid out for the viewer as report building does it, reading
    // on DATA (the program's data connection when not given): the document
    // shown first, or none.
    report::Document Print(ReportRequest request) { return Print(std::move(request), TestSession().gDataConnection.get()); }
    report::Document Print(ReportRequest request, platform::Connection* data)
    {
        request.outputMode = OutputView;
        m_shown.clear();
        PrintReports(request, data);
        if (m_messages && !m_messages->Shown().isEmpty())
            qWarning() << m_messages->Prompts();
        return m_shown.empty() ? report::Document() : m_shown.front();
    }

    // The words of DOCUMENT with their boxes, written to NAME.pdf in the
    // test's folder and read back.
    QList<QList<PdfWord>> PdfWordsOf(const report::Document& document, const QString& name)
    {
        const QString path = m_folder.Path() + name + QStringLiteral(".pdf");
        QList<QList<PdfWord>> words = PdfWordBoxesOf(document, path, name);
        KeepPdf(path, name);
        return words;
    }

    // With INTAKE_REPORT_PDF_DIR set, a copy of the PDF at PATH is kept
    // there as NAME and the backend's name, to look at its pages.
    void KeepPdf(const QString& path, const QString& name) const
    {
        const QString dir = qEnvironmentVariable("INTAKE_REPORT_PDF_DIR");
        if (dir.isEmpty())
            return;
        const QString copy = dir + u'/' + name + u'-' + m_backend + QStringLiteral(".pdf");
        QFile::remove(copy);
        QFile::copy(path, copy);
    }

private:
    std::vector<report::Document> m_shown;
};
