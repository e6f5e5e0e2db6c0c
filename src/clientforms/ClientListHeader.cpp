#include "clientforms/ClientListHeader.h"

#include "forms/clientlist/ClientList.h"
#include "forms/clientlist/ListLaidOutAhead.h"
#include "forms/clientlist/ListPressWatch.h"
#include "forms/controls/FormRows.h"
#include "forms/statements/FormsData.h"
#include "forms/controls/SelectionLists.h"
#include "state/Session.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

void ClientListHeader::Build(const Session& session, QWidget* parent, QVBoxLayout* column, std::function<void()> chosen)
{
    m_session = &session;
    auto* grid = new QGridLayout;
    auto* lblClients = new QLabel(QStringLiteral("Select Client Name:"), parent);
    lblClients->setObjectName(QStringLiteral("lblClients"));
    cboClients = Named<QComboBox>(parent, "cboClients");
    cboClients->setEditable(false);
    cboClients->setMinimumWidth(241);  // 3,615 twips
    lblClients->setBuddy(cboClients);
    grid->addWidget(lblClients, 0, 0);
    grid->addWidget(cboClients, 1, 0);

    boxes.txtSSN = AddClientHeaderBox(grid, parent, ClientHeaderBox::SocSecNo, 0, 1).second;
    boxes.txtHomePhone = AddClientHeaderBox(grid, parent, ClientHeaderBox::HomePhone, 1, 1).second;
    // The names are filled with the client for the form's own use, not shown.
    auto [firstLabel, first] = AddClientHeaderBox(grid, parent, ClientHeaderBox::FirstName, 0, 3);
    auto [lastLabel, last] = AddClientHeaderBox(grid, parent, ClientHeaderBox::LastName, 1, 3);
    boxes.txtFirstName = first;
    boxes.txtLastName = last;
    for (QWidget* hidden : {static_cast<QWidget*>(firstLabel), static_cast<QWidget*>(first),
                            static_cast<QWidget*>(lastLabel), static_cast<QWidget*>(last)})
        hidden->setVisible(false);
    grid->setColumnStretch(0, 1);
    column->addLayout(grid);

    // Pressed while it holds the chosen client alone, the list drops down
    // with the clients read so far (the rest added as they are read), or
    // once every client is read where they are not read aside.
    new ListPressWatch(cboClients, [this] {
        if (m_whole)
            return false;
        PressedWhileRead pressed = PressedWhileRead::NotUnderWay;
        {
            QScopedValueRollback filling(m_filling, true);
            pressed = ShowClientListAsRead(*m_session, cboClients, m_alone.toLongLong(), m_aloneText);
        }
        if (pressed == PressedWhileRead::NotUnderWay) {
            m_dropWhenWhole = true;
            return true;
        }
        m_asRead = true;
        return pressed == PressedWhileRead::DropsWithFirstRows;
    });

    // The client is chosen by the user or by the program alike.
    QObject::connect(cboClients, &QComboBox::currentIndexChanged, parent, [this, chosen = std::move(chosen)](int) {
        if (!m_filling)
            chosen();
    });
}

int ClientListHeader::Fill()
{
    ClientListCurrent(*m_session);  // what another workstation changed since is read first
    return ShowWhole();
}

int ClientListHeader::ShowWhole()
{
    QScopedValueRollback filling(m_filling, true);
    return ShowClientList(*m_session, cboClients);
}

void ClientListHeader::ShowFirst(const QString& socSecNo)
{
    if (ClientListCurrent(*m_session)) {
        m_whole = true;
        ShowWhole();
        Select(socSecNo);
        return;
    }
    const bool reading = !m_whole;
    m_whole = false;
    ShowAlone(socSecNo);
    if (!reading)
        ReadClientListAside(*m_session, cboClients, [this] { FillWhole(); });
}

void ClientListHeader::ShowAlone(const QString& socSecNo)
{
    QScopedValueRollback filling(m_filling, true);
    m_asRead = false;
    m_alone.clear();
    m_aloneText.clear();
    auto* alone = new QStandardItemModel(cboClients);
    const qlonglong key = socSecNo.toLongLong();
    if (key > 0) {
        const ClientListModel::Rows rows = ReadClientRows(*m_session, ClientListEntrySql(), {socSecNo}, 1);
        if (!rows.empty()) {
            m_alone = socSecNo;
            m_aloneText = rows.Text(0);
            auto* item = new QStandardItem(m_aloneText);
            item->setData(rows.Key(0), Qt::UserRole);
            alone->appendRow(item);
        }
    }
    cboClients->setModel(alone);  // the model shown before goes if it was the list's own
    cboClients->setCurrentIndex(alone->rowCount() > 0 ? 0 : -1);
}

void ClientListHeader::FillWhole()
{
    if (m_whole)
        return;
    const QString chosen = ChosenClient();
    m_whole = true;
    m_asRead = false;
    ShowWhole();
    Select(chosen);
    // Dropped down once its rows are placed, in slices between the window's
    // events: the window answers meanwhile.
    if (std::exchange(m_dropWhenWhole, false))
        WhenListLaidOut(cboClients, [list = cboClients] {
            if (list->isVisible() && list->isEnabled())
                list->showPopup();
        });
}

void ClientListHeader::Select(const QString& socSecNo)
{
    if (!m_whole) {
        ShowAlone(socSecNo);
        return;
    }
    QScopedValueRollback filling(m_filling, true);
    const qlonglong key = socSecNo.toLongLong();
    cboClients->setCurrentIndex(key > 0 ? FindComboKey(cboClients, key) : -1);
}

QString ClientListHeader::ChosenClient() const
{
    const QVariant value = GetComboValue(cboClients);
    if (value.isNull())
        return m_asRead ? m_alone : QString();  // shown as read: its client's item may not be read yet
    return QStringLiteral("%1").arg(value.toLongLong(), 9, 10, QLatin1Char('0'));
}

QList<std::pair<QString, QString>> ClientListHeader::BoxPrompts()
{
    return {ClientHeaderPrompt(ClientHeaderBox::SocSecNo), ClientHeaderPrompt(ClientHeaderBox::HomePhone)};
}
