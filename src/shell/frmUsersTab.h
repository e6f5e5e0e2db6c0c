#pragma once

#include "forms/fields/FieldTable.h"
#include "forms/template/TabPart.h"
#include "shell/frmUsers.h"

// The fields of one user, the screen's only tab: the password box shows
// nothing and stores the hash of what is typed (empty keeps the password),
// a new user is numbered ("NEW") and must be given a password, and two
// users never share a login name.
class frmUsers::UserTab : public ScreenTabPart<frmUsers> {
public:
    using ScreenTabPart::ScreenTabPart;

    static FieldTable Fields();
    void Build(QWidget* page) override;
    void Show(platform::Recordset* row) override;
    bool Checks() override;
    // The login name and the names without the blanks typed around them,
    // the password's hash, the date of the update.
    void Write(platform::Recordset& rs, bool newRow) override;
    void NewDefaults() override;
};
