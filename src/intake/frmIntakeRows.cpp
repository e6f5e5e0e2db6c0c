// The intake form's rows at its first showing: the current client's own row
// is read by key and shown at once; every client's key, and the client list
// from the same reading, are read off the window's thread and put in place
// when read. A command that works on the rows waits for them meanwhile.
#include "intake/frmIntake.h"

#include "forms/clientlist/ClientList.h"
#include "forms/controls/SelectionLists.h"
#include "forms/statements/FormsData.h"
#include "forms/window/DataControls.h"
#include "forms/window/SetToolBar.h"
#include "intake/IntakeRules.h"
#include "intake/frmIntakeData.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/recordset/KeysetReading.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/DataError.h"
#include "platform/system/EventPump.h"
#include "rules/Formatting.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/RecordContext.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>

using namespace platform;

// What the reading aside hands over: every client's key in name order,
// written on the reading's thread until it ends.
struct frmIntake::RowsAside {
    KeysRead keys;
    bool goneMeanwhile = false;  // a client found deleted while they were read (on the window's thread)
};

namespace {

constexpr int kIntakeTabs[] = {0, 1, 2, 3, 5, 6};

// A press on the client list while it holds the client shown alone: the
// list drops down once every client is read.
class PressWhileAlone : public QObject {
public:
    PressWhileAlone(QComboBox* list, std::function<bool()> pressed) : QObject(list), m_pressed(std::move(pressed))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return m_pressed();
        return false;
    }

private:
    std::function<bool()> m_pressed;
};

// The key of the row RS stands on; empty when it stands on none or the row is gone.
QString KeyOfRow(Recordset& rs)
{
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return {};
    try {
        return rs.Value(QStringLiteral("SocSecNo")).toString();
    } catch (const DataError&) {
        return {};
    }
}

} // namespace

void frmIntake::ReadRowsAside(const QString& socSecNo)
{
    // The client shown at once; the first client in name order when none is
    // current or the current one is gone.
    gIntakeRecordset = OpenIntakeRowOf(LongValue(socSecNo) > 0 ? socSecNo : QString());
    if (gIntakeRecordset->RecordCount() == 0 && LongValue(socSecNo) > 0)
        gIntakeRecordset = OpenIntakeRowOf(QString());
    ShowClientAlone(KeyOfRow(*gIntakeRecordset));
    if (!m_pressWhileAlone) {
        m_pressWhileAlone = new PressWhileAlone(cboClients, [this] {
            if (!m_aside)
                return false;
            m_dropWhenWhole = true;
            return true;
        });
    }
    auto aside = std::make_shared<RowsAside>();
    m_aside = aside;
    SetRowsWait([this] { WaitForWholeRows(); });
    ReloadClientListAsideWith(
        this, [aside](const HandleValue* values) { aside->keys.Add(values[0]); },
        [this, aside](bool whole) { PutWholeRows(aside, whole); });
}

void frmIntake::StopRowsAside()
{
    // Read here instead: what the reading aside still hands over is not used.
    m_aside.reset();
    m_dropWhenWhole = false;
    SetRowsWait({});
}

void frmIntake::ShowClientAlone(const QString& socSecNo)
{
    QScopedValueRollback<bool> filling(m_fillingLists, true);
    auto* alone = new QStandardItemModel(cboClients);
    if (LongValue(socSecNo) > 0) {
        const ClientRows rows = ::ReadClientRows(ClientListEntrySql(), {socSecNo}, 1);
        if (!rows.empty()) {
            auto* item = new QStandardItem(rows.Text(0));
            item->setData(rows.Key(0), Qt::UserRole);
            alone->appendRow(item);
        }
    }
    cboClients->setModel(alone);  // the model shown before goes when it was the list's own
    cboClients->setCurrentIndex(alone->rowCount() > 0 ? 0 : -1);
}

bool frmIntake::ShowRowAlone(const QString& socSecNo)
{
    if (KeyOfRow(*gIntakeRecordset) != socSecNo) {
        gIntakeRecordset = OpenIntakeRowOf(socSecNo);
        ShowClientAlone(socSecNo);
    }
    const long count = gIntakeRecordset->RecordCount();
    for (int t : kIntakeTabs)
        RecordState().count[t] = count;
    if (count == 0)
        m_aside->goneMeanwhile = true;  // the keys read aside may hold it still
    return count > 0;
}

void frmIntake::OfferMovesWhileReading()
{
    // One row is held until every key is read: the moves and the search
    // stay offered (they wait for the keys) rather than follow its count.
    const int tab = CurrentTab();
    if (RowsWhole() || !UsesIntakeRows(tab) || RecordModeOf(tab) != ModeBrowse)
        return;
    if (ToolbarMask() & tbNavigation) {
        for (const char* key : {"movefirst", "moveprior", "movenext", "movelast"})
            if (QAction* button = ToolbarButton(this, QString::fromLatin1(key)))
                button->setEnabled(true);
        for (int i = 1; i <= 4; ++i)
            if (QAction* item = Menu(QStringLiteral("mnuNavigateRecord_%1").arg(i)))
                item->setEnabled(true);
        if (QAction* menu = Menu(QStringLiteral("mnuNavigation")))
            menu->setEnabled(true);
    }
    if (ToolbarMask() & tbSearch) {
        for (const char* key : {"search", "findnext"})
            if (QAction* button = ToolbarButton(this, QString::fromLatin1(key)))
                button->setEnabled(true);
        for (const char* item : {"mnuFind", "mnusearch", "mnuFindNext"})
            if (QAction* action = Menu(QString::fromLatin1(item)))
                action->setEnabled(true);
    }
}

void frmIntake::WaitForWholeRows()
{
    if (!m_aside)
        return;
    if (EventsRunInsideHandler()) {
        // Inside events pumped by a pause the reading's end is not taken
        // in: the keys are read here.
        PutWholeRows(m_aside, false);
        return;
    }
    const QPointer<frmIntake> self(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&loop, self] {
        if (!self || self->RowsWhole() || !ClientListReadingAside())
            loop.quit();
    });
    check.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    // No reading aside left to end it (it was stopped): read here.
    if (self && m_aside)
        PutWholeRows(m_aside, false);
}

void frmIntake::PutWholeRows(const std::shared_ptr<RowsAside>& aside, bool whole)
{
    if (aside != m_aside)
        return;  // read here since, or read again
    const bool dropDown = m_dropWhenWhole;
    StopRowsAside();
    try {
        // The client shown stays shown, now among every client.
        const QString shown = KeyOfRow(*gIntakeRecordset);
        const QVariant chosen = GetComboValue(cboClients);
        gIntakeRecordset = std::make_unique<Recordset>();  // never two sets at once
        gIntakeRecordset = whole ? OpenIntakeRows(aside->keys) : OpenIntakeRows();
        Recordset& rs = *gIntakeRecordset;
        if (aside->goneMeanwhile)
            rs.Requery();  // its key may have been read before it went
        bool onRow = false;
        bool addedMeanwhile = false;
        for (int pass = 0; pass < 2 && !shown.isEmpty() && !onRow; ++pass) {
            if (pass == 1) {
                rs.Requery();  // added at another workstation as the keys were read
                addedMeanwhile = true;
            }
            if (rs.RecordCount() > 0) {
                rs.MoveFirst();
                rs.Find(ClientCriterion(shown), 0, adSearchForward);
                onRow = !rs.Eof();
            }
        }
        if (!onRow && rs.RecordCount() > 0) {
            rs.MoveFirst();
            rs.MovePrevious();  // standing on none, as the rows shown did
        }
        const long count = rs.RecordCount();
        for (int t : kIntakeTabs) {
            RecordState().count[t] = count;
            if (!onRow)
                continue;
            RecordState().position[t] = rs.AbsolutePosition();
            if (RecordState().bookmark[t].isValid())
                RecordState().bookmark[t] = rs.Bookmark();
        }
        if (addedMeanwhile && onRow)
            ClientListChanged(shown);  // the list read with the keys lacks it too
        {
            QScopedValueRollback<bool> filling(m_fillingLists, true);
            ShowClientList(cboClients);
            cboClients->setCurrentIndex(chosen.isNull() ? -1 : FindComboKey(cboClients, chosen.toLongLong()));
        }
        if (!shown.isEmpty() && !onRow) {
            // Deleted at another workstation while every client was read.
            DropGoneClient(shown, false);
            DisplayFields();
        } else if (UsesIntakeRows(CurrentTab()) && RecordModeOf(CurrentTab()) == ModeBrowse) {
            UpdateToolBar(this, false, CurrentTab());  // the moves as every client's count allows them
            ApplyAvailability();
            ShowRecordPosition(this, CurrentTab());
        }
    } catch (const DataError& e) {
        if (!ScreenTableMissing(this, e))
            UnexpectedError(QStringLiteral("frmIntake:LoadFields"), e);
        return;
    }
    if (dropDown)
        QTimer::singleShot(0, cboClients, [list = cboClients] {
            if (list->isVisible() && list->isEnabled())
                list->showPopup();
        });
}
