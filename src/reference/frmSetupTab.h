#pragma once

#include "forms/template/TabPart.h"
#include "reference/frmSetup.h"

// The company settings, the screen's only tab: the settings row's columns
// and the web settings of this workstation's control database.
class frmSetup::SetupTab : public ScreenTabPart<frmSetup> {
public:
    using ScreenTabPart::ScreenTabPart;

    void Build(QWidget* page) override;
    // The web settings, which are not columns of the row.
    void Show(platform::Recordset* row) override;
    // The month must be one of the twelve and the web site an http or https address.
    bool Checks() override;
};
