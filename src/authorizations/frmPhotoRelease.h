#pragma once

#include "authorizations/frmAuthorization.h"

class Session;

// The client's authorizations for the release of photographs: the date the
// photos were taken and where.
class frmPhotoRelease : public ReleaseForm {
    Q_OBJECT

public:
    explicit frmPhotoRelease(Session& session, QWidget* parent = nullptr);

protected:
    QString RowsSql() const override;

private:
    QLineEdit* txtDatePhoto = nullptr;
    QPlainTextEdit* txtLocation = nullptr;
};
