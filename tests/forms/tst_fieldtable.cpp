// A screen's field table builds what it declares: the captioned rows of the
// form in the table's order (fields beside another on its row, a check box
// that carries its caption on a row of its own, a field without a caption
// made but left to the screen), each caption the buddy of its control, the
// kind of control each field is, its binding and its status-bar prompt, and
// the Tab order of the table; what its boxes take from the clipboard.
#include "support/TestSession.h"
#include "forms/fields/FieldTable.h"
#include "forms/template/RecordForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using Kind = RecordForm::FieldKind;

const FieldSpec kFields[] = {
    {"txtCode", "Office &Number:", "OfficeNo", Kind::Number, "Please enter the Office Number", KeyField},
    {"txtName", "Office Name:", "OfficeName", Kind::Text, "Please enter the Office Name"},
    {"txtCity", "City, State && ZIP", "City", Kind::Text, "Please enter the City"},
    {"txtState", "", "State", Kind::Upper, "Please enter the State", BesideField},
    {"txtZIP", "", "ZIP", Kind::Zip, "Please enter the Zipcode", BesideField},
    {"cboRegion", "&Region:", "RegionID", Kind::Combo, "Please select a Region"},
    {"chkActive", "Active?", "Active", Kind::Check, "Office is Active", CaptionOnBox},
    {"txtStaff", "Staff:", "Staff", Kind::Number, "Please enter the Staff", CountField},
    {"txtNotes", "N&otes:", "Notes", Kind::Text, nullptr, LinesField},
    {"txtOpened", "", nullptr, Kind::Date, "Date Opened (Calculated)"},
};

// A form of offices laid out as a plain form of rows from its table.
class frmTestFieldTable : public RecordForm {
public:
    frmTestFieldTable() : RecordForm(TestSession(), QStringLiteral("frmTestFieldTable"), QStringLiteral("Test Field Table"))
    {
        auto* page = new QWidget(this);
        rows = new QFormLayout(page);
        AddFieldRows(rows, page, kFields);
        setCentralWidget(page);
        DeclareFields(0, kFields);
    }
    using RecordForm::Bindings;
    using RecordForm::FieldPrompt;

    QFormLayout* rows = nullptr;
};

// The object names of the controls of a row's field side, left to right.
QStringList FieldNames(QLayoutItem* item)
{
    if (!item)
        return {};
    if (item->widget())
        return {item->widget()->objectName()};
    QStringList names;
    if (QLayout* inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            names << FieldNames(inner->itemAt(i));
    return names;
}

QString ClassOf(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w))
        return QStringLiteral("list");
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("check");
    if (qobject_cast<const QPlainTextEdit*>(w))
        return QStringLiteral("lines");
    if (qobject_cast<const QLineEdit*>(w))
        return QStringLiteral("box");
    return QString::fromLatin1(w->metaObject()->className());
}

// What the clipboard offers, by the name of a test row's offer.
QMimeData* Offer(const QString& offer, const QString& text)
{
    auto* data = new QMimeData;
    if (offer == QLatin1String("picture"))
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    else if (offer == QLatin1String("page markup"))
        data->setHtml(text);
    else if (offer == QLatin1String("markdown first")) {
        data->setData(QStringLiteral("text/markdown"), text.toUtf8());
        data->setText(text);
    } else if (offer == QLatin1String("text"))
        data->setText(text);
    return data;  // "nothing": no format at all, as a desktop's clipboard before anything was copied
}

} // namespace

class TestFieldTable : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");  // empty: no caption on the row
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("number") << 0 << "Office &Number:" << QStringList{"txtCode"};
        QTest::newRow("name") << 1 << "Office Name:" << QStringList{"txtName"};
        QTest::newRow("city, state and ZIP")
            << 2 << "City, State && ZIP" << QStringList{"txtCity", "txtState", "txtZIP"};
        QTest::newRow("region") << 3 << "&Region:" << QStringList{"cboRegion"};
        QTest::newRow("active, its caption on the box") << 4 << QString() << QStringList{"chkActive"};
        QTest::newRow("staff") << 5 << "Staff:" << QStringList{"txtStaff"};
        QTest::newRow("notes") << 6 << "N&otes:" << QStringList{"txtNotes"};
    }
    void rows()
    {
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QStringList, controls);
        frmTestFieldTable form;
        QCOMPARE(form.rows->rowCount(), 7);  // the date without a caption is the screen's to place
        QCOMPARE(FieldNames(form.rows->itemAt(row, QFormLayout::FieldRole)), controls);
        auto* label = form.rows->itemAt(row, QFormLayout::LabelRole)
            ? qobject_cast<QLabel*>(form.rows->itemAt(row, QFormLayout::LabelRole)->widget())
            : nullptr;
        if (caption.isEmpty()) {
            QVERIFY(!label);
            return;
        }
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        // The caption's access key focuses the first control of its row.
        QCOMPARE(label->buddy(), form.findChild<QWidget*>(controls.first()));
    }

    // Each field as its table line declares it: the control it is, its
    // binding (none without a column) and its prompt.
    void fields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("txtCode") << "txtCode" << "box" << "OfficeNo" << int(Kind::Number)
                                 << "Please enter the Office Number";
        QTest::newRow("txtState") << "txtState" << "box" << "State" << int(Kind::Upper) << "Please enter the State";
        QTest::newRow("txtZIP") << "txtZIP" << "box" << "ZIP" << int(Kind::Zip) << "Please enter the Zipcode";
        QTest::newRow("cboRegion") << "cboRegion" << "list" << "RegionID" << int(Kind::Combo)
                                   << "Please select a Region";
        QTest::newRow("chkActive") << "chkActive" << "check" << "Active" << int(Kind::Check) << "Office is Active";
        QTest::newRow("txtNotes") << "txtNotes" << "lines" << "Notes" << int(Kind::Text) << QString();
        QTest::newRow("txtOpened") << "txtOpened" << "box" << QString() << -1 << "Date Opened (Calculated)";
    }
    void fields()
    {
        QFETCH(QString, name);
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(int, kind);
        QFETCH(QString, prompt);
        frmTestFieldTable form;
        QWidget* w = form.findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(ClassOf(w), control);
        const QList<RecordForm::FieldBinding> bindings = form.Bindings(0);
        const auto bound = std::find_if(bindings.begin(), bindings.end(),
                                        [&](const RecordForm::FieldBinding& b) { return b.control == name; });
        if (column.isEmpty()) {
            QVERIFY(bound == bindings.end());
        } else {
            QVERIFY(bound != bindings.end());
            QCOMPARE(bound->column, column);
            QCOMPARE(int(bound->kind), kind);
        }
        QCOMPARE(form.FieldPrompt(w), prompt);
        if (auto* list = qobject_cast<QComboBox*>(w))
            QVERIFY(!list->isEditable());  // chosen, never typed
        if (auto* check = qobject_cast<QCheckBox*>(w))
            QCOMPARE(check->text(), QStringLiteral("Active?"));
        if (auto* lines = qobject_cast<QPlainTextEdit*>(w))
            QVERIFY(lines->tabChangesFocus());
    }

    // Paste into a box takes the clipboard's plain text only; an empty
    // clipboard (no format at all) or one without text leaves the box as it
    // was, and characters no box can show are left out.
    void paste_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        for (const char* box : {"txtNotes", "txtName"}) {
            const QByteArray b(box);
            QTest::newRow(b + ": nothing") << box << "nothing" << QString() << "kept";
            QTest::newRow(b + ": picture") << box << "picture" << QString() << "kept";
            QTest::newRow(b + ": page markup only") << box << "page markup" << "<b>bold</b>" << "kept";
            QTest::newRow(b + ": text") << box << "text" << " and more" << "kept and more";
            QTest::newRow(b + ": markdown first") << box << "markdown first" << " **as typed**" << "kept **as typed**";
        }
        QTest::newRow("txtNotes: lines") << "txtNotes" << "text" << "\r\nJob fair\r\nat the center" << "kept\nJob fair\nat the center";
        QTest::newRow("txtNotes: control characters")
            << "txtNotes" << "text" << QString::fromUtf8(" a\0b\x07\x1b\tc", 8) << "kept ab\tc";
    }
    void paste()
    {
        QFETCH(QString, box);
        QFETCH(QString, offer);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        frmTestFieldTable form;  // not shown: loading would read the field rules
        QWidget* w = form.findChild<QWidget*>(box);
        QVERIFY(w);
        auto* lines = qobject_cast<QPlainTextEdit*>(w);
        auto* line = qobject_cast<QLineEdit*>(w);
        if (lines) {
            lines->setPlainText(QStringLiteral("kept"));
            lines->moveCursor(QTextCursor::End);
        } else {
            line->setText(QStringLiteral("kept"));
        }
        w->setFocus();
        QApplication::clipboard()->setMimeData(Offer(offer, text));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
        const QString once = lines ? lines->toPlainText() : line->text();
        if (offer == QLatin1String("text") || offer == QLatin1String("markdown first"))
            QCOMPARE(once, shown + shown.mid(4));  // the two keys pasted it twice
        else
            QCOMPARE(once, shown);
    }

    // The bound fields in the table's order, and Tab through them in it.
    void tableOrder()
    {
        frmTestFieldTable form;
        QStringList bound;
        for (const RecordForm::FieldBinding& b : form.Bindings(0))
            bound << b.control;
        const QStringList inOrder{"txtCode",   "txtName",   "txtCity",  "txtState", "txtZIP",
                                  "cboRegion", "chkActive", "txtStaff", "txtNotes"};
        QCOMPARE(bound, inOrder);
        QStringList tabbed;
        for (QWidget* w = form.findChild<QWidget*>(inOrder.first()); w && tabbed.size() < inOrder.size();
             w = w->nextInFocusChain())
            if (inOrder.contains(w->objectName()))
                tabbed << w->objectName();
        QCOMPARE(tabbed, inOrder);
    }
};

QTEST_MAIN(TestFieldTable)
#include "tst_fieldtable.moc"
