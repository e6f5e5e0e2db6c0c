#pragma once

#include "forms/template/TabData.h"
#include "forms/template/TabStopOption.h"

#include <QString>
#include <functional>

class QWidget;
class Session;

// The client (and plan) a client form shows. The form takes the current
// client when it loads and keeps it while another window makes another
// client current; it follows when it becomes active again, asking first when
// it holds unsaved typing. Forms of no client have a context that is off.
class ClientContext {
public:
    void SetClientForm(bool client) { m_client = client; }
    bool IsClientForm() const { return m_client; }
    // Plan forms (client forms of one service plan) stamp ServiceID too.
    void SetPlanForm(bool plan) { m_plan = plan; }
    bool IsPlanForm() const { return m_plan; }

    QString ClientKey() const { return m_clientKey; }
    void SetClientKey(const QString& socSecNo) { m_clientKey = socSecNo; }
    int PlanKey() const { return m_planKey; }
    void SetPlanKey(int serviceId) { m_planKey = serviceId; }
    // At load: the current client and the chosen plan.
    void TakeCurrent(const Session& session);

    // Whose rows the form saves.
    RowOwner Owner(qlonglong userId) const;

    // The current client the form should follow now; empty when it shows it
    // already, or the user kept the typing over it before.
    QString ClientToFollow(const QString& current, bool typing) const;
    // The user kept the typing: the form stays on its client and does not
    // ask again about `current` while the edit goes on.
    void KeepTypingOver(const QString& current) { m_keptOver = current; }
    void Follow(const QString& current);

    // What following another client reads (the form sets it: the header and
    // the records; forms with a client list or a plan list of their own show
    // the client there as well).
    void SetShowFollowedClient(std::function<void()> show) { m_showFollowed = std::move(show); }
    // At the form's activation: a client form shown for another client than
    // the current one (the session's gCurrentSocSecNo) takes the current client and shows
    // it. With unsaved typing it asks first; kept, the form stays on its
    // client with the typing.
    void FollowCurrentClient(const Session& session, QWidget* form, int tab, const QString& title);

    // The question asked before following with unsaved typing: the new
    // client's name, then whether to abandon the changes.
    static QString FollowQuestion(const Session& session, const QString& client);

    // The client's name, number and phone in the header boxes of the form.
    void ShowHeader(const Session& session, QWidget* form, int tab) const;

    // The tab-stop option of the client forms that offer it.
    TabStopOption tabStops;

private:
    bool m_client = false;
    bool m_plan = false;
    QString m_clientKey;
    QString m_keptOver;  // the current client the user kept the typing over
    int m_planKey = 0;
    std::function<void()> m_showFollowed;
};
