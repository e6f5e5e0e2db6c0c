#pragma once

#include "clientforms/ClientHeaderRows.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class Session;

class QComboBox;
class QVBoxLayout;
class QWidget;

// The client header of the client forms that choose their client in a list
// of their own: "Select Client Name:" above the list, the client's Social
// Security number and home phone beside it, and the name boxes the
// record-form template fills kept hidden. The list's items carry the client's
// Social Security number as a number.
class ClientListHeader {
public:
    ClientListHeader() = default;
    ClientListHeader(const ClientListHeader&) = delete;
    ClientListHeader& operator=(const ClientListHeader&) = delete;

    // Lays the header out in a grid added to COLUMN. CHOSEN runs whenever the
    // list's choice changes, by the user or the program, except through Fill
    // and Select.
    // The list reads the clients of SESSION's data connection.
    void Build(const Session& session, QWidget* parent, QVBoxLayout* column, std::function<void()> chosen);
    // Shows the shared client list with no client chosen, read again first
    // when another workstation changed the clients since it was read; 0 when
    // every client was read, else -1.
    int Fill();
    // Shows the client of that Social Security number chosen, as Fill and
    // Select do; while the shared list is not read yet (or the clients
    // changed at another workstation since), the list holds that client
    // alone while every client is read off the window's thread, and is then
    // filled whole with the choice kept: a form opened first over a large
    // caseload shows its client and answers at once. A press on the list
    // meanwhile drops it down with the clients read so far.
    void ShowFirst(const QString& socSecNo);
    // Chooses the client of that Social Security number in the list, or no
    // client when it is empty or not listed, without running CHOSEN.
    void Select(const QString& socSecNo);
    // The nine-digit Social Security number of the client chosen in the list;
    // empty when none is.
    QString ChosenClient() const;
    // The prompts of the boxes shown beside the list, by control name.
    static QList<std::pair<QString, QString>> BoxPrompts();

    QComboBox* cboClients = nullptr;
    ClientHeaderBoxes boxes;

private:
    int ShowWhole();
    void ShowAlone(const QString& socSecNo);
    void FillWhole();

    const Session* m_session = nullptr;
    bool m_filling = false;
    bool m_whole = true;  // false while the list holds the chosen client alone
    bool m_dropWhenWhole = false;  // pressed while it held the client alone
    bool m_asRead = false;  // pressed then: it shows the shared list as read so far
    QString m_alone;  // the client it held alone, and that client's name
    QString m_aloneText;
};
