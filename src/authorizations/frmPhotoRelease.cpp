#include "authorizations/frmPhotoRelease.h"

#include "authorizations/frmPhotoReleaseData.h"
#include "forms/FormRows.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

frmPhotoRelease::frmPhotoRelease(QWidget* parent)
    : ReleaseForm(QStringLiteral("frmPhotoRelease"), QStringLiteral("Authorization for Photo Release"),
                  QStringLiteral("Photo Release Authorization"), parent)
{
    QGroupBox* frame = Frame();
    auto* rows = new QFormLayout(frame);
    rows->setLabelAlignment(Qt::AlignRight);
    txtDatePhoto = AddBox(rows, frame, "txtDatePhoto", QStringLiteral("Date Photos Taken:"));
    txtDatePhoto->setMaximumWidth(140);
    txtLocation = TextList(frame, "txtLocation");
    auto* label = new QLabel(QStringLiteral("Location where Photos taken:"), frame);
    label->setBuddy(txtLocation);
    rows->addRow(label, txtLocation);

    Bind(0, QStringLiteral("txtDatePhoto"), QStringLiteral("Date"), FieldKind::Date);
    Bind(0, QStringLiteral("txtLocation"), QStringLiteral("Location"));
    SetPrompt(QStringLiteral("txtDatePhoto"), QStringLiteral("Please enter the Date Photo Taken"));
    SetPrompt(QStringLiteral("txtLocation"), QStringLiteral("Please enter the Location Photo was Taken"));
    SetFirstField(QStringLiteral("txtDatePhoto"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

QString frmPhotoRelease::RowsSql() const { return ReleasePhotoSql(); }
