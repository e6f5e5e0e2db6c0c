#pragma once

#include <QMainWindow>

class QGroupBox;
class QLineEdit;
class QTableWidget;

// One calendar month of the case notes that the signed-in provider wrote for
// the current client, read-only: a companion window of the case-note and
// status-report forms, which write a date of the month into txtDate, set the
// two captions and show it (ShowCaseNoteHistory). The list is read again each
// time the window becomes active, so notes saved meanwhile appear.
class frmCaseNoteHistory : public QMainWindow {
    Q_OBJECT

public:
    explicit frmCaseNoteHistory(QWidget* parent = nullptr);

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
    void SetRowHeights();

    QGroupBox* fraCaseNoteHistory = nullptr;
    QTableWidget* grdCaseNoteHistory = nullptr;
    QLineEdit* txtDate = nullptr;
    int m_lines = 1;            // lines of the longest note, as the rows show it
    bool m_listing = false;     // DisplayFields is running (its message box activates windows)
    bool m_unloading = false;
};
