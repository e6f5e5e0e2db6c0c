#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The pages of a PDF file as pdftotext reads them (layout kept), one text per page.
inline QStringList PdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Writes the document to a PDF in DIR and reads it back.
inline QStringList PdfPagesOf(const report::Document& document, const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    if (!report::WritePdf(document, path, name))
        return {};
    return PdfPages(path);
}

// Blanks squeezed, so tests match words whatever the columns.
inline QString Squeezed(const QString& text)
{
    return text.simplified();
}
