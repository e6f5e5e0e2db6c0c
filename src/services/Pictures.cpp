#include "services/Pictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>
#include <functional>

namespace {

// Colours of the drawn pictures.
const QColor kOutline(0x40, 0x40, 0x40);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kBlue(0x2a, 0x6f, 0xbd);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kYellow(0xe8, 0xb8, 0x4a);
const QColor kGrey(0x9a, 0x9a, 0x9a);
const QColor kBrown(0x8b, 0x5a, 0x2b);
const QColor kOrange(0xe6, 0x7e, 0x22);

// The key of each index of the picture store; empty where it holds none.
const std::array<const char*, 24> kStoreKeys = {
    "new", "open", "save", "delete", "print", "preview", "movefirst", "moveprior", "movenext", "movelast",
    "search", "findnext", "return", "exit", "help", "cancel", "", "cut", "copy", "paste", "", "modify", "pdf", "text"};

// Names of the desktop icon theme for each key, the first the theme has wins.
const QHash<QString, QStringList>& ThemeNames()
{
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("new"), {QStringLiteral("document-new")}},
        {QStringLiteral("open"), {QStringLiteral("document-open")}},
        {QStringLiteral("modify"), {QStringLiteral("document-edit"), QStringLiteral("document-properties")}},
        {QStringLiteral("save"), {QStringLiteral("document-save")}},
        {QStringLiteral("cancel"), {QStringLiteral("edit-undo")}},
        {QStringLiteral("delete"), {QStringLiteral("edit-delete")}},
        {QStringLiteral("cut"), {QStringLiteral("edit-cut")}},
        {QStringLiteral("copy"), {QStringLiteral("edit-copy")}},
        {QStringLiteral("paste"), {QStringLiteral("edit-paste")}},
        {QStringLiteral("print"), {QStringLiteral("document-print")}},
        {QStringLiteral("preview"), {QStringLiteral("document-print-preview")}},
        {QStringLiteral("movefirst"), {QStringLiteral("go-first")}},
        {QStringLiteral("moveprior"), {QStringLiteral("go-previous")}},
        {QStringLiteral("movenext"), {QStringLiteral("go-next")}},
        {QStringLiteral("movelast"), {QStringLiteral("go-last")}},
        {QStringLiteral("search"), {QStringLiteral("edit-find")}},
        {QStringLiteral("findnext"), {QStringLiteral("edit-find-next")}},
        {QStringLiteral("return"), {QStringLiteral("go-home")}},
        {QStringLiteral("exit"), {QStringLiteral("application-exit")}},
        {QStringLiteral("help"), {QStringLiteral("help-contents"), QStringLiteral("help-browser")}},
        {QStringLiteral("pdf"), {QStringLiteral("application-pdf")}},
        {QStringLiteral("text"), {QStringLiteral("text-x-generic")}},
    };
    return names;
}

// -- Drawing, on a 32 x 32 grid scaled to the picture's size. ----------------

QPen Outline(qreal width = 1.2) { return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A sheet of paper with a folded top-right corner.
void Page(QPainter& p, const QRectF& r, const QColor& fill = kPaper)
{
    const qreal fold = r.width() * 0.3;
    QPolygonF sheet;
    sheet << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold) << r.bottomRight()
          << r.bottomLeft();
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPolygon(sheet);
    QPolygonF corner;
    corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
           << QPointF(r.right(), r.top() + fold);
    p.setBrush(kGrey.lighter(140));
    p.drawPolygon(corner);
}

void TextLines(QPainter& p, const QRectF& r, int lines)
{
    p.setPen(QPen(kGrey, 1.4));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + (i + 0.5) * r.height() / lines;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2 ? 3 : 0), y));
    }
}

void Triangle(QPainter& p, const QPointF& tip, qreal width, qreal height, bool pointsRight, const QColor& fill)
{
    const qreal back = pointsRight ? tip.x() - width : tip.x() + width;
    QPolygonF t;
    t << tip << QPointF(back, tip.y() - height / 2) << QPointF(back, tip.y() + height / 2);
    p.setPen(Outline(1.0));
    p.setBrush(fill);
    p.drawPolygon(t);
}

void Magnifier(QPainter& p, const QPointF& centre, qreal radius)
{
    const qreal d = radius * 0.7071;
    p.setPen(QPen(kBrown, radius * 0.55, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(d, d), centre + QPointF(radius * 1.9, radius * 1.9));
    p.setPen(Outline(1.6));
    p.setBrush(QColor(0xcf, 0xe8, 0xff));
    p.drawEllipse(centre, radius, radius);
}

void Letters(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, qreal pixelSize)
{
    QFont font;
    font.setBold(true);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void DrawNew(QPainter& p)
{
    Page(p, QRectF(6, 4, 18, 25));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const qreal radius = i % 2 ? 2.6 : 6.0;
        star << QPointF(24 + radius * std::cos(angle), 9 + radius * std::sin(angle));
    }
    p.setPen(QPen(kOrange.darker(130), 0.8));
    p.setBrush(kYellow);
    p.drawPolygon(star);
}

void DrawOpen(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(kYellow.darker(115));
    QPolygonF back;
    back << QPointF(3, 8) << QPointF(11, 8) << QPointF(13, 11) << QPointF(27, 11) << QPointF(27, 26) << QPointF(3, 26);
    p.drawPolygon(back);
    p.setBrush(kYellow);
    QPolygonF front;
    front << QPointF(7, 15) << QPointF(31, 15) << QPointF(27, 26) << QPointF(3, 26);
    p.drawPolygon(front);
}

void DrawModify(QPainter& p)
{
    Page(p, QRectF(4, 3, 18, 25));
    TextLines(p, QRectF(7, 11, 11, 12), 4);
    p.setPen(QPen(kOrange, 4.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(28, 9), QPointF(16, 23));
    QPolygonF tip;
    tip << QPointF(14.5, 21.7) << QPointF(17.5, 24.3) << QPointF(13, 27);
    p.setPen(Outline(0.8));
    p.setBrush(kOutline);
    p.drawPolygon(tip);
}

void DrawSave(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(kGrey.lighter(130));
    p.drawRect(QRectF(9, 4, 14, 8));
    p.setBrush(kBlue.darker(140));
    p.drawRect(QRectF(18, 5.5, 3, 5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 16, 16, 12));
    TextLines(p, QRectF(10, 18, 12, 8), 3);
}

void DrawCancel(QPainter& p)
{
    p.setPen(QPen(kRed.darker(120), 1.2));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setPen(QPen(kPaper, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void DrawDelete(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(kGrey.lighter(120));
    QPolygonF can;
    can << QPointF(8, 10) << QPointF(24, 10) << QPointF(22, 29) << QPointF(10, 29);
    p.drawPolygon(can);
    p.drawRect(QRectF(6, 7, 20, 3));
    p.drawRect(QRectF(13, 4, 6, 3));
    p.setPen(QPen(kOutline, 1.2));
    for (qreal x : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(x, 13), QPointF(x, 26));
}

void DrawCut(QPainter& p)
{
    p.setPen(QPen(kGrey.darker(150), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 19), QPointF(22, 3));
    p.drawLine(QPointF(20, 19), QPointF(10, 3));
    p.setPen(QPen(kRed, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(22, 24), 4.5, 4.5);
}

void DrawCopy(QPainter& p)
{
    Page(p, QRectF(4, 3, 16, 20));
    TextLines(p, QRectF(7, 9, 8, 10), 3);
    Page(p, QRectF(12, 9, 16, 20));
    TextLines(p, QRectF(15, 15, 8, 10), 3);
}

void DrawPaste(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(kBrown);
    p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
    p.setBrush(kGrey.lighter(130));
    p.drawRoundedRect(QRectF(10, 3, 10, 5), 1.5, 1.5);
    Page(p, QRectF(13, 11, 15, 19));
    TextLines(p, QRectF(15, 17, 8, 10), 3);
}

void DrawPrint(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25, 15.5), 1.3, 1.3);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 10));
    TextLines(p, QRectF(11, 21, 10, 7), 3);
}

void DrawPreview(QPainter& p)
{
    Page(p, QRectF(4, 3, 18, 24));
    TextLines(p, QRectF(7, 10, 11, 12), 4);
    Magnifier(p, QPointF(19, 18), 5.5);
}

void DrawMove(QPainter& p, bool right, bool toEnd)
{
    if (right) {
        Triangle(p, QPointF(toEnd ? 23 : 26, 16), 16, 20, true, kBlue);
        if (toEnd) {
            p.setBrush(kBlue);
            p.drawRect(QRectF(24, 6, 4, 20));
        }
    } else {
        Triangle(p, QPointF(toEnd ? 9 : 6, 16), 16, 20, false, kBlue);
        if (toEnd) {
            p.setBrush(kBlue);
            p.drawRect(QRectF(4, 6, 4, 20));
        }
    }
}

void DrawSearch(QPainter& p) { Magnifier(p, QPointF(13, 13), 8.5); }

void DrawFindNext(QPainter& p)
{
    Magnifier(p, QPointF(11, 11), 7);
    Triangle(p, QPointF(30, 24), 9, 12, true, kGreen);
}

void DrawReturn(QPainter& p)
{
    QPainterPath path;
    path.moveTo(25, 5);
    path.lineTo(25, 19);
    path.lineTo(11, 19);
    p.setPen(QPen(kBlue, 4.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    Triangle(p, QPointF(3, 19), 9, 14, false, kBlue);
}

void DrawExit(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(kBrown);
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(14.5, 16), 1.3, 1.3);
    p.setPen(QPen(kGreen, 4.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(14, 10), QPointF(23, 10));
    Triangle(p, QPointF(31, 10), 9, 12, true, kGreen);
}

void DrawHelp(QPainter& p)
{
    p.setPen(QPen(kBlue.darker(130), 1.2));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    Letters(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), kPaper, 20);
}

void DrawPdf(QPainter& p)
{
    Page(p, QRectF(5, 3, 20, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(2, 15, 26, 10));
    Letters(p, QRectF(2, 15, 26, 10), QStringLiteral("PDF"), kPaper, 8.5);
}

void DrawTextFile(QPainter& p)
{
    Page(p, QRectF(5, 3, 20, 26));
    TextLines(p, QRectF(8, 10, 13, 16), 5);
}

using Painter = std::function<void(QPainter&)>;

const QHash<QString, Painter>& Painters()
{
    static const QHash<QString, Painter> painters = {
        {QStringLiteral("new"), DrawNew},
        {QStringLiteral("open"), DrawOpen},
        {QStringLiteral("modify"), DrawModify},
        {QStringLiteral("save"), DrawSave},
        {QStringLiteral("cancel"), DrawCancel},
        {QStringLiteral("delete"), DrawDelete},
        {QStringLiteral("cut"), DrawCut},
        {QStringLiteral("copy"), DrawCopy},
        {QStringLiteral("paste"), DrawPaste},
        {QStringLiteral("print"), DrawPrint},
        {QStringLiteral("preview"), DrawPreview},
        {QStringLiteral("movefirst"), [](QPainter& p) { DrawMove(p, false, true); }},
        {QStringLiteral("moveprior"), [](QPainter& p) { DrawMove(p, false, false); }},
        {QStringLiteral("movenext"), [](QPainter& p) { DrawMove(p, true, false); }},
        {QStringLiteral("movelast"), [](QPainter& p) { DrawMove(p, true, true); }},
        {QStringLiteral("search"), DrawSearch},
        {QStringLiteral("findnext"), DrawFindNext},
        {QStringLiteral("return"), DrawReturn},
        {QStringLiteral("exit"), DrawExit},
        {QStringLiteral("help"), DrawHelp},
        {QStringLiteral("pdf"), DrawPdf},
        {QStringLiteral("text"), DrawTextFile},
    };
    return painters;
}

QIcon DrawnIcon(const QString& key)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(DrawnPicture(key, size));
    return icon;
}

} // namespace

QStringList ToolbarPictureKeys()
{
    QStringList keys;
    for (const char* key : kStoreKeys)
        if (*key)
            keys << QString::fromLatin1(key);
    return keys;
}

QPixmap DrawnPicture(const QString& key, int size)
{
    const auto painter = Painters().constFind(key);
    if (painter == Painters().cend() || size < 1)
        return {};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    (*painter)(p);
    p.end();
    return pixmap;
}

QIcon ToolbarPicture(const QString& key)
{
    static QHash<QString, QIcon> store;
    if (const auto found = store.constFind(key); found != store.cend())
        return *found;
    if (!Painters().contains(key))
        return {};
    QIcon icon;
    for (const QString& name : ThemeNames().value(key)) {
        if (QIcon::hasThemeIcon(name)) {
            icon = QIcon::fromTheme(name);
            break;
        }
    }
    if (icon.isNull())
        icon = DrawnIcon(key);
    store.insert(key, icon);
    return icon;
}

QString PictureStoreKey(int index)
{
    if (index < 0 || index >= int(kStoreKeys.size()))
        return {};
    return QString::fromLatin1(kStoreKeys[std::size_t(index)]);
}

QIcon PictureStoreImage(int index)
{
    const QString key = PictureStoreKey(index);
    return key.isEmpty() ? QIcon() : ToolbarPicture(key);
}
