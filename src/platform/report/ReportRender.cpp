/*
 * Turns a laid-out document, whose items are placed in twips, into an image, a PDF file, printed
 * pages or plain text. The painted outputs all go through PaintItems, which scales the painter and
 * draws a page's items in list order, so its callers differ only in the device and the scale they
 * bring. Pages are read one by one from the document, and a PDF or print run shares one
 * TextPainter across them. A PDF replaces the file at its path only when the commit succeeds.
 * DocumentText paints nothing: it sets texts and check boxes on a grid of characters.
 */
#include "platform/report/ReportRender.h"

#include "platform/report/TextPainter.h"
#include "platform/system/HeapKeptForRun.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace report {

QFont ToQFont(const Font& font)
{
    // The Liberation faces have the same letter widths as the faces they stand in for, so line
    // breaks stay where they were. A family not named here passes through unchanged.
    QString family = font.family;
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || family.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    else if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Serif");
    else if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Mono");
    QFont f(family);
    // A point is 20 twips and the painter's unit is the twip, so the pixel size is the height in
    // twips: 8.25 points give 165. A point size would instead be scaled by the device's own
    // resolution. Qt refuses a pixel size of 0, hence the floor of 1.
    f.setPixelSize(std::max(1, int(std::lround(font.size * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Unhinted outlines measure the same at every resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {

Qt::Alignment Horizontal(HAlign a)
{
    switch (a) {
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Right: return Qt::AlignRight;
    case HAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QPageSize PageSizeOf(const Document& d)
{
    // Paper::Default prints on letter too. The size is the upright one; the orientation is applied
    // by the page layout built from it.
    return QPageSize(d.paperKind == Paper::Legal ? QPageSize::Legal : QPageSize::Letter);
}

// The painter's pen, brush and font, set only when an item asks for another:
// each change costs a font look-up on the device and state written to a PDF
// page.
class PainterState {
public:
    explicit PainterState(QPainter& painter) : m_painter(painter) {}

    void SetPen(const QPen& pen)
    {
        Change(m_pen, pen, [&] { m_painter.setPen(pen); });
    }

    // Text is filled with the pen's colour whatever its width, so a line or
    // frame pen of that colour serves the text after it unchanged.
    void SetTextColor(const QColor& color)
    {
        if (m_pen && m_pen->style() == Qt::SolidLine && m_pen->brush().style() == Qt::SolidPattern
            && m_pen->color() == color)
            return;
        SetPen(QPen(color));
    }

    void SetBrush(const QBrush& brush)
    {
        Change(m_brush, brush, [&] { m_painter.setBrush(brush); });
    }

    void SetFont(const Font& font)
    {
        Change(m_font, font, [&] { m_painter.setFont(QFontOf(font)); });
    }

private:
    // An empty HELD counts as different, so the first call always reaches the painter. PaintItems
    // has to set pen, brush and font through this class: a direct call on the painter would leave
    // HELD stale and a later change would be skipped.
    template <typename T, typename Set>
    static void Change(std::optional<T>& held, const T& wanted, Set set)
    {
        if (held && *held == wanted)
            return;
        held = wanted;
        set();
    }

    // Rows switch between a few faces: each is made once.
    const QFont& QFontOf(const Font& font)
    {
        for (const auto& [face, made] : m_fonts)
            if (face == font)
                return made;
        // Adding a face can move the others in memory, so a returned reference is good only until
        // the next call; SetFont uses it at once.
        m_fonts.emplace_back(font, ToQFont(font));
        return m_fonts.back().second;
    }

    QPainter& m_painter;
    std::vector<std::pair<Font, QFont>> m_fonts;
    std::optional<QPen> m_pen;
    std::optional<QBrush> m_brush;
    std::optional<Font> m_font;
};

// Paints the page's items; TEXTS keeps laid-out texts from page to page.
void PaintItems(QPainter& painter, const Page& page, double scale, TextPainter& texts)
{
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Made after save() and dropped with the page: restore() puts back the painter's earlier pen
    // and font, which a state kept for the next page would not know of.
    PainterState state(painter);
    for (const DrawItem& item : page.items) {
        switch (item.kind) {
        case DrawItem::Rect:
            // The width is at least 1 twip because Qt draws a pen of width 0 one device pixel wide
            // whatever the scale.
            state.SetPen(item.frame ? QPen(item.fore, std::max(item.penWidth, 1.0)) : QPen(Qt::NoPen));
            state.SetBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            break;
        case DrawItem::Line:
            state.SetPen(QPen(item.fore, std::max(item.penWidth, 1.0)));
            painter.drawLine(item.p1, item.p2);
            break;
        case DrawItem::Image:
            painter.drawImage(item.rect, item.image);
            break;
        case DrawItem::CheckBox: {
            state.SetPen(QPen(item.fore, 15));
            state.SetBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            if (item.checked) {
                // The cross stays 30 twips inside the box: a box 200 twips wide gets a cross 140
                // wide.
                const QRectF r = item.rect.adjusted(30, 30, -30, -30);
                painter.drawLine(r.topLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomLeft());
            }
            break;
        }
        case DrawItem::Text: {
            state.SetFont(item.font);
            state.SetTextColor(item.fore);
            if (item.angle != 0) {
                // Slanted text rises from the box's bottom-left corner.
                painter.save();
                painter.translate(item.rect.bottomLeft());
                // Qt turns clockwise for positive angles, so the sign is reversed to make the text
                // rise to the right. The inner save and restore undo only the move and the turn;
                // pen and font stay as the state holds them.
                painter.rotate(-item.angle);
                const QFontMetricsF fm(painter.font());
                // The baseline is lifted by the descent, so the letters' tails end at the box's
                // corner instead of below it.
                painter.drawText(QPointF(0, -fm.descent()), item.text);
                painter.restore();
            } else {
                texts.Draw(item.font, item.rect, Horizontal(item.align), item.text);
            }
            break;
        }
        }
    }
    painter.restore();
}

} // namespace

void PaintPage(QPainter& painter, const Page& page, double scale)
{
    // Laid-out texts last for this one call here; runs over several pages call PaintItems with a
    // TextPainter of their own.
    TextPainter texts(painter);
    PaintItems(painter, page, scale, texts);
}

QImage RenderPage(const Document& document, int pageIndex, double dpi)
{
    // Pixels per twip: at 144 dpi the scale is 0.1, and a letter page of 12240 by 15840 twips
    // becomes 1224 by 1584 pixels. A fraction of a pixel is rounded up so the page's edge is not
    // cut.
    const double scale = dpi / 1440.0;
    const QSize size(int(std::ceil(document.paper.width() * scale)), int(std::ceil(document.paper.height() * scale)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // An index out of range gives a blank white page of the right size, not a null image.
    if (pageIndex < 0 || pageIndex >= int(document.pages.size()))
        return image;
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    QPainter painter(&image);
    PaintPage(painter, *document.pages.Read(size_t(pageIndex)), scale);
    return image;
}

bool WritePdf(const Document& document, const QString& path, const QString& title)
{
    // Without a progress function the run cannot be stopped, so false here means a failure, a full
    // disk included.
    return WritePdf(document, path, title, {}) == PdfResult::Written;
}

namespace {

// Whether the disk that holds PATH's folder has (next to) no room left.
bool NoRoomLeftBeside(const QString& path)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    // Less than 1 MiB counts as full. A disk that cannot be identified counts as having room.
    return disk.isValid() && disk.bytesAvailable() < 1024 * 1024;
}

} // namespace

PdfResult WritePdf(const Document& document, const QString& path, const QString& title,
                   const std::function<bool(int written, int pages)>& progress)
{
    const platform::HeapKeptForRun heap;
    // Written beside the file and put in its place when whole; the file
    // that was there keeps its permissions.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return PdfResult::Failed;
    bool stopped = false;
    bool ended = false;
    {
        QPdfWriter writer(&file);
        // At 1440 units to the inch one device unit is one twip, so the items are painted at scale
        // 1.0.
        writer.setResolution(1440);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Intake"));
        writer.setPageLayout(QPageLayout(PageSizeOf(document), document.orientation, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return PdfResult::Failed;
        }
        TextPainter texts(painter);
        const int count = int(document.pages.size());
        // One page read back at a time: the pages are not all held at once.
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                writer.newPage();
            PaintItems(painter, *document.pages.Read(size_t(i)), 1.0, texts);
            // Called after each page with the count done so far, from 1. Returning false after the
            // last page still discards the file and gives Stopped.
            if (progress && !progress(i + 1, count)) {
                stopped = true;
                break;
            }
        }
        // Ending the painter completes the PDF, so its result decides whether the file is whole.
        // Painter and writer are gone before the file is flushed and committed below.
        ended = painter.end();
    }
    if (stopped || !ended) {
        file.cancelWriting();
        file.commit();  // drops what was written
        return stopped ? PdfResult::Stopped : PdfResult::Failed;
    }
    // A write that found no room says so only until the next write fails;
    // the disk is looked at while the unfinished file still fills it.
    const bool flushed = file.flush();
    const bool full = !flushed && (file.error() == QFileDevice::ResourceError || NoRoomLeftBeside(path));
    // commit() stands first so that it runs after a failed flush as well; Written needs both to
    // succeed.
    if (file.commit() && flushed)
        return PdfResult::Written;
    return full ? PdfResult::DiskFull : PdfResult::Failed;
}

void PrintDocument(const Document& document, QPagedPaintDevice& device, int resolution)
{
    device.setPageLayout(QPageLayout(PageSizeOf(document), document.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device))
        return;
    // Device dots per twip, so RESOLUTION must be the device's dots per inch: at 600, an inch of
    // 1440 twips covers 600 dots.
    const double scale = resolution / 1440.0;
    TextPainter texts(painter);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        PaintItems(painter, *document.pages.Read(i), scale, texts);
    }
    painter.end();
}

QString DocumentText(const Document& document)
{
    // One character cell is 1/12 inch wide and one text line 1/6 inch high.
    constexpr double cellWidth = 120;
    QString out;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            out += u'\f';
        // Holds the page while the pointers gathered below refer to its items.
        const std::shared_ptr<const Page> page = document.pages.Read(p);
        std::vector<const DrawItem*> texts;
        for (const DrawItem& item : page->items)
            if (item.kind == DrawItem::Text && !item.text.trimmed().isEmpty())
                texts.push_back(&item);
            else if (item.kind == DrawItem::CheckBox)
                texts.push_back(&item);
        std::stable_sort(texts.begin(), texts.end(), [](const DrawItem* a, const DrawItem* b) {
            if (std::fabs(a->rect.top() - b->rect.top()) > 60)
                return a->rect.top() < b->rect.top();
            return a->rect.left() < b->rect.left();
        });
        size_t i = 0;
        while (i < texts.size()) {
            // Each item is compared with the first of its line, not with its neighbour, so a line
            // cannot drift downward: tops of 1000 and 1050 share a line, 1070 starts the next.
            const double top = texts[i]->rect.top();
            QString line;
            for (; i < texts.size() && std::fabs(texts[i]->rect.top() - top) <= 60; ++i) {
                const DrawItem& item = *texts[i];
                const QString text = item.kind == DrawItem::CheckBox
                    ? QString::fromLatin1(item.checked ? "[X]" : "[ ]") : item.text.trimmed();
                double left = item.rect.left();
                // Aligned text is placed by its length in cells: "125.00" set right in a box
                // ending at 2400 twips is 720 wide, starts at 1680, and so fills columns 14 to 19.
                // Slanted text and check boxes keep their box's left edge.
                if (item.kind == DrawItem::Text && item.angle == 0) {
                    const double width = text.size() * cellWidth;
                    if (item.align == HAlign::Right)
                        left = item.rect.right() - width;
                    else if (item.align == HAlign::Center)
                        left = item.rect.center().x() - width / 2;
                }
                int column = std::max(0, int(std::lround(left / cellWidth)));
                // Text that would touch or overlap what is already on the line moves right, one
                // blank after it, so nothing is overwritten: with 10 characters there, column 10
                // or less becomes 11.
                if (!line.isEmpty() && column <= line.size())
                    column = int(line.size()) + 1;
                line = line.leftJustified(column, u' ') + text;
            }
            out += line + u'\n';
        }
    }
    return out;
}

} // namespace report
