// The message box dialog as it shows a request: wide enough for its whole
// title beside a short text, its text with CR LF as line breaks, and its
// buttons by the request's style.
#include "platform/system/MessageBox.h"
#include "platform/ui/MessageBoxDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace platform;

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void titleShownWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("placement, nothing to report")
            << "Employment Information for Job Placement & Retention" << "Nothing to report";
        QTest::newRow("a long title and a short question")
            << "Occupational Skills Training Vocational Service Plan" << "Delete?";
        QTest::newRow("a short title") << "Case Closure" << "Nothing to report";
    }
    void titleShownWhole()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        const std::unique_ptr<QMessageBox> box = BuildMessageBox({text, vbOKOnly | vbInformation, title});
        box->show();
        QCOMPARE(box->windowTitle(), title);
        // The title bar holds the title, often in bold, beside the window's
        // icon and its three buttons, each about as wide as two lines are tall.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(title) + 8 * QFontMetrics(QApplication::font()).height();
        QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 px, %2 needed").arg(box->width()).arg(needed)));
    }

    // A text's CR LF is a line break; the buttons are those of the style,
    // the default one as the style says.
    void textAndButtons()
    {
        const std::unique_ptr<QMessageBox> box = BuildMessageBox(
            {QStringLiteral("Record changed\r\nSave it?"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Intake")});
        QCOMPARE(box->text(), QStringLiteral("Record changed\nSave it?"));
        QCOMPARE(box->buttons().size(), 2);
        QVERIFY(box->button(QMessageBox::Yes));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    }
};

QTEST_MAIN(TestMessageBoxes)

#include "tst_message_boxes.moc"
