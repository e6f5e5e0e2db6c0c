/*
 * Holds a report's layout and the rows it prints from. Controls are added to sections and sections
 * to a report, and each addition raises a shared counter that tells the look-up by name to drop
 * what it has kept. Rows come from a given list, from a static record set read in place, or from a
 * forward stream that keeps a short window of rows. A stream is read on demand, so asking for a
 * row may run the statement on, and rows that have left the window cannot be asked for again. A
 * data error on opening leaves a source marked as failed, without rows.
 */
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/ForwardRows.h"
#include "platform/data/recordset/Recordset.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace report {

namespace {
// Counts additions of controls and sections: a layout's look-ups by name
// stay valid until it changes.
std::atomic<quint64> gLayoutChanges{0};

// The same value for formatting: same type, same nullness, same contents (a
// double bit for bit, so that -0 and 0 stay apart).
bool SameValue(const QVariant& a, const QVariant& b)
{
    // The type counts because it steers the formatting: under an empty format a double and a bool
    // take different paths in FormatValue.
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        // Comparing bits also lets a NaN match itself, which == would deny.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}
} // namespace

// Keeps the last formatting, so a value that repeats from row to row is not formatted again. The
// format is part of the comparison because it can be changed between rows.
void Control::SetValue(const QVariant& v)
{
    value = v;
    if (m_formatted && outputFormat == m_formattedFormat && SameValue(v, m_formattedValue)) {
        // The text is set again even when nothing changed, since it may have been overwritten
        // after the last call.
        text = m_formattedText;
        return;
    }
    text = FormatValue(v, outputFormat);
    m_formatted = true;
    m_formattedValue = v;
    m_formattedFormat = outputFormat;
    m_formattedText = text;
}

// The section owns the control. The pointer returned stays good while more are added, as the
// vector holds pointers and the control itself does not move.
Control* Section::Add(ControlKind kind, const QString& name, double l, double t, double w, double h)
{
    auto c = std::make_unique<Control>(kind, name);
    c->left = l;
    c->top = t;
    c->width = w;
    c->height = h;
    // A line also has an end point: left 100 and width 400 give an x2 of 500.
    if (kind == ControlKind::Line) {
        c->x2 = l + w;
        c->y2 = t + h;
    }
    controls.push_back(std::move(c));
    ++gLayoutChanges;
    return controls.back().get();
}

Control* Section::AddLabel(const QString& n, const QString& caption, double l, double t, double w, double h,
                           const Font& f, HAlign a)
{
    Control* c = Add(ControlKind::Label, n, l, t, w, h);
    c->text = caption;
    c->font = f;
    c->align = a;
    return c;
}

Control* Section::AddField(const QString& n, const QString& field, double l, double t, double w, double h,
                           const Font& f, const QString& format)
{
    Control* c = Add(ControlKind::Field, n, l, t, w, h);
    c->dataField = field;
    c->font = f;
    c->outputFormat = format;
    return c;
}

// Takes two end points instead of a size, so a line drawn leftwards or upwards has a negative
// width or height.
Control* Section::AddLine(const QString& n, double x1, double y1, double xb, double yb, double w)
{
    Control* c = Add(ControlKind::Line, n, x1, y1, xb - x1, yb - y1);
    // Set from the arguments once more, because x1 + (xb - x1) can differ from xb by a rounding
    // error.
    c->x2 = xb;
    c->y2 = yb;
    c->lineWidth = w;
    return c;
}

Control* Section::AddShape(const QString& n, double l, double t, double w, double h, const QColor& fill, bool border)
{
    Control* c = Add(ControlKind::Shape, n, l, t, w, h);
    c->backColor = fill;
    c->border = border;
    return c;
}

// Case does not matter, and of two controls with one name the first added is found.
Control* Section::Find(const QString& n) const
{
    for (const auto& c : controls)
        if (c->name.compare(n, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// Names are resolved to controls here, so the controls must have been added before. An unknown
// name throws before anything is stored, and an empty list stores nothing. m_rowsKeptAbove gets an
// entry along with each block, so that the same index fits both lists.
void Section::KeepTogether(const QStringList& controlNames)
{
    std::vector<const Control*> block;
    for (const QString& n : controlNames) {
        const Control* c = Find(n);
        if (!c)
            throw ReportError({}, name, QStringLiteral("The section has no control %1 to keep together.").arg(n));
        block.push_back(c);
    }
    if (!block.empty()) {
        m_keptTogether.push_back(std::move(block));
        m_rowsKeptAbove.push_back(0);
    }
}

void Section::KeepWithRowsAbove(const QStringList& controlNames, int rows)
{
    const size_t had = m_keptTogether.size();
    KeepTogether(controlNames);
    // An empty list of names added no block, and back() would then be the entry of an earlier one.
    // A negative number of rows counts as 0.
    if (m_keptTogether.size() > had)
        m_rowsKeptAbove.back() = std::max(0, rows);
}

// The entry is stored after the names have been checked, so an error leaves the section as it was.
// The sub-report must be a control of this same section.
void Section::KeepWithFirstRow(const QStringList& controlNames, const QString& subReportName)
{
    KeptWithFirstRow kept;
    for (const QString& n : controlNames) {
        const Control* c = Find(n);
        if (!c)
            throw ReportError({}, name, QStringLiteral("The section has no control %1 to keep with a list.").arg(n));
        kept.controls.push_back(c);
    }
    kept.subReport = Find(subReportName);
    if (!kept.subReport || kept.subReport->kind != ControlKind::SubReport)
        throw ReportError({}, name, QStringLiteral("The section has no sub-report %1 to keep a heading with.").arg(subReportName));
    m_keptWithFirstRow.push_back(std::move(kept));
}

// Sizes are in units of 1440 to the inch: 8.5 x 1440 = 12240, 11 x 1440 = 15840 and 14 x 1440 =
// 20160. Landscape swaps the two sides.
QSizeF PageSetup::PaperSize() const
{
    // Letter is 8.5 x 11 inches, legal 8.5 x 14.
    const QSizeF portrait = paper == Paper::Legal ? QSizeF(12240, 20160) : QSizeF(12240, 15840);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

DataSource::DataSource() = default;
DataSource::~DataSource() = default;

// Rows given here take the place of a query: m_given makes Open, OpenForward and Reset return at
// once, so a later run prints these rows again.
void DataSource::SetRows(const QStringList& columns, std::vector<QVariantList> rows)
{
    Close();
    m_streamed = false;
    m_columns = columns;
    m_rows = std::move(rows);
    m_recordset.reset();
    m_given = true;
    m_open = true;
    m_failed = false;
}

int DataSource::ColumnIndex(const QString& name) const
{
    // Every bound field asks for every row: the answer is kept per name
    // until the columns change.
    if (m_indexedColumns.constData() != m_columns.constData() || m_indexedColumns.size() != m_columns.size()) {
        m_columnIndex.clear();
        // The copy shares its buffer with m_columns, so equal pointers mean the same names without
        // comparing them. Holding the copy also keeps that buffer alive, so a new list cannot turn
        // up at the old address and pass for the old one.
        m_indexedColumns = m_columns;
    }
    auto it = m_columnIndex.constFind(name);
    if (it != m_columnIndex.constEnd())
        return *it;
    int index = -1;
    for (int i = 0; i < m_columns.size() && index < 0; ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    // A name that is not found is kept too, as -1, so asking for it on the next row costs no
    // search.
    m_columnIndex.insert(name, index);
    return index;
}

QVariant DataSource::Value(int row, const QString& column) const
{
    return Value(row, ColumnIndex(column));
}

bool DataSource::HasRow(int row) const
{
    if (row < 0)
        return false;
    if (!m_streamed)
        return row < (m_recordset ? int(m_recordset->RecordCount()) : int(m_rows.size()));
    // On a stream this question reads rows, so it can move the window on and can throw a
    // DataError.
    ReadTo(row);
    return row < m_read;
}

// Exact for a stream that has ended or was counted on opening; before that it is an estimate for
// showing progress, and HasRow is what tells whether a row exists.
int DataSource::RowCount() const
{
    if (!m_streamed)
        return m_recordset ? int(m_recordset->RecordCount()) : int(m_rows.size());
    if (m_ended)
        return m_read;
    if (m_counted < 0) {
        // Counted by the engine on a statement of its own; the rows read so
        // far when it cannot count them.
        m_counted = 0;
        try {
            platform::Recordset count;
            count.Open(QStringLiteral("SELECT COUNT(*) FROM (") + Source + QStringLiteral(") AS CountedRows"), *m_connection,
                       platform::adOpenForwardOnly, platform::adLockReadOnly);
            m_counted = count.Eof() ? 0 : count.Value(0).toInt();
        } catch (const platform::DataError&) {
        }
    }
    // The count may be 0 after a failure or lag behind the rows: with 0 counted and 40 read, the
    // answer is 40.
    return std::max(m_counted, m_read);
}

// Reads on until ROW is in the window or the statement ends. A row already read costs nothing, and
// one past the end leaves m_read at the number of rows there were.
void DataSource::ReadTo(int row) const
{
    while (!m_ended && m_read <= row) {
        bool more = false;
        try {
            more = m_forward && m_forward->Next();
        } catch (const platform::DataError&) {
            // The stream is closed before the error goes on to the caller, so later questions find
            // the end of the rows and do not read from a broken statement.
            m_forward.reset();
            m_ended = true;
            throw;
        }
        if (!more) {
            m_forward.reset();  // the statement is finished
            m_ended = true;
            break;
        }
        QVariantList values;
        values.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            values.append(m_forward->Value(i));
        m_window.push_back(std::move(values));
        ++m_read;
    }
    // The rows kept: the one asked for and a few before it (the row before
    // a group break, the last row of a group for its footer).
    while (!m_window.empty() && m_windowStart < std::min(row, m_read - 1) - kRowsKept) {
        // The limit is measured from the last row read when ROW lies past the end. With 20 rows,
        // asking for row 20 measures from row 19, so the last rows stay for the closing footers.
        m_window.pop_front();
        ++m_windowStart;
    }
}

QVariant DataSource::Value(int row, int column) const
{
    if (m_streamed) {
        if (row < 0 || column < 0 || column >= m_columns.size())
            return {};
        ReadTo(row);
        if (row >= m_read)
            return {};
        // A row that was dropped is an error of order in the caller. It throws, because a null
        // here would look like an empty field in print.
        if (row < m_windowStart)
            throw std::logic_error(QStringLiteral("Row %1 of the report's rows was read and passed (the layout is at row %2).")
                                       .arg(row + 1)
                                       .arg(m_windowStart + int(m_window.size()))
                                       .toStdString());
        // The window starts at m_windowStart: if that is 5, row 7 is its element 2.
        return m_window[size_t(row - m_windowStart)].at(column);
    }
    if (m_recordset)
        return m_recordset->ValueAt(row, column);
    // The column is checked against the length of this very row, so given rows may be shorter than
    // the list of columns.
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)].at(column);
}

// Opens the source with its rows reachable in any order. A data error is not thrown but recorded,
// so the caller has to ask the source whether it failed.
void DataSource::Open(platform::Connection& connection)
{
    if (m_given)
        return;
    Reset();
    m_open = true;
    try {
        // The layout reads the record set's rows where they are: no copy.
        auto rs = std::make_shared<platform::Recordset>();
        rs->Open(Source, connection, platform::adOpenStatic, platform::adLockReadOnly);
        const int n = rs->FieldCount();
        for (int i = 0; i < n; ++i)
            m_columns << rs->FieldName(i);
        // Handed over once the column names have been read, so an error before this leaves no
        // half-opened record set behind.
        m_recordset = std::move(rs);
    } catch (const platform::DataError& e) {
        // The layout sees an empty result it cannot read.
        Fail(e.Description());
    }
}

// Opens the source for one pass from first row to last. The connection is borrowed, for RowCount's
// own statement, and must outlive the reading.
void DataSource::OpenForward(platform::Connection& connection)
{
    if (m_given)
        return;
    Reset();
    m_open = true;
    m_streamed = true;
    m_connection = &connection;
    try {
        m_forward = std::make_unique<platform::ForwardRows>();
        m_forward->Open(Source, connection);
        m_columns = m_forward->Columns();
        if (m_forward->RowCount() >= 0)
            m_counted = m_forward->RowCount();  // taken at once: counted exactly
        // An error on the first row is still caught here and recorded as a failed source; one on a
        // later row is thrown to whoever asked for that row.
        ReadTo(0);  // whether there are rows at all: the run asks first
    } catch (const platform::DataError& e) {
        Fail(e.Description());
    }
}

// Ends a stream but leaves the rows in the window readable. m_ended keeps ReadTo from asking for
// more and RowCount from using the connection that is let go here.
void DataSource::Close()
{
    if (m_forward) {
        m_forward.reset();
        m_ended = true;
    }
    m_connection = nullptr;  // the run's: it closes after this
}

// The source stays open with no rows. Column names already read are kept, so a field of a known
// column yields null and not an error about its name.
void DataSource::Fail(const QString& error)
{
    Close();
    m_failed = true;
    m_error = error;
    m_rows.clear();
    m_recordset.reset();
    m_window.clear();
    m_windowStart = m_read = 0;
    m_ended = true;
}

// For a failure met before the statement could be opened. Without column names Report::Field does
// not throw for names it cannot find.
void DataSource::SetFailed(const QString& error)
{
    m_columns.clear();
    m_open = true;
    Fail(error);
}

// Puts the source back to its state before Open; m_counted at -1 means not counted yet. Given rows
// are left alone.
void DataSource::Reset()
{
    if (m_given)
        return;
    m_forward.reset();
    m_window.clear();
    m_windowStart = m_read = 0;
    m_ended = false;
    m_counted = -1;
    m_connection = nullptr;
    m_streamed = false;
    m_open = false;
    m_failed = false;
    m_error.clear();
    m_rows.clear();
    m_recordset.reset();
    m_columns.clear();
}

Report::Report(const QString& name) : m_name(name) {}
Report::~Report() = default;

namespace {
// Setting a section a second time destroys the first with its controls, so pointers to them must
// not be used afterwards. The raised counter makes Report::Find forget the ones it kept.
Section* Make(std::unique_ptr<Section>& slot, SectionKind kind, const QString& name, double height)
{
    slot = std::make_unique<Section>(kind, name, height);
    ++gLayoutChanges;
    return slot.get();
}
} // namespace

Section* Report::SetReportHeader(double h, const QString& n) { return Make(m_reportHeader, SectionKind::ReportHeader, n, h); }
Section* Report::SetPageHeader(double h, const QString& n) { return Make(m_pageHeader, SectionKind::PageHeader, n, h); }
Section* Report::SetDetail(double h, const QString& n) { return Make(m_detail, SectionKind::Detail, n, h); }
Section* Report::SetPageFooter(double h, const QString& n) { return Make(m_pageFooter, SectionKind::PageFooter, n, h); }
Section* Report::SetReportFooter(double h, const QString& n) { return Make(m_reportFooter, SectionKind::ReportFooter, n, h); }

// Groups nest in the order they are added, the first being the outermost. The header is returned,
// and its footer is had from GroupFooter by the header's name. Both stay where they are when more
// groups are added.
Section* Report::AddGroup(const QString& headerName, const QString& footerName, const QString& groupField,
                          double headerHeight, double footerHeight)
{
    Group g;
    g.header = std::make_unique<Section>(SectionKind::GroupHeader, headerName, headerHeight);
    g.header->groupField = groupField;
    g.footer = std::make_unique<Section>(SectionKind::GroupFooter, footerName, footerHeight);
    m_groups.push_back(std::move(g));
    ++gLayoutChanges;
    return m_groups.back().header.get();
}

// The name must match in case too, unlike in FindSection.
Section* Report::GroupFooter(const QString& headerName) const
{
    for (const auto& g : m_groups)
        if (g.header->name == headerName)
            return g.footer.get();
    return nullptr;
}

std::vector<Section*> Report::Sections() const
{
    std::vector<Section*> all;
    auto add = [&](Section* s) { if (s) all.push_back(s); };
    add(m_reportHeader.get());
    add(m_pageHeader.get());
    for (const auto& g : m_groups)
        add(g.header.get());
    add(m_detail.get());
    // Footers run from the inside out: groups A and B give header A, header B, detail, footer B,
    // footer A.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        add(it->footer.get());
    add(m_pageFooter.get());
    add(m_reportFooter.get());
    return all;
}

Section* Report::FindSection(const QString& name) const
{
    for (Section* s : Sections())
        if (s->name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

Control* Report::Find(const QString& name) const
{
    // Layouts look their controls up by name on every row: a control found
    // is kept until the layout gains a control or a section.
    if (m_foundAt != gLayoutChanges) {
        // Pointers kept from before the change may belong to a section that was replaced, so they
        // go before one is looked at. The counter is shared by all reports, so building another
        // report empties this list as well.
        m_found.clear();
        m_foundAt = gLayoutChanges;
    }
    // The name is checked again because a control can be renamed without the counter moving.
    if (auto it = m_found.constFind(name); it != m_found.cend() && (*it)->name.compare(name, Qt::CaseInsensitive) == 0)
        return *it;
    for (Section* s : Sections())
        if (Control* c = s->Find(name)) {
            // Kept under the spelling asked for, so "Total" and "total" have an entry each. A name
            // not found is searched again on the next call.
            m_found.insert(name, c);
            return c;
        }
    return nullptr;
}

// For code that counts on the control being there: a wrong name throws with the report's name,
// where Find returns null.
Control& Report::Ctl(const QString& name) const
{
    Control* c = Find(name);
    if (!c)
        throw ReportError(m_name, {}, QStringLiteral("The layout has no control named %1.").arg(name));
    return *c;
}

QVariant Report::Field(const QString& column) const
{
    const int index = DataControl.ColumnIndex(column);
    // A wrong column name throws only when the source is open and knows its columns. A source that
    // failed before its columns were read has none, and its fields then print empty instead of
    // stopping the report.
    if (index < 0 && DataControl.IsOpen() && !DataControl.Columns().isEmpty())
        throw ReportError(m_name, {}, QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    return DataControl.Value(m_row, index);
}

// Lets a caller test for a column that may be absent before Field would throw for it.
bool Report::HasField(const QString& column) const
{
    return DataControl.ColumnIndex(column) >= 0;
}

} // namespace report
