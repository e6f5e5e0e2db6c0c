#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// The spelling engine: Hunspell with the system's American English
// dictionary (/usr/share/hunspell/en_US.aff and .dic).
class Speller {
public:
    // Opens the given dictionary; empty paths take the configured one.
    explicit Speller(const QString& affixPath = {}, const QString& dictionaryPath = {});
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // False when the dictionary could not be found or read.
    bool IsOpen() const { return m_hunspell != nullptr; }
    QString DictionaryPath() const { return m_dictionaryPath; }

    bool Check(const QString& word) const;
    QStringList Suggest(const QString& word) const;

    // The dictionary a Speller opens by default; empty paths restore the
    // system's. Tests point it elsewhere.
    static void SetDefaultDictionary(const QString& affixPath, const QString& dictionaryPath);
    static QString DefaultAffixPath();
    static QString DefaultDictionaryPath();

private:
    QByteArray Encode(const QString& text) const;
    QString Decode(const std::string& text) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_dictionaryPath;
    bool m_utf8 = true;
};

// One word the dictionary does not know, where it stands in the text.
struct Misspelling {
    qsizetype start = -1;
    qsizetype length = 0;
    QString word;
    QStringList suggestions;
};

// A check of one text, word by word: Next() finds the next unknown word,
// and the user's answer (Ignore, IgnoreAll, Change, ChangeAll) is applied
// to the text. Words with digits, words in capitals (abbreviations such as
// OST or EPJDP), e-mail and web addresses are not checked.
class SpellingSession {
public:
    SpellingSession(const Speller& speller, QString text);

    // Moves to the next unknown word; false when the end of the text is
    // reached. Each answer below applies to the current word and clears it. Words that an earlier "change all" named are replaced on the way.
    bool Next();
    const Misspelling& Current() const { return m_current; }

    void Ignore();
    void IgnoreAll();
    void Change(const QString& replacement);
    void ChangeAll(const QString& replacement);

    const QString& Text() const { return m_text; }
    bool Changed() const { return m_text != m_original; }
    // The text around the current word, for showing it in context.
    QString Context(qsizetype* wordStart = nullptr) const;

    // The words of a text, as the check sees them (start, length).
    static QList<QPair<qsizetype, qsizetype>> Words(const QString& text);

private:
    void Replace(const QString& replacement);

    const Speller& m_speller;
    QString m_text;
    QString m_original;
    qsizetype m_position = 0;
    Misspelling m_current;
    QSet<QString> m_ignored;
    QHash<QString, QString> m_changeAll;
};
