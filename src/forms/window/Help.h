#pragma once

#include <QString>

class QWidget;

// The help file found at start-up; empty when there is none. The help is an
// HTML file: base name + ".html" in the program folder or its "HelpFiles"
// folder, opened in the browser at the topic's anchor ("#ctx-" + context id).
extern QString gHelpFile;

// The web page of the PDF reader named in the documentation message.
extern const QString kPdfReaderSite;

// Finds the help file (the program folder first) and, when there is one,
// makes "Press 'F1' for help on this Form or Highlighted Field" the default hint.
void LocateHelpFile();

// Help Topics/Contents: the topic of the window in front (its "HelpContextID"
// property), or the start of the help when it has none.
void rtnHelpContents(const QString& topic);
// Opens the help at one context id; 0, or no help file, does nothing.
void ShowContextHelp(qint32 contextId);
// The address of a help topic: the help file with the anchor "ctx-" + id (no
// anchor for 0).
QString HelpTopicUrl(qint32 contextId);

// Shows the window's Documentation item ("mnuDocuments") when the
// documentation file (base name + ".PDF") exists; true when it is shown.
bool ShowDocumentsMenu(QWidget* window);
// Opens a document of the program folder (the documentation) with the program
// for PDF files; a document or program that cannot be found is told.
void OpenDocument(const QString& fileName);

// Opens a web address (http or https only) in the browser; an empty address
// does nothing, any other kind is refused with a message. The owner window is
// not needed here.
void OpenWithShell(const QString& target, QWidget* window = nullptr);
// The same, giving the outcome: greater than 32 when the browser was asked to
// open it, 32 or less when not.
int ShellOpen(const QString& target);
