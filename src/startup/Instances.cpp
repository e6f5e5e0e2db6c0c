/*
 * Keeps one running copy per user by means of a local socket. A starting copy first tries to hand
 * over to a listener under the shared name, and if one answers it sends a short request and ends
 * by exception. If none answers, it becomes the listener itself, and later requests raise its
 * window through a replaceable callback. The hand-over must come before listening, or the copy
 * would reach its own socket and end itself.
 */
#include "startup/Instances.h"

#include "services/ErrorReport.h"
#include "state/ProgramIdentity.h"
#include "platform/ui/ScreenRegistry.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QWidget>

namespace {

QLocalServer* g_server = nullptr;

// The one request a second copy sends.
const QByteArray kActivate = "activate\n";

// Prefers the main menu, and otherwise takes the first top-level window that is visible or
// minimized. Popups are passed over, since an open menu or combo list is also a top-level window.
// Null when nothing is on screen yet.
QWidget* MainWindow()
{
    QWidget* window = platform::ScreenRegistry::Find(QStringLiteral("MainMenu"));
    if (window && (window->isVisible() || window->isMinimized()))
        return window;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->isWindow() && (w->isVisible() || w->isMinimized()) && !(w->windowFlags() & Qt::Popup))
            return w;
    return nullptr;
}

// Data may arrive in pieces, so unread text is kept in a property of the socket. "acti" followed
// by "vate\n" is recognised on the second call. Only the last 9 bytes, the length of the request,
// are kept, so the buffer stays small whatever is sent.
void ReadRequest(QLocalSocket* socket)
{
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    if (buffer.contains(kActivate)) {
        buffer.clear();
        if (gBringToFront)
            gBringToFront();
    }
    socket->setProperty("request", buffer.right(kActivate.size()));
}

} // namespace

std::function<void()> gBringToFront = [] {
    // Widgets exist only under a QApplication; with a plain core application, or none, there is no
    // window to look for.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* window = MainWindow();
    if (!window)
        return;
    // Only the minimized bit is removed, so a window that was maximized before comes back
    // maximized.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
};

// Needs gExeName to be set first. Characters outside the listed set become underscores: program
// "App" and user "j smith" give "App-j_smith".
QString InstanceServerName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    QString name = gExeName + u'-' + user;
    return name.replace(unsafe, QStringLiteral("_"));
}

bool StartInstanceListener(const QString& serverName)
{
    // Any earlier listener of this process goes first, or the probe below would be answered by it.
    StopInstanceListener();
    // A copy that still answers keeps its name (listening would silently
    // take the name over from it).
    QLocalSocket probe;
    probe.connectToServer(serverName);
    const bool answered = probe.waitForConnected(1000);
    probe.abort();
    if (answered)
        return false;
    // A socket left behind by a copy that ended without cleaning up.
    QLocalServer::removeServer(serverName);
    auto* server = new QLocalServer;
    // Limits the socket to the same user's processes; it takes effect only if set before listen.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName)) {
        delete server;
        return false;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { ReadRequest(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes may have arrived before readyRead was connected; no signal would follow for
            // them, so they are read now.
            if (socket->bytesAvailable() > 0)
                ReadRequest(socket);
        }
    });
    g_server = server;
    return true;
}

// Does nothing when no listener is running, so StartInstanceListener can call it every time.
// Deleting the server also deletes the accepted sockets, which are its children.
void StopInstanceListener()
{
    if (!g_server)
        return;
    g_server->close();
    delete g_server;
    g_server = nullptr;
}

void ActivatePrevInstance(const QString& serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(1000))
        return;
    // The waits drive the socket by hand, because no event loop is needed or assumed here; each
    // lasts at most a second.
    socket.write(kActivate);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    throw ProgramTerminated(0);
}
