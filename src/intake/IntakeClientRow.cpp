#include "intake/IntakeClientRow.h"

#include "intake/IntakeRules.h"
#include "platform/data/recordset/Recordset.h"
#include "state/FormState.h"

#include <QComboBox>

using namespace platform;

namespace {

// Stands on the client's row where the list's choice or the row shown says
// it is; false when it is not there. The list is read in the rows' order,
// so the client chosen in it is usually the row of the same number, or a
// few rows on where clients without a name are left out of the list; the
// row it stands on already is tried too. Each is checked by its key alone,
// without reading the row: a million keys are not searched for one choice.
bool StandOnListedRow(Recordset& rs, const QComboBox& list, const QString& socSecNo)
{
    constexpr long kNear = 32;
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
    const long listed = list.currentIndex();
    if (listed < 0)
        return false;
    for (long step = 0; step <= kNear; ++step)
        if (standOn(listed + step) || (step > 0 && standOn(listed - step)))
            return true;
    return false;
}

} // namespace

bool StandOnClientRow(Recordset& rs, const QComboBox& list, FormRecordState& state, const QString& socSecNo)
{
    if (StandOnListedRow(rs, list, socSecNo))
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
                state.count[t] = rs.RecordCount();
        }
    }
    return false;
}
