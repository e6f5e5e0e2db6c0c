#pragma once

#include <QWidget>

class QLabel;
class QStatusBar;

// The window shown while the program starts: the program title over the
// splash picture and the company lines along the bottom. Fixed size, no
// minimise or maximise button; loading it fills the two labels.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Sets up the window and fills SubTitle and CompanyName.
    void Form_Load();

private:
    QLabel* m_background = nullptr;
    QLabel* m_subTitle = nullptr;
    QLabel* m_companyName = nullptr;
    QStatusBar* m_statusBar = nullptr;
};

// The splash picture, drawn for this program, WIDTH x HEIGHT pixels.
QPixmap SplashPicture(int width, int height);
