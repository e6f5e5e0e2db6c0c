#pragma once

#include "forms/RecordForm.h"

#include <QString>
#include <memory>

class QWidget;
class frmIntake;

namespace platform {
class Recordset;
}

// One tab of the client intake form. The form owns the tab control, the
// record sets, the modes and the commands; a tab builds its own frames and
// controls on its page, binds them to their columns and adds only what the
// template does not do for it (computed boxes, its own checks, defaults).
class IntakeTab {
public:
    virtual ~IntakeTab() = default;

    // The tab's number, 0 to 8.
    virtual int Number() const = 0;

    // Creates the tab's frames and controls as children of page from the
    // tab's field table, each named as the field rules name it, and declares
    // the table to the form (form.DeclareTabFields: bindings, prompts).
    // Called once, while the form is constructed.
    virtual void Build(frmIntake& form, QWidget* page) = 0;

    // The control New focuses and the one Modify focuses.
    virtual QString NewFocus() const = 0;
    virtual QString ModifyFocus() const { return NewFocus(); }

    // After the bound columns of rs's current row were shown (rs has a row).
    virtual void Display(frmIntake&, platform::Recordset&) {}
    // After the tab's fields were emptied, by a display and by New: the
    // computed boxes the bindings do not empty (the age, the wage and total).
    virtual void Cleared(frmIntake&) {}
    // After Cleared, when a display finds no row: what the tab shows without
    // one (the Income tab's wage and total of the current job).
    virtual void ShownWithoutRow(frmIntake&) {}

    // The tab's own checks on Save, before the required fields of the field
    // rules. False refuses the save: the tab has shown its message (and set
    // the focus where its Part says so).
    virtual bool Checks(frmIntake&) { return true; }

    // Columns the bindings do not write, just before the row is stored.
    // newRow is true when the row is being added.
    virtual void Write(frmIntake&, platform::Recordset&, bool /*newRow*/) {}

    // After New put the tab in new mode and set the focus: defaults that
    // count as typing (so Save is enabled at once).
    virtual void NewEdits(frmIntake&) {}

    // A field of the tab changed (by typing or by code) or lost the focus.
    virtual void FieldChanged(frmIntake&, QWidget*) {}
    virtual void FieldLeft(frmIntake&, QWidget*) {}
};

// The tabs, each in a file of its own.
std::unique_ptr<IntakeTab> MakeClientInformationTab();    // 1
std::unique_ptr<IntakeTab> MakeProgramsContactsTab();     // 2
std::unique_ptr<IntakeTab> MakeMedicalTab();              // 3
std::unique_ptr<IntakeTab> MakeIncomeTab();               // 4
std::unique_ptr<IntakeTab> MakeReferralServicesTab();     // 5
std::unique_ptr<IntakeTab> MakeEducationGoalsTab();       // 6
std::unique_ptr<IntakeTab> MakeEmploymentTab();           // 7
std::unique_ptr<IntakeTab> MakeTechnologyTab();           // 8
