#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QEventLoop;
class QObject;
class RecordForm;
struct FormRecordState;

// The intake form's rows at its first showing: the current client's own row
// is read by key and shown at once (in the rows, and alone in the header's
// list unless the shared list is read and current); every client's key, and the client list from the same reading, are
// read off the window's thread and put in place when read. Meanwhile a
// command that works on the rows waits for them, and a press on the list
// drops it down with the clients read so far.
class IntakeRowsAside {
public:
    // The form's header list LIST, its record state STATE (the tabs over the
    // Intake rows: 0, 1, 2, 3, 5 and 6) and QUIETLY, which runs a change the
    // program makes to the list without the form hearing its choice.
    using Quietly = std::function<void(const std::function<void()>& change)>;
    IntakeRowsAside(RecordForm& form, QComboBox& list, FormRecordState& state, Quietly quietly);
    ~IntakeRowsAside();
    IntakeRowsAside(const IntakeRowsAside&) = delete;
    IntakeRowsAside& operator=(const IntakeRowsAside&) = delete;

    // Whether every client's row is in place (no reading under way).
    bool Whole() const { return !m_reading; }
    // Shows the client SOCSECNO alone (the first client in name order when
    // none is current or it is gone) and reads every key aside; READY runs
    // on the window's thread once the reading ends, told whether every key
    // was read (if not, PutWhole reads them here).
    void Start(const QString& socSecNo, std::function<void(bool whole)> ready);
    // The rows are read here instead: what the reading still hands over is not used.
    void Stop();
    // Until the reading ends (the window's events run, the user's input held back).
    void Wait();
    // While the keys are read: that client's row alone; false when there is no such client.
    bool ShowRowAlone(const QString& socSecNo);
    // While the keys are read, the moves and the search stay offered on TAB
    // (they wait for the keys) rather than follow the one row's count.
    void OfferMoves(int tab);
    // Every client's row in place (read here when not WHOLE), on the client
    // shown, with the whole list: that client when it is gone meanwhile, else
    // empty; nothing when they could not be put in place (told).
    std::optional<QString> PutWhole(bool whole);

private:
    struct Reading;
    void ShowAlone(const QString& socSecNo);
    void ShowAloneInList(const QString& socSecNo);

    RecordForm& m_form;
    QComboBox& m_list;
    FormRecordState& m_state;
    Quietly m_quietly;
    std::shared_ptr<Reading> m_reading;  // while the keys are read aside
    bool m_dropWhenWhole = false;  // the list was pressed meanwhile
    bool m_listWhole = false;  // every client listed meanwhile (the shared list was current)
    bool m_listAsRead = false;  // pressed meanwhile: it shows the shared list as read so far
    QPointer<QObject> m_pressFilter;  // watches the list's presses; goes with this part
    QEventLoop* m_waiting = nullptr;  // Wait's, quit by the reading's end
};
