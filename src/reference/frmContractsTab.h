#pragma once

#include "forms/template/TabPart.h"
#include "reference/frmContracts.h"

// The goals of the service's contract, the screen's only tab: the service
// shown by its name, the goals written as whole numbers (an empty box as 0).
class frmContracts::ContractTab : public ScreenTabPart<frmContracts> {
public:
    using ScreenTabPart::ScreenTabPart;

    void Build(QWidget* page) override;
    void Show(platform::Recordset* row) override;
    void Write(platform::Recordset& rs, bool newRow) override;
};
