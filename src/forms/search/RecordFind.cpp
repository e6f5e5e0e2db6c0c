#include "forms/search/RecordFind.h"

#include "forms/search/SearchScreen.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "state/MessageState.h"

#include <QApplication>

using namespace platform;

namespace {
// After a search found nothing: back to the row shown before, or the first row.
void ReturnToRow(Recordset& rs, const QVariant& bookmark)
{
    if (bookmark.isValid())
        rs.SetBookmark(bookmark);
    else
        rs.MoveFirst();
}
} // namespace

void RecordFind::AddOption(const QString& caption, const QString& column, const QString& comparison, SearchColumnType type)
{
    if (m_options.size() < 3)
        m_options.append({caption, column, comparison, type});
}

QStringList RecordFind::Captions() const
{
    QStringList captions;
    for (const Option& option : m_options)
        captions << option.caption;
    return captions;
}

bool RecordFind::FindAnswer(Recordset& rs, const QVariant& shown)
{
    if (gSearchText.isEmpty() || gSearchOption < 0 || gSearchOption >= m_options.size() || !rs.IsOpen()
        || rs.RecordCount() == 0)
        return false;
    const Option& option = m_options[gSearchOption];
    QString criteria;
    // The typed text is quoted (O'Brien) or checked as a number or date; it
    // is matched against the rows read, never put into a statement.
    if (!BuildFindCriteria(option.column, option.comparison, option.type, gSearchText, &criteria))
        return false;
    m_criteria = criteria;
    rs.MoveFirst();
    rs.Find(m_criteria, 0, adSearchForward);
    if (rs.Eof()) {
        QApplication::beep();
        ShowMessage(QStringLiteral("No information found for '") + gSearchText + QStringLiteral("'") + vbCrLf
                        + QStringLiteral("Be sure the correct key and search function were specified"),
                    vbOKOnly | vbExclamation);
        ReturnToRow(rs, shown);
    }
    return true;
}

bool RecordFind::FindNext(Recordset& rs)
{
    // Without an earlier search there is nothing to find again: a beep, and
    // the row shown stays.
    if (m_criteria.isEmpty()) {
        QApplication::beep();
        return false;
    }
    if (!rs.IsOpen() || rs.RecordCount() == 0)
        return false;
    const QVariant saved = rs.Eof() ? QVariant() : rs.Bookmark();
    if (rs.Eof())
        rs.MoveFirst();
    else
        rs.MoveNext();
    if (!rs.Eof())
        rs.Find(m_criteria, 0, adSearchForward);
    if (rs.Eof()) {
        QApplication::beep();
        ReturnToRow(rs, saved);
    }
    return true;
}
