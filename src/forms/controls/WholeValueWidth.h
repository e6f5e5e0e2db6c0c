#pragma once

class QFontMetrics;
class QLineEdit;
class QString;

// A box for a value of a fixed form (a date, a phone number, a Social
// Security number, a ZIP) is never narrower than the widest such value in
// its own type, whatever the font size: read at a glance, it never shows
// the value cut. WIDEST is that value ("00/00/0000").
void KeepRoomFor(QLineEdit* box, const QString& widest);

// The width the one-line BOX needs to show TEXT whole in the font METRICS
// measures: the frame, the box's own margin of two pixels on each side, its
// text margins and room for the caret.
int WidthToShow(const QLineEdit* box, const QFontMetrics& metrics, const QString& text);
