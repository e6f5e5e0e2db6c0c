#pragma once

#include "platform/report/ReportModel.h"

#include <QString>

// Building blocks of the service-plan printouts: fixed rows of captions,
// check boxes and fields placed from the top of a section down, so each
// layout lists its rows in print order instead of computing positions.
namespace vsp {

constexpr double kWidth = 10800;   // portrait letter with 720 side margins
constexpr double kRow = 345;       // one line of 14-point text
constexpr double kIndent = 360;    // rows that start slightly in from the margin

inline report::Font Plain(double size = 14) { return report::Arial(size); }
inline report::Font Bold(double size = 14) { return report::Arial(size, true); }

class Rows {
public:
    explicit Rows(report::Section& section, double top = 0)
        : m_section(section), m_top(top), m_rowStart(section.controls.size()), m_lastRowStart(m_rowStart)
    {
    }

    double Top() const { return m_top; }

    // Entries of the current row; LEFT and WIDTH in twips.
    report::Control* Label(const QString& caption, double left, double width, const report::Font& font = Plain());
    report::Control* NamedLabel(const QString& name, const QString& caption, double left, double width,
                                const report::Font& font = Plain());
    report::Control* Field(const QString& name, const QString& dataField, double left, double width,
                           const QString& format = {}, const report::Font& font = Plain());
    // A check box with its caption; bound to DATAFIELD, or set by code when empty.
    report::Control* Check(const QString& name, const QString& caption, const QString& dataField, double left,
                           double width, const report::Font& font = Plain());
    // Check boxes side by side, each bound to its column and named after it
    // ("chk" + column), sharing the width right of LEFT equally.
    void Checks(const QStringList& captions, const QStringList& columns, double left = 0, int perRow = 0);

    // A row of its own holding a sub-report control across the full width.
    report::Control* SubReport(const QString& name);
    // A row of its own holding a rule across the full width.
    void Rule();
    // A caption alone on its row.
    void Line(const QString& caption, const report::Font& font = Plain(), double left = 0);

    // Ends the current row: the next one starts HEIGHT further down.
    void Next(double height = kRow);
    // The row just ended is a heading: it prints on the page of the row
    // below it, never alone at the foot of a page. A row below that grows
    // (a long text, a sub-report) may start on the heading's page and go on
    // on the next, so the heading is not tied to it.
    void KeepWithNext();
    // Where the rows added next begin; KeepTogetherSince(MARK) then prints
    // the rows added since on one page (a short list with its heading),
    // moving them whole to the next page when they do not fit at a foot.
    size_t Mark() const { return m_section.controls.size(); }
    void KeepTogetherSince(size_t mark);
    // The section ends below the last row.
    void Close() { m_section.height = m_top; }

private:
    QString NextName(const QString& stem);

    report::Section& m_section;
    double m_top;
    int m_names = 0;
    size_t m_rowStart = 0;       // the first control of the current row
    size_t m_lastRowStart = 0;   // the first control of the row ended last
    bool m_heading = false;      // a heading waits for the row below it
    size_t m_headingStart = 0, m_headingEnd = 0;
};

} // namespace vsp
