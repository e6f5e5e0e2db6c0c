#include "serviceplans/RasiTab.h"

#include <span>

// Not yet shown: the RASI tab's boxes are being built.
void BuildRasiTab(QWidget*) {}

FieldTable RasiTabFields() { return FieldTable(std::span<const FieldSpec>()); }

void ShowPlanLines(QWidget*, const PlanLines&) {}

PlanLines TypedPlanLines(const QWidget*) { return {}; }
