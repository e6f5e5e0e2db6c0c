// The toolbar pictures, the company logo of the report layouts and the spell
// check.
#include "services/CompanyLogo.h"
#include "state/MessageState.h"
#include "services/Pictures.h"
#include "state/ProgramIdentity.h"
#include "clientforms/SpellCheck.h"
#include "services/SpellingSession.h"
#include "clientforms/frmSpellCheck.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenTitle.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

// Lets QVariant carry a TwipsRect, which QtTest needs for a data column of that type.
Q_DECLARE_METATYPE(TwipsRect)

char* toString(const TwipsRect& r)
{
    // QCOMPARE uses this text when two rectangles differ, and frees it with delete[]. qstrdup
    // allocates to match.
    return qstrdup(qPrintable(QStringLiteral("left %1 top %2 width %3 height %4").arg(r.left).arg(r.top).arg(r.width).arg(r.height)));
}

namespace {

// An image element of a report layout, as the logo routines see it.
struct FakeImage : ReportImage {
    // Chooses which kind of element the fake plays: one that scales its picture itself, or one
    // whose box has to be fitted to the picture by the caller.
    bool canZoom = false;
    bool zoom = false;
    bool visible = true;
    // One inch square, as an inch has 1440 twips. The expected rectangles below are worked out
    // from this box.
    TwipsRect box{100, 200, 1440, 1440};
    QImage picture;
    // No alignment code is negative in these tests, so -1 means that none was set.
    int alignment = -1;
    bool stretch = false;

    bool SetZoomMode() override
    {
        // Refusing zoom mode is the signal for the logo routines to compute the geometry
        // themselves.
        zoom = canZoom;
        return canZoom;
    }
    void SetVisible(bool v) override { visible = v; }
    long Left() const override { return box.left; }
    long Top() const override { return box.top; }
    long Width() const override { return box.width; }
    long Height() const override { return box.height; }
    void SetGeometry(long left, long top, long width, long height) override { box = {left, top, width, height}; }
    void SetPicture(const QImage& p) override { picture = p; }
    void SetPictureAlignment(int code) override { alignment = code; }
    void SetStretch(bool s) override { stretch = s; }
};

// A picture of the given size in pixels at 96 dots per inch (15 twips a pixel).
void WritePicture(const QString& path, int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    // 3780 dots per metre * 0.0254 is about 96 dots per inch. At 15 twips a pixel, 200 x 100
    // pixels make 3000 x 1500 twips.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QVERIFY(image.save(path, format));
}

// The logo search goes by file name alone, so the content need not be a picture.
void Touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// The spelling tests that need real words ask this first and skip themselves where no dictionary
// can be opened.
bool HasDictionary() { return Speller().IsOpen(); }

// Answers the spelling dialog: each step is "ignore", "ignoreall",
// "change:<text>", "changeall:<text>" or "cancel", taken one per word shown.
class DialogDriver : public QObject {
public:
    // SpellCheck does not return until its dialog is done, so the test cannot click in between.
    // The timer ticks inside the event loop that runs meanwhile and does the clicking. Create the
    // driver before calling SpellCheck.
    explicit DialogDriver(QStringList steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        // An interval of 0 ticks whenever the event loop has nothing else to do, and the timer
        // repeats, so one driver serves all the words of a check.
        m_timer.start(0);
    }
    // Gets the whole text of the context box, one entry for each step taken. The tests use its
    // length to count the words that were shown.
    QStringList shownWords;
    QStringList Remaining() const { return m_steps; }

private:
    void Step()
    {
        frmSpellCheck* dialog = nullptr;
        // The dialog is made inside SpellCheck and the driver has no pointer to it, so it is
        // looked up among the open windows on each tick.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmSpellCheck*>(w); d && d->isVisible())
                dialog = d;
        // A tick that finds no visible dialog uses up no step.
        if (!dialog || m_steps.isEmpty())
            return;
        // Taken off the list before the click, so that Remaining is empty exactly when all the
        // steps were carried out.
        const QString step = m_steps.takeFirst();
        const QString word = dialog->findChild<QTextEdit*>(QStringLiteral("txtContext"))->toPlainText();
        shownWords << word;
        auto click = [dialog](const char* name) { dialog->findChild<QPushButton*>(QLatin1String(name))->click(); };
        // Everything after the first colon: "change:The" gives "The", and "ignore" gives an empty
        // text.
        const QString argument = step.section(u':', 1);
        // Matches both "change:" and "changeall:". The replacement has to be in the box before the
        // button is clicked.
        if (step.startsWith(QLatin1String("change")))
            dialog->findChild<QLineEdit*>(QStringLiteral("txtChangeTo"))->setText(argument);
        if (step == QLatin1String("ignore"))
            click("cmdIgnore");
        else if (step == QLatin1String("ignoreall"))
            click("cmdIgnoreAll");
        else if (step.startsWith(QLatin1String("changeall:")))
            click("cmdChangeAll");
        else if (step.startsWith(QLatin1String("change:")))
            click("cmdChange");
        else
            click("cmdCancel");
    }

    QStringList m_steps;
    QTimer m_timer;
};

} // namespace

// The pictures, the logo and the spell check share little beyond the program's globals. Titles are
// set once for all tests, while the program folder and the default dictionary are changed by
// single tests and put back in cleanup.
class TestPicturesSpelling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::SetPauseScale(0);
        gAppTitle = QStringLiteral("Client Intake");
        // pictureNotFound expects this as the title of its message box.
        gScreenTitle = QStringLiteral("Case Notes");
    }

    void cleanup()
    {
        gProgramFolder.clear();
        // missingSpeller points the default at files that do not exist. Without this reset, a
        // spelling test that ran after it would find no dictionary.
        Speller::SetDefaultDictionary(QString(), QString());
    }

    void drawnPictures_data()
    {
        QTest::addColumn<QString>("key");
        // The rows come from the program's own list, so a key added there is tested without a
        // change here.
        for (const QString& key : ToolbarPictureKeys())
            QTest::newRow(qPrintable(key)) << key;
    }
    void drawnPictures()
    {
        QFETCH(QString, key);
        QVERIFY(!ToolbarPicture(key).isNull());
        for (int size : {16, 32}) {
            const QImage image = DrawnPicture(key, size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // Something is drawn, and it stays inside the picture with a
            // transparent background around it.
            int painted = 0;
            // Counts the pixels that are not fully transparent.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    painted += qAlpha(image.pixel(x, y)) > 0;
            // At 16 pixels a side more than 25 of the 256 must be painted, at 32 more than 102 of
            // the 1024. The upper limit below asks for at least one transparent pixel.
            QVERIFY2(painted > size * size / 10, qPrintable(QStringLiteral("%1 painted pixels").arg(painted)));
            QVERIFY(painted < size * size);
        }
    }

    void pictureStore()
    {
        // Every toolbar button key has its own picture.
        const QStringList buttons = {"new", "open", "modify", "save", "cancel", "delete", "cut", "copy", "paste", "print",
                                     "preview", "movefirst", "moveprior", "movenext", "movelast", "search", "findnext",
                                     "return", "exit", "help"};
        QSet<QByteArray> distinct;
        for (const QString& key : ToolbarPictureKeys()) {
            const QImage image = DrawnPicture(key, 32).toImage();
            // The raw pixels serve as the set's entry. All images are drawn at the same size, so
            // two keys with the same drawing would fall together and make the count too small.
            distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(distinct.size(), ToolbarPictureKeys().size());
        QSet<QString> fromIndexes;
        for (int index = 0; index < 24; ++index) {
            const QString key = PictureStoreKey(index);
            // An index has an image exactly when it has a key, so gaps in the numbering must
            // answer with a null picture.
            QCOMPARE(PictureStoreImage(index).isNull(), key.isEmpty());
            if (!key.isEmpty())
                fromIndexes.insert(key);
        }
        for (const QString& key : buttons)
            QVERIFY2(fromIndexes.contains(key), qPrintable(key));
        // The indexes the toolbars and the report menu name.
        QCOMPARE(PictureStoreKey(21), QStringLiteral("modify"));
        QCOMPARE(PictureStoreKey(15), QStringLiteral("cancel"));
        QCOMPARE(PictureStoreKey(22), QStringLiteral("pdf"));
        // 16 and 20 are gaps inside the range, and 24 is the first index past the loop above.
        QVERIFY(PictureStoreKey(16).isEmpty() && PictureStoreKey(20).isEmpty() && PictureStoreKey(24).isEmpty());
        QVERIFY(ToolbarPicture(QStringLiteral("nothing")).isNull());
    }

    void logoFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << QString();
        // The JPG is created first, so the order in which the files appear cannot be what decides.
        QTest::newRow("GIF before JPG") << QStringList{"CompanyLogo.JPG", "CompanyLogo.GIF"} << QStringLiteral("CompanyLogo.GIF");
        QTest::newRow("BMP before JPG") << QStringList{"CompanyLogo.jpg", "CompanyLogo.bmp"} << QStringLiteral("CompanyLogo.bmp");
        // Letter case is ignored in the search, but the answer carries the name as it is on disk.
        QTest::newRow("small letters") << QStringList{"companylogo.jpg"} << QStringLiteral("companylogo.jpg");
        QTest::newRow("other kinds are not logos") << QStringList{"CompanyLogo.PNG", "Logo.GIF"} << QString();
    }
    void logoFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        TestFolder folder;
        gProgramFolder = folder.Path();
        for (const QString& f : files)
            Touch(folder.Path() + f);
        // Without a logo the answer is an empty string, not the bare folder.
        QCOMPARE(CompanyLogoFile(), expected.isEmpty() ? QString() : folder.Path() + expected);
    }

    void fitPicture_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<TwipsRect>("expected");
        const QSizeF wide(3000, 1500), tall(1000, 4000), square(500, 500);
        // The box: left 100, top 200, 1440 square.
        QTest::newRow("wide, centred") << wide << 2 << TwipsRect{100, 560, 1440, 720};
        QTest::newRow("wide, top left") << wide << 0 << TwipsRect{100, 200, 1440, 720};
        // Code 1 puts all the free height above the picture: 200 + 720 = 920.
        QTest::newRow("wide, bottom right") << wide << 1 << TwipsRect{100, 920, 1440, 720};
        // Here the height limits: 1440 / 4000 = 0.36 gives a width of 360. Of the 1080 twips left
        // over, half goes to the left: 100 + 540 = 640.
        QTest::newRow("tall, centred") << tall << 2 << TwipsRect{640, 200, 360, 1440};
        // A code without a meaning of its own falls back to the top left corner.
        QTest::newRow("tall, other code") << tall << 7 << TwipsRect{100, 200, 360, 1440};
        // A picture smaller than the box is enlarged to fill it.
        QTest::newRow("same proportions") << square << 2 << TwipsRect{100, 200, 1440, 1440};
    }
    void fitPicture()
    {
        QFETCH(QSizeF, picture);
        QFETCH(int, alignment);
        QFETCH(TwipsRect, expected);
        QCOMPARE(FitPicture(picture, TwipsRect{100, 200, 1440, 1440}, alignment), expected);
    }

    void companyLogo_data()
    {
        QTest::addColumn<bool>("canZoom");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<TwipsRect>("expected");
        // A logo of 200 x 100 pixels in the 1440-twip square box at (100, 200).
        QTest::newRow("fitted, centred") << false << 2 << TwipsRect{100, 560, 1440, 720};
        QTest::newRow("fitted, top") << false << 0 << TwipsRect{100, 200, 1440, 720};
        // An element that zooms does the scaling itself, so its box must not be touched.
        QTest::newRow("zoom keeps the box") << true << 2 << TwipsRect{100, 200, 1440, 1440};
    }
    void companyLogo()
    {
        QFETCH(bool, canZoom);
        QFETCH(int, alignment);
        QFETCH(TwipsRect, expected);
        TestFolder folder;
        gProgramFolder = folder.Path();
        ScriptedMessages messages;

        // First without any logo file in the folder.
        FakeImage designed;
        designed.canZoom = canZoom;
        LoadCompanyLogo(designed, qint16(alignment));
        QVERIFY(designed.picture.isNull());  // no logo: the designed picture stays
        QVERIFY(designed.visible);

        WritePicture(folder.Path() + QStringLiteral("CompanyLogo.JPG"), 200, 100, "JPG");
        FakeImage image;
        image.canZoom = canZoom;
        LoadCompanyLogo(image, qint16(alignment));
        QCOMPARE(image.picture.size(), QSize(200, 100));
        QCOMPARE(image.box, expected);
        QVERIFY(image.visible);
        // With zoom the element must be told the alignment, as it places the picture itself.
        // Without zoom the alignment is already part of the new box, and the picture has to
        // stretch to fill it.
        if (canZoom)
            QCOMPARE(image.alignment, alignment);
        else
            QVERIFY(image.stretch);
        // A missing logo is no error and is passed over in silence, unlike a missing picture in
        // pictureNotFound.
        QVERIFY(messages.Shown().isEmpty());
    }

    void pictureNotFound()
    {
        TestFolder folder;
        ScriptedMessages messages;
        FakeImage image;
        LoadPictureFit(folder.Path() + QStringLiteral("gone.bmp"), image, 2, 1440, 1440);
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral(
            "Image was not found at the specified location.  The file may have been renamed or moved.  "
            "Please select a new file name.")});
        QCOMPARE(messages.Shown().first().style, int(vbOKOnly | vbExclamation));
        QCOMPARE(messages.Shown().first().title, QStringLiteral("Case Notes"));
        // The element is hidden, whereas a missing company logo leaves it on show.
        QVERIFY(!image.visible);
        QVERIFY(image.picture.isNull());
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        // An apostrophe between letters, straight or curved, belongs to the word. Quotes around a
        // word do not.
        QTest::newRow("apostrophes") << QStringLiteral("Client's job, don't 'quote' O\u2019Brien") << QStringList{"Client's", "job", "don't", "quote", "O\u2019Brien"};
        QTest::newRow("hyphen splits") << QStringLiteral("follow-up re-serve") << QStringList{"follow", "up", "re", "serve"};
        QTest::newRow("digits and capitals left out") << QStringLiteral("OST on 3rd May, SSN 123, 4x4 a I") << QStringList{"on", "May", "a", "I"};
        QTest::newRow("addresses left out") << QStringLiteral("mail jdoe@exampel.com or www.exampel.org or https://exampel.org/pg now")
                                            << QStringList{"mail", "or", "or", "now"};
        QTest::newRow("other letters") << QStringLiteral("café naïve") << QStringList{"café", "naïve"};
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QStringList found;
        // Words gives positions and lengths within the original text, which is what lets a session
        // replace a word in place.
        for (const auto& [start, length] : SpellingSession::Words(text))
            found << text.mid(start, length);
        QCOMPARE(found, words);
    }

    void checkingLogic()
    {
        if (!HasDictionary())
            QSKIP("The en_US Hunspell dictionary is not installed.");
        const Speller speller;
        QVERIFY(speller.Check(QStringLiteral("received")));
        QVERIFY(!speller.Check(QStringLiteral("recieved")));
        QVERIFY(speller.Suggest(QStringLiteral("recieved")).contains(QStringLiteral("received")));

        // The second line repeats two of the misspellings, to tell the "all" commands from the
        // single ones. OST and 3rd must never come up.
        SpellingSession session(speller, QStringLiteral("Teh client recieved OST servces on 3rd May.\nTeh end, servces."));
        QVERIFY(session.Next());
        QCOMPARE(session.Current().word, QStringLiteral("Teh"));
        QCOMPARE(session.Current().start, qsizetype(0));
        QVERIFY(session.Current().suggestions.contains(QStringLiteral("The")));
        // Also settles the "Teh" of the second line, which is why Next goes on to "recieved".
        session.ChangeAll(QStringLiteral("The"));
        QVERIFY(session.Next());
        QCOMPARE(session.Current().word, QStringLiteral("recieved"));
        session.Change(QStringLiteral("received"));
        QVERIFY(session.Next());
        QCOMPARE(session.Current().word, QStringLiteral("servces"));
        qsizetype at = 0;
        // The word is found again through the offset that Context hands back, since the context
        // may hold more than the word itself.
        QCOMPARE(session.Context(&at).mid(at, 7), QStringLiteral("servces"));
        session.IgnoreAll();
        // The second "Teh" was changed on the way, the second "servces" ignored.
        QVERIFY(!session.Next());
        QCOMPARE(session.Text(), QStringLiteral("The client received OST servces on 3rd May.\nThe end, servces."));
        QVERIFY(session.Changed());

        SpellingSession once(speller, QStringLiteral("Zorpy and zorpy"));
        QVERIFY(once.Next());
        once.Ignore();
        QVERIFY(once.Next());  // ignored once only
        // "Zorpy and " is ten characters long, so this is the second word and not the first one
        // again.
        QCOMPARE(once.Current().start, qsizetype(10));
        once.Ignore();
        QVERIFY(!once.Next());
        QVERIFY(!once.Changed());
    }

    void spellCheckCommand_data()
    {
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("corrected") << false << QStringLiteral("Teh cliant came") << QStringList{"change:The", "change:client"} << false
                                   << QStringLiteral("The client came");
        // The line break has to survive the corrections on the line after it.
        QTest::newRow("typed replacement, multi-line") << true << QStringLiteral("Met with\nclient re jbo serch")
                                                       << QStringList{"change:job", "change:search"} << true
                                                       << QStringLiteral("Met with\nclient re job search");
        // Cancelling leaves "waz" as it was but does not take back the earlier correction.
        QTest::newRow("stopped keeps what was corrected") << false << QStringLiteral("Teh cat waz here")
                                                          << QStringList{"change:The", "cancel"} << false
                                                          << QStringLiteral("The cat waz here");
        QTest::newRow("ignored") << true << QStringLiteral("Teh end") << QStringList{"ignore"} << false << QStringLiteral("Teh end");
        QTest::newRow("nothing to correct") << false << QStringLiteral("All is well") << QStringList{} << false
                                            << QStringLiteral("All is well");
    }
    void spellCheckCommand()
    {
        QFETCH(bool, multiline);
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        QFETCH(bool, quiet);
        QFETCH(QString, expected);
        if (!HasDictionary())
            QSKIP("The en_US Hunspell dictionary is not installed.");
        // The case-note journal, whose boxes carry its title.
        QWidget form;
        platform::SetScreenTitle(&form, QStringLiteral("Case Notes"));
        // Both kinds of box belong to form, which deletes them, so there is no delete here.
        QWidget* box = multiline ? static_cast<QWidget*>(new QPlainTextEdit(text, &form)) : new QLineEdit(text, &form);
        ScriptedMessages messages;
        DialogDriver driver(steps);
        const bool stopped = steps.contains(QStringLiteral("cancel"));
        // SpellCheck answers false only for the row that cancels. A check with nothing to correct
        // counts as completed.
        QCOMPARE(SpellCheck(box, quiet), !stopped);
        QVERIFY(driver.Remaining().isEmpty());
        // One dialog stop for each step: no word was shown twice and none was missed.
        QCOMPARE(driver.shownWords.size(), steps.size());
        const QString result = multiline ? static_cast<QPlainTextEdit*>(box)->toPlainText() : static_cast<QLineEdit*>(box)->text();
        QCOMPARE(result, expected);
        // Stopped, the check is not complete: nothing says it is.
        if (quiet || stopped) {
            QVERIFY(messages.Shown().isEmpty());
        } else {
            QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Spell Check is complete")});
            QCOMPARE(messages.Shown().first().style, int(vbOKOnly));
            QCOMPARE(messages.Shown().first().title, QStringLiteral("Case Notes"));
        }
    }

    void missingSpeller()
    {
        TestFolder folder;
        // Neither file exists in the fresh folder, so the speller cannot be opened.
        Speller::SetDefaultDictionary(folder.Path() + QStringLiteral("xx.aff"), folder.Path() + QStringLiteral("xx.dic"));
        QLineEdit box(QStringLiteral("Teh text stays"));
        ScriptedMessages messages;
        SpellCheck(&box, false);
        QCOMPARE(box.text(), QStringLiteral("Teh text stays"));
        // Exactly one message: the notice that checking is not available must not be followed by
        // one saying that it is complete.
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY(messages.Shown().first().prompt.startsWith(QStringLiteral("Spell Check is not available")));
        QCOMPARE(messages.Shown().first().style, int(vbOKOnly | vbExclamation));
    }
};

QTEST_MAIN(TestPicturesSpelling)
#include "tst_pictures_spelling.moc"
