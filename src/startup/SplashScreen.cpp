/*
 * Draws and shows the start-up window: a painted picture fills it, with the title and company
 * labels laid on top. The constructor builds the widgets and then calls the load step, which fixes
 * the window's size, paints the picture to that size and fills in the texts. The load step needs
 * all the labels, so it must stay the constructor's last call.
 */
#include "startup/SplashScreen.h"

#include "forms/window/FormSetup.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "startup/StartupSequence.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStatusBar>
#include <QVBoxLayout>

QPixmap SplashPicture(int width, int height)
{
    // At least one pixel each way: a pixmap of zero size is null and cannot be painted on.
    QPixmap picture(std::max(1, width), std::max(1, height));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0.0, QColor(0x12, 0x3a, 0x6b));
    sky.setColorAt(0.55, QColor(0x1f, 0x5f, 0x9e));
    sky.setColorAt(1.0, QColor(0x0b, 0x2a, 0x4f));
    painter.fillRect(picture.rect(), sky);
    // Gentle rising curves: the way forward that the program's clients take.
    for (int i = 0; i < 5; ++i) {
        QPainterPath path;
        // Y grows downwards, so a smaller value is higher up. At height 448 the first curve starts
        // at 425.6 and ends at 224, the fifth starts at about 300 and ends at about 99. Each later
        // curve is also less transparent (alpha 28 to 68) and thicker (2 to 6).
        const double base = height * (0.95 - i * 0.07);
        path.moveTo(0, base);
        path.cubicTo(width * 0.35, base - height * 0.05, width * 0.6, base - height * 0.35, width, base - height * 0.45);
        QColor line(255, 255, 255, 28 + i * 10);
        painter.setPen(QPen(line, 2.0 + i));
        painter.drawPath(path);
    }
    return picture;
}

// CustomizeWindowHint switches off the default title bar buttons, so only what is named here
// remains.
SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // The divisions are exact and give 631 by 448 pixels.
    resize(9465 / 15, 6720 / 15);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, palette().color(QPalette::Base));
    setPalette(background);

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("imgBackground"));
    m_background->setScaledContents(true);
    m_background->setMinimumSize(1, 1);  // the picture follows the window, not the other way round

    // The labels are children of the picture, not of the window, so their transparent backgrounds
    // let the picture show through.
    m_subTitle = new QLabel(m_background);
    m_subTitle->setObjectName(QStringLiteral("SubTitle"));
    m_subTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_subTitle->setMinimumHeight(735 / 15);
    m_subTitle->setAttribute(Qt::WA_TranslucentBackground);
    QFont titleFont(QStringLiteral("Comic Sans MS"));
    // The style hint guides the choice of a substitute where the named font is not installed.
    titleFont.setStyleHint(QFont::Decorative);
    titleFont.setPointSizeF(24);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    m_subTitle->setFont(titleFont);
    m_subTitle->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_companyName = new QLabel(m_background);
    m_companyName->setObjectName(QStringLiteral("CompanyName"));
    QFont companyFont(QStringLiteral("MS Sans Serif"));
    companyFont.setStyleHint(QFont::SansSerif);
    companyFont.setPointSizeF(8.25);
    m_companyName->setFont(companyFont);
    m_companyName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // The picture fills the whole window; the title stands on it a third of
    // the way down, the company line along its bottom edge.
    auto* onPicture = new QVBoxLayout(m_background);
    // In pixels this is 4 left, 120 top, 12 right and 2 bottom. The top margin places the title,
    // and the stretch between the labels pushes the company line down.
    onPicture->setContentsMargins(4, 1800 / 15, 240 / 15 - 4, 2);
    onPicture->addWidget(m_subTitle);
    onPicture->addStretch(1);
    onPicture->addWidget(m_companyName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_background);

    // The bar is in no layout and stays hidden, so it takes no room from the picture.
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->hide();

    Form_Load();
}

void SplashScreen::Form_Load()
{
    InitializeForm(this, 1, gScreenTitle);  // the start-up title
    // The size is fixed before the picture is drawn, so the picture matches the window pixel for
    // pixel and is not scaled.
    setFixedSize(size());
    m_background->setPixmap(SplashPicture(width(), height()));
    m_subTitle->setText(gAppTitle + u' ');
    // Each semicolon in the company text becomes " *", so "A;B" is shown as "A *B".
    m_companyName->setText(SplashCompanyText(CompanyText()));
    m_statusBar->hide();
    repaint();
}
