#include "shell/frmAbout.h"

#include "forms/controls/FormRows.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/PlainTextBox.h"
#include "services/Launching.h"
#include "state/ProgramIdentity.h"
#include "services/VersionInfo.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/Formatting.h"
#include "state/DataAccessState.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes a read-only, word-wrapped box that blends into its parent. The parent owns the result, so
// callers never delete it. The scroll bar is either permanently shown or permanently hidden, so
// the text width does not change with the length of the text.
QPlainTextEdit* GreyTextBox(QWidget* parent, const QString& name, bool scrollBar)
{
    auto* box = new PlainTextBox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = box->palette();
    // A text box paints its background with the Base role, so the parent's Window colour is put
    // there. The colour is copied once, at creation.
    palette.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
    box->setPalette(palette);
    return box;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // A plain child frame leaves its background to the parent; without this the white palette set
    // below would not show.
    Picture2->setAutoFillBackground(true);
    QPalette white = Picture2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture2->setPalette(white);
    Picture2->setFrameShape(QFrame::Panel);
    Picture2->setFrameShadow(QFrame::Sunken);
    Picture2->setFixedSize(56, 56);
    Picture1 = new QLabel(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    auto* pictureLayout = new QVBoxLayout(Picture2);
    pictureLayout->setContentsMargins(4, 4, 4, 4);
    pictureLayout->addWidget(Picture1);

    txtAbout = GreyTextBox(this, QStringLiteral("txtAbout"), true);
    txtCopyright = GreyTextBox(this, QStringLiteral("txtCopyright"), true);
    Label2 = new QLabel(QStringLiteral("This product is licensed to:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtInstallation = GreyTextBox(this, QStringLiteral("txtInstallation"), false);
    // This box has no scroll bar, so its height must hold the user and company lines together. A
    // line spacing of 15 pixels gives 15 * 2 + 16 = 46.
    txtInstallation->setFixedHeight(txtInstallation->fontMetrics().lineSpacing() * 2 + 16);  // two lines
    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lblWarning->setText(QStringLiteral(
        "Warning: This computer program is protected by copyright law and international treaties. Unauthorized "
        "reproduction or distribution of this program, or any portion of it, may result in severe civil and "
        "criminal penalties, and will be prosecuted to the maximum extent possible under the law."));
    cmdOkay = new QPushButton(QStringLiteral("O K"), this);
    cmdOkay->setObjectName(QStringLiteral("cmdOkay"));
    cmdOkay->setDefault(true);
    cmdSystem = new QPushButton(QStringLiteral("SYSTEM"), this);
    cmdSystem->setObjectName(QStringLiteral("cmdSystem"));
    connect(cmdOkay, &QPushButton::clicked, this, &frmAbout::cmdOkay_Click);
    connect(cmdSystem, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Picture2, 0, 0, Qt::AlignTop);
    grid->addWidget(txtAbout, 0, 1);
    grid->addWidget(txtCopyright, 1, 1);
    grid->addWidget(Label2, 2, 1);
    grid->addWidget(txtInstallation, 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblWarning, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOkay);
    buttons->addWidget(cmdSystem);
    buttons->addStretch();
    bottom->addLayout(buttons);
    grid->addLayout(bottom, 4, 0, 1, 2);
    // Only the two upper text rows stretch, with equal factors, so they share any extra height and
    // the rows below keep theirs.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    resize(LayoutSize(this, QSize(520, 420)));

    // Must come last, because Form_Load writes into the widgets created above.
    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + gAppTitle);
    try {
        QIcon icon;
        // The icon is looked for in three steps: the registered main menu's, this dialog's own,
        // then the theme's with a standard style icon as fallback. Find may yield null, hence the
        // test.
        if (QWidget* menu = platform::ScreenRegistry::Find(QStringLiteral("MainMenu")))
            icon = menu->windowIcon();
        if (icon.isNull())
            icon = windowIcon();
        if (icon.isNull())
            icon = QIcon::fromTheme(QStringLiteral("help-about"), style()->standardIcon(QStyle::SP_ComputerIcon));
        Picture1->setPixmap(icon.pixmap(48, 48));

        const QString versionText = ProgramVersionText();
        // The file is needed only for its modification date, and that date is shown only when
        // gExeDate is empty. If the named executable is not in the program folder, the running
        // binary stands in for it.
        QFileInfo exe(gProgramFolder + ExecutableFileName(gExeName));
        if (!exe.exists())
            exe = QFileInfo(QCoreApplication::applicationFilePath());
        const QString fileDate = !gExeDate.isEmpty() ? gExeDate : UsDateText(exe.lastModified().date());

        // With version 3.1 the line reads "Database last updated: (v3.1) - " and the date; without
        // a date it ends after the bracket.
        QString database = QStringLiteral("Database last updated: ") + QStringLiteral("(v") + gDatabaseVersion
                           + QStringLiteral(") ");
        if (!gDatabaseDate.isEmpty())
            database += QStringLiteral("- ") + gDatabaseDate;
        txtAbout->setPlainText(QStringList{gExeName + QStringLiteral(" - ") + gAppTitle,
                                           QStringLiteral("Version ") + versionText + QStringLiteral(" (") + fileDate
                                               + u')',
                                           database,
                                           QStringLiteral("Database location:     ") + gDatabaseFolder.toUpper()}
                                   .join(u'\n'));

        // The result arrives in the shared gFileVersionInfo, so this call has to precede the read
        // of element 4.
        ReadFileVersionInfo(QCoreApplication::applicationFilePath());
        QString copyright = gFileVersionInfo[4];
        if (copyright == u"LegalCopyright")  // no version information for this file
            copyright = QStringLiteral("Copyright (C) ") + CompanyText().section(u';', 0, 0).trimmed();
        copyright.replace(QStringLiteral("; "), QStringLiteral("\n"));
        copyright += QStringLiteral("\n\n");
        // Refreshes gCompanyLines before the loop reads it. The loop uses elements 1 to 5, so the
        // array needs at least six; element 0 is not displayed.
        SplitCompanyText();
        for (int line = 1; line <= 5; ++line)
            copyright += gCompanyLines[static_cast<std::size_t>(line)] + u'\n';
        txtCopyright->setPlainText(copyright);

        txtInstallation->setPlainText(gIniSettings.User + QStringLiteral(" \n") + gIniSettings.Company + u'\n');
    } catch (const std::exception& e) {
        // A failure while filling leaves the box with what was filled so far.
        WriteLog(QStringLiteral("frmAbout:Form_Load: ") + QString::fromLocal8Bit(e.what()));
    }
}

void frmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterForm(this);
}

void frmAbout::cmdOkay_Click() { accept(); }

void frmAbout::SplitCompanyText() { ParseCompanyName(); }

// The order is the preference: with both kinfocenter and lxtask installed, kinfocenter is chosen.
QStringList frmAbout::SysInfoPrograms()
{
    return {QStringLiteral("hardinfo"),      QStringLiteral("hardinfo2"),  QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("mate-system-monitor"),
            QStringLiteral("xfce4-taskmanager"), QStringLiteral("lxtask")};
}

void frmAbout::StartSysInfo()
{
    for (const QString& name : SysInfoPrograms()) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        qint64 pid = 0;
        // gStartProcess may be unset, and calling it empty would fail, so it is tested first. An
        // unset starter ends in the same message as a failed start.
        if (gStartProcess && gStartProcess(program, {}, QString(), &pid)) {
            WriteLog(QStringLiteral("Started ") + program);
            return;
        }
        // Only the first installed program is tried. If it does not start, the later names are
        // skipped and the user gets the message.
        break;
    }
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbInformation);
}
