#pragma once

class Session;

#include <QElapsedTimer>
#include <QMainWindow>

class QGroupBox;
class QLineEdit;
class QTableWidget;

// One calendar month of the case notes that the signed-in provider wrote for
// one client, read-only: a companion window of the case-note and
// status-report forms, which give it the client (socSecNo) and write a date
// of the month into txtDate, set the two captions and show it
// (ShowCaseNoteHistory). The list is read again each time the window becomes
// active, so notes saved meanwhile appear; it stays with the client and month
// it was opened for, whatever client another window has made current since.
class frmCaseNoteHistory : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(QString socSecNo READ SocSecNo WRITE SetSocSecNo)

public:
    // The window's topic of the help file (Help Topics, F1).
    static constexpr qint32 kHelpContextId = 2210;
    explicit frmCaseNoteHistory(Session& session, QWidget* parent = nullptr);

    QString SocSecNo() const { return m_socSecNo; }
    void SetSocSecNo(const QString& socSecNo) { m_socSecNo = socSecNo; }

    // Lists the month of txtDate; an empty month is said and the window unloads.
    Q_INVOKABLE void DisplayFields();
    void mnuReturn_Click();
    void mnuCopy_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Session& m_session;
    // How long after showing an activation still belongs to the showing.
    static constexpr qint64 kShowActivationMs = 300;
    // The height of every row: what the month's longest note needs, at most the list's.
    int RowHeight() const;
    void SetRowHeights();

    QGroupBox* fraCaseNoteHistory = nullptr;
    QTableWidget* grdCaseNoteHistory = nullptr;
    QLineEdit* txtDate = nullptr;
    QString m_socSecNo;         // the client listed
    int m_lines = 1;            // lines of the longest note, as the rows show it
    bool m_listing = false;     // DisplayFields is running (its message box activates windows)
    QElapsedTimer m_shownAt;    // since the listing on showing, until the window's first activation change
    bool m_unloading = false;
};
