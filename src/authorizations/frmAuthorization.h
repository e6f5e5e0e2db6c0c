#pragma once

#include "forms/template/RecordForm.h"

class Session;

class FieldControls;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// What the client's release forms share: opened from the intake form for its
// current client and shown beside it, the client's rows newest first with
// moves to the older ones, New, Modify, Save, Cancel, Print and Return for
// data entry users and administrators and browsing only for every other user
// type; Return brings the intake form forward.
class ReleaseForm : public RecordForm {
    Q_OBJECT

public:
    // REPORT: the report its Print lists.
    ReleaseForm(Session& session, const QString& formName, const QString& title, const QString& frameTitle, int report, QWidget* parent);

protected:
    // The statement reading the client's rows (the client bound).
    virtual QString RowsSql() const = 0;
    // The frame the form lays its data controls in, below the client header.
    QGroupBox* Frame() const { return m_frame; }
    // A list typed in a box of several lines shows three lines at least.
    static void ShowThreeLines(QPlainTextEdit* box);

private:
    QGroupBox* m_frame = nullptr;
    QVBoxLayout* m_column = nullptr;
};

// The client's authorizations for the release of information: when signed,
// until when valid, which kinds of information they cover, to whom they may
// be released, and two free lists.
class frmAuthorization : public ReleaseForm {
    Q_OBJECT

public:
    explicit frmAuthorization(Session& session, QWidget* parent = nullptr);

protected:
    QString RowsSql() const override;

private:
    FieldControls BuildFields(QGroupBox* frame);

    QLineEdit* txtDateAuthorized = nullptr;
    QLineEdit* txtValidUntilDate = nullptr;
    QPlainTextEdit* txtOtherInformation = nullptr;
    QPlainTextEdit* txtOtherAgencies = nullptr;
};
