/*
 * Builds the captioned boxes of the client header and supplies their status-bar prompts, both from
 * one table, so that a box and its prompt share the same control name. TextOf picks the table
 * entry, AddClientHeaderBox makes a label and box from it, and AddClientHeaderRows places four
 * such pairs on two grid lines.
 */
#include "clientforms/ClientHeaderRows.h"
#include "forms/controls/WholeValueWidth.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

struct HeaderBoxText {
    const char* name;
    const char* caption;
    const char* prompt;
};

const HeaderBoxText& TextOf(ClientHeaderBox which)
{
    // The entries stand in the order of ClientHeaderBox, whose value is the index: LastName is 2
    // and picks "txtLastName". An enumerator added or moved needs the same change here, since the
    // index is not checked.
    static const HeaderBoxText texts[] = {
        {"txtSSN", "Social Security Number:", "Client's Social Security #"},
        {"txtFirstName", "First Name:", "Client's First Name"},
        {"txtLastName", "Last Name:", "Client's Last Name"},
        {"txtHomePhone", "Home Phone Number:", "Client's Home Phone Number"},
    };
    return texts[static_cast<int>(which)];
}

} // namespace

std::pair<QLabel*, QLineEdit*> AddClientHeaderBox(QGridLayout* grid, QWidget* parent, ClientHeaderBox which, int row,
                                                  int column)
{
    const HeaderBoxText& text = TextOf(which);
    auto* label = new QLabel(QString::fromLatin1(text.caption), parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(text.name));
    label->setBuddy(edit);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The number and the phone have a fixed pattern to measure; names have none, so their boxes
    // keep the default width.
    if (which == ClientHeaderBox::SocSecNo)
        KeepRoomFor(edit, QStringLiteral("000-00-0000"));
    else if (which == ClientHeaderBox::HomePhone)
        KeepRoomFor(edit, QStringLiteral("(000) 000-0000"));
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return {label, edit};
}

ClientHeaderBoxes AddClientHeaderRows(QGridLayout* grid, QWidget* parent, int row, bool readOnly)
{
    ClientHeaderBoxes boxes;
    // Each pair takes two columns, so captions start at 0 and 2. Qt's default tab order follows
    // creation, so reordering these calls would change how the Tab key moves.
    boxes.txtSSN = AddClientHeaderBox(grid, parent, ClientHeaderBox::SocSecNo, row, 0).second;
    boxes.txtFirstName = AddClientHeaderBox(grid, parent, ClientHeaderBox::FirstName, row, 2).second;
    boxes.txtHomePhone = AddClientHeaderBox(grid, parent, ClientHeaderBox::HomePhone, row + 1, 0).second;
    boxes.txtLastName = AddClientHeaderBox(grid, parent, ClientHeaderBox::LastName, row + 1, 2).second;
    if (readOnly)
        for (QLineEdit* box : {boxes.txtSSN, boxes.txtFirstName, boxes.txtHomePhone, boxes.txtLastName})
            box->setReadOnly(true);
    // Columns 1 and 3 hold the boxes, so spare width goes to them and not to the captions.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return boxes;
}

std::pair<QString, QString> ClientHeaderPrompt(ClientHeaderBox which)
{
    const HeaderBoxText& text = TextOf(which);
    return {QString::fromLatin1(text.name), QString::fromLatin1(text.prompt)};
}

QList<std::pair<QString, QString>> ClientHeaderPrompts()
{
    return {ClientHeaderPrompt(ClientHeaderBox::SocSecNo), ClientHeaderPrompt(ClientHeaderBox::FirstName),
            ClientHeaderPrompt(ClientHeaderBox::LastName), ClientHeaderPrompt(ClientHeaderBox::HomePhone)};
}
