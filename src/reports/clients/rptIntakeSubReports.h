#pragma once

#include "reports/base/ReportFrame.h"

#include <algorithm>

// The sub-reports of the intake printout, each bound by the printout to its
// own statement and printing one block per row; an empty one prints nothing.
namespace intake_layout {

constexpr double kWidth = 10800;  // portrait letter with 720 side margins

report::Font CaptionFont();
report::Font ValueFont();

// Places the captions and fields of a block row by row, left to right: a
// caption is as wide as its text, and each control starts where the one
// before it ended (or at a position given with At).
class Rows {
public:
    explicit Rows(report::Section& section, double top = 0) : m_s(section), m_y(top) {}
    double Y() const { return m_y; }
    // The next row, HEIGHT below this one, from the left edge.
    void Next(double height = 270)
    {
        m_y += height;
        m_x = 0;
    }
    // Goes on at X (a column of the block), or further right where the
    // caption before it is wider than its column, so no two overlap.
    Rows& At(double x)
    {
        m_x = std::max(x, m_x);
        return *this;
    }
    report::Control* Caption(const QString& text);
    report::Control* Heading(const QString& text);
    // A field WIDTH wide bound to COLUMN (named "txt" + COLUMN unless NAME
    // is given), never past the block's right edge.
    report::Control* Value(const QString& column, double width, const QString& format = {}, const QString& name = {});
    // A caption and a check box bound to COLUMN (to nothing when empty).
    report::Control* Check(const QString& caption, const QString& column, const QString& name = {});
    // A label set by code, WIDTH wide.
    report::Control* Computed(const QString& name, double width);
    // A rule across the block.
    void Rule(const QString& name);

private:
    report::Control* Text(const QString& text, const report::Font& font, const QString& prefix);
    report::Section& m_s;
    double m_y;
    double m_x = 0;
    int m_labels = 0;
};

// Income and benefits with the monthly wage and the total monthly income.
class SubIncome : public ReportFrame {
public:
    SubIncome();
    void Format(report::Section& section) override;
};

// The department's authorizations.
class subAuthorization : public ReportFrame {
public:
    subAuthorization();
    void Format(report::Section& section) override;
};

// Current or previous employers.
class subEmployer : public ReportFrame {
public:
    subEmployer();
    void Format(report::Section& section) override;
};

// The computer at home or at work.
class subTechnology : public ReportFrame {
public:
    subTechnology();
};

} // namespace intake_layout
