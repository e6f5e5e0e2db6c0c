#pragma once

#include <QList>
#include <QString>
#include <utility>

class QGridLayout;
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

// Adds the four captioned boxes to GRID from ROW on, two to a line (number
// and first name, then last name and home phone); returns the boxes.
ClientHeaderBoxes AddClientHeaderRows(QGridLayout* grid, QWidget* parent, int row = 0);

// The status-bar prompt of each header box, by control name.
QList<std::pair<QString, QString>> ClientHeaderPrompts();
