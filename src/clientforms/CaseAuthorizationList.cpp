/*
 * Refills a form's authorization list as the entry date and service code change, while remembering
 * one choice across the refills. That choice is a key in m_kept and its text in m_keptText:
 * StartModify takes it from the list, Chosen from the user's pick, and ShowAll and StartNew forget
 * it. Reload selects it again after a refill, and TellDropped compares it with the list before a
 * save. StartModify has to run while the list still shows the row's own authorization.
 */
#include "clientforms/CaseAuthorizationList.h"

#include "clientforms/LookupForScreen.h"
#include "clientforms/LookupControls.h"
#include "forms/controls/SelectionLists.h"
#include "forms/template/DataForm.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "platform/system/MessageBox.h"
#include "state/FormState.h"
#include "state/MessageState.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>

CaseAuthorizationList::CaseAuthorizationList(DataForm* form, QComboBox* list, FormRecordState& state, int tab)
    : m_form(form), m_list(list), m_state(state), m_tab(tab)
{
}

void CaseAuthorizationList::ShowAll(const QString& socSecNo)
{
    BrowseModeHold hold(m_state, m_tab);
    FillListForScreen(m_list, ClientAuthorizationItemsById, m_form->Data(), socSecNo);
    m_kept = QVariant();
    m_keptText.clear();
}

void CaseAuthorizationList::StartNew(const QString& socSecNo, const QString& dateText, long serviceCode)
{
    m_kept = QVariant();
    m_keptText.clear();
    Reload(socSecNo, dateText, serviceCode);
}

void CaseAuthorizationList::StartModify(const QString& socSecNo, const QString& dateText, long serviceCode)
{
    // Key and text are read before Reload, because the refill can take the item, and with it the
    // selection, out of the list.
    const QVariant own = GetComboValue(m_list);
    const QString ownText = m_list->currentText();
    m_kept = own;
    m_keptText = ownText;
    Reload(socSecNo, dateText, serviceCode);
    if (own.isNull() || FindComboKey(m_list, own.toLongLong()) >= 0)
        return;
    BrowseModeHold hold(m_state, m_tab);
    {
        // Qt makes the first item added to an empty, non-editable combo box current and signals
        // it; the blocker keeps that signal from being taken as a choice.
        const QSignalBlocker quiet(m_list);
        m_list->addItem(ownText, own.toInt());
    }
    SetComboElement(m_list, own, m_tab);
}

void CaseAuthorizationList::DateTyped(const QString& socSecNo, const QString& dateText, long serviceCode)
{
    if (dateText.trimmed().isEmpty() || IsWholeDate(dateText))
        Reload(socSecNo, dateText, serviceCode);
}

void CaseAuthorizationList::Chosen()
{
    // Choosing no authorization stores a null key, so later refills restore nothing and
    // TellDropped stays silent.
    m_kept = GetComboValue(m_list);
    m_keptText = m_kept.isNull() ? QString() : m_list->currentText();
}

bool CaseAuthorizationList::TellDropped(const QString& what)
{
    // Only an empty selection counts as dropped; when another authorization is selected instead,
    // the save goes on.
    if (m_kept.isNull() || !GetComboValue(m_list).isNull())
        return false;
    const QString dropped = m_keptText;
    m_kept = QVariant();
    m_keptText.clear();
    TellAuthorizationDropped(dropped, what);
    return true;
}

void TellAuthorizationDropped(const QString& authorization, const QString& what)
{
    QApplication::beep();
    ShowMessage(QStringLiteral("Authorization ") + authorization
                    + QStringLiteral(" does not cover the date and program of this ") + what + u'.' + vbCrLf
                    + QStringLiteral("It is no longer chosen: please choose another authorization, or none."),
                vbOKOnly | vbExclamation);
}

void CaseAuthorizationList::Reload(const QString& socSecNo, const QString& dateText, long serviceCode)
{
    BrowseModeHold hold(m_state, m_tab);
    LoadAuthorizationList(m_form->Data(), m_form, socSecNo, dateText, serviceCode);
    // A date typed through other dates: the kept choice comes back once listed again.
    if (GetComboValue(m_list).isNull() && !m_kept.isNull())
        SetComboElement(m_list, m_kept, m_tab);
}
