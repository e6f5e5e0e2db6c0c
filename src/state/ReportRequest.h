#pragma once

#include <QDate>
#include <QString>

// How a report is output: 3 printed, 4 shown and then written to a PDF file
// the user names, 5 written to the text file and shown; 2 (or any other
// value) shown.
enum OutputMode { OutputView = 2, OutputPrint = 3, OutputPdf = 4, OutputText = 5 };

// One report run, passed as a value from the calling screen through the
// report menu to the statement and the layout. The screen fills what it
// shows (its report context); the menu adds the report, its title, the
// period and the output. Nothing a report prints is read from elsewhere.
struct ReportRequest {
    // The case note a printout of one note shows (its client and Sequence),
    // or for the status report printout the status report shown (Sequence;
    // 0: every status report of the plan).
    struct Note {
        QString socSecNo;
        long sequence = 0;
    };

    int number = 0;
    QString title;
    QDate start;                // the period, both ends
    QDate end;
    QString socSecNo;           // the client the screen shows
    int serviceID = 0;          // its plan; 0 when none is chosen
    long authorizationID = 0;   // StateAuthorization.ID of the shown row; below 1 is none
    Note note;
    long userID = 0;            // the signed-in user (UserNames.ID)
    int outputMode = OutputView;
};

// The request of a screen that shows no client: the signed-in user
// (UserNames.ID) alone.
ReportRequest SignedInUserReportRequest(long userId);
