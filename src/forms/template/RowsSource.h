#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {
class Recordset;
}

// The statement of a tab's rows (in the file-database dialect) and the
// values bound to it.
struct TabRows {
    QString sql;
    QVariantList parameters = {};
};

// Data a tab keeps outside the record sets (a plan's lines): the screen
// reads, shows and stores it, and the template leaves the tab's record set alone.
struct OwnData {
    // Whether the data has what it belongs to now (the plan's row): without
    // it the tab shows no record and Modify does nothing.
    std::function<bool()> hasOwner;
    // Reads the data (as the records load, as Modify starts, on Cancel);
    // false: not read (the user was told).
    std::function<bool()> load;
    // Shows the data in the tab's emptied fields.
    std::function<void()> show;
    // Stores what was typed, after the checks; false: not stored (told), the edit goes on.
    std::function<bool()> save;
};

// Where one tab's rows come from, as its screen declares it
// (ScreenDeclaration::rows): the template asks it as it loads, shows,
// modifies, cancels and saves the tab, and never asks the tab's part what
// kind of rows it has.
class RowsSource {
public:
    enum class Kind {
        Records,   // a record set of its own
        OtherTab,  // another tab's record set (one row shown on several tabs)
        Own,       // data of its own with a loader (OwnData)
        Step,      // no rows: Save is a step of the screen's own (an installation)
    };

    // A record set of its own, on the statement the screen sets itself.
    RowsSource() = default;
    // A record set of its own, on a statement built each time the records
    // load, so it follows the client, plan or view shown then.
    template <typename Rows>
        requires std::is_invocable_r_v<TabRows, Rows>
    RowsSource(Rows rows) : m_rows(std::move(rows))
    {
    }

    // The same, in a record set the screen holds (the one the program names).
    RowsSource& In(platform::Recordset& rs)
    {
        m_held = &rs;
        return *this;
    }
    static RowsSource Held(platform::Recordset& rs) { return RowsSource().In(rs); }
    // The same, stored after the checks by a store of the screen's own in
    // place of the template's (a note whose text is a row of its own,
    // written in the same transaction).
    RowsSource& StoredBy(std::function<void()> store)
    {
        m_store = std::move(store);
        return *this;
    }
    // The rows of another tab, shown and written on this one.
    static RowsSource OfTab(int tab)
    {
        RowsSource source;
        source.m_kind = Kind::OtherTab;
        source.m_tab = tab;
        return source;
    }
    static RowsSource Own(OwnData data)
    {
        RowsSource source;
        source.m_kind = Kind::Own;
        source.m_own = std::move(data);
        return source;
    }
    // Save runs STEP once the tab part's checks pass, in place of the
    // template's checks of the boxes and its store; the step tells the user how it went.
    static RowsSource Step(std::function<void()> step)
    {
        RowsSource source;
        source.m_kind = Kind::Step;
        source.m_step = std::move(step);
        return source;
    }

    Kind kind() const { return m_kind; }
    // The statement builder; empty when the screen sets the statement itself.
    const std::function<TabRows()>& Rows() const { return m_rows; }
    // The screen's own store; empty: the template's.
    const std::function<void()>& Store() const { return m_store; }
    // The record set the screen holds; null: the form's own.
    platform::Recordset* HeldRecordset() const { return m_held; }
    int OtherTab() const { return m_tab; }
    const OwnData& OwnSteps() const { return m_own; }
    const std::function<void()>& SaveStep() const { return m_step; }

private:
    Kind m_kind = Kind::Records;
    std::function<TabRows()> m_rows;
    std::function<void()> m_store;
    platform::Recordset* m_held = nullptr;
    int m_tab = -1;
    OwnData m_own;
    std::function<void()> m_step;
};
