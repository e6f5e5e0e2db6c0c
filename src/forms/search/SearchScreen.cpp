/*
 * Builds the search dialog, runs it modally and hands the answer back in gSearchText and
 * gSearchOption. ShowSearchScreen sets the captions, shows the window and waits until the dialog's
 * finished signal ends the wait; the button handlers write the globals before that. Showing the
 * dialog empties gSearchText and only ChooseOption fills it, so an empty text after
 * ShowSearchScreen returns means that no search is to run. Two flags steer the closing: one asks
 * for the window to be unloaded, the other tells the event handlers that the dialog is closing
 * itself.
 */
#include "forms/search/SearchScreen.h"
#include "forms/controls/FormRows.h"

#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

QString gSearchText;
// Not reset when the dialog opens or is cancelled: it keeps the last choice, so test gSearchText
// first.
int gSearchOption = 0;

namespace {



const QString kName = QStringLiteral("SearchScreen");

} // namespace

// Builds the window without captions; SetOptionCaption fills them in and showEvent then decides
// which options are seen.
SearchScreen::SearchScreen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("SearchScreen"));
    setModal(true);
    QFont regular(QStringLiteral("Sans Serif"), 8);
    QFont bold = regular;
    bold.setBold(true);

    auto* frame = Named<QGroupBox>(this, "Frame1");
    frame->setTitle(QStringLiteral("Search"));
    frame->setFont(bold);
    frame->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    auto* grid = new QGridLayout(frame);

    auto* label1 = Named<QLabel>(frame, "Label1_0");
    label1->setText(QStringLiteral("Search Text:"));
    m_searchText = Named<QLineEdit>(frame, "SearchText");
    auto* optionLabel = Named<QLabel>(frame, "SearchOptionLabel");
    optionLabel->setText(QStringLiteral("Search Option:"));
    for (QLabel* label : {label1, optionLabel}) {
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: blue;"));
    }
    // The frame's bold font passes down to its children, so each plain text is given the regular
    // font itself.
    m_searchText->setFont(regular);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_searchText, 0, 1, 1, 2);
    grid->addWidget(optionLabel, 1, 0);
    // Integer division: 495 / 15 gives buttons of 33 by 33 pixels.
    const QSize pictureButton(495 / 15, 495 / 15);
    const QIcon find = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // Option i sits in grid row 1 + i, and i is also the number ChooseOption hands back, so the
    // order of the rows is the order of the caller's captions.
    for (int i = 0; i < 3; ++i) {
        m_options[i] = Named<QPushButton>(frame, qPrintable(QStringLiteral("cmdOption_%1").arg(i)));
        m_options[i]->setIcon(find);
        m_options[i]->setFixedSize(pictureButton);
        m_options[i]->setToolTip(QStringLiteral("Locate the specified record"));
        m_captions[i] = Named<QLabel>(frame, qPrintable(QStringLiteral("SearchLabel_%1").arg(i)));
        m_captions[i]->setFont(regular);
        connect(m_options[i], &QPushButton::clicked, this, [this, i] { ChooseOption(i); });
        // The filter gives each control its prompt in the status line when it gets the focus.
        m_options[i]->installEventFilter(this);
        grid->addWidget(m_options[i], 1 + i, 1);
        grid->addWidget(m_captions[i], 1 + i, 2);
    }
    auto* line = Named<QFrame>(frame, "Line1");
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: white;"));
    grid->addWidget(line, 4, 0, 1, 3);
    m_return = Named<QPushButton>(frame, "cmdReturn");
    m_return->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_return->setFixedSize(pictureButton);
    m_return->setToolTip(QStringLiteral("Cancel Search"));
    auto* label2 = Named<QLabel>(frame, "Label2");
    label2->setText(QStringLiteral("Cancel Search"));
    label2->setFont(regular);
    grid->addWidget(m_return, 5, 1);
    grid->addWidget(label2, 5, 2);
    grid->setColumnStretch(2, 1);
    connect(m_return, &QPushButton::clicked, this, &SearchScreen::CancelSearch);
    m_return->installEventFilter(this);
    m_searchText->installEventFilter(this);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setFont(regular);  // the status line keeps the small font of the other windows
    auto* panel = new QLabel(m_statusBar);
    panel->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    m_statusBar->addWidget(panel, 1);

    // The frame fills the window above the status line.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 120 / 15, 0, 0);
    layout->addWidget(frame, 1);
    layout->addWidget(m_statusBar);
    // 5040 / 15 by 3510 / 15 is 336 by 234 pixels. The position below, 232 and 88, holds only when
    // ShowSearchScreen gets no window to centre over.
    FixToLayout(this, QSize(5040 / 15, 3510 / 15));
    move(3480 / 15, 1320 / 15);
}

// An option outside 0 to 2 is ignored. Visibility is not touched here: showEvent derives it from
// the caption, so captions must be set before the dialog is shown.
void SearchScreen::SetOptionCaption(int option, const QString& caption)
{
    if (option < 0 || option >= 3)
        return;
    m_captions[option]->setText(caption);
    FixToLayout(this, size());  // a long caption widens the window
}

QString SearchScreen::OptionCaption(int option) const
{
    return option >= 0 && option < 3 ? m_captions[option]->text() : QString();
}

// Starts each search afresh: the old answer and the old unload request are dropped, while the text
// in the edit field stays.
void SearchScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    gSearchText.clear();
    m_unloadRequested = false;
    for (int i = 0; i < 3; ++i) {
        // The caption alone decides: an empty one hides both the label and its button.
        const bool offered = !m_captions[i]->text().isEmpty();
        m_captions[i]->setVisible(offered);
        m_options[i]->setVisible(offered);
    }
    m_searchText->setFocus();
}

// The answer and the unload request are set before accept(), because accept() ends the wait in
// ShowSearchScreen. An empty text is handed back like any other, and the caller then sees it as a
// cancelled search.
void SearchScreen::ChooseOption(int option)
{
    gSearchOption = option;
    // The whole text is handed back: the form quotes it when it builds its
    // criterion, so a name such as O'Brien is found as typed.
    gSearchText = m_searchText->text();
    platform::DoEvents();
    m_unloadRequested = true;
    m_closingFromCode = true;
    accept();
    m_closingFromCode = false;
}

void SearchScreen::CancelSearch()
{
    gSearchText.clear();
    m_closingFromCode = true;
    hide();  // stays loaded: the typed text is there at the next search
    // Hiding alone does not emit finished; reject() does, and without it the loop in
    // ShowSearchScreen would go on waiting.
    if (isModal())
        reject();
    m_closingFromCode = false;
}

void SearchScreen::closeEvent(QCloseEvent* event)
{
    // Closed by the user from the title bar: unlike Cancel Search this also asks for unloading, so
    // the typed text is gone at the next search.
    if (!m_closingFromCode) {
        gSearchText.clear();
        m_unloadRequested = true;
    }
    QDialog::closeEvent(event);
}

void SearchScreen::changeEvent(QEvent* event)
{
    // Another window became active while the dialog is still shown: no search.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !m_closingFromCode
        && !m_unloadRequested && QApplication::activeWindow() != nullptr) {
        // activeWindow() is null when another program comes to the front, so only a window of this
        // application clears the answer. The dialog itself stays open.
        gSearchText.clear();
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    QDialog::changeEvent(event);
}

// Watches the edit field, the cancel button and the option buttons; whatever is neither of the
// first two is an option button.
bool SearchScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_searchText) {
            ShowStatusMessage(this, QStringLiteral("Enter search argument described under 'Search Option'"));
            // A text kept from a cancelled search is selected, so that typing replaces it.
            m_searchText->selectAll();
        } else if (watched == m_return) {
            ShowStatusMessage(this, QStringLiteral("Cancel Search"));
        } else {
            ShowStatusMessage(this, QStringLiteral("Locate the specified record"));
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_searchText) {
        ShowStatusMessage(this, QStringLiteral(""));
    } else if (event->type() == QEvent::KeyPress && watched == m_searchText) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // 13 is the carriage return character; Return and the keypad's Enter are both passed
            // on as this one code.
            int code = 13;
            HandleKeyPress(code, m_searchText);
            return true;  // Enter moves on; it does not close the dialog
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// The dialog's place: centred over the window it searches, kept whole on
// that window's screen.
void PlaceOver(QWidget* dialog, const QWidget* over)
{
    if (!over)
        return;
    const QWidget* window = over->window();
    QRect place(QPoint(), dialog->frameGeometry().size());
    place.moveCenter(window->frameGeometry().center());
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        // right() is the last pixel inside the area: with a room of 0 to 1919 and a width of 400
        // the largest left is 1919 - 400 + 1 = 1520. The max keeps the upper bound from falling
        // below the lower one, which std::clamp requires; a dialog wider than the screen starts at
        // its left edge.
        place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
        place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
    }
    dialog->move(place.topLeft());
}

} // namespace

void ShowSearchScreen(const QStringList& captions, const QWidget* over)
{
    // Registered at the first search only; the cast below relies on this name creating a
    // SearchScreen.
    if (!platform::ScreenRegistry::IsRegistered(kName))
        platform::ScreenRegistry::Register(kName, [] { return new SearchScreen; });
    auto* dialog = static_cast<SearchScreen*>(platform::ScreenRegistry::Load(kName));
    // value(i) gives an empty text past the end of the list, so captions left from another form's
    // search are overwritten too.
    for (int i = 0; i < 3; ++i)
        dialog->SetOptionCaption(i, captions.value(i));
    // Shown modally with a loop of our own: the dialog's focus prompt lets
    // pending events run while it shows itself, and an answer given in that
    // moment must end the wait instead of leaving an empty dialog loop behind.
    dialog->setWindowModality(Qt::ApplicationModal);
    PlaceOver(dialog, over);
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog->show();
    PlaceOver(dialog, over);  // again at the size the shown options give it
    // A dialog already answered during show() is hidden by now and its finished signal has passed;
    // starting the loop then would wait for a signal that does not come again.
    if (dialog->isVisible())
        loop.exec(QEventLoop::DialogExec);
    // After a cancel the dialog stays loaded, which keeps the typed text for the next search.
    if (dialog->UnloadRequested())
        platform::ScreenRegistry::Unload(kName);
}
