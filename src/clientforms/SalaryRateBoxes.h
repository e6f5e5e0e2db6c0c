#pragma once

class QComboBox;
class QWidget;

// A salary rate picked in cboSalaryRate while a job is entered or changed:
// any rate but "Hour" records the job as full time, 5 days of 8 hours in
// txtDaysPerWeek and txtHoursPerDay, both locked with the locked colour;
// "Hour" opens both with the edit colour and keeps their values. The locks
// last until the form next locks its fields by the field rules. Nothing is
// done while no rate is chosen. keepTabStops: locked boxes keep their tab stop.
void ApplySalaryRate(QWidget* form, const QComboBox* rate, bool keepTabStops);
