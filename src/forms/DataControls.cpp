/*
 * Moves a form's record set between its rows and keeps the count, position, mode and bookmark of
 * each tab in shared arrays indexed by the tab number. DataControl does the moves and fills the
 * arrays, rtnDeleteRecord brings them up to date after a deletion, and ShowRecordPosition puts
 * them into words on the status bar. CountRecords has to come first for a newly opened record set,
 * because the prior and next moves only step the position it sets. The column helpers at the end
 * let a form name columns that its table may lack.
 */
#include "forms/DataControls.h"

#include "services/ErrorReport.h"
#include "forms/FormSetup.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "forms/SetToolBar.h"
#include "platform/data/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/data/Recordset.h"

#include <QWidget>
#include <QApplication>
#include <QLocale>

using namespace platform;

namespace {

// The length of gRecordPosition stands for that of the other tab arrays too, so none of them may
// be shorter.
void CheckTab(int tab, const char* tag)
{
    if (tab < 0 || tab >= static_cast<int>(gRecordPosition.size()))
        UnexpectedError(QString::fromLatin1(tag), 9, QStringLiteral("Subscript out of range"));
}

QString Grouped(long n)
{
    // A fixed locale keeps the thousands comma the same whatever the workstation's settings.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(static_cast<qlonglong>(n));
}

void Beep() { QApplication::beep(); }

} // namespace

// 1234 and 5678 give "Record 1,234 of 5,678"; with a count of 0 the "of" part is left out.
QString RecordPositionText(long position, long count)
{
    QString text = QStringLiteral("Record ") + Grouped(position);
    if (count > 0)
        text += QStringLiteral(" of ") + Grouped(count);
    return text;
}

// The answer is empty when counting or moving last finds no row, and RecordData then skips its
// redisplay.
QString DataControl(int action, Recordset& rs, int tab)
{
    CheckTab(tab, "DataControl");
    try {
        // The correcting move runs after the inner handler, so an error it raises is reported and
        // not taken for another end of the rows.
        enum class Correction { None, PastLast, BeforeFirst } pending = Correction::None;
        try {
            switch (action) {
            case CountRecords:
                rs.MoveLast();
                gRecordCount[tab] = rs.RecordCount();
                rs.MoveFirst();
                gRecordPosition[tab] = 1;
                gRecordMode[tab] = ModeBrowse;
                // No row even after MoveFirst: raised as an error so that the handler below deals
                // with every empty set.
                if (rs.Eof())
                    throw DataError(err::NoCurrentRecord, QStringLiteral("No current record."));
                break;
            case MoveFirstRecord:
                if (rs.Bof())
                    Beep();
                rs.MoveFirst();
                gRecordPosition[tab] = 1;
                break;
            case MovePriorRecord:
                // Before the first row nothing moves, but Bof still holds below, so the beep and
                // the return to row 1 follow.
                if (!rs.Bof()) {
                    rs.MovePrevious();
                    if (gRecordPosition[tab] != 0)
                        --gRecordPosition[tab];
                }
                break;
            case MoveNextRecord:
                if (!rs.Eof()) {
                    // From row 5 of 5 the position is briefly 6; Eof below then goes back to the
                    // last row and sets it to 5.
                    rs.MoveNext();
                    if (gRecordPosition[tab] != 0)
                        ++gRecordPosition[tab];
                }
                break;
            case MoveLastRecord:
                if (rs.Eof())
                    Beep();
                rs.MoveLast();
                gRecordCount[tab] = rs.RecordCount();
                gRecordPosition[tab] = gRecordCount[tab];
                if (rs.Eof())
                    throw DataError(err::NoCurrentRecord, QStringLiteral("No current record."));
                break;
            default:
                break;
            }
        } catch (const DataError& e) {
            if (e.Number() != err::NoCurrentRecord)
                throw;
            if (action == CountRecords || action == MoveLastRecord) {
                gRecordCount[tab] = 0;
                gRecordPosition[tab] = 0;
                gRecordMode[tab] = ModeNoRecord;
                return {};
            }
            pending = action == MoveNextRecord ? Correction::PastLast : Correction::BeforeFirst;
        }
        // Past either end: beep and stay on the last or first row.
        if (pending == Correction::PastLast || (pending == Correction::None && rs.Eof())) {
            Beep();
            rs.MoveLast();
            gRecordCount[tab] = rs.RecordCount();
            gRecordPosition[tab] = gRecordCount[tab];
        } else if (pending == Correction::BeforeFirst || rs.Bof()) {
            Beep();
            rs.MoveFirst();
            gRecordPosition[tab] = 1;
        }
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("DataControl"), e);
    }
    try {
        // When no bookmark can be had, the tab keeps its earlier one.
        gRecordBookmark[tab] = rs.Bookmark();
    } catch (const DataError&) {
    }
    return RecordPositionText(gRecordPosition[tab], gRecordCount[tab]);
}

void ShowRecordPosition(QWidget* form, int tab)
{
    const FormStateScope formState(form);  // the state of the form given
    if (tab < 0 || tab >= static_cast<int>(gRecordPosition.size()))
        return;
    // Waiting events run before the count and position are read, so the text shows what they left.
    platform::DoEvents();
    const QString text = gRecordCount[tab] < 1 ? QStringLiteral("Dataset is Empty")
                                               : RecordPositionText(gRecordPosition[tab], gRecordCount[tab]);
    ShowStatusMessage(form, text);
}

bool ConfirmAbandonChanges(QWidget* form, int tab, const QString& prompt, const QString& title)
{
    // This must precede the test of gDataChanged, which would otherwise be the flag of whichever
    // form is active.
    const FormStateScope formState(form);  // the state of the form given
    if (!gDataChanged)
        return true;
    gMessageText = prompt.isEmpty() ? QStringLiteral("The changes that you are currently working on have not been saved")
            + vbCrLf + QStringLiteral("Do you want to abandon the changes that you have made?")
                                    : prompt;
    Beep();
    // No is the default button, so a stray Enter keeps the typing.
    gLastAnswer = MsgBox(gMessageText, vbYesNo | vbExclamation | vbDefaultButton2, title.isEmpty() ? gScreenTitle : title);
    const bool abandon = gLastAnswer == vbYes;
    if (abandon)
        UpdateToolBar(form, false, tab);
    return abandon;
}

bool rtnDeleteRecord(Recordset& rs, int tab, const QString& prompt)
{
    CheckTab(tab, "rtnDeleteRecord");
    ShowMessage(prompt.isEmpty() ? QStringLiteral("Are you sure you want to delete this record?") : prompt, vbYesNo | vbQuestion);
    if (gLastAnswer != vbYes)
        return false;
    try {
        try {
            rs.Delete();
            if (rs.Eof())
                rs.MovePrevious();
            else
                rs.MoveNext();
            // After the last row is deleted, MoveNext ends past the rows; this steps back to the
            // new last one.
            if (rs.Eof())
                rs.MovePrevious();
            gRecordBookmark[tab] = rs.Bookmark();
        } catch (const DataError& e) {
            if (e.Number() != err::NoCurrentRecord)
                throw;
            gRecordMode[tab] = ModeNoRecord;  // the only row is gone
            // An invalid bookmark keeps Cancel from seeking the deleted row.
            gRecordBookmark[tab] = QVariant();
        }
        // The count and position follow the deletion, so "Record n of m" stays true.
        gRecordCount[tab] = rs.RecordCount();
        gRecordPosition[tab] = rs.RecordCount() == 0 ? 0 : std::max(1L, rs.AbsolutePosition());
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("rtnDeleteRecord"), e);
    }
    platform::Pause(800);
    return true;
}

// A missing column gives an invalid QVariant, which the forms show as an empty control; other
// errors go on to the caller.
QVariant ColumnValue(platform::Recordset& rs, const QString& column)
{
    try {
        return rs.Value(column);
    } catch (const platform::DataError& e) {
        if (e.Number() != platform::err::ItemNotFound && e.Number() != platform::err::InvalidUseOfNull)
            throw;
        return {};
    }
}

// StampRow relies on this to offer its key columns without first asking whether the table has
// them.
void SetColumnIfPresent(platform::Recordset& rs, const QString& column, const QVariant& value)
{
    try {
        rs.SetValue(column, value);
    } catch (const platform::DataError& e) {
        if (e.Number() != 381 && e.Number() != platform::err::ItemNotFound)
            throw;
    }
}
