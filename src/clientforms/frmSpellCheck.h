#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class SpellingSession;

// The spelling dialog: shows each word the dictionary does not know in its
// sentence and lets the user take a suggestion, type a replacement, leave the
// word (once or everywhere) or stop. Every answer goes straight into the
// session's text, so stopping keeps the corrections made so far.
class frmSpellCheck : public QDialog {
    Q_OBJECT

public:
    explicit frmSpellCheck(SpellingSession& session, QWidget* parent = nullptr);

    // Shows the first unknown word; false (and the dialog accepted) when the
    // text has none.
    bool Start();

    // Runs the whole check modally. True when it ran to the end, false when
    // the user stopped it.
    static bool Run(SpellingSession& session, QWidget* parent);

private slots:
    void IgnoreWord();
    void IgnoreAllWords();
    void ChangeWord();
    void ChangeAllWords();
    void SuggestionChosen();
    void ChangeToEdited(const QString& text);

private:
    bool ShowNext();
    void ShowCurrent();

    SpellingSession& m_session;
    QTextEdit* txtContext;
    QLineEdit* txtChangeTo;
    QListWidget* lstSuggestions;
    QPushButton* cmdIgnore;
    QPushButton* cmdIgnoreAll;
    QPushButton* cmdChange;
    QPushButton* cmdChangeAll;
    QPushButton* cmdCancel;
    QLabel* lblNotInDictionary;
};
