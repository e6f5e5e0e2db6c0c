#pragma once

#include "forms/template/RecordForm.h"

// Where a tab's rows come from, one small source of each kind that the
// template asks as it loads, shows, modifies, cancels and saves the tab
// (RecordForm::SourceOf makes them from the screen's declared RowsSource).

// The template's own steps on the tab's own record set.
class RecordForm::TabSource {
public:
    explicit TabSource(int tab) : m_tab(tab) {}
    virtual ~TabSource() = default;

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
    // Save chosen: the tab part's checks, the typed boxes and the required
    // fields, then the store (UpdateFields).
    virtual void SaveChosen(RecordForm& form, TabPart* part);
    // After the checks; modeBefore is the mode the tab was saved in. A
    // refused save keeps the tab's mode: the edit goes on.
    virtual void Save(RecordForm& form, int modeBefore);

protected:
    const int m_tab;
};

// A tab showing its own record set's rows, stored by the template or by a
// store of the screen's own.
class RecordForm::OwnRows : public TabSource {
public:
    OwnRows(int tab, std::function<void()> store) : TabSource(tab), m_store(std::move(store)) {}

    void Save(RecordForm& form, int modeBefore) override;

private:
    const std::function<void()> m_store;
};

// A tab showing and writing another tab's row (the plan's row on every plan tab).
class RecordForm::OtherTabRows : public TabSource {
public:
    OtherTabRows(int tab, int rowsTab) : TabSource(tab), m_rowsTab(rowsTab) {}

    int RowsTab() const override { return m_rowsTab; }
    // A tab without a query of its own counts the rows it shows.
    void Loaded(RecordForm& form) override;

private:
    const int m_rowsTab;
};

// A tab whose data lives outside the record sets: the screen loads, shows
// and stores it (OwnData); the tab's record set is left alone.
class RecordForm::KeptData : public TabSource {
public:
    KeptData(int tab, OwnData own) : TabSource(tab), m_own(std::move(own)) {}

    // Read first; one not read is told and shows none.
    void Load() override { m_own.load(); }
    // Whether it has what it belongs to decides whether it shows as a record.
    void Loaded(RecordForm& form) override;
    void Show(RecordForm& form) override;
    // Without what it belongs to there is nothing to modify.
    void Modify(RecordForm& form) override;
    void Cancel(RecordForm& form) override;
    void Save(RecordForm& form, int modeBefore) override;

private:
    const OwnData m_own;
};

// A tab whose Save is a step of the screen's own, not a row stored.
class RecordForm::SaveStep : public TabSource {
public:
    SaveStep(int tab, std::function<void()> step) : TabSource(tab), m_step(std::move(step)) {}

    // Once the part's checks pass the step runs; it tells the user how it went.
    void SaveChosen(RecordForm& form, TabPart* part) override;

private:
    const std::function<void()> m_step;
};
