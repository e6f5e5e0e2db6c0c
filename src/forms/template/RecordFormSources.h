#pragma once

#include "forms/template/RecordForm.h"

// Where a tab's rows come from, one small source of each kind that the
// template asks as it loads, shows, modifies, cancels and saves the tab
// (RecordForm::SourceOf makes them from what the tab's part says).

// The template's own steps on the tab's own record set.
class RecordForm::TabSource {
public:
    TabSource(int tab, const TabPart* part) : m_tab(tab), m_part(part) {}
    virtual ~TabSource() = default;

    // The part the source was made for.
    const TabPart* Part() const { return m_part; }
    // The tab whose record set the tab reads and writes.
    virtual int RowsTab() const { return m_tab; }
    // Before the record sets are read.
    virtual void Load() {}
    // Right after they were read.
    virtual void Loaded(RecordForm&) {}
    // The tab's row (or none) in its fields.
    virtual void Show(RecordForm& form);
    virtual void Modify(RecordForm& form);
    virtual void Cancel(RecordForm& form);
    // After the checks; modeBefore is the mode the tab was saved in. A
    // refused save keeps the tab's mode: the edit goes on.
    virtual void Save(RecordForm& form, int modeBefore);

protected:
    const int m_tab;
    const TabPart* const m_part;
};

// A tab showing its own record set's rows.
class RecordForm::OwnRows : public TabSource {
public:
    using TabSource::TabSource;
};

// A tab showing and writing another tab's row (the plan's row on every plan tab).
class RecordForm::OtherTabRows : public TabSource {
public:
    OtherTabRows(int tab, const TabPart* part, int rowsTab) : TabSource(tab, part), m_rowsTab(rowsTab) {}

    int RowsTab() const override { return m_rowsTab; }
    // A tab without a query of its own counts the rows it shows.
    void Loaded(RecordForm& form) override;

private:
    const int m_rowsTab;
};

// A tab whose data lives outside the record sets: its part loads, shows and
// stores it (TabPart::KeepsOwnData); the tab's record set is left alone.
class RecordForm::OwnData : public TabSource {
public:
    OwnData(int tab, TabPart& part) : TabSource(tab, &part), m_own(part) {}

    // Read first; one not read is told and shows none.
    void Load() override { m_own.Load(); }
    // Whether it has what it belongs to decides whether it shows as a record.
    void Loaded(RecordForm& form) override;
    void Show(RecordForm& form) override;
    // Without what it belongs to there is nothing to modify.
    void Modify(RecordForm& form) override;
    void Cancel(RecordForm& form) override;
    void Save(RecordForm& form, int modeBefore) override;

private:
    TabPart& m_own;
};
