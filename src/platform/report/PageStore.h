#pragma once

// The pages of a laid-out report, kept compact: each page is written down as
// bytes when it is finished (fonts and pictures kept once for the whole
// report) and read back when it is shown, printed or written. Past a few
// megabytes the bytes go to a temporary file only the user can read, so a
// report of any length holds about one page in memory.
#include "platform/system/ByteSpool.h"
#include "platform/report/ReportModel.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <deque>
#include <iterator>
#include <memory>
#include <vector>

namespace report {

// One thing drawn on a page, in twips from the paper's top-left corner.
struct DrawItem {
    enum Kind { Text, Line, Rect, Image, CheckBox };
    Kind kind = Text;
    QRectF rect;                 // text box, rectangle, image or check box
    QPointF p1, p2;              // line end points
    QString text;
    Font font;
    HAlign align = HAlign::Left;
    int angle = 0;
    QColor fore = Qt::black;
    QColor fill;                 // invalid: none
    bool frame = false;
    double penWidth = 15;
    QImage image;
    bool checked = false;
    bool pageCount = false;      // text is the total page count, filled once it is known
    QString format;              // the page count's format
};

struct Page {
    std::vector<DrawItem> items;
};

class PageList {
public:
    PageList();
    ~PageList();
    PageList(const PageList& other);
    PageList& operator=(const PageList& other);
    PageList(PageList&& other) noexcept;
    PageList& operator=(PageList&& other) noexcept;

    size_t size() const { return m_offsets.size(); }
    bool empty() const { return m_offsets.empty(); }
    // A page as it prints: a page count's text is the total once the last
    // page is known, and empty until then. The last pages read are kept for
    // the next reads, but never a page's only copy: the pointer holds its
    // page however many pages are read after it.
    std::shared_ptr<const Page> Read(size_t index) const;
    // The same page as a value of its own.
    Page operator[](size_t index) const { return *Read(index); }
    Page at(size_t index) const;  // raises std::out_of_range past the end
    Page back() const { return at(size() - 1); }
    void push_back(const Page& page);
    void clear();

    // While a run is still adding pages the total is not known.
    void SetComplete(bool complete);
    bool Complete() const { return m_complete; }

    // Bytes held in memory and written to the temporary file.
    qint64 BytesInMemory() const { return m_bytes.BytesInMemory(); }
    qint64 BytesOnDisk() const { return m_bytes.BytesOnDisk(); }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Page;
        const_iterator(const PageList* list, size_t index) : m_list(list), m_index(index) {}
        Page operator*() const { return (*m_list)[m_index]; }
        const_iterator& operator++() { ++m_index; return *this; }
        bool operator==(const const_iterator& o) const { return m_index == o.m_index; }
    private:
        const PageList* m_list;
        size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QByteArray Bytes(size_t index) const;
    std::shared_ptr<const Page> Decode(size_t index) const;
    quint16 FontIndex(const Font& font);
    quint32 ImageIndex(const QImage& image);

    std::vector<qint64> m_offsets;   // where each page's bytes start
    platform::ByteSpool m_bytes;
    std::vector<Font> m_fonts;
    std::vector<QImage> m_images;
    bool m_complete = true;
    mutable std::deque<std::pair<size_t, std::shared_ptr<const Page>>> m_read;  // the pages read last, newest first
};

} // namespace report
