/*
 * Turns each page into a run of bytes and back. push_back encodes a page, noting its start in
 * m_offsets and sharing fonts and images through numbered tables, while Read answers from a short
 * list of decoded pages or has Decode rebuild one. Encoder and decoder must agree on field order,
 * field widths and the meaning of the flag bits, since the bytes carry no field names. Page counts
 * are worked out on reading, so the decoded pages are dropped when the total or its completeness
 * changes during a run.
 */
#include "platform/report/PageStore.h"
#include "platform/report/ReportFormat.h"

#include <QDataStream>

#include <stdexcept>

namespace report {

namespace {

// What an item holds beyond its kind and box.
enum Has : quint16 {
    // Each bit either announces a field that follows in the bytes or is itself the value, as with
    // IsFramed, IsChecked and IsPageCount. A field whose bit is clear comes back as DrawItem's
    // default.
    HasText = 1 << 0,
    HasLine = 1 << 1,
    HasAngle = 1 << 2,
    HasFore = 1 << 3,       // a colour other than black
    HasFill = 1 << 4,
    IsFramed = 1 << 5,
    HasPen = 1 << 6,        // a pen other than 15 twips
    HasImage = 1 << 7,
    IsChecked = 1 << 8,
    IsPageCount = 1 << 9,
    HasFormat = 1 << 10,
};

// Packs red, green, blue and alpha into 32 bits, so a translucent fill keeps its alpha.
void WriteColor(QDataStream& out, const QColor& c)
{
    out << quint32(c.rgba());
}

QColor ReadColor(QDataStream& in)
{
    quint32 rgba = 0;
    in >> rgba;
    return QColor::fromRgba(rgba);
}

} // namespace

PageList::PageList() = default;
PageList::~PageList() = default;

PageList::PageList(const PageList& other)
{
    *this = other;
}

PageList& PageList::operator=(const PageList& other)
{
    // Without this, clear() would empty the source before its pages are copied.
    if (this == &other)
        return *this;
    clear();
    // Fonts and pictures are numbered afresh: pages are copied as they print.
    for (size_t i = 0; i < other.size(); ++i)
        push_back(other[i]);
    // Set last because clear() marks the list complete.
    m_complete = other.m_complete;
    return *this;
}

PageList::PageList(PageList&& other) noexcept = default;
PageList& PageList::operator=(PageList&& other) noexcept = default;

void PageList::clear()
{
    m_offsets.clear();
    m_bytes.Clear();
    m_fonts.clear();
    m_images.clear();
    m_read.clear();
    m_complete = true;
}

// Searches from the newest font back, as neighbouring items tend to share one. The index is 16
// bits wide, so the table stops at 65535 fonts, the last numbered 65534.
quint16 PageList::FontIndex(const Font& font)
{
    for (size_t i = m_fonts.size(); i-- > 0;)
        if (m_fonts[i] == font)
            return quint16(i);
    if (m_fonts.size() >= 0xFFFF)
        throw std::length_error("too many fonts in one report");
    m_fonts.push_back(font);
    return quint16(m_fonts.size() - 1);
}

quint32 PageList::ImageIndex(const QImage& image)
{
    // A layout's picture is the same image on every page.
    for (size_t i = m_images.size(); i-- > 0;)
        if (m_images[i].cacheKey() == image.cacheKey() || m_images[i] == image)
            return quint32(i);
    m_images.push_back(image);
    return quint32(m_images.size() - 1);
}

void PageList::push_back(const Page& page)
{
    // Encoded apart from m_bytes, so a throw from FontIndex leaves no half-written page in the
    // list.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(page.items.size());
        for (const DrawItem& item : page.items) {
            quint16 has = 0;
            if (!item.text.isEmpty())
                has |= HasText;
            if (item.kind == DrawItem::Line)
                has |= HasLine;
            if (item.angle != 0)
                has |= HasAngle;
            // Black here and 15 for the pen below must match DrawItem's defaults, because Decode
            // leaves the default in place when the bit is clear.
            if (item.fore != QColor(Qt::black))
                has |= HasFore;
            if (item.fill.isValid())
                has |= HasFill;
            if (item.frame)
                has |= IsFramed;
            if (item.penWidth != 15)
                has |= HasPen;
            if (!item.image.isNull())
                has |= HasImage;
            if (item.checked)
                has |= IsChecked;
            if (item.pageCount)
                has |= IsPageCount;
            if (!item.format.isEmpty())
                has |= HasFormat;
            // Every item takes at least 35 bytes: 1 for the kind, 2 for the flags and 32 for four
            // doubles. A text item "Total" adds 3 for font and alignment and 9 for its length and
            // letters, 47 in all.
            out << quint8(item.kind) << has << item.rect.x() << item.rect.y() << item.rect.width() << item.rect.height();
            if (item.kind == DrawItem::Text)
                out << FontIndex(item.font) << quint8(item.align);
            if (has & HasText)
                out << item.text.toUtf8();
            if (has & HasLine)
                out << item.p1.x() << item.p1.y() << item.p2.x() << item.p2.y();
            if (has & HasAngle)
                out << qint32(item.angle);
            if (has & HasFore)
                WriteColor(out, item.fore);
            if (has & HasFill)
                WriteColor(out, item.fill);
            if (has & HasPen)
                out << item.penWidth;
            if (has & HasImage)
                out << ImageIndex(item.image);
            if (has & HasFormat)
                out << item.format;
        }
    }
    // Taken before the append, so it is where this page starts.
    m_offsets.push_back(m_bytes.Size());
    m_bytes.Append(bytes);
    if (!m_complete)
        m_read.clear();  // their page counts so far change
}

// A page ends where the next starts, the last one at the end of the store. With pages of 100 and
// 60 bytes the offsets are 0 and 100, and page 1 is read as 160 - 100 = 60 bytes. The index is not
// checked here.
QByteArray PageList::Bytes(size_t index) const
{
    const qint64 start = m_offsets[index];
    const qint64 end = index + 1 < m_offsets.size() ? m_offsets[index + 1] : m_bytes.Size();
    return m_bytes.Read(start, end - start);
}

Page PageList::at(size_t index) const
{
    // This also catches back() on an empty list, where size() - 1 wraps to a huge index.
    if (index >= size())
        throw std::out_of_range("no such page");
    return (*this)[index];
}

void PageList::SetComplete(bool complete)
{
    m_complete = complete;
    m_read.clear();  // their page counts change
}

// A hit does not move its entry forward, so the page decoded longest ago is the first to go, even
// if it was just read again.
std::shared_ptr<const Page> PageList::Read(size_t index) const
{
    for (const auto& [read, page] : m_read)
        if (read == index)
            return page;
    constexpr size_t kKept = 16;
    if (m_read.size() >= kKept)
        m_read.pop_back();
    m_read.emplace_front(index, Decode(index));
    return m_read.front().second;
}

// Reads the fields in exactly the order push_back writes them; a change to one needs the same
// change in the other.
std::shared_ptr<const Page> PageList::Decode(size_t index) const
{
    auto decoded = std::make_shared<Page>();
    Page& page = *decoded;
    const QByteArray bytes = Bytes(index);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    page.items.resize(count);
    for (DrawItem& item : page.items) {
        quint8 kind = 0;
        quint16 has = 0;
        double x = 0, y = 0, w = 0, h = 0;
        in >> kind >> has >> x >> y >> w >> h;
        item.kind = DrawItem::Kind(kind);
        item.rect = QRectF(x, y, w, h);
        if (item.kind == DrawItem::Text) {
            quint16 font = 0;
            quint8 align = 0;
            in >> font >> align;
            // The checked at() throws on an index outside the table.
            item.font = m_fonts.at(font);
            item.align = HAlign(align);
        }
        if (has & HasText) {
            QByteArray text;
            in >> text;
            item.text = QString::fromUtf8(text);
        }
        if (has & HasLine) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            in >> x1 >> y1 >> x2 >> y2;
            item.p1 = QPointF(x1, y1);
            item.p2 = QPointF(x2, y2);
        }
        if (has & HasAngle) {
            qint32 angle = 0;
            in >> angle;
            item.angle = angle;
        }
        if (has & HasFore)
            item.fore = ReadColor(in);
        if (has & HasFill)
            item.fill = ReadColor(in);
        item.frame = has & IsFramed;
        if (has & HasPen)
            in >> item.penWidth;
        if (has & HasImage) {
            quint32 image = 0;
            in >> image;
            item.image = m_images.at(image);
        }
        item.checked = has & IsChecked;
        item.pageCount = has & IsPageCount;
        if (has & HasFormat)
            in >> item.format;
        // Replaces whatever text was stored with the page. With 12 pages so far it is the
        // formatted 12 followed by "+", and without the "+" once complete.
        if (item.pageCount)
            // While pages are still laid out, the count so far and "+", as
            // the preview's page label shows it.
            item.text = FormatValue(qlonglong(size()), item.format) + (m_complete ? QString() : QStringLiteral("+"));
    }
    // One check at the end is enough, since the stream keeps its first error through later reads.
    if (in.status() != QDataStream::Ok)
        throw std::runtime_error("the report's pages could not be read back");
    return decoded;
}

} // namespace report
