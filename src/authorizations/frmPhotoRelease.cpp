/*
 * Sets up the photo release form on top of ReleaseForm, which supplies the frame. One field table
 * serves both to lay out the controls and to declare them to the form, and RowsSql hands over the
 * statement for the client's rows.
 */
#include "authorizations/frmPhotoRelease.h"

#include "authorizations/frmPhotoReleaseData.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "state/Session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using Kind = RecordForm::FieldKind;

const FieldSpec kFields[] = {
    {"txtDatePhoto", "Date Photos Taken:", "Date", Kind::Date, "Please enter the Date Photo Taken"},
    {"txtLocation", "Location where Photos taken:", "Location", Kind::Text, "Please enter the Location Photo was Taken",
     LinesField},
};

} // namespace

frmPhotoRelease::frmPhotoRelease(Session& session, QWidget* parent)
    : ReleaseForm(session, QStringLiteral("frmPhotoRelease"), QStringLiteral("Authorization for Photo Release"),
                  QStringLiteral("Photo Release Authorization"), 8, parent)
{
    QGroupBox* frame = Frame();
    auto* rows = new QFormLayout(frame);
    rows->setLabelAlignment(Qt::AlignRight);
    // The controls are fetched by the names in kFields, so a name changed there has to change in
    // the Get calls and in SetFirstField too.
    const FieldControls made = AddFieldRows(rows, frame, kFields);
    txtDatePhoto = made.Get<QLineEdit>("txtDatePhoto");
    txtDatePhoto->setMaximumWidth(140);
    txtLocation = made.Get<QPlainTextEdit>("txtLocation");
    ShowThreeLines(txtLocation);
    DeclareFields(0, kFields);
    SetFirstField(QStringLiteral("txtDatePhoto"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

QString frmPhotoRelease::RowsSql() const { return ReleasePhotoSql(); }
