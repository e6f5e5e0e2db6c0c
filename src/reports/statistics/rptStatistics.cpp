/*
 * Lays out and fills a single detail of client figures. The constructor works down the detail with
 * a running position, creating empty count boxes and empty sub-report controls under fixed names.
 * ReportStart then calls DetailFormat, which reads the counts one statement after another through
 * the one shared record set and hands each sub-report control a row layout with its own statement.
 * Layout and data meet only through the control names, so a name changed on one side must change
 * on the other.
 */
#include "reports/statistics/rptStatistics.h"

#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "reports/statistics/StatisticsReportQueries.h"
#include "state/DataAccessState.h"

using namespace report;
using namespace statistics;

namespace {

// Groups thousands and keeps a zero visible: 1234 prints as 1,234 and 0 as 0.
const QString kCount = QStringLiteral("#,##0");

// Where the value columns of the distribution rows stand.
constexpr double kDescriptionLeft = 360;
// The dash box is 360 wide, so it ends exactly where the counts begin: 5040 + 360 = 5400.
constexpr double kDashLeft = 5040;
constexpr double kCountLeft = 5400;
constexpr double kCountWidth = 1440;
// Leaves 360 free after the counts, which end at 5400 + 1440 = 6840.
constexpr double kAmountLeft = 7200;
constexpr double kAmountWidth = 1800;
constexpr double kRow = 270;

// The control name must equal the one StatisticsDistributions gives for the same list, since
// DetailFormat finds the sub-report control by it.
struct Block {
    const char* control;
    const char* heading;
    const char* description;
    const char* counted = "Client Count";  // what the block's figures count
};
// The distribution blocks, top to bottom.
constexpr Block kBlocks[] = {
    {"SubReportA", "Age Distribution", "AGE"},
    {"SubReportB", "Ethnicity Distribution", "Ethnicity"},
    {"SubReportC", "County Distribution", "County Name"},
    {"SubReportK", "California City Distribution", "City Name"},
    {"SubReportD", "Dependent Distribution", "Number of Dependents"},
    {"SubReportE", "Marital Status Distribution", "Marital Status"},
    {"SubReportF", "Education Distribution", "Education Level"},
    // A client counts once for each of his authorizations naming the counselor.
    {"SubReportG", "Counselor Distribution", "Counselor Name", "Authorizations"},
    {"SubReportH", "District Distribution", "District Name", "Authorizations"},
    {"SubReportI", "Braille User: Home", "Braille Level"},
    {"SubReportJ", "Braille User: Work", "Braille Level"},
};

// Lays out the detail from the top down, naming the fixed captions in order.
class Column {
public:
    // Keeps a reference to the section, which must outlive this object.
    explicit Column(Section& s) : m_s(s) {}
    // Top of the next control. Label leaves it where it is, so that several captions can share a
    // row; Heading, ColumnHeads, SubReport and Rule move it down.
    double y = 0;

    Control* Label(const QString& caption, double left, double width, const Font& font, HAlign align = HAlign::Left)
    {
        // The counter goes up before it is used, so names start at Label1 and Labels() is the
        // number of the last caption made.
        return m_s.AddLabel(QStringLiteral("Label%1").arg(++m_labels), caption, left, y, width, kRow, font, align);
    }
    void Heading(const QString& caption)
    {
        Font f = Arial(11, true);
        f.underline = true;
        Label(caption, 0, kWidth, f);
        y += 345;
    }
    void ColumnHeads(const QString& description, bool amount, const QString& counted = QStringLiteral("Client Count"))
    {
        // The counted caption runs from 5040 to 6840, so its right edge lines up with that of the
        // figures below.
        const Font f = Arial(9, true);
        Label(description, kDescriptionLeft, kDashLeft - kDescriptionLeft, f);
        // Right-aligned over the counts, from the dash on: room for "Authorizations".
        Label(counted, kDashLeft, kCountLeft + kCountWidth - kDashLeft, f, HAlign::Right);
        if (amount)
            Label(QStringLiteral("Benefit Amount"), kAmountLeft, kAmountWidth, f, HAlign::Right);
        y += 300;
    }
    void SubReport(const QString& name)
    {
        m_s.Add(ControlKind::SubReport, name, 0, y, kWidth, kRow);
        y += kRow;
    }
    int Labels() const { return m_labels; }
    // Keeps a block's heading and column heads (the labels after FIRST) on
    // the page of the first row of the list NAME.
    void KeepWithFirstRow(int first, const QString& name)
    {
        // The client types use Label1 to Label8, so the first block passes FIRST = 8 and ties
        // Label9 to Label11, its heading and two column heads, to its list.
        QStringList captions;
        for (int i = first + 1; i <= m_labels; ++i)
            captions << QStringLiteral("Label%1").arg(i);
        m_s.KeepWithFirstRow(captions, name);
    }
    void Rule()
    {
        // Names start at Line11. The rule is drawn 75 below the current position, inside the 240
        // the step takes up.
        m_s.AddLine(QStringLiteral("Line%1").arg(++m_lines + 10), 0, y + 75, kWidth, y + 75, 15);
        y += 240;
    }

private:
    Section& m_s;
    int m_labels = 0;
    int m_lines = 0;
};

// The client-type pairs: three caption and count pairs to a row.
void AddClientTypes(Column& c, Section& d)
{
    c.Heading(QStringLiteral("Client Types"));
    const char* const pairs[][2] = {
        {"New Clients:", "txtNewClients"}, {"Re-Served Clients:", "txtReservedClients"}, {"Total Clients:", "txtTotalClients"},
        {"Veterans:", "txtVeterans"},      {"Male Clients:", "txtMale"},                 {"Female Clients:", "txtFemales"},
        {"Current Jobs:", "txtEmployed"},
    };
    // The 7 here and the 6 in the row test below both depend on the number of pairs and must
    // change with it.
    for (int i = 0; i < 7; ++i) {
        // Columns start at 0, 3600 and 7200; pair 4 gives 4 % 3 = 1 and stands at 3600. Caption
        // and box take 1980 + 1260 = 3240 of that step.
        const double left = (i % 3) * 3600.0;
        c.Label(QString::fromLatin1(pairs[i][0]), left, 1980, Arial(10, true));
        d.AddField(QString::fromLatin1(pairs[i][1]), {}, left + 1980, c.y, 1260, kRow, Arial(10), kCount);
        // A row ends after its third pair, and also after the last pair, which stands alone;
        // without the second test the rule would be drawn through that row.
        if (i % 3 == 2 || i == 6)
            c.y += 300;
    }
    c.Rule();
}

// Shared by both row layouts. The fields are bound to Description, RecCount and DollarAmount, so
// the statements must return columns with these names.
void AddRowControls(Section& d, bool amount)
{
    d.AddField(QStringLiteral("txtDescription"), QStringLiteral("Description"), kDescriptionLeft, 0,
               kDashLeft - kDescriptionLeft - 90, kRow, Arial(10));
    d.AddLabel(QStringLiteral("Label1"), QStringLiteral("-"), kDashLeft, 0, 360, kRow, Arial(10), HAlign::Center);
    Control* count = d.AddField(QStringLiteral("txRecCount"), QStringLiteral("RecCount"), kCountLeft, 0, kCountWidth,
                                kRow, Arial(10), kCount);
    count->align = HAlign::Right;
    // Only the benefit statements return an amount; the distribution rows stop at the count.
    if (amount) {
        Control* dollars = d.AddField(QStringLiteral("txtDollarAmount"), QStringLiteral("DollarAmount"), kAmountLeft, 0,
                                      kAmountWidth, kRow, Arial(10), QStringLiteral("$#,##0.00"));
        dollars->align = HAlign::Right;
    }
}

} // namespace

subStatistics::subStatistics() : StatisticsLayout(QStringLiteral("subStatistics"), StartKind::SubReport)
{
    AddRowControls(*SetDetail(kRow), false);
}

subBenefits::subBenefits() : StatisticsLayout(QStringLiteral("subBenefits"), StartKind::SubReport)
{
    AddRowControls(*SetDetail(kRow), true);
}

rptStatistics::rptStatistics() : StatisticsLayout(kName.toString(), StartKind::LogoOnly)
{
    AddReportHeader(*this);
    SetPageHeader(0);

    // The height is not known yet; it is set from the running position once everything is placed.
    Section* d = SetDetail(0);
    Column c(*d);
    AddClientTypes(c, *d);
    for (const Block& b : kBlocks) {
        // Taken before the heading is made, so that the block's own captions are exactly those
        // numbered above it.
        const int first = c.Labels();
        c.Heading(QString::fromLatin1(b.heading));
        c.ColumnHeads(QString::fromLatin1(b.description), false, QString::fromLatin1(b.counted));
        c.SubReport(QString::fromLatin1(b.control));
        c.KeepWithFirstRow(first, QString::fromLatin1(b.control));
        c.Rule();
    }
    const int first = c.Labels();
    c.Heading(QStringLiteral("Benefits"));
    c.ColumnHeads(QStringLiteral("Benefit Name"), true);
    // The eight lists follow each other without a gap under one heading. Their names, SubReport1
    // to SubReport8, are built again in DetailFormat.
    for (int i = 1; i <= 8; ++i)
        c.SubReport(QStringLiteral("SubReport%1").arg(i));
    c.KeepWithFirstRow(first, QStringLiteral("SubReport1"));
    c.Rule();
    d->height = c.y;

    AddFooters(*this);
}

// Defined here because the header only declares Recordset, and unique_ptr needs the complete type
// to delete it.
rptStatistics::~rptStatistics() = default;

bool rptStatistics::ReportStart()
{
    // When the base class refuses to start, no count is read.
    if (!StatisticsLayout::ReportStart())
        return false;
    // A count that cannot be read stops the run with its error: a report of
    // zeros would pass for a true one.
    try {
        DetailFormat();
    } catch (const ProgramTerminated&) {
        // Passes through unchanged, while the handlers below turn what they catch into a
        // ReportError that names this layout and DetailFormat.
        throw;
    } catch (const ReportError& e) {
        throw ReportError(Name(), QStringLiteral("DetailFormat"), e.Message());
    } catch (const platform::DataError& e) {
        throw ReportError(Name(), QStringLiteral("DetailFormat"), e.Description());
    } catch (const std::exception& e) {
        throw ReportError(Name(), QStringLiteral("DetailFormat"), QString::fromStdString(e.what()));
    }
    return true;
}

void rptStatistics::ReportEnd()
{
    // An error while rows are read skips the Close in ReadCounts, so the record set may still be
    // open here. It is null when no count was ever read.
    PassOver([&] {
        if (m_records && m_records->IsOpen())
            m_records->Close();
        m_records.reset();
    });
}

void rptStatistics::SetCount(const QString& box, const QVariant& count)
{
    // A null count is shown as 0 instead of an empty box.
    Ctl(box).SetValue(count.isNull() ? QVariant(0) : count);
}

template <typename RowHandler>
void rptStatistics::ReadCounts(const QString& sql, const QStringList& boxes, RowHandler&& row)
{
    // A grouped statement returns no row for a group without clients, so its box would otherwise
    // stay unfilled; a period with no re-served clients shows 0.
    for (const QString& box : boxes)
        SetCount(box, 0);
    // Replaces the record set of the previous count, so a row handler must not keep the reference
    // it is given.
    m_records = std::make_unique<platform::Recordset>();
    m_records->Open(sql, RunConnection(), platform::adOpenStatic, platform::adLockReadOnly);
    for (; !m_records->Eof(); m_records->MoveNext())
        row(*m_records);
    m_records->Close();
}

void rptStatistics::DetailFormat()
{
    // The same clause goes into every statement below, so all figures cover the same clients'
    // period.
    const QString period = StatisticsPeriodClause(Request.start, Request.end);

    // New and re-served clients; a client of any other type is in neither,
    // nor in the total.
    qlonglong total = 0;
    ReadCounts(ClientTypesSQL(period), {QStringLiteral("txtNewClients"), QStringLiteral("txtReservedClients")},
               [&](platform::Recordset& rs) {
                   const QVariant status = rs.Value(QStringLiteral("StatusID"));
                   if (status.isNull())
                       return;
                   const QVariant count = rs.Value(QStringLiteral("RecCount"));
                   if (status.toInt() == 1)
                       SetCount(QStringLiteral("txtNewClients"), count);
                   else if (status.toInt() == 2)
                       SetCount(QStringLiteral("txtReservedClients"), count);
                   else
                       return;
                   // Reached only for types 1 and 2: 12 new and 30 re-served clients make 42, and
                   // 5 of another type add nothing.
                   total += count.toLongLong();
               });
    // This box is not among those zeroed above, so it is set even when no row came back and the
    // total is 0.
    SetCount(QStringLiteral("txtTotalClients"), total);

    // The letters compare as every text of the data does, without regard to case.
    ReadCounts(SexSQL(period), {QStringLiteral("txtMale"), QStringLiteral("txtFemales")}, [&](platform::Recordset& rs) {
        // A null or any other letter matches neither test, so the two boxes need not add up to the
        // total.
        const QString sex = rs.Value(QStringLiteral("Sex")).toString();
        if (sex.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
            SetCount(QStringLiteral("txtMale"), rs.Value(QStringLiteral("RecCount")));
        else if (sex.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            SetCount(QStringLiteral("txtFemales"), rs.Value(QStringLiteral("RecCount")));
    });

    // Makes a handler that takes RecCount from the first row and ignores later ones. The box name
    // and the flag are captured by value because the handler is used after this function has
    // returned; mutable lets it clear its own flag.
    auto firstRow = [&](const QString& box) {
        bool first = true;
        return [this, box, first](platform::Recordset& rs) mutable {
            if (first)
                SetCount(box, rs.Value(QStringLiteral("RecCount")));
            first = false;
        };
    };
    ReadCounts(VeteransSQL(period), {QStringLiteral("txtVeterans")}, firstRow(QStringLiteral("txtVeterans")));
    ReadCounts(EmployedSQL(period), {QStringLiteral("txtEmployed")}, firstRow(QStringLiteral("txtEmployed")));

    // The sub-reports run their statements when the detail prints them.
    for (const StatisticsDistribution& d : StatisticsDistributions(period)) {
        // Each control gets its own layout object, since each carries a different statement.
        auto sub = std::make_shared<subStatistics>();
        sub->QueryName = d.control;
        Bind(*sub, d.sql);
        // The pointer is moved away here, so naming and binding have to come first.
        Ctl(d.control).subReport = std::move(sub);
    }
    const QStringList columns = IncomeColumns();
    // The position in the list picks the control: index 0 fills SubReport1 and index 7 SubReport8.
    // The layout has eight such controls, so the list must not grow without it.
    for (int i = 0; i < columns.size(); ++i) {
        const QString control = QStringLiteral("SubReport%1").arg(i + 1);
        auto sub = std::make_shared<subBenefits>();
        sub->QueryName = control;
        Bind(*sub, IncomeSQL(columns.at(i), period));
        Ctl(control).subReport = std::move(sub);
    }
}
