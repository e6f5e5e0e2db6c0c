// Lays out one section instance: measures its controls, grows texts and
// sub-reports, pushes what lies below them down, grows the frames around
// them and finds where the block may be split across pages.
#include "platform/report/LayoutEngine.h"
#include "platform/report/SectionGeometry.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace report::engine {

namespace {

// The size a value without blanks that shrinks to fit is set in when it
// fits no line even at its floor (a document number of 50 characters in a
// narrow column): it wraps whatever its size, so it is shrunk only as far
// as keeps the parts between its dashes and slashes whole, never to its
// floor only to wrap anyway. A text of words keeps the floor, where it
// takes the fewest lines.
double WrappedSize(const Control& c, double fitted, double width, bool wrap, TextMetrics& metrics)
{
    if (!wrap || c.shrinkToFitSize <= 0 || fitted > c.shrinkToFitSize || c.font.size <= fitted)
        return fitted;
    if (std::any_of(c.text.begin(), c.text.end(), [](QChar ch) { return ch.isSpace(); }))
        return fitted;
    Font f = c.font;
    f.size = fitted;
    if (TextMetrics::Advance(metrics.FaceOf(f), c.text) <= width)
        return fitted;
    static const QRegularExpression kBreaks(QStringLiteral("(?<=[-/])"));
    const QStringList parts = c.text.split(kBreaks, Qt::SkipEmptyParts);
    for (f.size = c.font.size; f.size > fitted; f.size -= 0.5) {
        TextMetrics::Face& face = metrics.FaceOf(f);
        if (std::all_of(parts.begin(), parts.end(), [&](const QString& p) { return face.metrics.horizontalAdvance(p) <= width; }))
            return f.size;
    }
    return fitted;
}

// Drops the break that would leave B's last line alone on a page: the
// last one, when below it lies a single line of text.
void KeepLastLines(Block& b)
{
    if (b.breaks.empty())
        return;
    const double last = b.breaks.back();
    std::optional<double> line;
    for (const DrawItem& item : b.items) {
        if (item.kind != DrawItem::Text || ItemTop(item) < last - 0.5)
            continue;
        if (line && std::fabs(*line - ItemTop(item)) > 0.5)
            return;
        line = ItemTop(item);
    }
    if (line)
        b.breaks.pop_back();
}

// A block kept together with the rows above it.
struct KeptAbove {
    Span whole;
    int rows = 0;
    LayoutFault fault;
};

// Drops the breaks between the block K and the K.rows rows above it: going
// up from its top, each stretch between two breaks that holds something
// drawn is a row (a blank between rows is none), so the block starts its
// page no lower than the top of the last of them.
void KeepRowsAbove(Block& b, const KeptAbove& k)
{
    auto above = std::upper_bound(b.breaks.begin(), b.breaks.end(), k.whole.top + 0.5);
    double below = k.whole.top;
    int rows = 0;
    while (above != b.breaks.begin() && rows < k.rows) {
        const double at = *(above - 1);
        const bool drawn = std::any_of(b.items.begin(), b.items.end(), [&](const DrawItem& item) {
            const double top = ItemTop(item);
            return !Divisible(item) && top > at - 0.5 && top < below - 0.5;
        });
        if (drawn && ++rows == k.rows)
            break;  // the block and its rows may start a page here
        below = at;
        above = b.breaks.erase(above - 1);
    }
    const double from = above != b.breaks.begin() && rows == k.rows ? *(above - 1) : 0;
    b.kept.push_back({from, k.whole.bottom, k.fault});
}

} // namespace

Piece Engine::MeasureText(const Control& c, double height)
{
    Piece p;
    p.height = height;
    // A framed box keeps its text off the frame's sides.
    const double inset = c.padding > 0 || !c.border ? c.padding : kFramedTextInset;
    const double textWidth = std::max(0.0, c.width - 2 * inset);
    Font face = c.font;
    face.size = FittedSize(c, textWidth, m_ctx.metrics);
    const bool value = c.kind == ControlKind::Field || (c.kind == ControlKind::Label && c.fromCode);
    if (c.angle == 0)
        face.size = WrappedSize(c, face.size, textWidth, c.wordWrap || value, m_ctx.metrics);
    // A word that would fit a line is never broken: a box too narrow for its
    // widest word sets the text smaller first.
    if (c.angle == 0 && (c.wordWrap || value))
        face.size = WordFittedSize(c.text, face, textWidth, m_ctx.metrics);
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
        if ((c.kind == ControlKind::Field || c.fromCode)
            && TextMetrics::Advance(measured, c.text) > std::hypot(c.width, height) + 0.5)
            m_ctx.Fault({m_layout, m_section, c.name, c.text});
        base.angle = c.angle;
        base.text = c.text;
        base.rect = QRectF(0, 0, c.width, height);
        p.items.push_back(base);
        addFrame();
        return p;
    }
    // A field prints a value, and so does a caption set by code from data:
    // it never cuts it. Too wide for its box, it
    // wraps; too tall, it grows, keeping the blank its design left below
    // its lines, unless its section keeps its height (the page footer).
    const QStringList lines = WrapText(c.text, measured, textWidth, c.wordWrap || value);
    const double textHeight = lines.size() * lineHeight;
    // A frame keeps its first and last lines off its top and bottom rules
    // too; a fixed box too low for that centres its lines.
    const double margin = c.border ? kFramedTextMargin : 0;
    const double below = c.border ? kFramedTextMarginBelow : 0;
    const double needed = textHeight + margin + below;
    const bool grows = c.canGrow || (value && m_sectionGrows);
    int shown = int(lines.size());
    y = margin;
    if (grows && textHeight > height) {
        const double designLines = std::max(1.0, std::floor((height + 1) / lineHeight));
        p.height = needed + std::max(0.0, height - designLines * lineHeight - margin - below);
    } else if (textHeight > height) {
        // A fixed box shows the lines that fit; at least the first.
        shown = std::max(1, int((height + 1) / lineHeight));
        y = 0;
    } else if (needed > height) {
        y = (height - textHeight) / 2;
    }
    const bool cut = shown < lines.size() || textWidth <= 0
        || std::any_of(lines.begin(), lines.end(),
                       [&](const QString& l) { return TextMetrics::Advance(measured, l) > textWidth + 0.5; });
    if (value && cut)
        m_ctx.Fault({m_layout, m_section, c.name, c.text});
    if (c.alignBottom && needed < height)
        y = height - needed + margin;
    for (int i = 0; i < shown; ++i) {
        DrawItem item = base;
        item.text = lines.at(i);
        item.rect = QRectF(inset, y, textWidth, lineHeight);
        p.items.push_back(item);
        // A text parts neither after its first line (it stays with its
        // caption) nor before its last.
        if (i > 1 && i < shown - 1)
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
            caption.fromCode = false;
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
                sub.firstRow = b.firstRow;
                sub.repeats = std::move(b.repeats);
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
    report.BeforePrintStarting();
    Hook(report, section.name, [&] { report.BeforePrint(section); });
    report.BeforePrintDone();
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
    return Arrange(report, section, shown, designed, std::move(pieces)).block;
}

Arranged Engine::Arrange(Report& report, const Section& section, const std::vector<Control*>& shown,
                         const std::vector<double>& designed, std::vector<Piece> pieces)
{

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

    Arranged out;
    Block& block = out.block;
    out.tops.resize(n);
    out.items.resize(n);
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
        out.tops[i] = dy;
        out.items[i].first = block.items.size();
        for (DrawItem& item : pieces[i].items) {
            Shift(item, dx, dy);
            if (section.canGrow)
                height = std::max(height, ItemBottom(item));
            block.items.push_back(std::move(item));
        }
        out.items[i].second = block.items.size();
        if (section.canGrow && pieces[i].reach > 0)
            height = std::max(height, dy + pieces[i].reach);
        for (double f : pieces[i].forced)
            block.forced.push_back(dy + f);
        for (Block::Kept k : pieces[i].kept) {
            k.top += dy;
            k.bottom += dy;
            block.kept.push_back(std::move(k));
        }
        for (Block::Repeat& r : pieces[i].repeats)
            block.repeats.push_back(ShiftedRepeat(std::move(r), dx, dy));
    }
    // A block kept together is one stretch no break may cut, from the top
    // of its highest control to the bottom of its lowest as laid out.
    std::vector<KeptAbove> keptAbove;
    for (size_t b = 0; b < section.KeptTogether().size(); ++b) {
        const std::vector<const Control*>& kept = section.KeptTogether()[b];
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
            // A break may fall at the block's own top or bottom (so it can
            // move whole to the next page), never inside it.
            spans.push_back({whole.top, whole.bottom});
            QStringList names;
            for (const Control* c : kept)
                names << c->name;
            LayoutFault fault{report.Name(), section.name, names.join(u'+'), QStringLiteral("split across pages")};
            if (section.RowsKeptAbove()[b] > 0)
                keptAbove.push_back({whole, section.RowsKeptAbove()[b], fault});
            block.kept.push_back({whole.top, whole.bottom, std::move(fault)});
        }
    }
    // A heading kept with a list's first row: no break from its top to the
    // end of that row (all of the list when it has no row).
    for (const Section::KeptWithFirstRow& kept : section.KeptWithFirstRows()) {
        const auto list = std::find(shown.begin(), shown.end(), kept.subReport);
        if (list == shown.end())
            continue;
        const size_t j = size_t(list - shown.begin());
        Span whole;
        bool found = false;
        for (size_t i = 0; i < n; ++i) {
            if (std::find(kept.controls.begin(), kept.controls.end(), shown[i]) == kept.controls.end())
                continue;
            const double top = extent[i].top + shift[i];
            whole.top = found ? std::min(whole.top, top) : top;
            found = true;
        }
        if (!found)
            continue;
        const Piece& rows = pieces[j];
        whole.bottom = extent[j].top + shift[j] + (rows.firstRow >= 0 ? rows.firstRow : rows.height);
        if (whole.bottom <= whole.top)
            continue;
        spans.push_back(whole);
        QStringList names;
        for (const Control* c : kept.controls)
            names << c->name;
        block.kept.push_back({whole.top, whole.bottom,
                              {report.Name(), section.name, names.join(u'+') + u'+' + kept.subReport->name,
                               QStringLiteral("split across pages")}});
    }
    block.height = std::max(0.0, height);
    block.breaks = FreeBreaks(std::move(spans), std::move(candidates), block.height);
    for (const KeptAbove& k : keptAbove)
        KeepRowsAbove(block, k);
    KeepLastLines(block);
    std::sort(block.forced.begin(), block.forced.end());
    return out;
}

} // namespace report::engine
