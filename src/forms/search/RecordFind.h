#pragma once

#include "rules/SearchCriteria.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {
class Recordset;
}

// Find and Find Next of a record form: the options the search dialog offers,
// the criterion built from its answer, and the moves of a record set to the
// rows that meet it. The form shows the row found.
class RecordFind {
public:
    // A search option: its caption in the dialog and the criterion it builds (at most three).
    void AddOption(const QString& caption, const QString& column, const QString& comparison, SearchColumnType type);
    bool Offered() const { return !m_options.isEmpty(); }
    QStringList Captions() const;

    // The criterion of the form's last search (kept per form). A form that
    // finds its current row again by a criterion of its own sets it too.
    QString Criteria() const { return m_criteria; }
    void SetCriteria(const QString& criteria) { m_criteria = criteria; }

    // The tab Find searches whichever tab is current; none set: the current tab.
    void SetSearchTab(int tab) { m_searchTab = tab; }
    int SearchTab(int currentTab) const { return m_searchTab >= 0 ? m_searchTab : currentTab; }

    // After the dialog answered (gSearchText, gSearchOption): moves the set
    // to the first row that meets the criterion built from the answer; when
    // none does, says so and goes back to the row shown (or the first row).
    // False when no search ran (cancelled, or a text the column cannot take).
    bool FindAnswer(platform::Recordset& rs, const QVariant& shown);
    // Moves on from the row shown to the next row that meets the criterion,
    // from the first row when the set stands past its end; a beep and the
    // same row when none does. False (with a beep) before any search.
    bool FindNext(platform::Recordset& rs);

private:
    struct Option {
        QString caption;
        QString column;
        QString comparison;
        SearchColumnType type;
    };
    QList<Option> m_options;
    QString m_criteria;
    int m_searchTab = -1;
};
