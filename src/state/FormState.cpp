#include "state/FormState.h"

#include <QHash>

std::array<qint16, 21> gRecordMode{};
std::array<long, 9> gRecordPosition{};
std::array<long, 9> gRecordCount{};
std::array<QVariant, 9> gRecordBookmark;
bool gDataChanged = false;

void FormRecordState::TakeFromGlobals()
{
    mode = gRecordMode;
    position = gRecordPosition;
    count = gRecordCount;
    bookmark = gRecordBookmark;
    changed = gDataChanged;
}

void FormRecordState::PutIntoGlobals() const
{
    gRecordMode = mode;
    gRecordPosition = position;
    gRecordCount = count;
    gRecordBookmark = bookmark;
    gDataChanged = changed;
}

namespace {
QHash<const QObject*, FormRecordState*>& Registered()
{
    static QHash<const QObject*, FormRecordState*> forms;
    return forms;
}
const QObject* s_active = nullptr;
} // namespace

void RegisterFormState(const QObject* form, FormRecordState* state) { Registered().insert(form, state); }

void UnregisterFormState(const QObject* form)
{
    Registered().remove(form);
    if (s_active == form)
        s_active = nullptr;
}

void MakeFormStateActive(const QObject* form)
{
    if (s_active == form)
        return;
    FormRecordState* state = Registered().value(form);
    if (!state)
        return;
    if (FormRecordState* previous = Registered().value(s_active))
        previous->TakeFromGlobals();
    state->PutIntoGlobals();
    s_active = form;
}

const QObject* ActiveFormState() { return s_active; }

FormStateScope::FormStateScope(const QObject* form) : m_previous(s_active)
{
    if (form != s_active && Registered().contains(form)) {
        MakeFormStateActive(form);
        m_switched = true;
    }
}

FormStateScope::~FormStateScope()
{
    if (m_switched && m_previous && Registered().contains(m_previous))
        MakeFormStateActive(m_previous);
}
