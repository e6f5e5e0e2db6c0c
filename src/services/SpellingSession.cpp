/*
 * Walks a text word by word, asks Hunspell about each word that qualifies and applies the user's
 * answers to the session's own copy. FindWord decides what counts as a word, and both Words and
 * Next rely on it, so a listing and a check agree. A session holds a cursor, m_position, and the
 * word awaiting an answer, m_current; Next sets m_current, and an answer clears it and moves the
 * cursor past it. The session keeps only a reference to its Speller, which must outlive it.
 */
#include "services/SpellingSession.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

namespace {

// Process-wide overrides. They are read while a Speller is being constructed, so a later change
// does not reach one already open.
QString g_affixPath;
QString g_dictionaryPath;

// Where the system's dictionaries are installed.
const char* const kDictionaryFolders[] = {"/usr/share/hunspell/", "/usr/share/myspell/", "/usr/share/myspell/dicts/"};
const char* const kDictionaryName = "en_US";

QString SystemDictionary(const char* extension)
{
    for (const char* folder : kDictionaryFolders) {
        const QString path = QLatin1String(folder) + QLatin1String(kDictionaryName) + QLatin1String(extension);
        if (QFileInfo(path).isFile())
            return path;
    }
    // With no file found, the first folder's path is still returned; the constructor then finds it
    // unreadable and leaves the Speller closed.
    return QLatin1String(kDictionaryFolders[0]) + QLatin1String(kDictionaryName) + QLatin1String(extension);
}

bool IsApostrophe(QChar c) { return c == u'\'' || c == u'\u2019'; }

// The next word worth checking at or after `from`; false when none is left.
bool FindWord(const QString& text, qsizetype from, qsizetype& start, qsizetype& length)
{
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        // A word starts only where no letter or digit stands before it.
        if (i > 0 && text.at(i - 1).isLetterOrNumber()) {
            // In "3rd" the r follows a digit and the d follows a letter, so neither starts a word
            // and the whole piece is passed over.
            ++i;
            continue;
        }
        qsizetype j = i;
        // An apostrophe belongs to the word only when a letter follows: "don't" is one word of
        // length 5, while the closing quote in 'dogs' stays outside.
        while (j < n
               && (text.at(j).isLetterOrNumber() || (IsApostrophe(text.at(j)) && j + 1 < n && text.at(j + 1).isLetter())))
            ++j;
        // The blank-separated piece the word stands in.
        qsizetype pieceStart = i;
        while (pieceStart > 0 && !text.at(pieceStart - 1).isSpace())
            --pieceStart;
        qsizetype pieceEnd = j;
        while (pieceEnd < n && !text.at(pieceEnd).isSpace())
            ++pieceEnd;
        const QString piece = text.mid(pieceStart, pieceEnd - pieceStart);
        if (piece.contains(u'@') || piece.contains(QLatin1String("://"))
            || piece.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
            // Jumps past the whole piece; going on from j would offer the remaining parts of the
            // address as words.
            i = pieceEnd;
            continue;
        }
        const QString word = text.mid(i, j - i);
        bool digits = false;
        bool lower = false;
        for (const QChar c : word) {
            digits = digits || c.isDigit();
            lower = lower || c.isLower();
        }
        // "OST" has no lower-case letter and is skipped, but a single capital such as "I" is still
        // checked.
        if (digits || (!lower && word.size() > 1)) {
            i = j;
            continue;
        }
        start = i;
        length = j - i;
        return true;
    }
    return false;
}

// Works on a copy, so the dictionary sees the straight apostrophe while the session's text keeps
// the curly one.
QString Normalized(QString word)
{
    word.replace(u'\u2019', u'\'');
    return word;
}

} // namespace

// -- Speller ------------------------------------------------------------------

void Speller::SetDefaultDictionary(const QString& affixPath, const QString& dictionaryPath)
{
    g_affixPath = affixPath;
    g_dictionaryPath = dictionaryPath;
}

QString Speller::DefaultAffixPath() { return g_affixPath.isEmpty() ? SystemDictionary(".aff") : g_affixPath; }

QString Speller::DefaultDictionaryPath()
{
    return g_dictionaryPath.isEmpty() ? SystemDictionary(".dic") : g_dictionaryPath;
}

Speller::Speller(const QString& affixPath, const QString& dictionaryPath)
{
    // Each path falls back on its own, so a caller may give one and leave the other to the
    // default.
    const QString aff = affixPath.isEmpty() ? DefaultAffixPath() : affixPath;
    m_dictionaryPath = dictionaryPath.isEmpty() ? DefaultDictionaryPath() : dictionaryPath;
    // Hunspell opens whatever it is given without complaint: a missing file
    // would make every word unknown, so it is checked here.
    if (!QFileInfo(aff).isReadable() || !QFileInfo(m_dictionaryPath).isReadable())
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                            QFile::encodeName(m_dictionaryPath).constData());
    // The dictionary names its own encoding, and words must be passed to it in that form. No name
    // counts as UTF-8; any other name is handled as Latin-1.
    const QString encoding = QString::fromLatin1(m_hunspell->get_dic_encoding()).trimmed();
    m_utf8 = encoding.isEmpty() || encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

// Defined here because the header only forward-declares Hunspell, and unique_ptr needs the
// complete type to delete it.
Speller::~Speller() = default;

QByteArray Speller::Encode(const QString& text) const { return m_utf8 ? text.toUtf8() : text.toLatin1(); }

QString Speller::Decode(const std::string& text) const
{
    return m_utf8 ? QString::fromStdString(text) : QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool Speller::Check(const QString& word) const
{
    // Without a dictionary every word passes, so a session runs to the end without stopping.
    if (!m_hunspell)
        return true;
    const QByteArray bytes = Encode(Normalized(word));
    return m_hunspell->spell(std::string(bytes.constData(), std::size_t(bytes.size())));
}

QStringList Speller::Suggest(const QString& word) const
{
    QStringList suggestions;
    if (!m_hunspell)
        return suggestions;
    const QByteArray bytes = Encode(Normalized(word));
    for (const std::string& s : m_hunspell->suggest(std::string(bytes.constData(), std::size_t(bytes.size()))))
        suggestions << Decode(s);
    return suggestions;
}

// -- SpellingSession ----------------------------------------------------------

SpellingSession::SpellingSession(const Speller& speller, QString text)
    : m_speller(speller), m_text(std::move(text)), m_original(m_text)
{
}

QList<QPair<qsizetype, qsizetype>> SpellingSession::Words(const QString& text)
{
    QList<QPair<qsizetype, qsizetype>> words;
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype from = 0;
    while (FindWord(text, from, start, length)) {
        words.append({start, length});
        // Continuing at the word's end gives {0, 3} and {4, 3} for "The cat".
        from = start + length;
    }
    return words;
}

// The cursor stays put when a word is found, so calling Next again without an answer finds the
// same word again.
bool SpellingSession::Next()
{
    qsizetype start = 0;
    qsizetype length = 0;
    while (FindWord(m_text, m_position, start, length)) {
        const QString word = m_text.mid(start, length);
        if (const auto change = m_changeAll.constFind(word); change != m_changeAll.cend()) {
            m_text.replace(start, length, *change);
            // The cursor lands behind the replacement, which is therefore not checked itself. A
            // replacement that contains the old word cannot loop: a word at 4 replaced by five
            // characters continues at 9.
            m_position = start + change->size();
            continue;
        }
        if (m_ignored.contains(word) || m_speller.Check(word)) {
            m_position = start + length;
            continue;
        }
        m_current = Misspelling{start, length, word, m_speller.Suggest(word)};
        return true;
    }
    // The cleared m_current has start -1, which turns any further answer into a no-op.
    m_position = m_text.size();
    m_current = Misspelling{};
    return false;
}

void SpellingSession::Ignore()
{
    if (m_current.start >= 0)
        m_position = m_current.start + m_current.length;
    m_current = Misspelling{};
}

void SpellingSession::IgnoreAll()
{
    if (m_current.start < 0)
        return;
    // Stored before Ignore clears m_current. The match is exact, so "Teh" and "teh" are ignored
    // separately.
    m_ignored.insert(m_current.word);
    Ignore();
}

// Callers make sure a word is current. m_current is cleared last because the replacement may be a
// reference to one of its own suggestions.
void SpellingSession::Replace(const QString& replacement)
{
    m_text.replace(m_current.start, m_current.length, replacement);
    m_position = m_current.start + replacement.size();
    m_current = Misspelling{};
}

void SpellingSession::Change(const QString& replacement)
{
    if (m_current.start < 0)
        return;
    Replace(replacement);
}

void SpellingSession::ChangeAll(const QString& replacement)
{
    if (m_current.start < 0)
        return;
    // Recorded before Replace clears the word. Later occurrences are changed by Next; those
    // already passed stay as they are.
    m_changeAll.insert(m_current.word, replacement);
    Replace(replacement);
}

QString SpellingSession::Context(qsizetype* wordStart) const
{
    if (m_current.start < 0) {
        if (wordStart)
            *wordStart = -1;
        return {};
    }
    constexpr qsizetype reach = 60;
    // A word at 100 of length 5 in a long text gives 40 to 165, and both ends then move outwards
    // to the nearest blank.
    qsizetype from = qMax<qsizetype>(0, m_current.start - reach);
    qsizetype to = qMin(m_text.size(), m_current.start + m_current.length + reach);
    // Whole words at both ends.
    while (from > 0 && !m_text.at(from - 1).isSpace())
        --from;
    while (to < m_text.size() && !m_text.at(to).isSpace())
        ++to;
    if (wordStart)
        *wordStart = m_current.start - from;
    return m_text.mid(from, to - from);
}
