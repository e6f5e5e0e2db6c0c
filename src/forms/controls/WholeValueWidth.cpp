#include "forms/fields/WholeValueWidth.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr char kWidest[] = "intakeWidestValue";

// The width the box needs to show TEXT whole: the text, the box's own inner
// margin of 2 pixels a side, its text margins and the style's frame.
int WidthToShow(const QLineEdit* box, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    const int inner = box->fontMetrics().horizontalAdvance(text) + 2 * 2 + margins.left() + margins.right();
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box->sizeHint().height()), box).width();
}

void Apply(QLineEdit* box)
{
    box->setMinimumWidth(WidthToShow(box, box->property(kWidest).toString()));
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
        return false;
    }
};

} // namespace

void KeepRoomFor(QLineEdit* box, const QString& widest)
{
    static auto* keeper = new RoomKeeper;
    box->setProperty(kWidest, widest);
    box->removeEventFilter(keeper);
    box->installEventFilter(keeper);
    Apply(box);
}
