#pragma once

#include "forms/fields/FieldTable.h"
#include "serviceplans/PlanLines.h"

class QWidget;

// The last tab of every plan screen, "Milestones && RASI": the frame
// fraRASI with four lines of four boxes and the frame fraMilestones with
// three milestones and their dates, each frame headed by a blue label
// (lblRASI, lblMilestones) and each milestone and date box under its caption. The boxes are named as the field rules
// know them: txtPersonResponsible_0 .. _3, txtPersonAuthority_k,
// txtPersonSupport_k, txtPersonInformed_k, txtMilestone_0 .. _2 and
// txtMilestoneDate_k.

// Builds the two frames on the tab's page.
void BuildRasiTab(QWidget* page);
// The tab's boxes with their prompts, for the screen to declare on the tab;
// they have no column: the screen reads and writes the lines itself. The
// milestone boxes prompt "Please enter Milestone 2" (the EPJDP screen's
// wording) or "Please enter the Milestone 2 Description" (the other plan
// screens'); without a choice, the EPJDP wording.
enum class MilestonePrompt { Numbered, Described };
FieldTable RasiTabFields();
FieldTable RasiTabFields(MilestonePrompt milestones);
// Shows the lines in the form's boxes (emptied first).
void ShowPlanLines(QWidget* form, const PlanLines& lines);
// The lines as typed in the form's boxes.
PlanLines TypedPlanLines(const QWidget* form);
