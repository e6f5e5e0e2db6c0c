/*
 * Walks the user through the words the session reports, one at a time. ShowNext moves the session
 * on and ShowCurrent fills the fields from its current word; the answer handlers pass the user's
 * choice to the session and call ShowNext again, until no word is left and the dialog accepts
 * itself. The text and the position in it stay in the session, which is held by reference and so
 * must outlive the dialog. Suggestions reach the session only through txtChangeTo, the one field
 * the change handlers read.
 */
#include "clientforms/frmSpellCheck.h"

#include "services/SpellingSession.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmSpellCheck::frmSpellCheck(SpellingSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpellCheck"));
    setWindowTitle(QStringLiteral("Spelling"));
    setModal(true);

    lblNotInDictionary = new QLabel(QStringLiteral("Not in Dictionary:"), this);
    txtContext = new QTextEdit(this);
    txtContext->setObjectName(QStringLiteral("txtContext"));
    txtContext->setReadOnly(true);
    txtContext->setMaximumHeight(90);

    auto* lblChangeTo = new QLabel(QStringLiteral("C&hange To:"), this);
    txtChangeTo = new QLineEdit(this);
    txtChangeTo->setObjectName(QStringLiteral("txtChangeTo"));
    lblChangeTo->setBuddy(txtChangeTo);

    auto* lblSuggestions = new QLabel(QStringLiteral("Suggestio&ns:"), this);
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    lblSuggestions->setBuddy(lstSuggestions);

    auto makeButton = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // An auto-default button becomes the dialog's default when it gets the focus, and Enter
        // would then press it. Switched off here, Enter in the text field keeps meaning Change.
        button->setAutoDefault(false);
        return button;
    };
    cmdIgnore = makeButton("cmdIgnore", "&Ignore");
    cmdIgnoreAll = makeButton("cmdIgnoreAll", "I&gnore All");
    cmdChange = makeButton("cmdChange", "&Change");
    cmdChangeAll = makeButton("cmdChangeAll", "Change A&ll");
    cmdCancel = makeButton("cmdCancel", "Cancel");
    cmdChange->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblNotInDictionary, 0, 0, 1, 2);
    grid->addWidget(txtContext, 1, 0, 1, 2);
    grid->addWidget(lblChangeTo, 2, 0, 1, 2);
    grid->addWidget(txtChangeTo, 3, 0);
    grid->addWidget(lblSuggestions, 4, 0);
    grid->addWidget(lstSuggestions, 5, 0, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdIgnore);
    buttons->addWidget(cmdIgnoreAll);
    buttons->addSpacing(8);
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdChangeAll);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    // The buttons span rows 3 to 7 and the list rows 5 to 7, so both columns end on the same row.
    grid->addLayout(buttons, 3, 1, 5, 1);

    connect(cmdIgnore, &QPushButton::clicked, this, &frmSpellCheck::IgnoreWord);
    connect(cmdIgnoreAll, &QPushButton::clicked, this, &frmSpellCheck::IgnoreAllWords);
    connect(cmdChange, &QPushButton::clicked, this, &frmSpellCheck::ChangeWord);
    connect(cmdChangeAll, &QPushButton::clicked, this, &frmSpellCheck::ChangeAllWords);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstSuggestions, &QListWidget::currentTextChanged, this, &frmSpellCheck::SuggestionChosen);
    // ChangeWord takes no argument, so Qt drops the clicked item and the replacement still comes
    // from txtChangeTo.
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, &frmSpellCheck::ChangeWord);
    connect(txtChangeTo, &QLineEdit::textChanged, this, &frmSpellCheck::ChangeToEdited);
    resize(460, 320);
}

bool frmSpellCheck::Start() { return ShowNext(); }

bool frmSpellCheck::Run(SpellingSession& session, QWidget* parent)
{
    frmSpellCheck dialog(session, parent);
    // With nothing to correct, ShowNext has already accepted the dialog before it was shown; exec
    // would open it with no word to answer.
    if (!dialog.Start())
        return true;
    return dialog.exec() == QDialog::Accepted;
}

// The accept here ends the exec in Run with Accepted, while Cancel ends it with Rejected; that is
// how Run tells a finished check from a stopped one.
bool frmSpellCheck::ShowNext()
{
    if (!m_session.Next()) {
        accept();
        return false;
    }
    ShowCurrent();
    return true;
}

void frmSpellCheck::ShowCurrent()
{
    const Misspelling& word = m_session.Current();
    qsizetype start = 0;
    const QString context = m_session.Context(&start);
    // The text is cut by its plain offsets first and each piece escaped after, since escaping
    // lengthens it and an unescaped "<" would be read as markup. With "a teh b", start 2 and
    // length 3, the pieces are "a ", "teh" in bold red and " b".
    txtContext->setHtml(context.left(start).toHtmlEscaped() + QStringLiteral("<b><font color=\"#c00000\">")
                        + context.mid(start, word.length).toHtmlEscaped() + QStringLiteral("</font></b>")
                        + context.mid(start + word.length).toHtmlEscaped());
    // Filling the list changes its current row, which would call SuggestionChosen halfway;
    // txtChangeTo is set once below instead.
    lstSuggestions->blockSignals(true);
    lstSuggestions->clear();
    if (word.suggestions.isEmpty())
        lstSuggestions->addItem(QStringLiteral("(no suggestions)"));
    else
        lstSuggestions->addItems(word.suggestions);
    // The disabled state also marks the "(no suggestions)" line as no real choice:
    // SuggestionChosen checks it before copying a row.
    lstSuggestions->setEnabled(!word.suggestions.isEmpty());
    if (!word.suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    lstSuggestions->blockSignals(false);
    // Without a suggestion the field starts with the unknown word itself, ready to be corrected by
    // hand.
    txtChangeTo->setText(word.suggestions.isEmpty() ? word.word : word.suggestions.first());
    txtChangeTo->setFocus();
    txtChangeTo->selectAll();
}

void frmSpellCheck::IgnoreWord()
{
    m_session.Ignore();
    ShowNext();
}

void frmSpellCheck::IgnoreAllWords()
{
    m_session.IgnoreAll();
    ShowNext();
}

void frmSpellCheck::ChangeWord()
{
    // An empty replacement would silently delete the word: the buttons are
    // off then, and a double-click does nothing.
    if (txtChangeTo->text().isEmpty())
        return;
    m_session.Change(txtChangeTo->text());
    ShowNext();
}

void frmSpellCheck::ChangeAllWords()
{
    if (txtChangeTo->text().isEmpty())
        return;
    m_session.ChangeAll(txtChangeTo->text());
    ShowNext();
}

void frmSpellCheck::SuggestionChosen()
{
    // The current item is null when the list has no current row, as after a clear.
    if (auto* item = lstSuggestions->currentItem(); item && lstSuggestions->isEnabled())
        txtChangeTo->setText(item->text());
}

void frmSpellCheck::ChangeToEdited(const QString& text)
{
    // Runs for typed text and for text set by the program alike, so taking a suggestion turns the
    // buttons back on after the field was emptied.
    cmdChange->setEnabled(!text.isEmpty());
    cmdChangeAll->setEnabled(!text.isEmpty());
}
