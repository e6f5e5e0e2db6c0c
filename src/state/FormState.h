#pragma once

#include <QVariant>
#include <array>

// The active data form's state: the record mode of each tab, the position,
// count and saved position of each tab's record set, and whether the form
// holds unsaved changes.
enum RecordMode { ModeBrowse = 0, ModeModify = 1, ModeNew = 2, ModeNoRecord = 4 };

extern std::array<qint16, 21> gRecordMode;       // tabs 0 to 20
extern std::array<long, 9> gRecordPosition;      // 1-based row shown; 0 when the tab's set is empty
extern std::array<long, 9> gRecordCount;
extern std::array<QVariant, 9> gRecordBookmark;  // empty when none
extern bool gDataChanged;                        // written only by UpdateToolBar

// One data form's own state, as the names above hold it while the form is the
// active one. Each form keeps its own; the active form's is in the names.
struct FormRecordState {
    std::array<qint16, 21> mode{};
    std::array<long, 9> position{};
    std::array<long, 9> count{};
    std::array<QVariant, 9> bookmark;
    bool changed = false;

    void TakeFromGlobals();      // the names' values become this form's
    void PutIntoGlobals() const; // this form's values go into the names
};

class QObject;

// Each data form registers its state; the names hold the state of the active
// one. Making another form active keeps the names' values in the form that
// was active and puts the new form's into the names.
void RegisterFormState(const QObject* form, FormRecordState* state);
void UnregisterFormState(const QObject* form);  // the names keep its values
void MakeFormStateActive(const QObject* form);  // an unregistered form changes nothing
const QObject* ActiveFormState();

// A routine given a form works on that form's state: for its length the
// form's state is in the names, and the form active before is again after.
class FormStateScope {
public:
    explicit FormStateScope(const QObject* form);
    ~FormStateScope();
    FormStateScope(const FormStateScope&) = delete;
    FormStateScope& operator=(const FormStateScope&) = delete;

private:
    const QObject* m_previous;
    bool m_switched = false;
};

// Holds a tab in browse mode while code fills or clears its controls, so the
// change handlers do not take the filling for an edit; the tab's mode is back
// when the hold ends (Keep changes the mode it returns to).
class BrowseModeHold {
public:
    explicit BrowseModeHold(int tab) : m_tab(tab), m_mode(gRecordMode[tab]) { gRecordMode[tab] = ModeBrowse; }
    ~BrowseModeHold() { gRecordMode[m_tab] = m_mode; }
    void Keep(qint16 mode) { m_mode = mode; }
    BrowseModeHold(const BrowseModeHold&) = delete;
    BrowseModeHold& operator=(const BrowseModeHold&) = delete;

private:
    int m_tab;
    qint16 m_mode;
};
