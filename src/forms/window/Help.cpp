#include "forms/window/Help.h"

#include "services/ErrorReport.h"
#include "services/Launching.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/system/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

QString gHelpFile;

const QString kPdfReaderSite = QStringLiteral("https://get.adobe.com/reader/");

namespace {

// The help context id of the window in front.
qint32 ActiveContextId()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    const QWidget* window = QApplication::activeWindow();
    return window ? window->property("HelpContextID").toInt() : 0;
}

bool IsHtmlHelp(const QString& path) { return path.contains(QLatin1String(".htm"), Qt::CaseInsensitive); }

void OpenHelpAt(qint32 contextId)
{
    const QString url = HelpTopicUrl(contextId);
    if (!gOpenDesktopUrl || !gOpenDesktopUrl(QUrl(url)))
        WriteLog(QStringLiteral("Unable to open the help at ") + url);
}

// A web address as typed in the settings; one without a scheme
// ("www.example.org") is taken as http.
QUrl WebAddress(const QString& target)
{
    const QString text = target.trimmed();
    if (text.contains(QLatin1String("://")))
        return QUrl(text, QUrl::StrictMode);
    return QUrl::fromUserInput(text);
}

} // namespace

void LocateHelpFile()
{
    // The Help button of a message box opens its topic as a HELP button does.
    platform::MessageBoxService::SetHelpOpener(ShowContextHelp);
    const QStringList candidates = {gProgramFolder + gExeName + QStringLiteral(".html"),
                                    gProgramFolder + QStringLiteral("HelpFiles/") + gExeName + QStringLiteral(".html")};
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            gHelpFile = candidate;
            break;
        }
    }
    if (!gHelpFile.isEmpty())
        gDefaultStatusText = QStringLiteral("Press 'F1' for help on this Form or Highlighted Field");
}

QString HelpTopicUrl(qint32 contextId)
{
    QUrl url = QUrl::fromLocalFile(gHelpFile);
    if (contextId != 0)
        url.setFragment(QStringLiteral("ctx-") + QString::number(contextId));
    return url.toString();
}

void rtnHelpContents(const QString& topic)
{
    Q_UNUSED(topic);  // every caller asks for the topic of the window in front
    if (gHelpFile.isEmpty())
        return;
    OpenHelpAt(ActiveContextId());
}

void ShowContextHelp(qint32 contextId)
{
    if (contextId == 0 || !IsHtmlHelp(gHelpFile))
        return;
    OpenHelpAt(contextId);
}

bool ShowDocumentsMenu(QWidget* window)
{
    if (!window)
        return false;
    QObject* item = window->findChild<QObject*>(QStringLiteral("mnuDocuments"));
    const bool shown = QFileInfo(gProgramFolder + gExeName + QStringLiteral(".PDF")).isFile();
    if (auto* action = qobject_cast<QAction*>(item))
        action->setVisible(shown);
    else if (auto* widget = qobject_cast<QWidget*>(item))
        widget->setVisible(shown);
    return shown && item;
}

void OpenDocument(const QString& fileName)
{
    const QString path = gProgramFolder + fileName;
    if (!QFileInfo(path).isFile()) {
        ShowMessage(QStringLiteral("Unable to find document file '") + path + u'\'' + vbCrLf
            + QStringLiteral("Request canceled"), vbOKOnly | vbExclamation);
        return;
    }
    if (ShellOpenDocument(QStringLiteral("PDF"), path))
        return;
    ShowMessage(QStringLiteral("Adobe Acrobat Reader (r) is required to view these document files") + vbCrLf
        + QStringLiteral("You may download the latest version from Adobe's web site (") + kPdfReaderSite
        + QStringLiteral(") "), vbOKOnly | vbInformation);
}

int ShellOpen(const QString& target)
{
    // Nothing to open: the shell's "file not found", and no message.
    if (target.trimmed().isEmpty())
        return 2;
    const QUrl url = WebAddress(target);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Only web pages are opened from here: a file, a program or another
        // kind of address could start something on this machine.
        ShowMessage(QStringLiteral("Unable to open '") + target + u'\'' + vbCrLf
                   + QStringLiteral("Only web addresses beginning with http:// or https:// can be opened."),
               vbOKOnly | vbExclamation);
        return 5;  // access denied
    }
    return gOpenDesktopUrl && gOpenDesktopUrl(url) ? 33 : 31;  // 31: no program for it
}

void OpenWithShell(const QString& target, QWidget* window)
{
    Q_UNUSED(window);
    ShellOpen(target);
}
