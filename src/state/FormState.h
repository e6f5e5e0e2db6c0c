#pragma once

#include <QVariant>
#include <array>
#include <cstddef>

// A data form's record state: the record mode of each tab, the position,
// count and saved position of each tab's record set, and whether the form
// holds unsaved changes.
enum RecordMode { ModeBrowse = 0, ModeModify = 1, ModeNew = 2, ModeNoRecord = 4 };

// Whether a tab in MODE is being edited: a row changed or a new one typed.
inline bool Editing(int mode) { return mode == ModeModify || mode == ModeNew; }

// One data form's own state. Each form keeps its own; the program-wide names
// below view the active form's.
struct FormRecordState {
    std::array<qint16, 21> mode{};        // tabs 0 to 20
    std::array<long, 9> position{};       // 1-based row shown; 0 when the tab's set is empty
    std::array<long, 9> count{};
    std::array<QVariant, 9> bookmark;     // empty when none
    bool changed = false;                 // written only by UpdateToolBar
};

class QObject;

// Each data form registers its state; the program-wide names view the state
// of the active one, and a state of their own while no form is active.
// Making another form active switches what the names view: nothing is copied.
void RegisterFormState(const QObject* form, FormRecordState* state);
void UnregisterFormState(const QObject* form);  // when active, the names view their own state again
void MakeFormStateActive(const QObject* form);  // an unregistered form changes nothing
const QObject* ActiveFormState();

// The state the names view now.
FormRecordState& ActiveRecordState();
// The state of the form holding this object (the object itself or the
// nearest of its parents that registered one); without one, the names' state.
// A routine given a form works on this, so a call for a form that is not the
// active one leaves the active form's state alone.
FormRecordState& RecordStateOf(const QObject* form);

// A program-wide name of one of the state's arrays: indexing reads and writes
// the active form's element.
template <typename T, std::size_t N, std::array<T, N> FormRecordState::*Member>
class ActiveStateArray {
public:
    T& operator[](std::size_t index) const { return Array()[index]; }
    static constexpr std::size_t size() { return N; }
    void fill(const T& value) const { Array().fill(value); }
    auto begin() const { return Array().begin(); }
    auto end() const { return Array().end(); }

private:
    static std::array<T, N>& Array() { return ActiveRecordState().*Member; }
};

// The program-wide changed flag: the active form's.
class ActiveChangedFlag {
public:
    operator bool() const { return ActiveRecordState().changed; }
    const ActiveChangedFlag& operator=(bool changed) const
    {
        ActiveRecordState().changed = changed;
        return *this;
    }
};

inline constexpr ActiveStateArray<qint16, 21, &FormRecordState::mode> gRecordMode{};
inline constexpr ActiveStateArray<long, 9, &FormRecordState::position> gRecordPosition{};
inline constexpr ActiveStateArray<long, 9, &FormRecordState::count> gRecordCount{};
inline constexpr ActiveStateArray<QVariant, 9, &FormRecordState::bookmark> gRecordBookmark{};
inline constexpr ActiveChangedFlag gDataChanged{};

// Makes a form (the one holding the object given) the active one for a
// routine's length; the form active before is again after, unless another
// form was made active meanwhile.
class FormStateScope {
public:
    explicit FormStateScope(const QObject* form);
    ~FormStateScope();
    FormStateScope(const FormStateScope&) = delete;
    FormStateScope& operator=(const FormStateScope&) = delete;

private:
    const QObject* m_previous;
    const QObject* m_form = nullptr;  // set when the scope switched
};

// Holds a tab in browse mode while code fills or clears its controls, so the
// change handlers do not take the filling for an edit; the tab's mode is back
// when the hold ends (Keep changes the mode it returns to). Without a state
// given it holds the state the names view when it starts.
class BrowseModeHold {
public:
    BrowseModeHold(FormRecordState& state, int tab) : m_state(state), m_tab(tab), m_mode(state.mode[tab])
    {
        m_state.mode[tab] = ModeBrowse;
    }
    explicit BrowseModeHold(int tab) : BrowseModeHold(ActiveRecordState(), tab) {}
    ~BrowseModeHold() { m_state.mode[m_tab] = m_mode; }
    void Keep(qint16 mode) { m_mode = mode; }
    BrowseModeHold(const BrowseModeHold&) = delete;
    BrowseModeHold& operator=(const BrowseModeHold&) = delete;

private:
    FormRecordState& m_state;
    int m_tab;
    qint16 m_mode;
};
