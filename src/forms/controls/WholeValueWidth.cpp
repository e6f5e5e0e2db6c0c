/*
 * Gives a one-line box a minimum width that fits its widest value. KeepRoomFor stores that value
 * on the box as a property and sets the width once; an event filter then measures again on each
 * font or style change.
 */
#include "forms/controls/WholeValueWidth.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>

namespace {

constexpr char kWidest[] = "intakeWidestValue";

void Apply(QLineEdit* box)
{
    box->setMinimumWidth(WidthToShow(box, box->fontMetrics(), box->property(kWidest).toString()));
}

// The room follows the box's type when the font size changes after the box
// was made.
class RoomKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                Apply(box);
        // False passes the event on, so the box still handles the change itself.
        return false;
    }
};

} // namespace

int WidthToShow(const QLineEdit* box, const QFontMetrics& metrics, const QString& text)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    return metrics.horizontalAdvance(text) + 2 * frame + 4 + margins.left() + margins.right() + 2;
}

void KeepRoomFor(QLineEdit* box, const QString& widest)
{
    // One filter serves all boxes: it holds no state, as each box carries its own text.
    static auto* keeper = new RoomKeeper;
    box->setProperty(kWidest, widest);
    box->removeEventFilter(keeper);
    box->installEventFilter(keeper);
    Apply(box);
}
