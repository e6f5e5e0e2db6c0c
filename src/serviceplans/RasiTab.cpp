/*
 * Builds the two frames of the RASI tab from a constant table of fields and carries a plan's lines
 * between a PlanLines and the boxes. RasiTabFields gives the field table, BuildRasiTab makes the
 * boxes from it, and ShowPlanLines and TypedPlanLines find those boxes again by object name. The
 * names spelled out in the tables must therefore match those BoxName composes. The boxes have to
 * be built before lines are shown or read, because a box that is not found is passed over when
 * showing and gives an empty text when reading.
 */
#include "serviceplans/RasiTab.h"

#include "forms/controls/ControlKinds.h"
#include "rules/Formatting.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <span>

namespace {

// These counts must match the sizes of the arrays in PlanLines, which the loops below index by
// line without a check of their own.
constexpr int kRasiLines = 4;
constexpr int kMilestoneLines = 3;
// What a person column of the RASI table holds: a longer name is refused by
// a server database, so the box takes no more.
constexpr int kPersonLength = 100;

// The boxes of a RASI line, left to right, and their column labels.
constexpr std::array<const char*, 4> kPersonBoxes{"txtPersonResponsible", "txtPersonAuthority", "txtPersonSupport",
                                                  "txtPersonInformed"};
// Labels, prompts, kPersonBoxes and the rows of kPersonNames share one column order: index 1 is
// the authority in all four. A column moved in one must be moved in the others.
constexpr std::array<const char*, 4> kPersonLabels{"Responsible For:", "Has the Authority:", "Will Provide Support:",
                                                   "Needs to be Informed:"};

using Names = std::array<const char*, kRasiLines>;
// The first index is the column and the second the line, so kPersonNames[1][2] is
// "txtPersonAuthority_2".
constexpr std::array<Names, 4> kPersonNames{{
    {"txtPersonResponsible_0", "txtPersonResponsible_1", "txtPersonResponsible_2", "txtPersonResponsible_3"},
    {"txtPersonAuthority_0", "txtPersonAuthority_1", "txtPersonAuthority_2", "txtPersonAuthority_3"},
    {"txtPersonSupport_0", "txtPersonSupport_1", "txtPersonSupport_2", "txtPersonSupport_3"},
    {"txtPersonInformed_0", "txtPersonInformed_1", "txtPersonInformed_2", "txtPersonInformed_3"},
}};
constexpr std::array<const char*, 4> kPersonPrompts{
    "Please enter the Person Who is Responsible", "Please enter the Person Who Has the Authority",
    "Please enter the Person to Provide Support", "Please enter the Person to be Informed"};

constexpr std::array<const char*, kMilestoneLines> kMilestoneNames{"txtMilestone_0", "txtMilestone_1",
                                                                   "txtMilestone_2"};
constexpr std::array<const char*, kMilestoneLines> kMilestoneDateNames{"txtMilestoneDate_0", "txtMilestoneDate_1",
                                                                       "txtMilestoneDate_2"};
constexpr std::array<const char*, kMilestoneLines> kMilestoneCaptions{"1st Milestone:", "2nd Milestone:",
                                                                      "3rd Milestone:"};
using MilestonePrompts = std::array<const char*, kMilestoneLines>;

// 4 lines of 4 boxes and 3 milestones of 2 boxes make 22 fields, exactly as many as TabFields
// fills.
constexpr int kFieldCount = kRasiLines * 4 + kMilestoneLines * 2;

// The tab's boxes in Tab order: the RASI lines one by one, left to right,
// then each milestone and its date.
constexpr std::array<FieldSpec, kFieldCount> TabFields(const MilestonePrompts& milestonePrompts)
{
    std::array<FieldSpec, kFieldCount> fields{};
    std::size_t i = 0;
    for (int line = 0; line < kRasiLines; ++line)
        for (std::size_t box = 0; box < kPersonNames.size(); ++box)
            fields[i++] = FieldSpec{kPersonNames[box][line], "", nullptr, FieldKind::Text, kPersonPrompts[box]};
    for (int line = 0; line < kMilestoneLines; ++line) {
        // LinesField belongs with the cast to QPlainTextEdit in BuildMilestonesFrame; change the
        // one only together with the other.
        fields[i++] = FieldSpec{kMilestoneNames[line], kMilestoneCaptions[line], nullptr, FieldKind::Text,
                                milestonePrompts[line], LinesField};
        fields[i++] = FieldSpec{kMilestoneDateNames[line], "Date to be completed:", nullptr, FieldKind::Date,
                                "Please enter the Date to be Completed"};
    }
    return fields;
}

// The two tables differ only in their milestone prompts. They are constants that last for the
// whole run, so the span handed to FieldTable stays valid.
constexpr auto kNumberedFields = TabFields({"Please enter Milestone 1", "Please enter Milestone 2",
                                            "Please enter Milestone 3"});
constexpr auto kDescribedFields = TabFields({"Please enter the Milestone 1 Description",
                                             "Please enter the Milestone 2 Description",
                                             "Please enter the Milestone 3 Description"});

// BoxName("txtMilestone", 1) gives "txtMilestone_1", the same text as the entry in
// kMilestoneNames.
QString BoxName(const char* array, int element) { return QString::fromLatin1(array) + u'_' + QString::number(element); }

// The search goes through all levels below the form, so a caller can pass the whole plan screen,
// as RasiPart does, and not just the page.
QWidget* Box(const QWidget* form, const char* array, int element)
{
    return form->findChild<QWidget*>(BoxName(array, element));
}

QString BoxText(const QWidget* form, const char* array, int element)
{
    const QWidget* box = Box(form, array, element);
    return box ? ControlText(box) : QString();
}

void SetBoxText(QWidget* form, const char* array, int element, const QString& text)
{
    if (QWidget* box = Box(form, array, element))
        SetControlText(box, text);
}

// A frame without a caption of its own, headed by a blue label across its
// top, as the plan screens head their frames.
QGroupBox* HeadedFrame(QWidget* page, const char* name, const char* headingName, const QString& heading,
                       QGridLayout*& grid, int columns)
{
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(frame);
    auto* label = new QLabel(heading, frame);
    label->setObjectName(QString::fromLatin1(headingName));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    // The heading fills row 0 across all columns, so callers place their own widgets from row 1
    // on.
    grid->addWidget(label, 0, 0, 1, columns);
    return frame;
}

QGroupBox* BuildRasiFrame(QWidget* page, const FieldTable& fields)
{
    QGridLayout* grid = nullptr;
    const int columns = static_cast<int>(kPersonLabels.size());
    QGroupBox* frame = HeadedFrame(page, "fraRASI", "lblRASI", QStringLiteral("RASI Assignments:"), grid, columns);
    for (int column = 0; column < columns; ++column) {
        grid->addWidget(new QLabel(QString::fromUtf8(kPersonLabels[column]), frame), 1, column);
        grid->setColumnStretch(column, 1);
    }
    for (int line = 0; line < kRasiLines; ++line)
        for (int column = 0; column < static_cast<int>(kPersonNames.size()); ++column) {
            // The cast is not checked at run time: it relies on MakeField making a QLineEdit for a
            // Text field without LinesField.
            auto* box = static_cast<QLineEdit*>(MakeField(frame, fields[kPersonNames[column][line]]));
            box->setMaxLength(kPersonLength);
            grid->addWidget(box, line + 2, column);
        }
    return frame;
}

// A completion date is rewritten as MM/DD/YYYY when the box is left; a text
// that is no date empties the box, which is what a save would store.
void RewriteDateOnLeaving(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        // A read-only box is not being edited, so its text stays as shown even when the focus
        // passes through it.
        if (!box->isReadOnly())
            SetControlText(box, FormatDateValue(box->text()));
    });
}

QGroupBox* BuildMilestonesFrame(QWidget* page, const FieldTable& fields)
{
    QGridLayout* grid = nullptr;
    QGroupBox* frame = HeadedFrame(page, "fraMilestones", "lblMilestones", QStringLiteral("Milestones:"), grid, 2);
    // Only the milestone column stretches; the date column keeps to the width its boxes need.
    grid->setColumnStretch(0, 1);
    // Each milestone and its date under their captions, the date at the right.
    for (int line = 0; line < kMilestoneLines; ++line) {
        const FieldSpec& milestone = fields[kMilestoneNames[line]];
        auto* text = static_cast<QPlainTextEdit*>(MakeField(frame, milestone));
        // Room for three lines of text; a longer milestone scrolls.
        text->setFixedHeight(text->fontMetrics().lineSpacing() * 3 + 2 * text->frameWidth()
                             + 2 * static_cast<int>(text->document()->documentMargin()));
        const FieldSpec& date = fields[kMilestoneDateNames[line]];
        auto* dateBox = static_cast<QLineEdit*>(MakeField(frame, date));
        // The sample text has one digit more than MM/DD/YYYY, so a full date fits with some room
        // to spare in the font in use.
        dateBox->setMaximumWidth(dateBox->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
        RewriteDateOnLeaving(dateBox);
        const int row = 1 + 2 * line;
        grid->addWidget(MakeFieldCaption(frame, milestone, text), row, 0, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(MakeFieldCaption(frame, date, dateBox), row, 1, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(text, row + 1, 0);
        // Without the top alignment the one-line date box would sit halfway down beside the taller
        // milestone box.
        grid->addWidget(dateBox, row + 1, 1, Qt::AlignTop);
    }
    return frame;
}

} // namespace

void BuildRasiTab(QWidget* page)
{
    const FieldTable fields = RasiTabFields();
    // A widget takes only one layout, and RasiPart::Build has already given the page one; a new
    // one is made just for a page that has none.
    auto* layout = qobject_cast<QBoxLayout*>(page->layout());
    if (!layout)
        layout = new QVBoxLayout(page);
    layout->addWidget(BuildRasiFrame(page, fields));
    layout->addWidget(BuildMilestonesFrame(page, fields));
    // The stretch takes up the spare height, so the frames stay together at the top of the page.
    layout->addStretch(1);
}

FieldTable RasiTabFields() { return RasiTabFields(MilestonePrompt::Numbered); }

// The choice changes prompts only; names, order and kinds are the same, so showing and reading the
// lines work alike with either table.
FieldTable RasiTabFields(MilestonePrompt milestones)
{
    return FieldTable(std::span<const FieldSpec>(milestones == MilestonePrompt::Numbered ? kNumberedFields
                                                                                         : kDescribedFields));
}

void ShowPlanLines(QWidget* form, const PlanLines& lines)
{
    // Every box is set, an empty one to an empty text: nothing of the lines
    // shown before stays behind.
    for (int line = 0; line < kRasiLines; ++line) {
        const RasiLine& rasi = lines.rasi[line];
        // Pointers avoid copying the texts; their order must follow kPersonBoxes, or a name would
        // show in another column.
        const std::array<const QString*, 4> texts{&rasi.responsible, &rasi.authority, &rasi.support, &rasi.informed};
        for (std::size_t box = 0; box < kPersonBoxes.size(); ++box)
            SetBoxText(form, kPersonBoxes[box], line, *texts[box]);
    }
    for (int line = 0; line < kMilestoneLines; ++line) {
        SetBoxText(form, "txtMilestone", line, lines.milestones[line].milestone);
        SetBoxText(form, "txtMilestoneDate", line, lines.milestones[line].date);
    }
}

// Fills in the texts only. The Sequences stay unset and the stored counts 0, as the boxes do not
// carry them, so SavePlanLines is also given the lines read earlier and matches the two place by
// place.
PlanLines TypedPlanLines(const QWidget* form)
{
    PlanLines lines;
    // The braces fill RasiLine in the order its members are declared, which kPersonBoxes follows:
    // responsible, authority, support, informed.
    for (int line = 0; line < kRasiLines; ++line)
        lines.rasi[line] = {BoxText(form, kPersonBoxes[0], line), BoxText(form, kPersonBoxes[1], line),
                            BoxText(form, kPersonBoxes[2], line), BoxText(form, kPersonBoxes[3], line)};
    // The date is taken just as it stands in its box; whether it is a date is decided when the
    // lines are saved.
    for (int line = 0; line < kMilestoneLines; ++line)
        lines.milestones[line] = {BoxText(form, "txtMilestone", line), BoxText(form, "txtMilestoneDate", line)};
    return lines;
}
