#include "forms/fields/FormControlIndex.h"

#include "forms/controls/ControlKinds.h"

#include <QChildEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace {

// The index of one form, a child of it: it watches every widget of the form
// for a widget added or taken away, and is built again at the next use then.
class ControlIndex : public QObject {
public:
    explicit ControlIndex(QWidget* form) : QObject(form), m_form(form) { setObjectName(QLatin1String(kName)); }

    // Found by its name (the class has no meta-object of its own).
    static ControlIndex* Of(QWidget* form)
    {
        auto* index = static_cast<ControlIndex*>(form->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
        return index ? index : new ControlIndex(form);
    }

    QList<FormControl> Controls()
    {
        if (!m_valid)
            Build();
        return m_controls;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A widget added; a widget of the index taken away (it may be half
        // destroyed by now: only its address is compared).
        const QObject* child = nullptr;
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
            child = static_cast<QChildEvent*>(event)->child();
        if (child && (event->type() == QEvent::ChildAdded ? child->isWidgetType() : m_known.contains(child)))
            m_valid = false;
        return false;
    }

private:
    static constexpr const char* kName = "FormControlIndex";

    void Build()
    {
        for (const QPointer<QWidget>& watched : m_watched)
            if (watched)
                watched->removeEventFilter(this);
        m_watched.clear();
        m_known.clear();
        m_controls.clear();
        m_form->installEventFilter(this);
        m_watched << m_form;
        // Only named controls: the unnamed parts Qt builds inside its widgets
        // (a combo box's editor, a scroll area's viewport) are not the form's.
        for (QWidget* w : m_form->findChildren<QWidget*>()) {
            w->installEventFilter(this);
            m_watched << w;
            m_known.insert(w);
            const QString name = w->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                m_controls.append({w, RuleName(w), KindOf(w)});
        }
        m_valid = true;
    }

    QWidget* const m_form;
    QList<QPointer<QWidget>> m_watched;
    QSet<const QObject*> m_known;
    QList<FormControl> m_controls;
    bool m_valid = false;
};

} // namespace

QList<FormControl> IndexedFormControls(QWidget* form) { return ControlIndex::Of(form)->Controls(); }
