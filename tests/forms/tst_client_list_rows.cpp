// The client list's items as it holds them: names kept as UTF-8 bytes and
// handed out whole (non-ASCII, beyond the 16-bit plane, past 255 bytes), the
// longest names found by their characters rather than their bytes, one
// client put where its name sorts, and every key found again, the first item
// of a key where several share it.
#include "forms/clientlist/ClientList.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

QString Items(const ClientListModel& model)
{
    QStringList items;
    for (int i = 0; i < model.rowCount(); ++i)
        items << model.index(i, 0).data().toString() + u'=' + model.index(i, 0).data(Qt::UserRole).toString();
    return items.join(u'|');
}

ClientRows RowsOf(const QList<std::pair<int, QString>>& items)
{
    ClientRows rows;
    for (const auto& [key, text] : items)
        rows.Append(key, text.toUtf8());
    return rows;
}

} // namespace

class TestClientListRows : public QObject {
    Q_OBJECT

private slots:
    // Names of every kind side by side, each after a name of another length:
    // each comes back whole, with its own key and its length in characters.
    void namesComeBackWhole()
    {
        const QStringList names{
            QStringLiteral("Adams, Ann"),
            QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"),
            QStringLiteral("N\u00fa\u00f1ez-Guti\u00e9rrez, Jos\u00e9 Mar\u00eda"),
            QStringLiteral("\u674e, \u5c0f\u9f8d"),
            QString::fromUtf8("\U0001D49Cdams, \U0001D49Cnn"),  // beyond the 16-bit plane: two units each
            QString(254, u'x'),  // the longest length kept in one byte
            QString(255, u'y'),  // the shortest kept in four
            QString(300, u'\u00e9') + QStringLiteral(", \u00c5se"),
            QString(),
            QStringLiteral("Zane, Zed"),
        };
        ClientRows rows;
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(rows.Append(i * 7 - 3, names[i].toUtf8()));
        rows.Insert(1, 99, QByteArrayLiteral("Aaron, Al"));
        rows.Erase(0);
        QCOMPARE(rows.size(), size_t(names.size()));
        QCOMPARE(rows.Text(0), QStringLiteral("Aaron, Al"));
        QCOMPARE(rows.Key(0), 99);
        for (int i = 1; i < names.size(); ++i) {
            const auto row = static_cast<size_t>(i);
            QCOMPARE(rows.Text(row), names[i]);
            QCOMPARE(rows.Key(row), i * 7 - 3);
            QCOMPARE(rows.TextLength(row), names[i].size());
        }
    }

    // The drop-down is made as wide as the names of the most characters: a
    // name of many two- and four-byte characters counts its characters.
    void theLongestNamesAreCountedInCharacters()
    {
        QList<std::pair<int, QString>> items;
        for (int i = 0; i < 40; ++i)
            items.append({i, QStringLiteral("Smith, Jo%1").arg(i % 10)});  // 10 characters
        const QString accented = QStringLiteral("\u00d1\u00fa\u00f1\u00e9z-\u00d8ster-\u00c5berg, \u00c5s\u00e6");  // 22 characters, 34 bytes
        const QString ascii = QStringLiteral("Abernathy-Ouellette, Jean-Christophe");  // 36 characters
        const QString wide = QString::fromUtf8("\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C"
                                               "\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C"
                                               "\U0001D49C\U0001D49C\U0001D49C\U0001D49C, Al");  // 40 units, 76 bytes
        const QString greek = QStringLiteral("\u0391\u03b8\u03b1\u03bd\u03b1\u03c3\u03af\u03bf\u03c5, \u0395\u03bb\u03ad\u03bd\u03b7");  // 16 characters, 30 bytes
        items.insert(5, {100, greek});
        items.insert(20, {101, accented});
        items.insert(30, {102, ascii});
        items.append({103, wide});
        ClientListModel model;
        model.Replace(RowsOf(items));
        QCOMPARE(model.LongestTexts(1), QStringList{wide});
        QCOMPARE(model.LongestTexts(4), (QStringList{wide, ascii, accented, greek}));
        // Names of the same length: the first listed.
        QCOMPARE(model.LongestTexts(5).last(), QStringLiteral("Smith, Jo0"));
    }

    // One client put where its name sorts (by last name, then first, without
    // regard to case), moved when renamed, taken out without a name; keys
    // found again after every change, the first item of a key shared.
    void oneClientIsPutInItsSortedPlace()
    {
        ClientListModel model;
        model.Replace(RowsOf({{12345678, QStringLiteral("Adams, Ann")},
                              {223456789, QStringLiteral("Baker, Bob")},
                              {0, QStringLiteral("Baker, Bob")},
                              {-5, QStringLiteral("Clark, Cy")},
                              {0, QStringLiteral("Zane, Zed")}}));
        QCOMPARE(model.RowOfKey(0), 2);
        QCOMPARE(model.RowOfKey(-5), 3);
        QCOMPARE(model.RowOfKey(qint64(1) << 32), -1);  // no item holds a key past 32 bits
        QCOMPARE(model.RowOfKey(qint64(12345678) + (qint64(1) << 32)), -1);

        model.Put(111223333, QStringLiteral("baker, Al"));
        model.Put(412345678, QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
        model.Put(512345678, QStringLiteral("Baker-\u00d3lafsd\u00f3ttir, J\u00f3hanna"));
        model.Put(612345678, QStringLiteral("Adams"));  // no first name
        QCOMPARE(Items(model),
                 QStringLiteral("Adams=612345678|Adams, Ann=12345678|baker, Al=111223333|Baker, Bob=223456789|Baker, Bob=0|"
                                "Baker-\u00d3lafsd\u00f3ttir, J\u00f3hanna=512345678|Clark, Cy=-5|"
                                "Rodriguez-Villanueva, Maria Guadalupe=412345678|Zane, Zed=0"));
        QCOMPARE(model.RowOfKey(412345678), 7);
        QCOMPARE(model.RowOfKey(0), 4);

        // Renamed: the item moves; the same name again changes nothing.
        model.Put(12345678, QStringLiteral("Young, Ann"));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.Put(12345678, QStringLiteral("Young, Ann"));
        QCOMPARE(removed.size(), 0);
        QCOMPARE(model.RowOfKey(12345678), 7);
        QCOMPARE(model.index(7, 0).data().toString(), QStringLiteral("Young, Ann"));
        // Gone: taken out.
        model.Put(223456789, QString());
        QCOMPARE(model.RowOfKey(223456789), -1);
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(model.RowOfKey(0), 2);
        QCOMPARE(model.RowOfKey(-5), 4);
    }

    // Many keys alike in their low or high bits are all found, at their rows.
    void everyKeyIsFound()
    {
        ClientRows rows;
        const int count = 70000;
        for (int i = 0; i < count; ++i)
            rows.Append(i % 3 == 0 ? i << 14 : (i % 3 == 1 ? -i : 2000000000 + i), QByteArrayLiteral("Doe, Jo"));
        ClientListModel model;
        model.Replace(std::move(rows));
        for (int i = 0; i < count; ++i) {
            const qint64 key = i % 3 == 0 ? i << 14 : (i % 3 == 1 ? -i : 2000000000 + i);
            QCOMPARE(model.RowOfKey(key), i);
        }
        QCOMPARE(model.RowOfKey(1), -1);
        QCOMPARE(model.RowOfKey(1999999999), -1);
        model.Clear();
        QCOMPARE(model.RowOfKey(0), -1);
        QCOMPARE(model.LongestTexts(3), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestClientListRows)
#include "tst_client_list_rows.moc"
