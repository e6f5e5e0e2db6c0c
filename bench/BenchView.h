#pragma once

// View as the user waits for it: the report built as the report menu asks
// for it (its layout, statements and page set-up, PrintReports) until the
// maximised preview window has painted page 1; the window is then closed
// and its run let go. Milliseconds; a View that shows no preview ends the
// benchmark.
#include "BenchSupport.h"
#include "platform/ui/ReportViewer.h"
#include "reportmenu/PrintReports.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

inline double ViewToFirstPage(ReportRequest request)
{
    QElapsedTimer t;
    t.start();
    request.outputMode = OutputView;
    PrintReports(request, TestSession().gDataConnection.get());
    report::ReportViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::ReportViewer*>(w); v && v->isVisible())
            viewer = v;
    if (!viewer) {
        std::fprintf(stderr, "View of report %d showed no preview\n", request.number);
        std::exit(1);
    }
    viewer->repaint();  // painted now, not at the next turn of the event loop
    const double ms = t.nsecsElapsed() / 1e6;
    viewer->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}
