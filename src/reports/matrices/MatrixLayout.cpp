#include "reports/matrices/MatrixLayout.h"

using namespace report;

namespace matrix {

QColor Grey()
{
    return QColor(224, 224, 224);
}

void AddNameLine(Section& header, double left, double width, double top)
{
    // A long name is set smaller to keep to its one line, and wraps below
    // that size rather than lose a part.
    Control* name = header.AddField(QStringLiteral("txtAssignedTo"), {}, left, top, width - left, 270, Arial(11, true));
    name->shrinkToFitSize = 8;
    name->canGrow = true;
}

} // namespace matrix

MatrixLayout::MatrixLayout(const QString& name, QList<MarkColumn> marks)
    : ReportFrame(name, StartKind::Full), m_marks(std::move(marks)), m_marked(size_t(m_marks.size()), 0)
{
}

void MatrixLayout::OwnReportStart()
{
    std::fill(m_marked.begin(), m_marked.end(), 0);
}

void MatrixLayout::Format(Section& section)
{
    ReportFrame::Format(section);
    switch (section.kind) {
    case SectionKind::ReportHeader:
        // Only the query of the provider's own matrix names its provider.
        PassOver([&] { Ctl(QStringLiteral("txtAssignedTo")).SetText({}); });
        PassOver([&] {
            if (HasField(QStringLiteral("FullName")))
                Ctl(QStringLiteral("txtAssignedTo"))
                    .SetText(QStringLiteral("Name: ") + Field(QStringLiteral("FullName")).toString());
        });
        break;
    case SectionKind::Detail:
        NumberRow();
        for (qsizetype i = 0; i < m_marks.size(); ++i) {
            Control& cell = Ctl(m_marks.at(i).cell);
            if (!cell.Value().isNull() && cell.Value().toDouble() > 0) {
                cell.SetText(QStringLiteral("X"));
                ++m_marked[size_t(i)];
            }
        }
        break;
    case SectionKind::ReportFooter:
        for (qsizetype i = 0; i < m_marks.size(); ++i)
            Ctl(m_marks.at(i).total).SetValue(m_marked[size_t(i)]);
        break;
    default:
        break;
    }
}
