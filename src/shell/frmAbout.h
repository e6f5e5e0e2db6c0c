#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About box: the program, its version, the shared database, the
// copyright and company lines and the installation's names; SYSTEM starts
// the desktop's system-information program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Starts the first system-information program found on the search path,
    // or says that none is available.
    void StartSysInfo();
    // Fills gCompanyShortName and gCompanyLines from the company text.
    static void SplitCompanyText();
    // The candidates StartSysInfo looks for, in order.
    static QStringList SysInfoPrograms();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdOkay_Click();

    QLabel* Picture1 = nullptr;
    QPlainTextEdit* txtAbout = nullptr;
    QPlainTextEdit* txtCopyright = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* txtInstallation = nullptr;
    QLabel* lblWarning = nullptr;
    QPushButton* cmdOkay = nullptr;
    QPushButton* cmdSystem = nullptr;
};
