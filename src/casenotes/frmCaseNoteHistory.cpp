#include "casenotes/frmCaseNoteHistory.h"

#include "casenotes/frmCaseNoteHistoryData.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/Formatting.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

using platform::DataError;
using platform::Recordset;
using platform::ScreenRegistry;

namespace {

const QString kName = QStringLiteral("frmCaseNoteHistory");

// Twips to pixels at the screen's resolution.
int Twips(const QWidget* widget, int twips) { return twips * widget->logicalDpiX() / 1440; }

} // namespace

frmCaseNoteHistory::frmCaseNoteHistory(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(kName);
    setProperty("HelpContextID", kHelpContextId);
    setWindowTitle(QStringLiteral("Case Note History"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* ret = file->addAction(QStringLiteral("&Return to Calling Form"), this, &frmCaseNoteHistory::mnuReturn_Click);
    ret->setObjectName(QStringLiteral("mnuReturn"));
    ret->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* copy = edit->addAction(QStringLiteral("&Copy"), this, &frmCaseNoteHistory::mnuCopy_Click);
    copy->setObjectName(QStringLiteral("mnuCopy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* contents = help->addAction(QStringLiteral("Help &Topics"), this, [] { rtnHelpContents(QString()); });
    contents->setObjectName(QStringLiteral("mnuContents"));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("&About Program"), this, [] {
        if (ScreenRegistry::IsRegistered(QStringLiteral("frmAbout")))
            ScreenRegistry::ShowModal(QStringLiteral("frmAbout"));
    });
    about->setObjectName(QStringLiteral("mnuAbout"));

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    fraCaseNoteHistory = new QGroupBox(QStringLiteral("Provider's Case Note History for Month"), central);
    fraCaseNoteHistory->setObjectName(QStringLiteral("fraCaseNoteHistory"));
    // The frame's caption in blue; a palette, as a style sheet would restyle
    // the whole list under it.
    QPalette frame = fraCaseNoteHistory->palette();
    frame.setColor(QPalette::WindowText, QColor(0, 0, 255));
    fraCaseNoteHistory->setPalette(frame);
    auto* inner = new QVBoxLayout(fraCaseNoteHistory);
    grdCaseNoteHistory = new QTableWidget(0, 2, fraCaseNoteHistory);
    grdCaseNoteHistory->setObjectName(QStringLiteral("grdCaseNoteHistory"));
    QFont plain = grdCaseNoteHistory->font();  // the notes in the regular weight, the headings bold
    plain.setBold(false);
    grdCaseNoteHistory->setFont(plain);
    grdCaseNoteHistory->horizontalHeader()->setFont(bold);
    grdCaseNoteHistory->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Case Notes")});
    grdCaseNoteHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);  // nothing here changes a note
    grdCaseNoteHistory->setWordWrap(true);
    grdCaseNoteHistory->setTextElideMode(Qt::ElideNone);
    grdCaseNoteHistory->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdCaseNoteHistory->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdCaseNoteHistory->verticalHeader()->hide();
    grdCaseNoteHistory->horizontalHeader()->setStretchLastSection(true);
    grdCaseNoteHistory->setColumnWidth(0, Twips(this, 1024) + 8);
    QPalette palette = grdCaseNoteHistory->palette();
    palette.setColor(QPalette::Base, ColorFromBgr(gOptionalColor));
    palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));  // only the caption is blue
    grdCaseNoteHistory->setPalette(palette);
    inner->addWidget(grdCaseNoteHistory);
    outer->addWidget(fraCaseNoteHistory);
    txtDate = new QLineEdit(central);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->hide();
    setCentralWidget(central);
    resize(Twips(this, 9285), Twips(this, 4050));
    DeclareScreenDesign(this, {.fixedBorder = true});
}

void frmCaseNoteHistory::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    DisplayFields();
    m_shownAt.start();
}

void frmCaseNoteHistory::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // The activation that comes with showing the window would read the notes
    // just listed again: nobody saves a note in the caller that quickly.
    const bool justShown = m_shownAt.isValid() && m_shownAt.elapsed() < kShowActivationMs;
    m_shownAt.invalidate();
    // Coming back from the caller shows the notes saved there meanwhile.
    if (isActiveWindow() && isVisible() && !justShown)
        DisplayFields();
}

void frmCaseNoteHistory::DisplayFields()
{
    if (m_listing || m_unloading)
        return;
    m_listing = true;
    const QVariant reference = platform::vb::ToDateValue(txtDate->text());
    if (reference.isNull()) {
        // Callers hand over only dates; anything else lists nothing.
        grdCaseNoteHistory->setRowCount(0);
        m_listing = false;
        return;
    }
    const HistoryMonth month = MonthOf(reference.toDate());
    const QVariantList parameters = HistoryParameters(m_socSecNo, m_session.gUserID, month);
    // The month's notes are read first, then listed at once: the rows are
    // made at the height the longest note sets, and the list redraws once
    // for all of them rather than for each note.
    struct Listed {
        QString date, text;
    };
    std::vector<Listed> listed;
    qlonglong longest = 0;  // the longest note of the month sets the rows' height
    try {
        Recordset notes;
        notes.Open(HistoryListSql(), *m_session.gDataConnection, platform::adOpenStatic, platform::adLockReadOnly, parameters);
        listed.reserve(static_cast<size_t>(std::max(0L, notes.RecordCount())));
        for (; !notes.Eof(); notes.MoveNext()) {
            QString text = notes.Value(1).toString();
            longest = std::max<qlonglong>(longest, text.size());
            listed.push_back({UsDateText(platform::vb::ToDateValue(notes.Value(0)).toDate()), std::move(text)});
        }
    } catch (const DataError& e) {
        // The notes read before the failure are listed.
        m_listing = false;
        UnexpectedError(kName + QStringLiteral(":DisplayFields"), e);
    }
    const int rows = static_cast<int>(listed.size());
    grdCaseNoteHistory->setRowCount(0);
    if (rows == 0) {
        ShowMessage(QStringLiteral("There is no ") + windowTitle() + QStringLiteral(" in specified ") + fraCaseNoteHistory->title(),
               vbOKOnly | vbInformation);  // the caller's box: this window is not shown
        m_listing = false;
        mnuReturn_Click();
        return;
    }
    m_lines = HistoryLines(longest);
    grdCaseNoteHistory->verticalHeader()->setDefaultSectionSize(RowHeight());
    grdCaseNoteHistory->setRowCount(rows);
    {
        // Each cell set would tell the list to redraw it: the list is told
        // once, below.
        QAbstractItemModel* model = grdCaseNoteHistory->model();
        const QSignalBlocker quiet(model);
        for (int row = 0; row < rows; ++row) {
            Listed& note = listed[static_cast<size_t>(row)];
            auto* dateItem = new QTableWidgetItem(note.date);
            dateItem->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            auto* noteItem = new QTableWidgetItem(note.text);
            noteItem->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            noteItem->setToolTip(note.text);  // the whole note, also where the row cannot show it
            grdCaseNoteHistory->setItem(row, 0, dateItem);
            grdCaseNoteHistory->setItem(row, 1, noteItem);
        }
    }
    grdCaseNoteHistory->setCurrentCell(0, 1);
    grdCaseNoteHistory->setFocus();
    grdCaseNoteHistory->viewport()->update();
    m_listing = false;
}

int frmCaseNoteHistory::RowHeight() const
{
    // Every row is as high as the month's longest note needs, one line for
    // every 90 characters, but never higher than the list itself: a longer
    // note shows its whole text as the row's tip and through Copy.
    const int line = std::max(Twips(this, 220), grdCaseNoteHistory->fontMetrics().lineSpacing());
    const int room = std::max(line, grdCaseNoteHistory->viewport()->height());
    return int(std::min<qint64>(qint64(m_lines) * line + 6, room));
}

void frmCaseNoteHistory::SetRowHeights()
{
    const int height = RowHeight();
    grdCaseNoteHistory->verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < grdCaseNoteHistory->rowCount(); ++row)
        grdCaseNoteHistory->setRowHeight(row, height);
}

void frmCaseNoteHistory::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (grdCaseNoteHistory->rowCount() > 0)
        SetRowHeights();
}

void frmCaseNoteHistory::mnuReturn_Click()
{
    if (m_unloading)
        return;
    m_unloading = true;
    UnloadReportMenu();
    if (ScreenRegistry::Find(kName) == this) {
        ScreenRegistry::UnloadFromHandler(this);
    } else {
        hide();
        m_unloading = false;  // a window the registry does not hold can be shown again
    }
}

void frmCaseNoteHistory::mnuCopy_Click()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    if (const QTableWidgetItem* item = grdCaseNoteHistory->currentItem())
        clipboard->setText(item->text());
}

void frmCaseNoteHistory::closeEvent(QCloseEvent* event)
{
    // The close box returns to the caller; it never keeps the window open.
    if (isVisible() && !m_unloading)
        mnuReturn_Click();
    event->accept();
}
