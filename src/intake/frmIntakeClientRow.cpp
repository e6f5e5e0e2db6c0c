// Client Intake's row of a client chosen in its list: where the list's
// choice says it is, else searched among every client's key.
#include "intake/frmIntake.h"

#include "intake/IntakeRules.h"
#include "platform/data/recordset/Recordset.h"
#include "state/IntakeRecordsets.h"

#include <QComboBox>

using namespace platform;

bool frmIntake::FindClientRow(const QString& socSecNo)
{
    if (!gIntakeRecordset->IsOpen())
        return true;  // no rows to look in (a missing table was told)
    if (!RowsWhole())
        return m_rowsAside->ShowRowAlone(socSecNo);  // every key still being read: its row by key
    Recordset& rs = *gIntakeRecordset;
    if (StandOnListedRow(socSecNo))
        return true;
    for (int pass = 0; pass < 2; ++pass) {
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            rs.Find(ClientCriterion(socSecNo), 0, adSearchForward);
            if (!rs.Eof())
                return true;
        }
        if (pass == 0) {
            rs.Requery();  // added at another workstation after the rows were read
            for (int t : {0, 1, 2, 3, 5, 6})
                RecordState().count[t] = rs.RecordCount();
        }
    }
    return false;
}

bool frmIntake::StandOnListedRow(const QString& socSecNo)
{
    // The list is read in the rows' order, so the client chosen in it is
    // usually the row of the same number, or a few rows on where clients
    // without a name are left out of the list; the row it stands on already
    // is tried too. Each is checked by its key alone, without reading the
    // row: a million keys are not searched for one choice.
    constexpr long kNear = 32;
    Recordset& rs = *gIntakeRecordset;
    const int field = rs.FieldIndex(QStringLiteral("SocSecNo"));
    const long rows = rs.RecordCount();
    if (field < 0 || rows <= 0 || socSecNo.isEmpty())
        return false;
    auto standOn = [&](long row) {
        if (row < 0 || row >= rows || rs.ValueAt(row, field).toString() != socSecNo)
            return false;
        rs.SetAbsolutePosition(row + 1);
        return true;
    };
    if (!rs.Eof() && !rs.Bof() && standOn(rs.AbsolutePosition() - 1))
        return true;
    const long listed = cboClients->currentIndex();
    if (listed < 0)
        return false;
    for (long step = 0; step <= kNear; ++step)
        if (standOn(listed + step) || (step > 0 && standOn(listed - step)))
            return true;
    return false;
}
