#pragma once

// Stand-in of the client intake form: only what the tab classes use.

#include "common/RecordForm.h"
#include "intake/IntakeTab.h"

#include <memory>
#include <vector>

class frmIntake : public RecordForm {
public:
    explicit frmIntake(QWidget* parent = nullptr);
    ~frmIntake() override;

    void BindField(int tab, const QString& control, const QString& column, FieldKind kind = FieldKind::Text);
    void SetFieldPrompt(const QString& control, const QString& prompt);
    bool TabStopOption() const;

private:
    std::vector<std::unique_ptr<IntakeTab>> m_intakeTabs;
};
