#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"
#include "services/RunLog.h"
#include "state/ReportRequest.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// REQUEST as the report menu hands it on for report NUMBER, titled TITLE.
inline ReportRequest Asked(ReportRequest request, int number, const QString& title)
{
    request.number = number;
    request.title = title;
    return request;
}

// The period of REQUEST, both ends.
inline void SetPeriod(ReportRequest& request, const QDate& start, const QDate& end)
{
    request.start = start;
    request.end = end;
}

// The run log as written so far (closed first, so every line is on disk).
inline QString LogText()
{
    CloseLogFile();
    QFile log(LogFilePath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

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

// A word of a PDF page as pdftotext places it, in points from the top left.
struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
    double CenterX() const { return (xMin + xMax) / 2; }
};

// The words of each page of a PDF file with their boxes (pdftotext -bbox).
inline QList<QList<PdfWord>> PdfWordBoxes(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<QList<PdfWord>> pages;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.append(QList<PdfWord>());
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pages.last().append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), text});
    }
    return pages;
}

// Writes the document to the PDF file PATH and reads its words back with
// their boxes; nothing when the file could not be written.
inline QList<QList<PdfWord>> PdfWordBoxesOf(const report::Document& document, const QString& path, const QString& title)
{
    if (!report::WritePdf(document, path, title))
        return {};
    return PdfWordBoxes(path);
}
