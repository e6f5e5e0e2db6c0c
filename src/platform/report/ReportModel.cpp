#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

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
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}
} // namespace

void Control::SetValue(const QVariant& v)
{
    value = v;
    if (m_formatted && outputFormat == m_formattedFormat && SameValue(v, m_formattedValue)) {
        text = m_formattedText;
        return;
    }
    text = FormatValue(v, outputFormat);
    m_formatted = true;
    m_formattedValue = v;
    m_formattedFormat = outputFormat;
    m_formattedText = text;
}

Control* Section::Add(ControlKind kind, const QString& name, double l, double t, double w, double h)
{
    auto c = std::make_unique<Control>(kind, name);
    c->left = l;
    c->top = t;
    c->width = w;
    c->height = h;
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

Control* Section::AddLine(const QString& n, double x1, double y1, double xb, double yb, double w)
{
    Control* c = Add(ControlKind::Line, n, x1, y1, xb - x1, yb - y1);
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

Control* Section::Find(const QString& n) const
{
    for (const auto& c : controls)
        if (c->name.compare(n, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void Section::KeepTogether(const QStringList& controlNames)
{
    std::vector<const Control*> block;
    for (const QString& n : controlNames) {
        const Control* c = Find(n);
        if (!c)
            throw ReportError({}, name, QStringLiteral("The section has no control %1 to keep together.").arg(n));
        block.push_back(c);
    }
    if (!block.empty())
        m_keptTogether.push_back(std::move(block));
}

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

QSizeF PageSetup::PaperSize() const
{
    // Letter is 8.5 x 11 inches, legal 8.5 x 14.
    const QSizeF portrait = paper == Paper::Legal ? QSizeF(12240, 20160) : QSizeF(12240, 15840);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

void DataSource::SetRows(const QStringList& columns, std::vector<QVariantList> rows)
{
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
        m_indexedColumns = m_columns;
    }
    auto it = m_columnIndex.constFind(name);
    if (it != m_columnIndex.constEnd())
        return *it;
    int index = -1;
    for (int i = 0; i < m_columns.size() && index < 0; ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    m_columnIndex.insert(name, index);
    return index;
}

QVariant DataSource::Value(int row, const QString& column) const
{
    return Value(row, ColumnIndex(column));
}

int DataSource::RowCount() const
{
    return m_recordset ? int(m_recordset->RecordCount()) : int(m_rows.size());
}

QVariant DataSource::Value(int row, int column) const
{
    if (m_recordset)
        return m_recordset->ValueAt(row, column);
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)].at(column);
}

void DataSource::Open(platform::Connection& connection)
{
    if (m_given)
        return;
    m_columns.clear();
    m_rows.clear();
    m_failed = false;
    m_error.clear();
    m_open = true;
    m_recordset.reset();
    try {
        // The layout reads the record set's rows where they are: no copy.
        auto rs = std::make_shared<platform::Recordset>();
        rs->Open(Source, connection, platform::adOpenStatic, platform::adLockReadOnly);
        const int n = rs->FieldCount();
        for (int i = 0; i < n; ++i)
            m_columns << rs->FieldName(i);
        m_recordset = std::move(rs);
    } catch (const platform::DataError& e) {
        // The layout sees an empty result it cannot read.
        m_failed = true;
        m_error = e.Description();
        m_rows.clear();
        m_recordset.reset();
    }
}

void DataSource::SetFailed(const QString& error)
{
    m_rows.clear();
    m_recordset.reset();
    m_columns.clear();
    m_open = true;
    m_failed = true;
    m_error = error;
}

void DataSource::Reset()
{
    if (m_given)
        return;
    m_open = false;
    m_rows.clear();
    m_recordset.reset();
    m_columns.clear();
}

Report::Report(const QString& name) : m_name(name) {}
Report::~Report() = default;

namespace {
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
        m_found.clear();
        m_foundAt = gLayoutChanges;
    }
    if (auto it = m_found.constFind(name); it != m_found.cend() && (*it)->name.compare(name, Qt::CaseInsensitive) == 0)
        return *it;
    for (Section* s : Sections())
        if (Control* c = s->Find(name)) {
            m_found.insert(name, c);
            return c;
        }
    return nullptr;
}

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
    if (index < 0 && DataControl.IsOpen() && !DataControl.Columns().isEmpty())
        throw ReportError(m_name, {}, QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    return DataControl.Value(m_row, index);
}

bool Report::HasField(const QString& column) const
{
    return DataControl.ColumnIndex(column) >= 0;
}

} // namespace report
