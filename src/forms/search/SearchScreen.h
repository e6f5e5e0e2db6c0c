#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// Search state handed back by the search dialog.
extern QString gSearchText;    // empty: the search was cancelled
extern int gSearchOption;      // 0 to 2, the option chosen

// The shared search dialog: a search text and up to three search options,
// whose captions the calling form sets (an empty caption hides the option).
class SearchScreen : public QDialog {
    Q_OBJECT
public:
    explicit SearchScreen(QWidget* parent = nullptr);

    void SetOptionCaption(int option, const QString& caption);
    QString OptionCaption(int option) const;
    // True once an option was chosen or the window closed: the dialog is then unloaded.
    bool UnloadRequested() const { return m_unloadRequested; }

    void ChooseOption(int option);  // cmdOption click
    void CancelSearch();            // cmdReturn click

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_searchText;
    QPushButton* m_options[3];
    QLabel* m_captions[3];
    QPushButton* m_return;
    QStatusBar* m_statusBar;
    bool m_unloadRequested = false;
    bool m_closingFromCode = false;
};

// Shows the search dialog modally with these captions (three at most; an
// empty or missing one hides that option) and unloads it when an option was
// chosen; the answer is in gSearchText and gSearchOption. It opens over
// the window it searches (OVER), on that window's screen.
void ShowSearchScreen(const QStringList& captions, const QWidget* over = nullptr);
