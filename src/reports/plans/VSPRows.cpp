#include "reports/plans/VSPRows.h"

using namespace report;

namespace vsp {

QString Rows::NextName(const QString& stem)
{
    return stem + QString::number(++m_names);
}

Control* Rows::Label(const QString& caption, double left, double width, const Font& font)
{
    return NamedLabel(NextName(QStringLiteral("Label")), caption, left, width, font);
}

Control* Rows::NamedLabel(const QString& name, const QString& caption, double left, double width, const Font& font)
{
    return m_section.AddLabel(name, caption, left, m_top, width, kRow, font);
}

Control* Rows::Field(const QString& name, const QString& dataField, double left, double width, const QString& format,
                     const Font& font)
{
    return m_section.AddField(name, dataField, left, m_top, width, kRow, font, format);
}

Control* Rows::Check(const QString& name, const QString& caption, const QString& dataField, double left, double width,
                     const Font& font)
{
    // A little lower than a text line, so the box (centred in its height)
    // and its caption count as one line of the text output.
    Control* c = m_section.Add(ControlKind::CheckBox, name, left, m_top, width, 315);
    c->text = caption;
    c->dataField = dataField;
    c->font = font;
    return c;
}

namespace {
// About what a 14-point caption with its box needs.
double CheckWidth(const QString& caption)
{
    return 330 + 150 * caption.size();
}
} // namespace

void Rows::Checks(const QStringList& captions, const QStringList& columns, double left, int perRow)
{
    const int across = perRow > 0 ? perRow : int(captions.size());
    const double share = (kWidth - left) / across;
    double needed = 0;
    bool crowded = false;
    for (const QString& caption : captions) {
        needed += CheckWidth(caption);
        crowded = crowded || CheckWidth(caption) > share;
    }
    // Equal columns line up from row to row; a row whose captions do not
    // fit them shares the width by caption length instead.
    double x = left;
    for (int i = 0; i < captions.size(); ++i) {
        const double width = crowded ? (kWidth - left) * CheckWidth(captions.at(i)) / needed : share;
        Check(QStringLiteral("chk") + columns.at(i), captions.at(i), columns.at(i), x, width);
        x += width;
    }
}

Control* Rows::SubReport(const QString& name)
{
    // The sub-report takes the height of what it prints and pushes the rows
    // below it down; an empty one takes none.
    Control* c = m_section.Add(ControlKind::SubReport, name, 0, m_top, kWidth, 60);
    Next(60);
    return c;
}

void Rows::Rule()
{
    m_section.AddLine(NextName(QStringLiteral("Line")), 0, m_top + 60, kWidth, m_top + 60, 15);
    Next(120);
}

void Rows::Line(const QString& caption, const Font& font, double left)
{
    Label(caption, left, kWidth - left, font);
    Next(font.size > 14 ? 400 : kRow);
    KeepWithNext();
}

void Rows::Next(double height)
{
    const size_t end = m_section.controls.size();
    if (m_heading && end > m_headingEnd) {
        m_heading = false;
        QStringList names;
        bool tie = true;
        for (size_t i = m_headingStart; i < end; ++i) {
            const Control* c = m_section.controls[i].get();
            if (i >= m_headingEnd && (c->canGrow || c->kind == ControlKind::SubReport))
                tie = false;
            // Controls are kept by name: a name used twice cannot be.
            if (m_section.Find(c->name) != c)
                tie = false;
            names << c->name;
        }
        if (tie)
            m_section.KeepTogether(names);
    }
    m_lastRowStart = m_rowStart;
    m_rowStart = end;
    m_top += height;
}

void Rows::KeepTogetherSince(size_t mark)
{
    QStringList names;
    for (size_t i = mark; i < m_section.controls.size(); ++i)
        names << m_section.controls[i]->name;
    if (!names.isEmpty())
        m_section.KeepTogether(names);
}

void Rows::KeepWithNext()
{
    m_heading = true;
    m_headingStart = m_lastRowStart;
    m_headingEnd = m_section.controls.size();
}

} // namespace vsp
