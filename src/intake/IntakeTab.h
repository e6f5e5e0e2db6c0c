#pragma once

#include "forms/template/RecordForm.h"
#include "forms/template/TabPart.h"
#include "forms/template/TabSteps.h"

#include <QString>
#include <memory>

class QWidget;
class frmIntake;

namespace platform {
class Recordset;
}

// One tab of the client intake form, a tab part (TabPart) of the form. The
// form owns the tab control, the record sets, the modes and the commands; a
// tab builds its own frames and controls on its page, binds them to their
// columns and adds only what the template does not do for it (computed
// boxes, its own checks, defaults). The template routes the tab's row to
// it: show, checks, write and new-row defaults; the form declares the tab's
// steps (Steps: the fields New and Modify focus, the boxes emptied before
// every display), and a field's own events are declared with the field as
// the tab builds it (FieldEvents).
class IntakeTab : public ScreenTabPart<frmIntake> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The tab's number, 0 to 8.
    virtual int Number() const = 0;

    // Build creates the tab's frames and controls as children of page from
    // the tab's field table, each named as the field rules name it, and
    // declares the table to the form (form.DeclareTabFields: bindings, prompts).

    // The control New focuses and the one Modify focuses.
    virtual QString NewFocus() const = 0;
    virtual QString ModifyFocus() const { return NewFocus(); }

    // Show runs after the bound columns of the tab's row were shown; without
    // a row (null), the Income tab shows the wage and total of the current job.

    // The computed boxes the bindings do not empty (the age, the wage and
    // total), emptied before every display and by New.
    virtual void Cleared() {}
    // New starts from the tab's blank state.
    void NewDefaults() override { Cleared(); }

    // Checks: the tab's own checks on Save, before the required fields of
    // the field rules (the tab shows its message and sets the focus). Write:
    // columns the bindings do not write, just before the row is stored.

    // The tab's steps as the form declares them: New and Modify focus their
    // controls, and the computed boxes are emptied before every display.
    TabSteps Steps()
    {
        return {.commands = {{RecordCommand::New, {.focus = NewFocus()}}, {RecordCommand::Modify, {.focus = ModifyFocus()}}},
                .showing = [this] { Cleared(); }};
    }

protected:
    frmIntake& Form() const { return m_screen; }
};

// The tabs, each in a file of its own.
std::unique_ptr<IntakeTab> MakeClientInformationTab(frmIntake& form);    // 1
std::unique_ptr<IntakeTab> MakeProgramsContactsTab(frmIntake& form);     // 2
std::unique_ptr<IntakeTab> MakeMedicalTab(frmIntake& form);              // 3
std::unique_ptr<IntakeTab> MakeIncomeTab(frmIntake& form);               // 4
std::unique_ptr<IntakeTab> MakeReferralServicesTab(frmIntake& form);     // 5
std::unique_ptr<IntakeTab> MakeEducationGoalsTab(frmIntake& form);       // 6
std::unique_ptr<IntakeTab> MakeEmploymentTab(frmIntake& form);           // 7
std::unique_ptr<IntakeTab> MakeTechnologyTab(frmIntake& form);           // 8
