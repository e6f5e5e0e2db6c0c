// A run of a layout: opens its data, runs its report start, flows its
// sections onto pages and runs its report end.
#include "platform/report/Paginator.h"

namespace report {

using namespace engine;

Document RunReport(Report& report)
{
    Document doc;
    doc.paper = report.Page.PaperSize();
    doc.orientation = report.Page.orientation;
    doc.paperKind = report.Page.paper;
    doc.margins = QMarginsF(report.Page.leftMargin, report.Page.topMargin, report.Page.rightMargin, report.Page.bottomMargin);
    report.PrintWidth = report.Page.PrintableWidth();
    report.SetCancelled(false);

    RunContext ctx;
    DataSource& data = report.DataControl;
    if (!data.Source.isEmpty()) {
        data.Reset();
        try {
            data.Open(*ctx.ConnectionFor(data.ConnectionString));
        } catch (const platform::DataError& e) {
            data.SetFailed(e.Description());
        }
    }
    report.SetRunState(data.IsEmpty() ? -1 : 0, 1);
    bool go = true;
    Hook(report, QStringLiteral("ReportStart"), [&] { go = report.ReportStart(); });
    if (!go || report.Cancelled()) {
        doc.cancelled = true;
        return doc;
    }
    Engine engine(ctx);
    Paginator pages(report, engine, ctx, doc);
    engine.beforeSection = [&](Section& section, bool breakBefore) {
        if (section.kind != SectionKind::Detail || section.columnCount <= 1)
            pages.BreakBefore(breakBefore);
    };
    engine.Flow(report, report.PrintWidth, [&](Block&& b) { pages.Place(std::move(b)); });
    if (report.Cancelled()) {
        doc.cancelled = true;
        doc.pages.clear();
        return doc;
    }
    pages.Finish();
    Hook(report, QStringLiteral("ReportEnd"), [&] { report.ReportEnd(); });
    doc.faults = std::move(ctx.faults);
    return doc;
}

} // namespace report
