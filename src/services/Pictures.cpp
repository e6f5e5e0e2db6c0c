/*
 * Turns a button key or a store index into an icon. An index is first mapped to its key, and from
 * there both ways run through ToolbarPicture, which looks in its own store, then in the desktop's
 * theme, and last has the program's SVG drawn at several sizes. The icons found stay in a static
 * hash that has no lock, so calls belong on the GUI thread, once the application object exists.
 */
#include "services/Pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace {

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

// The program's own picture of a key: an SVG file of the resource.
QString PictureFile(const QString& key) { return QStringLiteral(":/pictures/") + key + QStringLiteral(".svg"); }

// The SVG file decides whether a key is known at all, even for a key the theme could serve. A new
// key therefore needs its SVG, not just an entry in ThemeNames.
bool HasPicture(const QString& key) { return !key.isEmpty() && QFile::exists(PictureFile(key)); }

QIcon OwnIcon(const QString& key)
{
    QIcon icon;
    // One pixmap for each usual size lets the icon pick a close match instead of scaling a single
    // drawing.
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
    if (!HasPicture(key) || size < 1)
        return {};
    QSvgRenderer renderer(PictureFile(key));
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size, size);
    // A new pixmap starts with undefined content, which would show wherever the drawing leaves it
    // uncovered.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The drawing is stretched to fill the square: a view box twice as wide as high comes out
    // squeezed to half its width.
    renderer.render(&p, QRectF(0, 0, size, size));
    p.end();
    return pixmap;
}

QIcon ToolbarPicture(const QString& key)
{
    static QHash<QString, QIcon> store;
    // The choice between theme and own picture is made once for a key and then kept for the run.
    if (const auto found = store.constFind(key); found != store.cend())
        return *found;
    // Unknown keys leave before the insert below, so they take no room in the store.
    if (!HasPicture(key))
        return {};
    QIcon icon;
    for (const QString& name : ThemeNames().value(key)) {
        if (QIcon::hasThemeIcon(name)) {
            icon = QIcon::fromTheme(name);
            break;
        }
    }
    if (icon.isNull())
        icon = OwnIcon(key);
    store.insert(key, icon);
    return icon;
}

QString PictureStoreKey(int index)
{
    // The range is checked before the cast, since -1 as a size_t would be a huge index.
    if (index < 0 || index >= int(kStoreKeys.size()))
        return {};
    return QString::fromLatin1(kStoreKeys[std::size_t(index)]);
}

QIcon PictureStoreImage(int index)
{
    const QString key = PictureStoreKey(index);
    return key.isEmpty() ? QIcon() : ToolbarPicture(key);
}
