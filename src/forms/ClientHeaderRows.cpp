/*
 * Lays out the read-only client boxes in a grid and supplies their prompts. Each box carries an
 * object name and the prompts are keyed by the same names, so the two must change together.
 */
#include "forms/ClientHeaderRows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ClientHeaderBoxes AddClientHeaderRows(QGridLayout* grid, QWidget* parent, int row)
{
    auto box = [grid, parent](const char* name, const QString& caption, int line, int column) {
        auto* label = new QLabel(caption, parent);
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);  // the client is chosen on the intake form, never typed here
        label->setBuddy(edit);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, line, column);
        grid->addWidget(edit, line, column + 1);
        return edit;
    };
    ClientHeaderBoxes boxes;
    boxes.txtSSN = box("txtSSN", QStringLiteral("Social Security Number:"), row, 0);
    boxes.txtFirstName = box("txtFirstName", QStringLiteral("First Name:"), row, 2);
    boxes.txtLastName = box("txtLastName", QStringLiteral("Last Name:"), row + 1, 2);
    boxes.txtHomePhone = box("txtHomePhone", QStringLiteral("Home Phone Number:"), row + 1, 0);
    // Only the box columns share spare width; the labels keep the width they need.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return boxes;
}

QList<std::pair<QString, QString>> ClientHeaderPrompts()
{
    return {{QStringLiteral("txtSSN"), QStringLiteral("Client's Social Security #")},
            {QStringLiteral("txtFirstName"), QStringLiteral("Client's First Name")},
            {QStringLiteral("txtLastName"), QStringLiteral("Client's Last Name")},
            {QStringLiteral("txtHomePhone"), QStringLiteral("Client's Home Phone Number")}};
}
