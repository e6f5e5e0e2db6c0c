// The layout engine: binds each section instance to its row, runs the
// layout's hooks, measures growing text and sub-reports, pushes what lies
// below a grown control down, and places the sections on pages with the page
// header and footer of each page.
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportRender.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace report {

namespace {

// A laid-out section instance (or a stack of them): items relative to the
// block's top-left, with the heights at which it may be split across pages.
struct Block {
    double height = 0;
    std::vector<DrawItem> items;
    std::vector<double> breaks;   // allowed split points, 0 < b < height
    std::vector<double> forced;   // page-break controls
    bool keepWithNext = false;
    bool splitAcrossPages = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool isReportHeader = false;
    int groupLevel = -1;          // a group header's or footer's level, outer = 0
    bool groupFooter = false;
    bool repeat = false;          // a group header printed again on following pages
    // The stretches of controls kept together, with the fault that tells
    // of a page break that had to cut one (a block taller than a page).
    struct Kept {
        double top = 0, bottom = 0;
        LayoutFault fault;
    };
    std::vector<Kept> kept;
};

void Shift(DrawItem& item, double dx, double dy)
{
    item.rect.translate(dx, dy);
    item.p1 += QPointF(dx, dy);
    item.p2 += QPointF(dx, dy);
}

double ItemTop(const DrawItem& item)
{
    return item.kind == DrawItem::Line ? std::min(item.p1.y(), item.p2.y()) : item.rect.top();
}

double ItemBottom(const DrawItem& item)
{
    return item.kind == DrawItem::Line ? std::max(item.p1.y(), item.p2.y()) : item.rect.bottom();
}

struct Accumulator {
    double sum = 0;
    long count = 0;
};

// The fonts of a run and the widths of the texts set in them, each measured
// once: the rows of a long report repeat a few fonts and many of the same
// texts (dates, codes, captions).
class TextMetrics {
public:
    struct Face {
        Font key;
        QFont font;
        QFontMetricsF metrics;
        double lineHeight;
        QHash<QString, double> advances;
    };

    Face& FaceOf(const Font& f)
    {
        for (const std::unique_ptr<Face>& face : m_faces)
            if (face->key == f)
                return *face;
        const QFont font = ToQFont(f);
        const QFontMetricsF metrics(font);
        m_faces.push_back(std::unique_ptr<Face>(new Face{f, font, metrics, metrics.height(), {}}));
        return *m_faces.back();
    }

    static double Advance(Face& face, const QString& text)
    {
        auto it = face.advances.constFind(text);
        if (it != face.advances.constEnd())
            return *it;
        if (face.advances.size() >= kMaxTexts)
            face.advances.clear();  // texts that never repeat: keep the memory bounded
        return *face.advances.insert(text, face.metrics.horizontalAdvance(text));
    }

private:
    static constexpr qsizetype kMaxTexts = 100000;
    std::vector<std::unique_ptr<Face>> m_faces;
};

struct RunContext {
    std::map<QString, std::unique_ptr<platform::Connection>> connections;
    TextMetrics metrics;
    int page = 1;
    std::vector<LayoutFault> faults;
    void Fault(LayoutFault fault)
    {
        if (std::find(faults.begin(), faults.end(), fault) == faults.end())
            faults.push_back(std::move(fault));
    }
    platform::Connection* ConnectionFor(const QString& connectionString)
    {
        auto& slot = connections[connectionString];
        if (!slot) {
            auto c = std::make_unique<platform::Connection>();
            c->Open(connectionString);
            c->ReadInBulk();  // it lives for this run: its map goes with it
            slot = std::move(c);
        }
        return slot.get();
    }
};

// Runs a hook, turning a failure into a ReportError naming layout and section.
template <typename F>
void Hook(Report& report, const QString& section, F&& f)
{
    try {
        f();
    } catch (const ReportError& e) {
        if (e.Section().isEmpty() && !section.isEmpty())
            throw ReportError(report.Name(), section, e.Message());
        throw;
    } catch (const platform::DataError& e) {
        throw ReportError(report.Name(), section, e.Description());
    } catch (const std::runtime_error& e) {
        throw ReportError(report.Name(), section, QString::fromStdString(e.what()));
    } catch (const std::logic_error& e) {
        throw ReportError(report.Name(), section, QString::fromStdString(e.what()));
    }
}

bool Truthy(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::Long:
        return v.toDouble() != 0;
    default: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d != 0;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return !t.isEmpty();
    }
    }
}

bool SameKey(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    return a.toString() == b.toString();
}

// What one control contributes: items relative to the control's top-left.
struct Piece {
    std::vector<DrawItem> items;
    double height = 0;
    std::vector<double> breaks;
    std::vector<double> forced;
    std::vector<Block::Kept> kept;  // a sub-report's blocks kept together
};

// The lines of a text in a box WIDTH wide.
QStringList WrapText(const QString& text, TextMetrics::Face& face, double width, bool wrap)
{
    QStringList lines;
    if (!text.contains(u'\r') && !text.contains(u'\n')) {
        // One paragraph, as most fields are.
        if (!wrap || TextMetrics::Advance(face, text) <= width)
            return {text};
    }
    QString t = text;
    t.remove(u'\r');
    const QStringList paragraphs = t.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        if (!wrap || TextMetrics::Advance(face, paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, face.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// A control's box as designed, in section coordinates.
struct Extent {
    double left = 0, right = 0, top = 0, bottom = 0;
};

Extent DesignExtent(const Control& c, double height)
{
    if (c.kind == ControlKind::Line)
        return {std::min(c.left, c.x2), std::max(c.left, c.x2), std::min(c.top, c.y2), std::max(c.top, c.y2)};
    return {c.left, c.left + c.width, c.top, c.top + height};
}

// Whether two boxes share some width (one above the other).
bool Across(const Extent& a, const Extent& b)
{
    return a.left < b.right - 0.5 && b.left < a.right - 0.5;
}

// A stretch of a laid-out section that a page break may not cut.
struct Span {
    double top = 0, bottom = 0;
};

// Where a laid-out control lies and where it may be cut: a box that is cut
// and drawn on both pages (shapes, upright rules) holds nothing; a growing
// text or a sub-report only between its own break points; any other control
// over its whole height. Its top, bottom and break points are the places a
// section break may go.
void AddSpans(const Control& c, const Piece& piece, double top, std::vector<Span>& spans, std::vector<double>& candidates)
{
    candidates.push_back(top);
    candidates.push_back(top + piece.height);
    const bool upright = c.kind == ControlKind::Line && c.x2 == c.left;
    if (c.kind == ControlKind::Shape || upright)
        return;
    double from = top;
    for (double b : piece.breaks) {
        candidates.push_back(top + b);
        spans.push_back({from, top + b});
        from = top + b;
    }
    double bottom = top + piece.height;
    for (const DrawItem& item : piece.items)
        bottom = std::max(bottom, top + ItemBottom(item));
    spans.push_back({from, bottom});
}

// The heights strictly inside the section where no span is cut.
std::vector<double> FreeBreaks(std::vector<Span> spans, std::vector<double> candidates, double height)
{
    // The spans' insides (less half a twip at each end) merged into
    // disjoint stretches, then the candidates walked beside them.
    std::vector<Span> inside;
    for (const Span& s : spans)
        if (s.bottom - s.top > 1)
            inside.push_back({s.top + 0.5, s.bottom - 0.5});
    std::sort(inside.begin(), inside.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<Span> merged;
    for (const Span& s : inside) {
        if (!merged.empty() && s.top < merged.back().bottom)
            merged.back().bottom = std::max(merged.back().bottom, s.bottom);
        else
            merged.push_back(s);
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<double> breaks;
    size_t k = 0;
    for (double y : candidates) {
        if (y <= 0.5 || y >= height - 0.5 || (!breaks.empty() && y - breaks.back() < 0.5))
            continue;
        while (k < merged.size() && merged[k].bottom <= y)
            ++k;
        if (k < merged.size() && merged[k].top < y)
            continue;  // a control spans this height
        breaks.push_back(y);
    }
    return breaks;
}

class Engine {
public:
    explicit Engine(RunContext& ctx) : m_ctx(ctx) {}

    // Runs the sections of a report in print order, handing each laid-out
    // block to SINK. Page sections are left to the caller.
    void Flow(Report& report, double width, const std::function<void(Block&&)>& sink);

    // Called before a section instance is formatted with the page break it
    // has been declared to take, so that its events see the page it starts.
    std::function<void(Section& section, bool breakBefore)> beforeSection;

    Block LayoutSection(Report& report, Section& section);
    void Bind(Report& report, Section& section);
    Block RunSubReport(Report& child, double width);

    QHash<const Control*, Accumulator> accumulators;

private:
    Piece MeasureControl(Control& c, double height, std::map<const Control*, Piece>& subs);
    Piece MeasureText(const Control& c, double height);

    RunContext& m_ctx;
    // The section being laid out: where a cut value is reported, and
    // whether its fields may grow.
    QString m_layout, m_section;
    bool m_sectionGrows = true;
};

// The size a text is set in: its own, or for a box that shrinks to fit the
// largest half-point size down to its floor at which every paragraph fits
// on one line (the floor when none does).
double FittedSize(const Control& c, double width, TextMetrics& metrics)
{
    if (c.shrinkToFitSize <= 0 || c.shrinkToFitSize >= c.font.size)
        return c.font.size;
    const QStringList paragraphs = QString(c.text).remove(u'\r').split(u'\n');
    Font f = c.font;
    for (; f.size > c.shrinkToFitSize; f.size -= 0.5) {
        TextMetrics::Face& face = metrics.FaceOf(f);
        const bool fits = std::all_of(paragraphs.begin(), paragraphs.end(),
                                      [&](const QString& p) { return TextMetrics::Advance(face, p) <= width; });
        if (fits)
            return f.size;
    }
    return c.shrinkToFitSize;
}

Piece Engine::MeasureText(const Control& c, double height)
{
    Piece p;
    p.height = height;
    // A framed box keeps its text off the frame's sides.
    const double inset = c.padding > 0 || !c.border ? c.padding : kFramedTextInset;
    const double textWidth = std::max(0.0, c.width - 2 * inset);
    Font face = c.font;
    face.size = FittedSize(c, textWidth, m_ctx.metrics);
    TextMetrics::Face& measured = m_ctx.metrics.FaceOf(face);
    const double lineHeight = measured.lineHeight;
    double y = 0;
    // The cell's fill and frame, behind its text, as high as the cell grew.
    auto addFrame = [&] {
        if (!c.backColor.isValid() && !c.border)
            return;
        DrawItem frame;
        frame.kind = DrawItem::Rect;
        frame.rect = QRectF(0, 0, c.width, p.height);
        frame.fill = c.backColor;
        frame.frame = c.border;
        frame.fore = c.foreColor;
        frame.penWidth = c.lineWidth;
        p.items.insert(p.items.begin(), frame);
    };
    if (c.text.isEmpty()) {
        addFrame();
        return p;
    }
    DrawItem base;
    base.kind = DrawItem::Text;
    base.font = face;
    base.align = c.align;
    base.fore = c.foreColor;
    if (c.angle != 0) {
        // A slanted text keeps to one line.
        if (c.kind == ControlKind::Field
            && TextMetrics::Advance(measured, c.text) > std::hypot(c.width, height) + 0.5)
            m_ctx.Fault({m_layout, m_section, c.name, c.text});
        base.angle = c.angle;
        base.text = c.text;
        base.rect = QRectF(0, 0, c.width, height);
        p.items.push_back(base);
        addFrame();
        return p;
    }
    // A field prints a value: it never cuts it. Too wide for its box, it
    // wraps; too tall, it grows, keeping the blank its design left below
    // its lines, unless its section keeps its height (the page footer).
    const bool value = c.kind == ControlKind::Field;
    const QStringList lines = WrapText(c.text, measured, textWidth, c.wordWrap || value);
    const double needed = lines.size() * lineHeight;
    const bool grows = c.canGrow || (value && m_sectionGrows);
    int shown = int(lines.size());
    if (grows && needed > height) {
        const double designLines = std::max(1.0, std::floor((height + 1) / lineHeight));
        p.height = needed + std::max(0.0, height - designLines * lineHeight);
    } else if (needed > height) {
        // A fixed box shows the lines that fit; at least the first.
        shown = std::max(1, int((height + 1) / lineHeight));
    }
    const bool cut = shown < lines.size() || textWidth <= 0
        || std::any_of(lines.begin(), lines.end(),
                       [&](const QString& l) { return TextMetrics::Advance(measured, l) > textWidth + 0.5; });
    if (value && cut)
        m_ctx.Fault({m_layout, m_section, c.name, c.text});
    if (c.alignBottom && needed < height)
        y = height - needed;
    for (int i = 0; i < shown; ++i) {
        DrawItem item = base;
        item.text = lines.at(i);
        item.rect = QRectF(inset, y, textWidth, lineHeight);
        p.items.push_back(item);
        if (i > 0)
            p.breaks.push_back(y);
        y += lineHeight;
    }
    addFrame();
    return p;
}

Piece Engine::MeasureControl(Control& c, double height, std::map<const Control*, Piece>& subs)
{
    Piece p;
    p.height = height;
    switch (c.kind) {
    case ControlKind::Label:
    case ControlKind::Field:
        return MeasureText(c, height);
    case ControlKind::CheckBox: {
        const double box = std::min(height, 200.0);
        DrawItem check;
        check.kind = DrawItem::CheckBox;
        check.rect = QRectF(0, (height - box) / 2, box, box);
        check.checked = c.checked;
        check.fore = c.foreColor;
        p.items.push_back(check);
        if (!c.text.isEmpty()) {
            Control caption = c;
            caption.kind = ControlKind::Label;
            caption.width = std::max(0.0, c.width - box - 60);
            caption.backColor = QColor();
            caption.border = false;
            caption.canGrow = false;
            Piece t = MeasureText(caption, height);
            for (DrawItem& item : t.items) {
                Shift(item, box + 60, 0);
                p.items.push_back(item);
            }
        }
        return p;
    }
    case ControlKind::Line: {
        DrawItem line;
        line.kind = DrawItem::Line;
        line.p1 = QPointF(0, 0);
        line.p2 = QPointF(c.x2 - c.left, c.y2 - c.top);
        line.fore = c.foreColor;
        line.penWidth = c.lineWidth;
        // Relative to the control's top: a line rising to the right starts below it.
        const double top = std::min(c.top, c.y2);
        line.p1.ry() += c.top - top;
        line.p2.ry() += c.top - top;
        p.items.push_back(line);
        p.height = std::fabs(c.y2 - c.top);
        return p;
    }
    case ControlKind::Shape: {
        DrawItem rect;
        rect.kind = DrawItem::Rect;
        rect.rect = QRectF(0, 0, c.width, height);
        rect.fill = c.backColor;
        rect.frame = c.border;
        rect.fore = c.foreColor;
        rect.penWidth = c.lineWidth;
        p.items.push_back(rect);
        return p;
    }
    case ControlKind::Image: {
        if (c.picture.isNull() || c.width <= 0 || height <= 0)
            return p;
        DrawItem image;
        image.kind = DrawItem::Image;
        image.image = c.picture;
        QRectF r(0, 0, c.width, height);
        if (c.fit == ImageFit::Zoom) {
            const QSizeF s = QSizeF(c.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
            switch (c.anchor) {
            case ImageAnchor::TopLeft: r = QRectF(QPointF(0, 0), s); break;
            case ImageAnchor::BottomRight: r = QRectF(QPointF(c.width - s.width(), height - s.height()), s); break;
            case ImageAnchor::Center:
                r = QRectF(QPointF((c.width - s.width()) / 2, (height - s.height()) / 2), s);
                break;
            }
        } else if (c.fit == ImageFit::Clip) {
            // The picture at its own size (96 dpi), cut at the box.
            const QSizeF own(c.picture.width() * 15.0, c.picture.height() * 15.0);
            r = QRectF(QPointF(0, 0), own.boundedTo(r.size()));
            image.image = c.picture.copy(0, 0, int(r.width() / 15), int(r.height() / 15));
        }
        image.rect = r;
        p.items.push_back(image);
        return p;
    }
    case ControlKind::PageBreak:
        p.height = 0;
        p.forced.push_back(0);
        return p;
    case ControlKind::SubReport: {
        auto it = subs.find(&c);
        if (it == subs.end()) {
            Piece sub;
            if (c.subReport) {
                Block b = RunSubReport(*c.subReport, c.width);
                sub.items = std::move(b.items);
                sub.height = b.height;
                sub.breaks = std::move(b.breaks);
                sub.forced = std::move(b.forced);
                sub.kept = std::move(b.kept);
            }
            it = subs.emplace(&c, std::move(sub)).first;
        }
        // Handed over, not copied: LayoutSection gives it back before measuring again.
        return std::move(it->second);
    }
    }
    return p;
}

Block Engine::LayoutSection(Report& report, Section& section)
{
    m_layout = report.Name();
    m_section = section.name;
    m_sectionGrows = section.canGrow && section.kind != SectionKind::PageFooter;
    std::map<const Control*, Piece> subs;
    std::vector<Control*> shown;
    for (const auto& c : section.controls)
        if (c->visible)
            shown.push_back(c.get());

    std::vector<Piece> pieces;
    auto measure = [&] {
        // A sub-report runs once per instance: its content goes back to be measured again.
        for (size_t i = 0; i < pieces.size(); ++i)
            if (shown[i]->kind == ControlKind::SubReport)
                subs[shown[i]] = std::move(pieces[i]);
        pieces.clear();
        for (Control* c : shown) {
            pieces.push_back(MeasureControl(*c, c->height, subs));
            c->laidOutHeight = pieces.back().height;
        }
    };
    measure();
    std::vector<double> heights;
    for (Control* c : shown)
        heights.push_back(c->height);
    Hook(report, section.name, [&] { report.BeforePrint(section); });
    bool changed = false;
    for (size_t i = 0; i < shown.size(); ++i)
        changed = changed || shown[i]->height != heights[i];
    if (changed)
        measure();
    // Heights set before printing hold for this instance only: the next row
    // grows from the designed heights again.
    struct Restore {
        std::vector<Control*>& controls;
        std::vector<double>& heights;
        ~Restore()
        {
            for (size_t i = 0; i < controls.size(); ++i)
                controls[i]->height = heights[i];
        }
    };
    std::vector<double> designed = heights;
    Restore restore{shown, designed};

    // Push-down: a control moves by the move plus growth (or shrink) of the
    // controls directly above it that overlap it across; a fixed control
    // carries the move of what is above it to what is below it. Only the
    // nearest controls count, so a sub-report that collapses below another
    // pulls up what follows it. Controls that start on one line move as one
    // (by the largest move among those with something above them), so a
    // caption stays beside its value when only the value's column grew.
    const size_t n = shown.size();
    std::vector<Extent> extent(n);
    std::vector<double> growth(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Control* c = shown[i];
        extent[i] = DesignExtent(*c, designed[i]);
        if (c->kind == ControlKind::SubReport || c->kind == ControlKind::Field || c->kind == ControlKind::Label)
            growth[i] = pieces[i].height - designed[i];
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return extent[a].top < extent[b].top; });
    std::vector<double> shift(n, 0);
    std::vector<size_t> above;
    size_t lineStart = 0;      // where in ORDER the current line of controls starts
    double lineShift = 0;
    bool lineMoved = false;    // whether a control of the line has something above it
    auto endLine = [&](size_t end) {
        if (lineMoved)
            for (size_t m = lineStart; m < end; ++m)
                shift[order[m]] = lineShift;
        lineStart = end;
        lineMoved = false;
    };
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        if (extent[i].top > extent[order[lineStart]].top + 0.5)
            endLine(k);
        above.clear();
        for (size_t m = 0; m < k; ++m) {
            const size_t j = order[m];
            if (extent[j].bottom <= extent[i].top + 0.5 && Across(extent[j], extent[i]))
                above.push_back(j);
        }
        double s = 0;
        bool found = false;
        for (size_t j : above) {
            // Not directly above when another of them lies between.
            const bool covered = std::any_of(above.begin(), above.end(), [&](size_t b) {
                return b != j && extent[b].top >= extent[j].bottom - 0.5 && Across(extent[b], extent[j]);
            });
            if (covered)
                continue;
            const double v = shift[j] + growth[j];
            s = found ? std::max(s, v) : v;
            found = true;
        }
        shift[i] = s;
        if (found) {
            lineShift = lineMoved ? std::max(lineShift, s) : s;
            lineMoved = true;
        }
    }
    endLine(n);

    Block block;
    double height = section.height;
    if (section.canGrow && n > 0) {
        // The blank below the lowest control stays as designed.
        double designBottom = extent[0].bottom, newBottom = extent[0].bottom + shift[0] + growth[0];
        for (size_t i = 1; i < n; ++i) {
            designBottom = std::max(designBottom, extent[i].bottom);
            newBottom = std::max(newBottom, extent[i].bottom + shift[i] + growth[i]);
        }
        height += newBottom - designBottom;
    }
    // Frames grow with what they hold: a box, a framed or filled text or
    // an upright rule grows by the growth of the texts and sub-reports
    // inside its height, and the frames of a row (those down to the
    // section's foot) with the row, so a cell's frame holds its grown text
    // and the cells beside it stay as tall; frames of one height side by
    // side grow alike.
    const double grown = height - section.height;
    std::vector<double> extra(n, 0);
    std::vector<bool> frame(n, false);
    for (size_t i = 0; i < n; ++i) {
        const Control* c = shown[i];
        const bool upright = c->kind == ControlKind::Line && c->x2 == c->left;
        const bool framedText = (c->kind == ControlKind::Field || c->kind == ControlKind::Label)
            && (c->border || c->backColor.isValid());
        frame[i] = c->kind == ControlKind::Shape || upright || framedText;
        if (!frame[i])
            continue;
        extra[i] = extent[i].bottom >= section.height - 0.5 && shift[i] == 0 ? grown - growth[i] : 0;
        for (size_t j = 0; j < n; ++j) {
            if (j == i || growth[j] <= 0.5 || extent[j].top < extent[i].top - 0.5 || extent[j].bottom > extent[i].bottom + 0.5
                || (!upright && !Across(extent[i], extent[j])))
                continue;
            extra[i] = std::max(extra[i], shift[j] + growth[j] - shift[i] - growth[i]);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (!frame[i])
            continue;
        for (size_t j = 0; j < n; ++j)
            if (frame[j] && shift[j] == shift[i] && std::fabs(extent[j].top - extent[i].top) < 0.5
                && std::fabs(extent[j].bottom - extent[i].bottom) < 0.5)
                extra[i] = std::max(extra[i], extra[j] + growth[j] - growth[i]);
        if (extra[i] < 0.5)
            continue;
        for (DrawItem& item : pieces[i].items) {
            if (item.kind == DrawItem::Rect)
                item.rect.setHeight(item.rect.height() + extra[i]);
            else if (item.kind == DrawItem::Line)
                (item.p1.y() > item.p2.y() ? item.p1 : item.p2).ry() += extra[i];
        }
        pieces[i].height += extra[i];
    }
    std::vector<Span> spans;
    std::vector<double> candidates;
    for (size_t i = 0; i < n; ++i) {
        const Control* c = shown[i];
        const double dx = c->left;
        const double dy = extent[i].top + shift[i];
        AddSpans(*c, pieces[i], dy, spans, candidates);
        for (DrawItem& item : pieces[i].items) {
            Shift(item, dx, dy);
            if (section.canGrow)
                height = std::max(height, ItemBottom(item));
            block.items.push_back(std::move(item));
        }
        for (double f : pieces[i].forced)
            block.forced.push_back(dy + f);
        for (Block::Kept k : pieces[i].kept) {
            k.top += dy;
            k.bottom += dy;
            block.kept.push_back(std::move(k));
        }
    }
    // A block kept together is one stretch no break may cut, from the top
    // of its highest control to the bottom of its lowest as laid out.
    for (const std::vector<const Control*>& kept : section.KeptTogether()) {
        Span whole{0, -1};
        for (size_t i = 0; i < n; ++i) {
            if (std::find(kept.begin(), kept.end(), shown[i]) == kept.end())
                continue;
            const double top = extent[i].top + shift[i];
            double bottom = top + pieces[i].height;
            if (shown[i]->kind == ControlKind::Line)
                bottom = top + (extent[i].bottom - extent[i].top);
            if (whole.bottom < whole.top)
                whole = {top, bottom};
            whole.top = std::min(whole.top, top);
            whole.bottom = std::max(whole.bottom, bottom);
        }
        if (whole.bottom >= whole.top) {
            spans.push_back({whole.top - 1, whole.bottom + 1});
            QStringList names;
            for (const Control* c : kept)
                names << c->name;
            block.kept.push_back({whole.top, whole.bottom,
                                  {report.Name(), section.name, names.join(u'+'), QStringLiteral("split across pages")}});
        }
    }
    block.height = std::max(0.0, height);
    block.breaks = FreeBreaks(std::move(spans), std::move(candidates), block.height);
    std::sort(block.forced.begin(), block.forced.end());
    return block;
}

void Engine::Bind(Report& report, Section& section)
{
    const int row = report.CurrentRow();
    const DataSource& data = report.DataControl;
    for (const auto& c : section.controls) {
        if (c->kind == ControlKind::Field) {
            if (c->summaryType == SummaryType::GrandTotal || c->summaryType == SummaryType::SubTotal) {
                const Accumulator a = accumulators.value(c.get());
                c->SetValue(c->summaryFunc == SummaryFunc::Sum ? QVariant(a.sum) : QVariant(qlonglong(a.count)));
            } else if (!c->dataField.isEmpty() && c->summaryType == SummaryType::None) {
                c->SetValue(data.Value(row, c->dataField));
            }
        } else if (c->kind == ControlKind::CheckBox && !c->dataField.isEmpty()) {
            c->checked = Truthy(data.Value(row, c->dataField));
        }
    }
}

Block Engine::RunSubReport(Report& child, double width)
{
    Block out;
    child.PrintWidth = width;
    child.SetCancelled(false);
    child.SetRunState(-1, m_ctx.page);
    if (!child.DataControl.Source.isEmpty()) {
        child.DataControl.Reset();
        try {
            child.DataControl.Open(*m_ctx.ConnectionFor(child.DataControl.ConnectionString));
        } catch (const platform::DataError& e) {
            child.DataControl.SetFailed(e.Description());
        }
    }
    child.SetRunState(child.DataControl.IsEmpty() ? -1 : 0, m_ctx.page);
    bool go = true;
    Hook(child, QStringLiteral("ReportStart"), [&] { go = child.ReportStart(); });
    if (!go || child.Cancelled())
        return out;  // an empty sub-report collapses
    Engine inner(m_ctx);
    // A group header that keeps together gives no break inside it nor
    // between it and what follows, so it is never left alone at a page foot.
    bool keepWithPrevious = false;
    inner.Flow(child, width, [&](Block&& b) {
        const double top = out.height;
        if (top > 0 && !keepWithPrevious)
            out.breaks.push_back(top);
        keepWithPrevious = b.keepWithNext;
        for (DrawItem& item : b.items) {
            Shift(item, 0, top);
            out.items.push_back(std::move(item));
        }
        if (!b.keepWithNext)
            for (double v : b.breaks)
                out.breaks.push_back(top + v);
        for (double v : b.forced)
            out.forced.push_back(top + v);
        for (Block::Kept k : b.kept) {
            k.top += top;
            k.bottom += top;
            out.kept.push_back(std::move(k));
        }
        if (b.newPageBefore && top > 0)
            out.forced.push_back(top);
        out.height += b.height;
    });
    Hook(child, QStringLiteral("ReportEnd"), [&] { child.ReportEnd(); });
    return out;
}

void Engine::Flow(Report& report, double width, const std::function<void(Block&&)>& sink)
{
    DataSource& data = report.DataControl;
    const bool hasSource = data.HasSource();
    const int rows = hasSource ? data.RowCount() : 1;  // no data source: the detail prints once
    const int groups = report.GroupCount();
    std::vector<int> instances(size_t(groups), 0);

    // Summary controls and which group header resets each.
    std::vector<std::pair<Control*, QString>> summaries;
    for (Section* s : report.Sections()) {
        for (const auto& c : s->controls) {
            if (c->kind != ControlKind::Field
                || (c->summaryType != SummaryType::GrandTotal && c->summaryType != SummaryType::SubTotal))
                continue;
            QString group = c->summaryGroup;
            if (group.isEmpty() && s->kind == SectionKind::GroupFooter) {
                for (int g = 0; g < groups; ++g)
                    if (report.GroupFooterAt(g) == s)
                        group = report.GroupHeaderAt(g)->name;
            }
            summaries.emplace_back(c.get(), c->summaryType == SummaryType::SubTotal ? group : QString());
            accumulators[c.get()] = {};
        }
    }

    // Detail columns, filled across then down.
    std::vector<Block> columns;
    Section* detail = report.Detail();
    const int columnCount = detail ? std::max(1, detail->columnCount) : 1;
    const double columnWidth = width / columnCount;
    auto flushColumns = [&] {
        if (columns.empty())
            return;
        Block row;
        row.newPageBefore = columns.front().newPageBefore;
        for (size_t k = 0; k < columns.size(); ++k) {
            for (DrawItem& item : columns[k].items) {
                Shift(item, columnWidth * double(k), 0);
                row.items.push_back(std::move(item));
            }
            row.height = std::max(row.height, columns[k].height);
            row.newPageAfter = row.newPageAfter || columns[k].newPageAfter;
        }
        columns.clear();
        sink(std::move(row));
    };

    auto print = [&](Section* section, int row, bool extraBreak = false) {
        if (!section)
            return;
        if (beforeSection)
            beforeSection(*section, section->newPageBefore || extraBreak);
        report.SetRunState(row, m_ctx.page);
        Bind(report, *section);
        Hook(report, section->name, [&] { report.Format(*section); });
        if (report.Cancelled())
            return;
        if (!section->visible)
            return;
        Block b = LayoutSection(report, *section);
        b.newPageBefore = section->newPageBefore || extraBreak;
        b.newPageAfter = section->newPageAfter;
        b.keepWithNext = section->keepWithNext || (section->kind == SectionKind::GroupHeader && section->keepTogether);
        b.splitAcrossPages = section->splitAcrossPages;
        b.isReportHeader = section->kind == SectionKind::ReportHeader;
        for (int g = 0; g < groups; ++g) {
            if (report.GroupHeaderAt(g) == section) {
                b.groupLevel = g;
                b.repeat = section->repeatOnNewPage;
            } else if (report.GroupFooterAt(g) == section) {
                b.groupLevel = g;
                b.groupFooter = true;
            }
        }
        if (section->kind == SectionKind::Detail && columnCount > 1) {
            if (b.newPageBefore)
                flushColumns();
            columns.push_back(std::move(b));
            if (int(columns.size()) == columnCount)
                flushColumns();
            return;
        }
        flushColumns();
        sink(std::move(b));
    };

    print(report.ReportHeader(), rows > 0 ? 0 : -1);
    for (int r = 0; r < rows && !report.Cancelled(); ++r) {
        int first = 0;
        if (r > 0 && hasSource) {
            first = groups;
            for (int g = 0; g < groups; ++g) {
                const QString field = report.GroupHeaderAt(g)->groupField;
                if (!SameKey(data.Value(r, field), data.Value(r - 1, field))) {
                    first = g;
                    break;
                }
            }
            for (int g = groups - 1; g >= first; --g)
                print(report.GroupFooterAt(g), r - 1);
        }
        for (int g = first; g < groups; ++g) {
            Section* header = report.GroupHeaderAt(g);
            for (auto& [c, group] : summaries)
                if (!group.isEmpty() && group == header->name)
                    accumulators[c] = {};
            const bool extra = header->newPageEachButFirst && instances[size_t(g)] > 0;
            ++instances[size_t(g)];
            print(header, hasSource ? r : -1, extra);
        }
        if (hasSource) {
            for (auto& [c, group] : summaries) {
                const QVariant v = data.Value(r, c->dataField);
                Accumulator& a = accumulators[c];
                if (!v.isNull() && v.isValid()) {
                    ++a.count;
                    bool ok = false;
                    const double d = v.toDouble(&ok);
                    if (ok)
                        a.sum += d;
                }
            }
        }
        print(detail, hasSource ? r : -1);
    }
    if (!report.Cancelled()) {
        flushColumns();
        for (int g = groups - 1; g >= 0 && rows > 0; --g)
            print(report.GroupFooterAt(g), hasSource ? rows - 1 : -1);
        print(report.ReportFooter(), hasSource ? rows : -1);
        flushColumns();
    }
}

// Boxes and upright rules: a page break may cut them, each page drawing its part.
bool Divisible(const DrawItem& item)
{
    return item.kind == DrawItem::Rect || (item.kind == DrawItem::Line && item.p1.x() == item.p2.x());
}

// The last of the ascending break points of a block that lies below FROM,
// within ROOM of it and above END; -1 when none does.
double LowestBreak(const std::vector<double>& breaks, double from, double room, double end)
{
    // The break points that fit form one run: after FROM, up to FROM + ROOM and before END.
    auto first = std::upper_bound(breaks.begin(), breaks.end(), from + 0.5);
    const auto before = std::lower_bound(first, breaks.end(), end);
    const auto past = std::partition_point(first, before, [&](double v) { return v - from <= room + 0.5; });
    return past != first ? *(past - 1) : -1;
}

// A block's items by their tops, so that a block many pages tall is copied
// page by page without walking all of its items for each page. The pages
// of one block are taken top to bottom.
struct BlockIndex {
    explicit BlockIndex(const Block& b) : block(b)
    {
        byTop.resize(b.items.size());
        for (size_t k = 0; k < byTop.size(); ++k)
            byTop[k] = k;
        std::stable_sort(byTop.begin(), byTop.end(),
                         [&](size_t x, size_t y) { return ItemTop(b.items[x]) < ItemTop(b.items[y]); });
        tops.reserve(byTop.size());
        for (size_t k : byTop) {
            tops.push_back(ItemTop(b.items[k]));
            if (Divisible(b.items[k]))
                divisible.push_back(k);
        }
    }

    // The items whose tops lie in [FROM - 0.5, LIMIT + 0.5), by top.
    std::vector<size_t> Starting(double from, double limit) const
    {
        const auto lo = std::lower_bound(tops.begin(), tops.end(), from - 0.5);
        const auto hi = std::lower_bound(lo, tops.end(), limit + 0.5);
        return {byTop.begin() + (lo - tops.begin()), byTop.begin() + (hi - tops.begin())};
    }

    // The items a page takes of [FROM, TO), in the block's order: those that
    // start in it (or below it, on the block's last page) and the boxes and
    // upright rules begun above it that reach into it.
    std::vector<size_t> Select(double from, double to, bool last)
    {
        if (from < taken) {
            nextDivisible = 0;
            open.clear();
        }
        taken = from;
        for (; nextDivisible < divisible.size() && ItemTop(block.items[divisible[nextDivisible]]) < from - 0.5;
             ++nextDivisible)
            open.push_back(divisible[nextDivisible]);
        std::erase_if(open, [&](size_t k) { return ItemBottom(block.items[k]) <= from + 0.5; });
        std::vector<size_t> out = open;
        const auto lo = std::lower_bound(tops.begin(), tops.end(), from - 0.5);
        const auto hi = last ? tops.end() : std::lower_bound(lo, tops.end(), to - 0.5);
        out.insert(out.end(), byTop.begin() + (lo - tops.begin()), byTop.begin() + (hi - tops.begin()));
        std::sort(out.begin(), out.end());
        return out;
    }

    const Block& block;
    std::vector<size_t> byTop;      // item indices by top
    std::vector<double> tops;       // their tops, ascending
    std::vector<size_t> divisible;  // the boxes and upright rules, by top
    size_t nextDivisible = 0;       // the first of them not yet begun above a page
    std::vector<size_t> open;       // those begun above the last page that may reach below it
    double taken = -1e300;          // the top of the last page taken
};

// Places blocks on pages, with the page header and footer of every page.
class Paginator {
public:
    Paginator(Report& report, Engine& engine, RunContext& ctx, Document& doc)
        : m_report(report), m_engine(engine), m_ctx(ctx), m_doc(doc)
    {
        const QSizeF paper = report.Page.PaperSize();
        m_left = report.Page.leftMargin;
        m_bodyTop = report.Page.topMargin;
        m_footerTop = paper.height() - report.Page.bottomMargin;
        if (Section* f = report.PageFooter(); f && f->visible)
            m_footerTop -= f->height;
        m_bodyBottom = m_footerTop;
    }

    void Place(Block&& b)
    {
        if (!m_page)
            StartPage();
        if (b.keepWithNext) {
            m_pending.push_back(std::move(b));
            return;
        }
        if (!m_pending.empty()) {
            // A group header stays with the start of what follows it.
            if (m_pending.front().newPageBefore && m_hasBody)
                NewPage();
            for (Block& p : m_pending)
                p.newPageBefore = false;
            double need = 0;
            for (const Block& p : m_pending)
                need += p.height;
            need += b.breaks.empty() ? b.height : b.breaks.front();
            if (m_hasBody && m_y + need > m_bodyBottom + 0.5 && need <= BodyHeight())
                NewPage();
            std::vector<Block> pending = std::move(m_pending);
            m_pending.clear();
            for (Block& p : pending)
                PlaceOne(std::move(p));
        }
        PlaceOne(std::move(b));
    }

    // A declared page break is taken before the section is formatted, unless
    // a group header waits to go with it.
    void BreakBefore(bool breakBefore)
    {
        if (breakBefore && m_page && m_hasBody && m_pending.empty())
            NewPage();
    }

    void Finish()
    {
        if (!m_page)
            StartPage();
        for (Block& p : m_pending)
            PlaceOne(std::move(p));
        m_pending.clear();
        if (m_pageHeaderDeferred)
            PlacePageHeader();
        FinishPage();
        const int total = int(m_doc.pages.size());
        for (Page& page : m_doc.pages)
            for (DrawItem& item : page.items)
                if (item.pageCount)
                    item.text = FormatValue(total, item.format);
    }

private:
    double BodyHeight() const { return m_bodyBottom - m_pageBodyTop; }

    void StartPage()
    {
        m_doc.pages.emplace_back();
        m_page = &m_doc.pages.back();
        m_ctx.page = int(m_doc.pages.size());
        m_y = m_bodyTop;
        m_pageBodyTop = m_bodyTop;
        m_hasBody = false;
        m_newPagePending = false;
        if (m_ctx.page == 1 && m_report.ReportHeader() && m_report.ReportHeader()->visible)
            m_pageHeaderDeferred = true;  // the report header comes first on page 1
        else
            PlacePageHeader();
    }

    void PlacePageHeader()
    {
        m_pageHeaderDeferred = false;
        Section* header = m_report.PageHeader();
        if (!header)
            return;
        const int row = m_report.CurrentRow();
        m_report.SetRunState(row, m_ctx.page);
        m_engine.Bind(m_report, *header);
        Hook(m_report, header->name, [&] { m_report.Format(*header); });
        if (header->visible) {
            Block b = m_engine.LayoutSection(m_report, *header);
            for (const auto& c : header->controls)
                if (c->kind == ControlKind::Field && c->summaryType == SummaryType::PageCount)
                    MarkPageCount(b, *c);
            Append(b, 0, b.height);
            m_y += b.height;
        }
        // Open groups whose header repeats on every page.
        for (const auto& [level, repeat] : m_repeats) {
            (void)level;
            Append(repeat, 0, repeat.height);
            m_y += repeat.height;
        }
        m_pageBodyTop = m_y;
    }

    void FinishPage()
    {
        Section* footer = m_report.PageFooter();
        if (footer) {
            const int row = m_report.CurrentRow();
            m_report.SetRunState(row, m_ctx.page);
            m_engine.Bind(m_report, *footer);
            Hook(m_report, footer->name, [&] { m_report.Format(*footer); });
            if (footer->visible) {
                Block b = m_engine.LayoutSection(m_report, *footer);
                const double y = m_y;
                m_y = m_footerTop;
                for (const auto& c : footer->controls)
                    if (c->kind == ControlKind::Field && c->summaryType == SummaryType::PageCount)
                        MarkPageCount(b, *c);
                Append(b, 0, b.height);
                m_y = y;
            }
        }
        m_page = nullptr;
    }

    // The page count's text items get their text once the total is known.
    static void MarkPageCount(Block& b, const Control& c)
    {
        for (DrawItem& item : b.items) {
            if (item.kind == DrawItem::Text && item.rect.left() == c.left && item.text == c.text) {
                item.pageCount = true;
                item.format = c.outputFormat;
            }
        }
    }

    void NewPage()
    {
        FinishPage();
        StartPage();
    }

    // Copies the items of B lying in [from, to) to the page at the current position.
    void Append(const Block& b, double from, double to)
    {
        BlockIndex index(b);
        Append(index, from, to);
    }

    void Append(BlockIndex& index, double from, double to)
    {
        const Block& b = index.block;
        const bool last = to >= b.height - 0.5;
        for (size_t k : index.Select(from, to, last)) {
            const DrawItem& item = b.items[k];
            const double top = ItemTop(item);
            const double bottom = ItemBottom(item);
            // Boxes and upright rules that span a page break are cut there,
            // each page drawing its own part.
            DrawItem placed = item;
            if (Divisible(item) && top < from - 0.5 && bottom > from + 0.5) {
                const double end = last ? bottom : std::min(bottom, to);
                Cut(placed, from, end);
            } else if (Divisible(item) && !last && bottom > to + 0.5) {
                Cut(placed, top, to);
            }
            Shift(placed, m_left, m_y - from);
            m_page->items.push_back(std::move(placed));
        }
    }

    // Where to cut a stretch without a break point that is taller than a
    // page: at the lowest item top up to which every item begun is whole
    // above LIMIT, so nothing is drawn below the body; -1 when the first
    // item does not fit.
    static double FallbackCut(const BlockIndex& index, double from, double limit)
    {
        std::vector<std::pair<double, double>> solid;  // top, bottom of items a cut may not divide
        for (size_t k : index.Starting(from, limit))
            if (!Divisible(index.block.items[k]))
                solid.emplace_back(ItemTop(index.block.items[k]), ItemBottom(index.block.items[k]));
        std::sort(solid.begin(), solid.end());
        double cut = -1;
        double reach = from;  // the lowest bottom of the items begun so far
        for (const auto& [top, bottom] : solid) {
            if (top > from + 0.5 && reach <= limit + 0.5)
                cut = top;
            reach = std::max(reach, bottom);
        }
        if (reach <= limit + 0.5 && limit > from + 0.5)
            cut = limit;
        return cut > from + 0.5 ? cut : -1;
    }

    static void Cut(DrawItem& item, double top, double bottom)
    {
        if (item.kind == DrawItem::Rect) {
            item.rect.setTop(top);
            item.rect.setBottom(bottom);
        } else {
            item.p1.setY(top);
            item.p2.setY(bottom);
        }
    }

    void PlaceOne(Block&& b)
    {
        if (b.groupLevel >= 0 && !b.groupFooter)
            m_repeats.erase(m_repeats.lower_bound(b.groupLevel), m_repeats.end());
        if (!m_page)
            StartPage();
        if (m_newPagePending && m_hasBody)
            NewPage();
        m_newPagePending = false;
        if (b.newPageBefore && m_hasBody)
            NewPage();
        if (m_pageHeaderDeferred && !b.isReportHeader)
            PlacePageHeader();

        BlockIndex index(b);
        const bool breaksSorted = std::is_sorted(b.breaks.begin(), b.breaks.end());
        double from = 0;
        size_t forced = 0;
        while (from < b.height - 0.5 || (from == 0 && b.height == 0)) {
            // A page-break control ends the part that goes on this page.
            double end = b.height;
            while (forced < b.forced.size() && b.forced[forced] <= from + 0.5)
                ++forced;
            if (forced < b.forced.size())
                end = b.forced[forced];
            const double room = m_bodyBottom - m_y;
            const double rest = end - from;
            if (rest <= room + 0.5) {
                Append(index, from, end);
                m_y += rest;
                m_hasBody = true;
                from = end;
                if (end < b.height - 0.5) {
                    NewPage();
                }
                if (b.height == 0)
                    break;
                continue;
            }
            if (m_hasBody && !b.splitAcrossPages && rest <= BodyHeight() + 0.5) {
                NewPage();
                continue;
            }
            // Split at the lowest break point that fits.
            double cut = breaksSorted ? LowestBreak(b.breaks, from, room, end) : -1;
            if (!breaksSorted)
                for (double v : b.breaks)
                    if (v > from + 0.5 && v - from <= room + 0.5 && v < end)
                        cut = v;
            if (cut < 0) {
                // No break point fits: a stretch taller than a page is cut
                // between whole items, here or at the top of the next page.
                const double limit = std::min(end, from + std::max(room, 1.0));
                cut = FallbackCut(index, from, limit);
                if (cut < 0 && m_hasBody) {
                    NewPage();
                    continue;
                }
                if (cut < 0)
                    cut = limit;  // an item taller than the body runs past it
            }
            for (const Block::Kept& k : b.kept)
                if (k.top < cut - 0.5 && k.bottom > cut + 0.5)
                    m_ctx.Fault(k.fault);
            Append(index, from, cut);
            m_y += cut - from;
            m_hasBody = true;
            from = cut;
            NewPage();
        }
        if (b.isReportHeader && m_pageHeaderDeferred)
            PlacePageHeader();
        if (b.groupLevel >= 0) {
            // A group that ends, or a new instance, replaces what repeats.
            m_repeats.erase(m_repeats.lower_bound(b.groupLevel), m_repeats.end());
            if (b.repeat && !b.groupFooter) {
                Block copy;
                copy.height = b.height;
                copy.items = b.items;
                m_repeats.emplace(b.groupLevel, std::move(copy));
            }
        }
        if (b.newPageAfter)
            m_newPagePending = true;
    }

    Report& m_report;
    Engine& m_engine;
    RunContext& m_ctx;
    Document& m_doc;
    Page* m_page = nullptr;
    double m_left = 0, m_bodyTop = 0, m_bodyBottom = 0, m_footerTop = 0, m_pageBodyTop = 0;
    double m_y = 0;
    bool m_hasBody = false;
    bool m_newPagePending = false;
    bool m_pageHeaderDeferred = false;
    std::vector<Block> m_pending;
    std::map<int, Block> m_repeats;
};

} // namespace

Document RunReport(Report& report)
{
    Document doc;
    doc.paper = report.Page.PaperSize();
    doc.orientation = report.Page.orientation;
    doc.paperKind = report.Page.paper;
    doc.margins = QMarginsF(report.Page.leftMargin, report.Page.topMargin, report.Page.rightMargin, report.Page.bottomMargin);
    report.PrintWidth = report.Page.PrintableWidth();
    report.SetCancelled(false);

    RunContext ctx;
    DataSource& data = report.DataControl;
    if (!data.Source.isEmpty()) {
        data.Reset();
        try {
            data.Open(*ctx.ConnectionFor(data.ConnectionString));
        } catch (const platform::DataError& e) {
            data.SetFailed(e.Description());
        }
    }
    report.SetRunState(data.IsEmpty() ? -1 : 0, 1);
    bool go = true;
    Hook(report, QStringLiteral("ReportStart"), [&] { go = report.ReportStart(); });
    if (!go || report.Cancelled()) {
        doc.cancelled = true;
        return doc;
    }
    Engine engine(ctx);
    Paginator pages(report, engine, ctx, doc);
    engine.beforeSection = [&](Section& section, bool breakBefore) {
        if (section.kind != SectionKind::Detail || section.columnCount <= 1)
            pages.BreakBefore(breakBefore);
    };
    engine.Flow(report, report.PrintWidth, [&](Block&& b) { pages.Place(std::move(b)); });
    if (report.Cancelled()) {
        doc.cancelled = true;
        doc.pages.clear();
        return doc;
    }
    pages.Finish();
    Hook(report, QStringLiteral("ReportEnd"), [&] { report.ReportEnd(); });
    doc.faults = std::move(ctx.faults);
    return doc;
}

} // namespace report
