// Runs one report as report building would, without the report menu, and
// writes it as a PDF file or as the text output. Every field of the report
// request is an option:
//   reportrun --data DATABASE [--control DATABASE] [--client SSN] [--service N]
//             [--authorization N] [--casenote N] [--casenote-client SSN]
//             [--user N] [--start MM/DD/YYYY] [--end MM/DD/YYYY]
//             [--title TEXT] NUMBER OUTPUT
// OUTPUT ending in .pdf gets the PDF (output mode 4), any other name the text
// output (mode 5). A database is a file (the file-database kind) or a
// connection string. Any message the report shows is printed; a failing run
// prints its error and ends with a code other than 0.
#include "reports/base/ReportFrame.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "tools/ServerPassword.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"
#include "platform/system/MessageBox.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportSetUp.h"
#include "state/DataAccessState.h"
#include "state/ProgramIdentity.h"
#include "state/ReportRequest.h"
#include "state/Session.h"

#include <QGuiApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

QTextStream& Err()
{
    static QTextStream err(stderr);
    return err;
}

QString TargetConnectString(const QString& target)
{
    return target.contains(u'=') ? target : QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + target;
}

// The catalogue name of the report in the control database, or empty.
QString CatalogueTitle(platform::Connection& control, int number)
{
    try {
        platform::Recordset rs;
        rs.Open(QStringLiteral("SELECT ReportName FROM Reports WHERE ReportNumber = ?"), control,
                platform::adOpenStatic, platform::adLockReadOnly, {number});
        if (!rs.Eof())
            return rs.Value(QStringLiteral("ReportName")).toString();
    } catch (const platform::DataError&) {
    }
    return {};
}

bool ReadDate(const QCommandLineParser& args, const QString& option, QDate& date)
{
    if (!args.isSet(option))
        return true;
    date = QDate::fromString(args.value(option), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        Err() << "reportrun: --" << option << " needs a date as MM/DD/YYYY\n";
    return date.isValid();
}

bool IsPdf(const QString& path) { return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0; }

bool WriteOutput(const report::Document& document, const QString& path, const QString& title)
{
    if (IsPdf(path))
        return report::WritePdf(document, path, title);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(report::DocumentText(document).toUtf8());
    return file.commit();
}

// The request a calling screen and the report menu would hand on; false
// when a date option is not a date.
bool ReadRequest(const QCommandLineParser& args, int number, const QString& output, ReportRequest& request)
{
    request.number = number;
    request.title = args.value(QStringLiteral("title"));
    request.socSecNo = args.value(QStringLiteral("client"));
    // A contract report prints its own service unless one is named.
    request.serviceID = args.isSet(QStringLiteral("service")) ? args.value(QStringLiteral("service")).toInt()
                                                              : ContractServiceOf(number);
    request.authorizationID = args.value(QStringLiteral("authorization")).toLong();
    request.note.sequence = args.value(QStringLiteral("casenote")).toLong();
    // The note shown is the client's unless another client is named.
    request.note.socSecNo = args.isSet(QStringLiteral("casenote-client")) ? args.value(QStringLiteral("casenote-client"))
                                                                          : request.socSecNo;
    request.userID = args.value(QStringLiteral("user")).toLong();
    request.outputMode = IsPdf(output) ? OutputPdf : OutputText;
    request.start = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    request.end = QDate::currentDate();
    return ReadDate(args, QStringLiteral("start"), request.start) && ReadDate(args, QStringLiteral("end"), request.end);
}

// Runs the report and writes OUTPUT; returns the exit code.
int Run(Session& session, ReportRequest request, const ReportRegistration& reportCase, const QCommandLineParser& args, const QString& output)
{
    const int number = request.number;
    try {
        QString error;
        PasswordSource password;
        password.file = args.value(QStringLiteral("password-file"));
        password.fromStdin = args.isSet(QStringLiteral("password-stdin"));
        session.gDataConnect = TargetConnectString(WithServerPassword(args.value(QStringLiteral("data")), password, &error));
        if (!error.isEmpty()) {
            Err() << "reportrun: " << error << "\n";
            return 2;
        }
        session.gDataConnection = std::make_unique<platform::Connection>();
        session.gDataConnection->Open(session.gDataConnect);
        QString& title = request.title;
        if (args.isSet(QStringLiteral("control"))) {
            gControlDB = std::make_unique<platform::Connection>();
            gControlDB->Open(TargetConnectString(args.value(QStringLiteral("control"))));
            if (title.isEmpty())
                title = CatalogueTitle(*gControlDB, number);
        }
        if (title.isEmpty())
            title = QStringLiteral("Report %1").arg(number);

        RegisterReportLayouts();
        std::unique_ptr<ReportFrame> layout = CreateReportLayout(reportCase.layout);
        if (!layout) {
            Err() << "reportrun: the layout " << reportCase.layout << " of report " << number << " is not built\n";
            return 1;
        }
        SetUpReport(*layout, reportCase, request, ReportSQL(request));
        const report::Document document = report::RunReport(*layout, session.gDataConnection.get());
        if (document.cancelled) {
            Err() << "reportrun: the report stopped itself; nothing was written\n";
            return 3;
        }
        if (!WriteOutput(document, output, title)) {
            Err() << "reportrun: " << output << " cannot be written\n";
            return 1;
        }
        QTextStream(stdout) << output << ": " << document.pages.size() << " page(s)\n";
        return 0;
    } catch (const report::ReportError& e) {
        Err() << "reportrun: error in " << e.Layout() << (e.Section().isEmpty() ? QString() : u':' + e.Section())
              << ": " << e.Message() << "\n";
    } catch (const platform::DataError& e) {
        Err() << "reportrun: " << e.Number() << " " << e.Description() << "\n";
    } catch (const std::exception& e) {
        Err() << "reportrun: " << e.what() << "\n";
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The layouts measure text with the GUI's fonts; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Session session;
    QGuiApplication app(argc, argv);

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Runs a report and writes it as PDF (OUTPUT ending in .pdf) or text."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("data"), QStringLiteral("The data database: a file or a connection string (without its password)."), QStringLiteral("database")},
        {QStringLiteral("password-file"), QStringLiteral("The server's password: the first line of FILE (else INTAKE_DB_PASSWORD)."), QStringLiteral("file")},
        {QStringLiteral("password-stdin"), QStringLiteral("The server's password: the first line of standard input.")},
        {QStringLiteral("control"), QStringLiteral("The control database (for the report's catalogue name)."), QStringLiteral("database")},
        {QStringLiteral("client"), QStringLiteral("The client's number."), QStringLiteral("ssn")},
        {QStringLiteral("service"), QStringLiteral("The chosen service plan (ServiceID)."), QStringLiteral("n")},
        {QStringLiteral("authorization"), QStringLiteral("The shown row's authorization ID."), QStringLiteral("n")},
        {QStringLiteral("casenote"), QStringLiteral("The shown case note's Sequence (report 6), or the shown status report's (18)."), QStringLiteral("n")},
        {QStringLiteral("casenote-client"), QStringLiteral("The shown case note's client (default: --client)."), QStringLiteral("ssn")},
        {QStringLiteral("user"), QStringLiteral("The signed-in user (UserNames.ID), as reports 1 and 26 print for."), QStringLiteral("n")},
        {QStringLiteral("start"), QStringLiteral("Period start."), QStringLiteral("MM/DD/YYYY")},
        {QStringLiteral("end"), QStringLiteral("Period end."), QStringLiteral("MM/DD/YYYY")},
        {QStringLiteral("title"), QStringLiteral("The report title (default: the catalogue name)."), QStringLiteral("text")},
    });
    args.addPositionalArgument(QStringLiteral("number"), QStringLiteral("The report number."));
    args.addPositionalArgument(QStringLiteral("output"), QStringLiteral("The file to write."));
    args.process(app);

    const QStringList positional = args.positionalArguments();
    bool numberOk = false;
    const int number = positional.value(0).toInt(&numberOk);
    if (positional.size() != 2 || !numberOk || !args.isSet(QStringLiteral("data"))) {
        Err() << "usage: reportrun --data DATABASE [options] NUMBER OUTPUT (see --help)\n";
        return 2;
    }
    const ReportRegistration* reportCase = FindReportRegistration(number);
    if (!reportCase) {
        Err() << "reportrun: there is no report " << number << "\n";
        return 2;
    }

    ReportRequest request;
    if (!ReadRequest(args, number, positional.at(1), request))
        return 2;
    gAppTitle = QStringLiteral("reportrun");

    // Every message the report would show is printed instead; the box gives its default answer.
    platform::MessageBoxService::SetAnswerer([](const MessageRequest& request) {
        Err() << "reportrun: message: " << request.prompt << "\n";
        Err().flush();
        return platform::MessageBoxService::DefaultAnswer(request.style);
    });

    const int code = Run(session, request, *reportCase, args, positional.at(1));
    // The connections go while the application (and its database drivers) still exists.
    session.gDataConnection.reset();
    gControlDB.reset();
    return code;
}
