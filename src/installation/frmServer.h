#pragma once

#include "forms/template/RecordForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ServerInstallation;

// The server installation screen, for administrators only: the folder on the
// mounted share, the folder of the setup media and the type of installation
// (new or update). Save checks them and runs the installation; a completed
// one stores the folder settings and returns to the main menu. The screen
// holds the installation's state while it is loaded, and its timer moves the
// live shared database to its backup name during an update.
//
// The main menu opens it by name: it checks optType_0 (new) or optType_1
// (update) and shows it; the main menu stays hidden while it is loaded.
class frmServer : public RecordForm {
    Q_OBJECT

public:
    explicit frmServer(QWidget* parent = nullptr);

    // The installation the screen runs (its state, its timer, its steps).
    ServerInstallation& Installation() { return *m_run; }

    // Save: the folder, the media and the type checked in turn (the first
    // fault is told and keeps the focus), then the installation runs.
    void ValidateScreen1();
    // SAVE/NEXT is enabled exactly while a media folder and a folder are given.
    void EnableNext();

    // The screen's own loading: the folders last used, the media listed.
    void LoadFields() override;
    // Unsaved changes are asked about; the data connection released for the
    // installation is opened again; the main menu comes back.
    void mnuReturn() override;

    void FieldChange(QWidget* control) override;
    void FieldGotFocus(QWidget* control) override;
    // Typing in the media list is typing a folder; Enter takes it.
    void FieldKeyPress(QWidget* control, int& keyAscii) override;

protected:
    // Anyone but an administrator is refused before the screen loads.
    void showEvent(QShowEvent* event) override;

private:
    void BuildScreen();
    // The mounted media places and the folder last used, in the media list.
    void FillMediaList(const QString& current);
    // A folder typed into the media list becomes its chosen entry.
    void TakeTypedMedia();
    void MediaChanged();
    void ShowFileList();
    // Back to the main menu without a question (a refusal, a completed run).
    void Leave();
    bool Refuse(const QString& text, QWidget* focus);

    ServerInstallation* m_run = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtServerDirectory = nullptr;
    QComboBox* cboSourceDrive = nullptr;
    QGroupBox* fraType = nullptr;
    QRadioButton* optType[2] = {nullptr, nullptr};
    QPushButton* cmdNext = nullptr;
    QListWidget* lstFiles = nullptr;
    QLineEdit* txtFileCount = nullptr;
    bool m_refused = false;
};
