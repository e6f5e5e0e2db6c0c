#pragma once

class Session;

#include <QString>
#include <QWidget>

#include <functional>

// The Tools command "&Import Records" of the main menu: the question, the
// choice of the older client database, the import with its status text in
// the main menu's status bar and the run log, and the import error log
// (report 10) at the end. Administrators only, and only while Intake holds
// no client.
void ImportIntakeData(Session& session);

// The file dialog of the import, opened in FOLDER with DEFAULTFILE proposed
// (none when empty): returns the chosen file, or an empty text on Cancel.
// Tests script it.
extern std::function<QString(QWidget* owner, const QString& folder, const QString& defaultFile)> gImportFileDialog;
// Report building, handed in by the program's screen list (tests see what
// was asked for instead).
extern std::function<void(int reportNumber, const QString& title)> gImportPrintReport;

// The import has no window of its own: the main menu opens this entry by its
// name through the screen registry, and showing it runs the import at once,
// on the main menu's thread, and then unloads the entry.
class frmImport : public QWidget {
    Q_OBJECT
public:
    explicit frmImport(Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    bool m_running = false;
};
