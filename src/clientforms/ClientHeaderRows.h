#pragma once

#include <QList>
#include <QString>
#include <utility>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The client header of the client forms: the client's Social Security number,
// names and home phone, filled when the form loads its client and never typed
// in (the record-form template's LoadFieldsIntake fills them by these names).
struct ClientHeaderBoxes {
    QLineEdit* txtSSN = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtHomePhone = nullptr;
};

enum class ClientHeaderBox { SocSecNo, FirstName, LastName, HomePhone };

// One header box with its caption: the caption right-aligned at (ROW,
// COLUMN) of GRID, the box in the next column; returns both.
std::pair<QLabel*, QLineEdit*> AddClientHeaderBox(QGridLayout* grid, QWidget* parent, ClientHeaderBox which, int row,
                                                  int column);

// Adds the four captioned boxes to GRID from ROW on, two to a line (number
// and first name, then home phone and last name, made in that order);
// returns the boxes. READONLY: the client is chosen on the intake form and
// the form has no field rules of its own for the header.
ClientHeaderBoxes AddClientHeaderRows(QGridLayout* grid, QWidget* parent, int row = 0, bool readOnly = true);

// The status-bar prompt of a header box, by control name.
std::pair<QString, QString> ClientHeaderPrompt(ClientHeaderBox which);
// The prompts of all four boxes.
QList<std::pair<QString, QString>> ClientHeaderPrompts();
