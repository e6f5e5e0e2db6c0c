#include "state/FormState.h"

#include <QHash>
#include <QObject>

namespace {
QHash<const QObject*, FormRecordState*>& Registered()
{
    static QHash<const QObject*, FormRecordState*> forms;
    return forms;
}

// What the names view while no form is active.
FormRecordState& NamesOwnState()
{
    static FormRecordState state;
    return state;
}

const QObject* s_active = nullptr;
FormRecordState* s_activeState = nullptr;  // null: the names' own

// The object itself or the nearest of its parents that registered a state.
const QObject* Holder(const QObject* o)
{
    while (o && !Registered().contains(o))
        o = o->parent();
    return o;
}

// Switches the names to a form's state, or to their own for a form that has none.
void SwitchTo(const QObject* form)
{
    FormRecordState* state = Registered().value(form);
    s_active = state ? form : nullptr;
    s_activeState = state;
}
} // namespace

void RegisterFormState(const QObject* form, FormRecordState* state) { Registered().insert(form, state); }

void UnregisterFormState(const QObject* form)
{
    Registered().remove(form);
    if (s_active == form)
        SwitchTo(nullptr);
}

void MakeFormStateActive(const QObject* form)
{
    if (Registered().contains(form))
        SwitchTo(form);
}

const QObject* ActiveFormState() { return s_active; }

FormRecordState& ActiveRecordState() { return s_activeState ? *s_activeState : NamesOwnState(); }

FormRecordState& RecordStateOf(const QObject* form)
{
    FormRecordState* state = Registered().value(Holder(form));
    return state ? *state : ActiveRecordState();
}

FormStateScope::FormStateScope(const QObject* form) : m_previous(s_active)
{
    const QObject* holder = Holder(form);
    if (holder && holder != s_active) {
        SwitchTo(holder);
        m_form = holder;
    }
}

FormStateScope::~FormStateScope()
{
    // Back unless another form was made active meanwhile (a form gone meanwhile counts as none).
    if (m_form && (s_active == m_form || !s_active))
        SwitchTo(m_previous);
}
