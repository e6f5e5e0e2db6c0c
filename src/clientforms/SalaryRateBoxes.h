#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// A salary rate picked in cboSalaryRate while a job is entered or changed:
// any rate but "Hour" records the job as full time, 5 days of 8 hours in
// txtDaysPerWeek and txtHoursPerDay, both locked with the locked colour;
// "Hour" opens both with the edit colour and keeps their values. The locks
// last until the form next locks its fields by the field rules. Nothing is
// done while no rate is chosen. keepTabStops: locked boxes keep their tab stop.
void ApplySalaryRate(QWidget* form, const QComboBox* rate, bool keepTabStops);

// The Salary box of a job (txtSalary) holds no more for one period of its
// rate (cboSalaryRate) than makes a monthly wage within kLargestAmount: a
// pay by the hour counts the days and hours boxes. More is told with the
// message naming the box by its description ("Salary" when it has none) and
// the largest pay of the period, and the box gets the focus. False when it
// was refused; what is no amount is the money box's own check.
bool SalaryBoxValid(QWidget* form, const QString& description);

// A job's days-per-week or hours-per-day box holds a whole number, else the
// message names the box by its description and the box gets the focus: a
// fraction is never rounded into another number. A whole number outside
// 1..high is refused with rangeMessage. True when the box may be stored.
bool WorkingTimeBoxValid(QLineEdit* box, int high, const QString& rangeMessage, const QString& description);
