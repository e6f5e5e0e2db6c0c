#pragma once

#include "forms/template/RecordForm.h"

class Session;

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
    explicit frmServer(Session& session, QWidget* parent = nullptr);

    // The installation the screen runs (its state, its timer, its steps).
    ServerInstallation& Installation() { return *m_run; }

    // Save's checks: the folder, the media and the type in turn (the first
    // fault is told and keeps the focus); false when one refused it.
    bool ValidateScreen1();
    // Save's step once the checks passed: the installation runs; a completed
    // one stores the folders and returns to the main menu.
    void RunInstallation();
    // SAVE/NEXT is enabled exactly while a media folder and a folder are given.
    void EnableNext();

    // The screen's own loading: the folders last used, the media listed.
    void LoadFields() override;

private:
    // The screen's one part: its Save's checks and step, and what its fields
    // do as they change, are entered and are typed in.
    class InstallationPart;

    void BuildScreen();
    // The mounted media places and the folder last used, in the media list.
    void FillMediaList(const QString& current);
    // A folder typed into the media list becomes its chosen entry.
    void TakeTypedMedia();
    void MediaChanged();
    void ShowFileList();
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
};
