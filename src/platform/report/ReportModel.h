#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

// The report engine's model: a layout is a report object holding sections
// (bands) with controls placed in twips (1440 to the inch); the handler of a
// layout derives from Report and overrides the event hooks. Nothing here
// depends on widgets.
namespace platform { class Connection; class ForwardRows; class Recordset; }

namespace report {

class Report;

enum class ControlKind { Label, Field, CheckBox, Line, Shape, Image, PageBreak, SubReport };
enum class SummaryType { None, GrandTotal, SubTotal, PageCount };
enum class SummaryFunc { Sum, Count };
enum class HAlign { Left, Center, Right };
enum class ImageFit { Clip, Stretch, Zoom };      // Zoom keeps the picture's proportions
enum class ImageAnchor { TopLeft, BottomRight, Center };

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points; fractional sizes are kept
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// The layouts' type face: Arial of SIZE points.
inline Font Arial(double size, bool bold = false)
{
    Font f;
    f.size = size;
    f.bold = bold;
    return f;
}

// A failure of a report run: the layout and section it happened in.
class ReportError : public std::runtime_error {
public:
    ReportError(const QString& layout, const QString& section, const QString& message)
        : std::runtime_error(message.toStdString()), m_layout(layout), m_section(section), m_message(message) {}
    const QString& Layout() const { return m_layout; }
    const QString& Section() const { return m_section; }
    const QString& Message() const { return m_message; }

private:
    QString m_layout, m_section, m_message;
};

// One control of a section. All kinds share one class, as the designer's
// controls share their common properties.
class Control {
public:
    Control(ControlKind kind, const QString& name) : kind(kind), name(name) {}

    ControlKind kind;
    QString name;
    double left = 0, top = 0, width = 0, height = 0;  // twips, within the section
    bool visible = true;
    Font font;
    HAlign align = HAlign::Left;
    bool alignBottom = false;     // text sits at the bottom of its box (column heads)
    QColor foreColor = Qt::black;
    QColor backColor;             // invalid: transparent
    bool border = false;          // a thin frame around the box
    double lineWidth = 15;        // twips, for lines, frames and shapes
    double padding = 0;           // twips between the box's sides and its text; a framed
                                  // box without its own keeps kFramedTextInset
    bool wordWrap = true;
    bool canGrow = false;         // grows downward with its text
    double shrinkToFitSize = 0;   // points: a text too wide for one line is set smaller,
                                  // down to this size, before it wraps; 0 never shrinks
    int angle = 0;                // text angle in degrees (0 or 45)

    // Label caption and field text: what prints.
    QString text;
    // Field binding and the raw value behind the text.
    QString dataField;
    QString outputFormat;
    QVariant value;
    SummaryType summaryType = SummaryType::None;
    SummaryFunc summaryFunc = SummaryFunc::Sum;
    QString summaryGroup;         // the group header whose break resets a sub-total

    // Check box.
    bool checked = false;

    // Line: from (left, top) to (x2, y2).
    double x2 = 0, y2 = 0;

    // Image.
    QImage picture;
    ImageFit fit = ImageFit::Zoom;
    ImageAnchor anchor = ImageAnchor::TopLeft;

    // Sub-report: the child layout, created by a parent event; may be empty.
    std::shared_ptr<Report> subReport;

    // The text was set by code (SetText, SetCaption) rather than designed.
    bool fromCode = false;

    // Set by the engine after the section is laid out: the height the
    // control took (growing text, sub-report content).
    double laidOutHeight = 0;

    // A value set by code prints under the output format; text set by code
    // prints as it is. The last write wins.
    void SetValue(const QVariant& v);
    void SetText(const QString& t) { text = t; value = t; fromCode = true; }
    QString Text() const { return text; }
    QVariant Value() const { return value; }
    // A caption set by code comes from data: it prints as a field's value
    // does, growing and wrapping rather than being cut.
    void SetCaption(const QString& t) { text = t; fromCode = true; }
    QString Caption() const { return text; }

private:
    // The last value formatted and its text: rows repeat their values
    // (marks, counts, dates), formatting them is the costly part.
    QVariant m_formattedValue;
    QString m_formattedFormat;
    QString m_formattedText;
    bool m_formatted = false;
};

// Twips between a frame's sides and the text inside it, so that no letter
// touches the frame's line.
constexpr double kFramedTextInset = 60;
// Twips between a frame's top rule and its first line, and between its
// last line and its bottom rule, also where a page break cuts the frame. A
// line's height holds a blank above its capitals but next to none below its
// letters' tails: the blank below is larger, so the text reads as far from
// every rule as from the frame's sides.
constexpr double kFramedTextMargin = 30;
constexpr double kFramedTextMarginBelow = 60;

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

class Section {
public:
    Section(SectionKind kind, const QString& name, double height) : kind(kind), name(name), height(height) {}

    SectionKind kind;
    QString name;
    double height;
    bool visible = true;
    bool canGrow = true;
    bool newPageBefore = false;   // changeable at run time from any event
    bool newPageAfter = false;

    // Group header: the column whose change starts a new group.
    QString groupField;
    bool keepTogether = true;       // the header stays with its first detail
    bool keepWithNext = false;      // any section: stays on the page of the start of what follows it
    // A section that does not fit in the room left on a page moves whole to
    // the next page when it fits there; one that may split (a letter) starts
    // where it is and goes on on the next page, its kept blocks whole.
    bool splitAcrossPages = false;
    bool repeatOnNewPage = false;   // printed again at the top of a following page
    bool newPageEachButFirst = false;  // each instance after the first starts a new page

    // Detail: columns side by side, filled across then down (or down is not
    // offered: every layout fills across).
    int columnCount = 1;

    std::vector<std::unique_ptr<Control>> controls;

    // Controls that print together, such as a signature line with its
    // caption and date: no page break falls inside or between them, so the
    // block moves whole to the next page when it does not fit at the foot of
    // this one. Each call adds one block; every name must be a control of
    // the section already added.
    void KeepTogether(const QStringList& controlNames);
    const std::vector<std::vector<const Control*>>& KeptTogether() const { return m_keptTogether; }

    // A block kept together that also goes to a page with the ROWS rows of
    // the section just above it (each line of a text above counts as a
    // row): a signature block with the form's last rows, so a page never
    // holds the signatures alone.
    void KeepWithRowsAbove(const QStringList& controlNames, int rows);
    // Per block of KeptTogether(), the rows above it kept with it.
    const std::vector<int>& RowsKeptAbove() const { return m_rowsKeptAbove; }

    // A heading and its column heads over a list: they print on the page of
    // the sub-report's first row, no page break falling between the top of
    // the highest of them and the end of that row. The rest of the list
    // breaks as it may. Every name must be a control of the section.
    struct KeptWithFirstRow {
        std::vector<const Control*> controls;
        const Control* subReport = nullptr;
    };
    void KeepWithFirstRow(const QStringList& controlNames, const QString& subReportName);
    const std::vector<KeptWithFirstRow>& KeptWithFirstRows() const { return m_keptWithFirstRow; }

    Control* Add(ControlKind kind, const QString& name, double left, double top, double width, double height);
    Control* AddLabel(const QString& name, const QString& caption, double left, double top, double width,
                      double height, const Font& font = {}, HAlign align = HAlign::Left);
    Control* AddField(const QString& name, const QString& dataField, double left, double top, double width,
                      double height, const Font& font = {}, const QString& format = {});
    Control* AddLine(const QString& name, double x1, double y1, double x2, double y2, double width = 15);
    Control* AddShape(const QString& name, double left, double top, double width, double height,
                      const QColor& fill = {}, bool border = true);
    Control* Find(const QString& name) const;

private:
    std::vector<std::vector<const Control*>> m_keptTogether;
    std::vector<int> m_rowsKeptAbove;
    std::vector<KeptWithFirstRow> m_keptWithFirstRow;
};

enum class Paper { Default, Letter, Legal };

struct PageSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Paper paper = Paper::Default;  // the default printer's paper: letter
    double leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;  // twips

    QSizeF PaperSize() const;  // twips, oriented
    double PrintableWidth() const { return PaperSize().width() - leftMargin - rightMargin; }
};

// The data control: runs the report's SQL on a connection opened from its
// connection string. A sub-report's few rows are read whole; a report's own
// rows are read forward as the layout reaches them, keeping only the last
// few, so a report of a million rows holds a page's worth.
class DataSource {
public:
    DataSource();
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    QString ConnectionString;
    QString Source;
    // The other connection properties of the data control; the connection
    // string alone decides the connection.
    QString UserID, Provider, DataSourceName, DefaultDatabase, Password;

    // Rows given directly (tests, computed sources) instead of a query.
    void SetRows(const QStringList& columns, std::vector<QVariantList> rows);

    bool HasSource() const { return m_given || !Source.isEmpty(); }
    bool IsOpen() const { return m_open; }
    bool Failed() const { return m_failed; }
    QString Error() const { return m_error; }
    // Whether the rows reach ROW (0-based); rows read forward are read up to it.
    bool HasRow(int row) const;
    bool IsEmpty() const { return !HasRow(0); }
    // How many rows there are: for rows read forward, the engine counts them
    // (once, on a statement of its own) until the last one is read.
    int RowCount() const;
    const QStringList& Columns() const { return m_columns; }
    int ColumnIndex(const QString& name) const;
    // A row's value; NULL past the last row. Rows read forward can be read
    // from the last one read back to kRowsKept behind the furthest asked for;
    // an earlier one is a fault of the layout (std::logic_error).
    QVariant Value(int row, const QString& column) const;
    QVariant Value(int row, int column) const;
    static constexpr int kRowsKept = 3;
    // The rows held in memory now: all of them when read whole.
    int RowsHeld() const { return m_streamed ? int(m_window.size()) : RowCount(); }

    // Runs the query on the connection (once per run) and reads every row; a
    // failure leaves the source empty and Failed() true.
    void Open(platform::Connection& connection);
    // The same, the rows read forward as they are asked for: the statement
    // stays open on the connection (the first row is read now) until its last
    // row is read or Close.
    void OpenForward(platform::Connection& connection);
    // Finishes a statement read forward; the rows read so far still count.
    void Close();
    void Reset();
    // The query could not be run: the layout sees an empty result.
    void SetFailed(const QString& error);

private:
    // Reads forward until ROW is read or the rows end.
    void ReadTo(int row) const;
    void Fail(const QString& error);

    QStringList m_columns;
    mutable QStringList m_indexedColumns;      // the columns m_columnIndex was found in
    mutable QHash<QString, int> m_columnIndex;   // ColumnIndex's answers by name
    std::vector<QVariantList> m_rows;                // rows given directly
    std::shared_ptr<platform::Recordset> m_recordset;  // rows of the query, read whole
    // Rows read forward: the last ones read, the first of them row m_windowStart.
    mutable std::unique_ptr<platform::ForwardRows> m_forward;
    mutable std::deque<QVariantList> m_window;
    mutable int m_windowStart = 0;
    mutable int m_read = 0;          // rows read so far
    mutable bool m_ended = false;    // the last row is read
    mutable int m_counted = -1;      // the engine's count, once asked for
    platform::Connection* m_connection = nullptr;  // of the rows read forward, for the count
    bool m_streamed = false;
    bool m_given = false;
    bool m_open = false;
    bool m_failed = false;
    QString m_error;
};

} // namespace report
