#include "intake/IntakeRowsAside.h"

#include "forms/clientlist/ClientList.h"
#include "forms/clientlist/ListPressWatch.h"
#include "forms/controls/SelectionLists.h"
#include "forms/statements/FormsData.h"
#include "forms/template/RecordForm.h"
#include "forms/window/DataControls.h"
#include "forms/window/SetToolBar.h"
#include "intake/IntakeRules.h"
#include "intake/frmIntakeData.h"
#include "platform/data/recordset/KeysetReading.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/DataError.h"
#include "platform/system/EventPump.h"
#include "rules/Formatting.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

#include <optional>

using namespace platform;

// What the reading aside hands over: every client's key in name order.
struct IntakeRowsAside::Reading {
    KeysRead keys;
    bool goneMeanwhile = false;  // a client found deleted while they were read (on the window's thread)
    bool gaveWay = false;  // another reading took its place: the keys are read here when needed
    std::function<void(bool whole)> ready;
};

namespace {

constexpr int kIntakeTabs[] = {0, 1, 2, 3, 5, 6};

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

IntakeRowsAside::IntakeRowsAside(RecordForm& form, QComboBox& list, FormRecordState& state, Quietly quietly)
    : m_form(form), m_list(list), m_state(state), m_quietly(std::move(quietly))
{
}

IntakeRowsAside::~IntakeRowsAside() { delete m_pressFilter; }

void IntakeRowsAside::Start(const QString& socSecNo, std::function<void(bool whole)> ready)
{
    // The client shown at once; the first client in name order when none is
    // current or the current one is gone.
    gIntakeRecordset = OpenIntakeRowOf(m_form.CurrentSession(), LongValue(socSecNo) > 0 ? socSecNo : QString());
    if (gIntakeRecordset->RecordCount() == 0 && LongValue(socSecNo) > 0)
        gIntakeRecordset = OpenIntakeRowOf(m_form.CurrentSession(), QString());
    // The shared list read already (at sign-in, or by another form) and
    // unchanged since: every client listed at once, the keys still read aside.
    m_listWhole = ClientListCurrent(m_form.CurrentSession());
    ShowAlone(KeyOfRow(*gIntakeRecordset));
    if (!m_pressFilter) {
        // Pressed meanwhile, the list drops down with the clients read so
        // far, the rest added as they are read.
        m_pressFilter = new ListPressWatch(&m_list, [this] {
            if (Whole() || m_listWhole)
                return false;
            PressedWhileRead pressed = PressedWhileRead::NotUnderWay;
            const QString shown = KeyOfRow(*gIntakeRecordset);
            const QString text = m_list.currentText();
            m_quietly([&] { pressed = ShowClientListAsRead(m_form.CurrentSession(), &m_list, LongValue(shown), text); });
            if (pressed == PressedWhileRead::NotUnderWay) {
                m_dropWhenWhole = true;
                return true;
            }
            m_listAsRead = true;
            return pressed == PressedWhileRead::DropsWithFirstRows;
        });
    }
    auto reading = std::make_shared<Reading>();
    reading->ready = std::move(ready);
    m_reading = reading;
    // The reading of the list under way since the sign-in, if any, gives them.
    ReloadClientListAsideWith(m_form.CurrentSession(), &m_form, [this, reading](AsideEnd end, KeysRead& keys) {
        if (reading == m_reading) {
            if (end == AsideEnd::GaveWay) {
                reading->gaveWay = true;
            } else {
                reading->keys = std::move(keys);
                reading->ready(end == AsideEnd::Whole);
            }
        }
        if (m_waiting)
            m_waiting->quit();
    });
}

void IntakeRowsAside::Stop()
{
    m_reading.reset();
    m_dropWhenWhole = false;
    m_listWhole = false;
    m_listAsRead = false;
    if (m_waiting)
        m_waiting->quit();
}

void IntakeRowsAside::ShowAlone(const QString& socSecNo)
{
    m_quietly([this, &socSecNo] { ShowAloneInList(socSecNo); });
}

void IntakeRowsAside::ShowAloneInList(const QString& socSecNo)
{
    m_listAsRead = false;
    if (m_listWhole) {
        ShowClientList(m_form.CurrentSession(), &m_list);
        m_list.setCurrentIndex(LongValue(socSecNo) > 0 ? FindComboKey(&m_list, LongValue(socSecNo)) : -1);
        return;
    }
    auto* alone = new QStandardItemModel(&m_list);
    if (LongValue(socSecNo) > 0) {
        const ClientRows rows = ::ReadClientRows(m_form.CurrentSession(), ClientListEntrySql(), {socSecNo}, 1);
        if (!rows.empty()) {
            auto* item = new QStandardItem(rows.Text(0));
            item->setData(rows.Key(0), Qt::UserRole);
            alone->appendRow(item);
        }
    }
    m_list.setModel(alone);  // the model shown before goes when it was the list's own
    m_list.setCurrentIndex(alone->rowCount() > 0 ? 0 : -1);
}

bool IntakeRowsAside::ShowRowAlone(const QString& socSecNo)
{
    if (KeyOfRow(*gIntakeRecordset) != socSecNo) {
        gIntakeRecordset = OpenIntakeRowOf(m_form.CurrentSession(), socSecNo);
        ShowAlone(socSecNo);
    }
    const long count = gIntakeRecordset->RecordCount();
    for (int t : kIntakeTabs)
        m_state.count[t] = count;
    if (count == 0 && m_reading)
        m_reading->goneMeanwhile = true;  // the keys read aside may hold it still
    return count > 0;
}

void IntakeRowsAside::OfferMoves(int tab)
{
    // One row is held until every key is read: the moves and the search
    // stay offered (they wait for the keys) rather than follow its count.
    if (Whole() || std::find(std::begin(kIntakeTabs), std::end(kIntakeTabs), tab) == std::end(kIntakeTabs)
        || m_state.mode[tab] != ModeBrowse)
        return;
    if (m_form.ToolbarMask() & tbNavigation) {
        for (const char* key : {"movefirst", "moveprior", "movenext", "movelast"})
            if (QAction* button = ToolbarButton(&m_form, QString::fromLatin1(key)))
                button->setEnabled(true);
        for (int i = 1; i <= 4; ++i)
            if (QAction* item = m_form.Menu(QStringLiteral("mnuNavigateRecord_%1").arg(i)))
                item->setEnabled(true);
        if (QAction* menu = m_form.Menu(QStringLiteral("mnuNavigation")))
            menu->setEnabled(true);
    }
    if (m_form.ToolbarMask() & tbSearch) {
        for (const char* key : {"search", "findnext"})
            if (QAction* button = ToolbarButton(&m_form, QString::fromLatin1(key)))
                button->setEnabled(true);
        for (const char* item : {"mnuFind", "mnusearch", "mnuFindNext"})
            if (QAction* action = m_form.Menu(QString::fromLatin1(item)))
                action->setEnabled(true);
    }
}

void IntakeRowsAside::Wait()
{
    if (!m_reading)
        return;
    // Inside events pumped by a pause the reading's end is not taken in, and
    // a reading that gave way ends nothing: the keys are read here.
    if (!EventsRunInsideHandler() && !m_reading->gaveWay && !m_waiting) {
        // The window's events go on (the user's input held back) until the
        // reading's end quits the wait.
        const QPointer<RecordForm> form(&m_form);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QEventLoop loop;
        QObject::connect(&m_form, &QObject::destroyed, &loop, &QEventLoop::quit);
        m_waiting = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        QApplication::restoreOverrideCursor();
        if (!form)
            return;
        m_waiting = nullptr;
    }
    if (m_reading)
        m_reading->ready(false);
}

std::optional<QString> IntakeRowsAside::PutWhole(bool whole)
{
    const std::shared_ptr<Reading> aside = m_reading;
    if (!aside)
        return std::nullopt;
    const bool dropDown = m_dropWhenWhole;
    const bool asRead = m_listAsRead;
    Stop();
    QString gone;
    try {
        // The client shown stays shown, now among every client.
        const QString shown = KeyOfRow(*gIntakeRecordset);
        QVariant chosen = GetComboValue(&m_list);
        if (chosen.isNull() && asRead && LongValue(shown) > 0)
            chosen = qlonglong(LongValue(shown));  // shown as read, its client's item was not read yet
        gIntakeRecordset = std::make_unique<Recordset>();  // never two sets at once
        gIntakeRecordset = whole ? OpenIntakeRows(m_form.CurrentSession(), aside->keys) : OpenIntakeRows(m_form.CurrentSession());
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
            m_state.count[t] = count;
            if (!onRow)
                continue;
            m_state.position[t] = rs.AbsolutePosition();
            if (m_state.bookmark[t].isValid())
                m_state.bookmark[t] = rs.Bookmark();
        }
        if (addedMeanwhile && onRow)
            ClientListChanged(m_form.CurrentSession(), shown);  // the list read with the keys lacks it too
        m_quietly([this, &chosen] {
            ShowClientList(m_form.CurrentSession(), &m_list);
            m_list.setCurrentIndex(chosen.isNull() ? -1 : FindComboKey(&m_list, chosen.toLongLong()));
        });
        if (!shown.isEmpty() && !onRow)
            gone = shown;  // deleted at another workstation while every client was read
    } catch (const DataError& e) {
        if (!ScreenTableMissing(&m_form, e))
            UnexpectedError(QStringLiteral("frmIntake:LoadFields"), e);
        return std::nullopt;
    }
    if (dropDown)
        QTimer::singleShot(0, &m_list, [list = &m_list] {
            if (list->isVisible() && list->isEnabled())
                list->showPopup();
        });
    return gone;
}
