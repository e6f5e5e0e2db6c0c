/*
 * Supplies what report layouts share: the start of a run, page numbering, single-value lookups,
 * the standard header and footer controls and the binding of a statement. Layouts add the controls
 * under fixed names, and later steps find them by those names, so a renamed label is no longer
 * filled. BindStatement has to come before the run, because ReportStart judges the data control's
 * result. The file also keeps the catalogue through which layouts are created by name.
 */
#include "reports/base/ReportFrame.h"

#include "services/CompanyLogo.h"
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/system/MessageBox.h"
#include "platform/report/ReportFormat.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"

#include <QPainter>

using namespace report;

namespace {

// The logo routines' view of an image control.
class ImageControl : public ReportImage {
public:
    // Keeps a reference only, so the control must outlive this object; ReportStart uses one just
    // while the logo is loaded.
    explicit ImageControl(Control& c) : m_c(c) {}
    bool SetZoomMode() override
    {
        m_c.fit = ImageFit::Zoom;
        return true;
    }
    void SetVisible(bool visible) override { m_c.visible = visible; }
    long Left() const override { return long(m_c.left); }
    long Top() const override { return long(m_c.top); }
    long Width() const override { return long(m_c.width); }
    long Height() const override { return long(m_c.height); }
    void SetGeometry(long left, long top, long width, long height) override
    {
        m_c.left = left;
        m_c.top = top;
        m_c.width = width;
        m_c.height = height;
    }
    void SetPicture(const QImage& picture) override { m_c.picture = picture; }
    void SetPictureAlignment(int code) override
    {
        // Code 1 is bottom right and 2 is centre; every other code, 0 included, falls back to top
        // left.
        m_c.anchor = code == 1 ? ImageAnchor::BottomRight : code == 2 ? ImageAnchor::Center : ImageAnchor::TopLeft;
    }
    void SetStretch(bool stretch) override { m_c.fit = stretch ? ImageFit::Stretch : ImageFit::Zoom; }

private:
    Control& m_c;
};

} // namespace

QImage DefaultLogoPicture()
{
    static const QImage picture = [] {
        // The size has the same 4 to 1 shape as the 4680 by 1170 logo control, so zooming fills
        // the control without empty edges. A new QImage holds undefined pixels, hence the fill
        // that follows.
        QImage image(312, 78, QImage::Format_RGB32);
        image.fill(QColor(240, 240, 240));
        QPainter p(&image);
        p.setPen(QPen(QColor(128, 128, 128), 2));
        p.drawRect(1, 1, 309, 75);
        p.fillRect(10, 10, 58, 58, QColor(70, 110, 160));
        p.fillRect(78, 22, 200, 12, QColor(160, 160, 160));
        p.fillRect(78, 44, 140, 10, QColor(190, 190, 190));
        return image;
    }();
    return picture;
}

// A failed query raises an error by default for every kind except a sub-report, which is just left
// out.
ReportFrame::ReportFrame(const QString& name, StartKind kind)
    : Report(name), m_kind(kind), m_raiseFailed(kind != StartKind::SubReport)
{
}

// Decides whether the report runs: false stops it. The failure check comes first so that a failed
// query is not taken for an empty one.
bool ReportFrame::ReportStart()
{
    // A statement that could not be run is a failure, never an empty result:
    // a report of nothing would pass for a true one.
    if (m_raiseFailed && DataControl.Failed()) {
        const QString query = QueryName.isEmpty() ? QStringLiteral("The report's query") : QStringLiteral("The query of ") + QueryName;
        throw ReportError(Name(), QStringLiteral("ReportStart"), query + QStringLiteral(" failed: ") + DataControl.Error());
    }
    // A sub-report leaves here in either case, so the logo, the counter reset and OwnReportStart
    // below are not run for it.
    if (m_kind == StartKind::SubReport) {
        // An empty sub-report leaves its area empty, without a message.
        return !(DataControl.IsEmpty() || DataControl.Failed());
    }
    bool go = true;
    // Only the Full kind stops on empty data; the other main kinds go on and print without rows.
    if (m_kind == StartKind::Full) {
        PassOver([&] {
            if (DataControl.IsEmpty()) {
                // A box of the window the report was asked for from (the report menu).
                ShowMessage(QStringLiteral("Nothing to report"), vbOKOnly | vbExclamation);
                // A return inside the lambda would leave only the lambda, so the flag carries the
                // decision out.
                go = false;
            }
        });
    }
    if (!go)
        return false;
    PassOver([&] {
        if (Control* logo = Find(QStringLiteral("imgCompanyLogo"))) {
            ImageControl image(*logo);
            LoadCompanyLogo(image, LogoPlacement);
        }
    });
    // Reset before OwnReportStart, so a layout that sets its own starting count there keeps it,
    // and a second run numbers from 1 again.
    PassOver([&] { m_counter = 0; });
    PassOver([&] { OwnReportStart(); });
    return true;
}

void ReportFrame::Format(Section& section)
{
    // The label ends in "of " because the total stands in the txtPageCount field that
    // AddPageFooter places right after it.
    if (section.kind == SectionKind::PageFooter && m_kind != StartKind::SubReport) {
        if (Control* c = Find(QStringLiteral("lblPageNumber")))
            c->SetCaption(QStringLiteral("Page ") + FormatValue(PageNumber(), QStringLiteral("#,##0")) + QStringLiteral(" of "));
    }
}

QVariant ReportFrame::Lookup(const QString& sql, const QString& column, const QVariant& none,
                             const QVariantList& parameters) const
{
    platform::Recordset rs;
    rs.Open(sql, RunConnection(), platform::adOpenStatic, platform::adLockReadOnly, parameters);
    // No row gives the caller's fallback value; with rows, the first one is read, and an empty
    // column name means its first column.
    if (rs.Eof())
        return none;
    return column.isEmpty() ? rs.Value(0) : rs.Value(column);
}

void ReportFrame::NumberRow()
{
    ++m_counter;
    Ctl(QStringLiteral("txtRecord")).SetValue(m_counter);
}

void ReportFrame::AddLogoAndTitle(Section& section, double width, double titleLeft, double titleTop)
{
    // ReportStart looks for this name to load the company's logo; the default picture stands in
    // until then. The title is inset by titleLeft on both sides and so centred on the section:
    // width 10800 and titleLeft 3000 give a label 4800 wide.
    Control* logo = section.Add(ControlKind::Image, QStringLiteral("imgCompanyLogo"), 0, 0, 4680, 1170);
    logo->picture = DefaultLogoPicture();
    logo->fit = ImageFit::Zoom;
    section.AddLabel(QStringLiteral("lblReportHeader"), QStringLiteral("lblReportHeader"), titleLeft, titleTop,
                     width - 2 * titleLeft, 375, Arial(14.5, true), HAlign::Center);
}

void ReportFrame::AddPeriodLabel(Section& section, double width, double left, double top)
{
    // The caption is only a placeholder, the label's own name, until SetUpReport fills or empties
    // it.
    section.AddLabel(kPeriodLabel.toString(), kPeriodLabel.toString(), left, top, width - left, 270,
                     Arial(11, true));
}

void ReportFrame::AddPageHeaderLabel(Section& section, double width, double top)
{
    section.AddLabel(kPageHeaderLabel.toString(), kPageHeaderLabel.toString(), width - 4680, top, 4680, 240,
                     Arial(9), HAlign::Right);
}

void ReportFrame::AddPageFooter(Section& section, double width, double lineTop, double labelTop, const QString& lineName)
{
    section.AddLine(lineName, 0, lineTop, width, lineTop, 15);
    // The footer is laid out from the middle. With width 10800 the name runs from 0 to 3600, the
    // page label to 5400, the page count to 6300 and the date from 6480 to 10800. The width must
    // be well above 3600, or the name label has no room.
    const double middle = width / 2;
    section.AddLabel(QStringLiteral("lblReportName"), QStringLiteral("lblReportName"), 0, labelTop, middle - 1800, 225,
                     Arial(8));
    section.AddLabel(QStringLiteral("lblPageNumber"), QStringLiteral("Page XX of "), middle - 1800, labelTop, 1800, 225,
                     Arial(8), HAlign::Right);
    Control* count = section.AddField(QStringLiteral("txtPageCount"), {}, middle, labelTop, 900, 225, Arial(8),
                                      QStringLiteral("#,##0"));
    count->text = QStringLiteral("XXX");
    count->summaryType = SummaryType::PageCount;
    section.AddLabel(QStringLiteral("lblReportDate"), QStringLiteral("lblReportDate"), middle + 1080, labelTop,
                     width - middle - 1080, 225, Arial(8), HAlign::Right);
}

namespace {
std::function<std::unique_ptr<ReportFrame>(const QString&)>& Catalogue()
{
    // Kept inside a function so that it exists at the first call, even one made from another
    // file's static initialiser.
    static std::function<std::unique_ptr<ReportFrame>(const QString&)> catalogue;
    return catalogue;
}
}

void SetReportLayoutCatalogue(std::function<std::unique_ptr<ReportFrame>(const QString&)> catalogue)
{
    Catalogue() = std::move(catalogue);
}

std::unique_ptr<ReportFrame> CreateReportLayout(const QString& layoutName)
{
    // Gives nullptr both when no catalogue is set and when the catalogue does not know the name.
    return Catalogue() ? Catalogue()(layoutName) : nullptr;
}

void ReportFrame::BindStatement(const QString& sql)
{
    // Every other connection field is emptied as well, so nothing a layout set earlier can steer
    // the statement to another database.
    DataControl.ConnectionString.clear();  // the run's database
    DataControl.Source = sql;
    DataControl.UserID.clear();
    DataControl.Provider.clear();
    DataControl.DataSourceName.clear();
    DataControl.DefaultDatabase.clear();
    DataControl.Password.clear();
}
