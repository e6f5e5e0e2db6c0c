#include "forms/template/ClientContext.h"

#include "forms/window/CommandBar.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/statements/FormsData.h"
#include "platform/data/types/DataError.h"
#include "rules/Formatting.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QWidget>

using namespace platform;

void ClientContext::TakeCurrent(const Session& session)
{
    m_clientKey = session.gCurrentSocSecNo;
    m_planKey = session.gServiceID;
}

RowOwner ClientContext::Owner(qlonglong userId) const
{
    RowOwner owner;
    owner.client = m_client;
    owner.clientKey = m_clientKey;
    owner.plan = m_plan;
    owner.planKey = m_planKey;
    owner.userId = userId;
    return owner;
}

QString ClientContext::ClientToFollow(const QString& current, bool typing) const
{
    if (!m_client || current.isEmpty() || current == m_clientKey)
        return {};
    if (typing && current == m_keptOver)
        return {};
    return current;
}

void ClientContext::Follow(const QString& current)
{
    m_keptOver.clear();
    m_clientKey = current;
}

void ClientContext::FollowCurrentClient(const Session& session, QWidget* form, int tab, const QString& title)
{
    // A client form keeps its client while another window makes another
    // client current; it follows when it becomes active again. Unsaved typing
    // is given up only when the user says so: kept, the form keeps its client
    // and does not ask again about that client while the edit goes on.
    if (!form->isVisible() || IsCommandRunning())
        return;
    const bool typing = RecordStateOf(form).changed;
    const QString current = ClientToFollow(session.gCurrentSocSecNo, typing);
    if (current.isEmpty())
        return;
    CommandScope scope;
    if (typing && !ConfirmAbandonChanges(form, tab, FollowQuestion(session, current), title)) {
        KeepTypingOver(current);
        return;
    }
    Follow(current);
    if (m_showFollowed)
        m_showFollowed();
}

QString ClientContext::FollowQuestion(const Session& session, const QString& client)
{
    // The question says why it comes: the client changed at another window.
    QString name;
    try {
        if (const std::optional<ClientHeader> header = ReadClientHeader(session.Data(), client))
            name = header->lastName + QStringLiteral(", ") + header->firstName;
    } catch (const DataError&) {
    }
    const QString reason = name.isEmpty() ? QStringLiteral("The current client has changed.")
                                          : QStringLiteral("The current client is now ") + name + u'.';
    return reason + vbCrLf + QStringLiteral("The changes that you are currently working on have not been saved") + vbCrLf
        + QStringLiteral("Do you want to abandon the changes that you have made?");
}

void ClientContext::ShowHeader(const Session& session, QWidget* form, int tab) const
{
    const std::optional<ClientHeader> client = ReadClientHeader(session.Data(), m_clientKey);
    if (!client)
        return;  // no such client: the header stays as it was
    auto set = [form](const char* name, const QString& text) {
        if (auto* w = form->findChild<QWidget*>(QString::fromLatin1(name)))
            SetControlText(w, text);
    };
    BrowseModeHold hold(RecordStateOf(form), tab);
    set("txtLastName", client->lastName);
    set("txtFirstName", client->firstName);
    set("txtSSN", FormatSSN(client->socSecNo));
    set("txtHomePhone", PhoneBoxText(client->homePhone));
}
