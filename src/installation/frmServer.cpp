#include "installation/frmServer.h"

#include "databases/ConnectStrings.h"

#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldRules.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "forms/template/TabPart.h"
#include "installation/ServerInstallation.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/MessageBox.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ErrorReport.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

using platform::DataError;
using platform::ScreenRegistry;

namespace {

const QString kTitle = QStringLiteral("Server Installation");
// The example of an installation folder: a share mounted on this workstation.
const QString kExampleFolder = QStringLiteral("/mnt/server/Intake");

QString WithoutSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// Whether FOLDER holds a file named NAME, in any case of letters.
bool HoldsFileNamed(const QString& folder, const QString& name)
{
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Directory(const char* key)
{
    return platform::SettingsStore::GetSetting(gExeName, QStringLiteral("Directories"), QString::fromLatin1(key));
}

// The main menu let go of the shared database before it showed the screen:
// it is opened again as the screen goes.
void OpenDataDatabaseAgain(Session& session)
{
    if (session.gDataConnection && session.gDataConnection->IsOpen() && !session.gDataConnect.isEmpty())
        return;
    try {
        rtnOpenDatabase(session);
    } catch (const DataError& e) {
        WriteLog(QStringLiteral("Server installation: the data database did not open again: ") + e.Description());
    }
}

} // namespace

// The screen stores nothing through the template: its Save is the checks of
// the folder, the media and the type and then the installation's run, which
// tells the user how it went.
class frmServer::InstallationPart : public ScreenTabPart<frmServer> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The screen lays out its own fields; their own steps are declared here.
    void Build(QWidget*) override
    {
        frmServer& s = m_screen;
        const auto typed = [&s](bool media) {
            const int mode = s.RecordState().mode[0];
            if (s.isVisible() && mode != ModeBrowse && mode != ModeNoRecord) {
                if (media)
                    s.MediaChanged();
                UpdateToolBar(&s, true, 0);
            }
            s.EnableNext();
        };
        // The folder or the media typed is an edit each time (a failed run
        // took Save away), and the media chosen lists its files.
        s.OnField(QStringLiteral("txtServerDirectory"),
                  {.changed = [typed] { typed(false); },
                   // Short enough for the status bar's panel.
                   .entered = [&s] {
                       ShowStatusMessage(&s, QStringLiteral("Enter the folder where the share is mounted (e.g. ")
                                                 + kExampleFolder + u')');
                   }});
        s.OnField(QStringLiteral("cboSourceDrive"),
                  {.changed = [typed] { typed(true); },
                   .entered = [&s] {
                       ShowStatusMessage(&s, QStringLiteral("Please select the location of the media that contains the ")
                                                 + gAppTitle);
                   },
                   // Typing in the media list is typing a folder: no choosing
                   // by the first letters; Enter takes the folder typed and moves on.
                   .key = [&s](int& keyAscii) {
                       if (keyAscii != 13)
                           return false;
                       s.TakeTypedMedia();
                       return true;
                   }});
    }
    bool Checks() override { return m_screen.ValidateScreen1(); }
};

frmServer::frmServer(Session& session, QWidget* parent) : RecordForm(session, QStringLiteral("frmServer"), kTitle, parent)
{
    setObjectName(QStringLiteral("frmServer"));
    setWindowTitle(kTitle);  // until the set-up gives the program's caption
    BuildScreen();
    SetTabPart(0, std::make_unique<InstallationPart>(*this), centralWidget());

    m_run = new ServerInstallation(CurrentSession(), this);
    m_run->status = [this](const QString& text) { ShowStatusMessage(this, text); };
    m_run->focusFolder = [this] { txtServerDirectory->setFocus(); };
    m_run->disableSave = [this] {
        cmdNext->setEnabled(false);
        for (QAction* save : {Menu(QStringLiteral("mnuSave")), ToolbarButton(this, QStringLiteral("save"))})
            if (save)
                save->setEnabled(false);
    };
    m_run->filesListed = [this] { ShowFileList(); };
    m_run->copyingEntry = [this](qsizetype index) {
        if (index < lstFiles->count())
            lstFiles->setCurrentRow(int(index));
    };
    m_run->showUsers = [](const QString& databasePath) {
        // The list is told which database file to watch before it is shown.
        QMetaObject::invokeMethod(ScreenRegistry::Load(QStringLiteral("frmLDBUsers")), "ListUsersOf",
                                  Q_ARG(QString, databasePath));
        ScreenRegistry::ShowModal(QStringLiteral("frmLDBUsers"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };

    constexpr int kMask = tbSave | tbReturn;
    static_assert(kMask == 2056);
    // Nothing to print or move through: File holds Save and Return only.
    Declare({.offered = EveryType(kMask),
             .design = {.hiddenItems = {QStringLiteral("mnuPrint"), QStringLiteral("mnuNavigation")}},
             .caller = QStringLiteral("MainMenu"),
             // The count of files is shown, never typed: its change is no edit.
             // Save runs the installation once the part's checks pass.
             .rows = {RowsSource::Step([this] { RunInstallation(); })},
             .outsideRecords = {QStringLiteral("txtFileCount")},
             .returning = [this] { OpenDataDatabaseAgain(CurrentSession()); },
             // Whoever opens the screen, only an administrator may install.
             .openedBy = {UserType::Administrator}});
    resize(642, 484);  // 9,630 by 7,260 twips
}

void frmServer::BuildScreen()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    Frame1 = new QGroupBox(kTitle, central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QVBoxLayout(Frame1);

    auto* places = new QFormLayout;
    txtServerDirectory = new QLineEdit(Frame1);
    txtServerDirectory->setObjectName(QStringLiteral("txtServerDirectory"));
    txtServerDirectory->setToolTip(QStringLiteral("Server folder, as the share is mounted on this workstation (") + kExampleFolder
                                   + u')');
    auto* folderLabel = new QLabel(QStringLiteral("Server Directory Location:"), Frame1);
    folderLabel->setBuddy(txtServerDirectory);
    places->addRow(folderLabel, txtServerDirectory);
    // The mounted media, or a folder typed in: the release as a folder or a mounted image.
    cboSourceDrive = new QComboBox(Frame1);
    cboSourceDrive->setObjectName(QStringLiteral("cboSourceDrive"));
    cboSourceDrive->setEditable(true);
    cboSourceDrive->setInsertPolicy(QComboBox::NoInsert);
    connect(cboSourceDrive->lineEdit(), &QLineEdit::editingFinished, this, &frmServer::TakeTypedMedia);
    auto* mediaLabel = new QLabel(QStringLiteral("Source CD-ROM/Floppy Drive:"), Frame1);
    mediaLabel->setBuddy(cboSourceDrive);
    places->addRow(mediaLabel, cboSourceDrive);
    frame->addLayout(places);

    auto* typeRow = new QHBoxLayout;
    fraType = new QGroupBox(QStringLiteral("Type of Installation"), Frame1);
    fraType->setObjectName(QStringLiteral("fraType"));
    auto* types = new QVBoxLayout(fraType);
    const QString captions[2] = {QStringLiteral("New Installation"), QStringLiteral("Update Server Program")};
    for (int i = 0; i < 2; ++i) {
        optType[i] = new QRadioButton(captions[i], fraType);
        optType[i]->setObjectName(QStringLiteral("optType_%1").arg(i));
        types->addWidget(optType[i]);
        connect(optType[i], &QRadioButton::clicked, this, [this] {
            const int mode = RecordState().mode[0];
            if (isVisible() && mode != ModeBrowse && mode != ModeNoRecord)
                UpdateToolBar(this, true, 0);
        });
    }
    typeRow->addWidget(fraType);
    typeRow->addStretch(1);
    cmdNext = new QPushButton(QStringLiteral("SAVE/NEXT"), Frame1);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    connect(cmdNext, &QPushButton::clicked, this, [this] { RunCommand(Command::Save); });
    typeRow->addWidget(cmdNext, 0, Qt::AlignBottom);
    frame->addLayout(typeRow);

    auto* filesLabel = new QLabel(QStringLiteral("Files to be Copied from Source Drive:"), Frame1);
    lstFiles = new QListWidget(Frame1);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setMinimumHeight(lstFiles->fontMetrics().lineSpacing() * 5);  // a few files at any font size
    filesLabel->setBuddy(lstFiles);
    frame->addWidget(filesLabel);
    frame->addWidget(lstFiles, 1);
    auto* countRow = new QHBoxLayout;
    txtFileCount = new QLineEdit(Frame1);
    txtFileCount->setObjectName(QStringLiteral("txtFileCount"));
    txtFileCount->setReadOnly(true);
    txtFileCount->setAlignment(Qt::AlignRight);
    txtFileCount->setMaximumWidth(120);
    auto* countLabel = new QLabel(QStringLiteral("Number of Files to be Copied:"), Frame1);
    countLabel->setBuddy(txtFileCount);
    countRow->addStretch(1);
    countRow->addWidget(countLabel);
    countRow->addWidget(txtFileCount);
    frame->addLayout(countRow);

    column->addWidget(Frame1);
    setCentralWidget(central);
}

// ---------------------------------------------------------------- loading

void frmServer::LoadFields()
{
    cmdNext->setEnabled(false);
    // The network folder of this workstation, else the one this user last
    // installed; on a server database the network folder names the server,
    // which is no folder.
    const bool serverDatabase = !ParseDBConnect(CurrentSession().gDataConnect, QStringLiteral("Server=")).isEmpty();
    txtServerDirectory->setText(
        WithoutSeparator(gNetworkFolder.size() < 2 || (serverDatabase && !QFileInfo(gNetworkFolder).isDir()) ? Directory("NDIR")
                                                                                                             : gNetworkFolder));
    if (gSourceFolder.isEmpty())
        gSourceFolder = Directory("SDIR");
    m_run->SourceDrive = gSourceFolder;
    // The media folder last used is chosen again and listed; without one
    // nothing is chosen (a mounted volume is walked only when chosen).
    const QString media = WithoutSeparator(gSourceFolder);
    FillMediaList(media);
    if (!media.isEmpty() && cboSourceDrive->currentIndex() >= 0) {
        m_run->CreateFleList(media);
        ShowFileList();
    }
    RecordState().mode[0] = ModeModify;
    EnableDisableFormFields(this, true, 0, false);
    EnableNext();
}

void frmServer::FillMediaList(const QString& current)
{
    QStringList places;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        const bool media = root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
            || root.startsWith(QLatin1String("/mnt/"));
        if (volume.isValid() && volume.isReady() && media && !places.contains(root))
            places << root;
    }
    places.sort();
    if (!current.isEmpty() && !places.contains(current))
        places.prepend(current);
    cboSourceDrive->clear();
    cboSourceDrive->addItems(places);
    cboSourceDrive->setCurrentIndex(current.isEmpty() ? -1 : places.indexOf(current));
}

void frmServer::ShowFileList()
{
    lstFiles->clear();
    lstFiles->addItems(m_run->lstFiles);
    txtFileCount->setText(m_run->FileCountText);
}

// ---------------------------------------------------------------- fields

void frmServer::EnableNext()
{
    cmdNext->setEnabled(!cboSourceDrive->currentText().trimmed().isEmpty()
                        && !txtServerDirectory->text().trimmed().isEmpty());
}

void frmServer::TakeTypedMedia()
{
    const QString typed = cboSourceDrive->currentText().trimmed();
    if (typed.isEmpty() || (cboSourceDrive->currentIndex() >= 0 && cboSourceDrive->itemText(cboSourceDrive->currentIndex()) == typed))
        return;
    int index = cboSourceDrive->findText(typed, Qt::MatchExactly);
    if (index < 0) {
        cboSourceDrive->addItem(typed);
        index = cboSourceDrive->count() - 1;
    }
    cboSourceDrive->setCurrentIndex(index);  // its change lists the media
}

void frmServer::MediaChanged()
{
    const QString media = cboSourceDrive->currentText().trimmed();
    m_run->SourceDrive = media;
    m_run->CreateFleList(media);
    ShowFileList();
}

// ---------------------------------------------------------------- Save

bool frmServer::Refuse(const QString& text, QWidget* focus)
{
    RestoreMousePointer();
    MsgBox(text, vbOKOnly | vbExclamation, kTitle);
    if (focus)
        focus->setFocus();
    return false;
}

bool frmServer::ValidateScreen1()
{
    try {
        // A folder path as typed: on this system names differ by case, so
        // the text is taken as it stands.
        const QString folder = txtServerDirectory->text().trimmed();
        if (folder.startsWith(QLatin1String("\\\\")) || folder.startsWith(QLatin1String("//"))) {
            // A network name is reached through the folder it is mounted on.
            Refuse(QStringLiteral("'") + folder + QStringLiteral("' is the network name of the share") + vbCrLf
                       + QStringLiteral("Please mount the share on this workstation (or have Information Services mount it) ")
                       + QStringLiteral("and specify the folder where it is mounted") + vbCrLf + u'(' + kExampleFolder + u')',
                   txtServerDirectory);
            return false;
        }
        if (!QDir::isAbsolutePath(folder)) {
            Refuse(QStringLiteral("Invalid or Missing Server Directory specified") + vbCrLf
                       + QStringLiteral("Please ensure you have specified the folder where the server's share is mounted ")
                       + QStringLiteral("for the server installation") + vbCrLf + u'(' + kExampleFolder + u')',
                   txtServerDirectory);
            return false;
        }
        if (!QFileInfo(folder).isDir() || !QDir(folder).isReadable()) {
            Refuse(QStringLiteral("Server Directory does not exist") + vbCrLf
                       + QStringLiteral("Specify another location or contact Information Services to ")
                       + QStringLiteral("create the directory for the server installation"),
                   txtServerDirectory);
            return false;
        }
        QString& media = m_run->SourceDrive;
        if (media.isEmpty())
            media = cboSourceDrive->currentText().trimmed();
        if (media.size() < 2) {
            Refuse(QStringLiteral("Invalid or Missing Source Drive specification") + vbCrLf, cboSourceDrive);
            return false;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!media.endsWith(u'/'))
            media += u'/';
        const QString setup = ExecutableFileName(QStringLiteral("Setup"));
        if (!HoldsFileNamed(media, setup)) {
            Refuse(QStringLiteral("Unable to find the program '") + media + setup.toUpper() + QStringLiteral("'") + vbCrLf
                       + QStringLiteral("Please ensure you have the correct disk and/or location specified"),
                   cboSourceDrive);
            return false;
        }
        RestoreMousePointer();
        if (!optType[0]->isChecked() && !optType[1]->isChecked()) {
            Refuse(QStringLiteral("You must specify if this is a new installation or an update to an existing installation."),
                   nullptr);
            return false;
        }
        m_run->FolderText = folder;
        return true;
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("ValidateScreen1"), e);
        return false;
    }
}

void frmServer::RunInstallation()
{
    try {
        m_run->IsUpdate = optType[1]->isChecked();
        if (m_run->IsUpdate)
            m_run->rtnUpdateInstallation();
        else
            m_run->rtnNewInstallation();
        RestoreMousePointer();

        if (m_run->Outcome == 0) {
            WriteRegistryKeys(gExeName, QStringLiteral("Directories"));
            UpdateToolBar(this, false, 0);
            mnuReturn();
        } else if (m_run->Outcome == -1) {
            MsgBox(QStringLiteral("Error during Server Installation.") + vbCrLf + QStringLiteral("Please contact Information Services"),
                   vbOKOnly | vbCritical, kTitle);
        }
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("ValidateScreen1"), e);
    }
}
