#pragma once

// What one run of a layout shares with its sub-reports: the connections its
// queries run on, the measured fonts, the page being laid out and the values
// it had to cut; and the guard that turns a failing hook into a ReportError.
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace report::engine {

struct RunContext {
    RunContext() = default;
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;
    // The pages of the file a report read into the program's connection's
    // cache go with the report: the program is not left holding a large
    // listing's pages once its preview is closed.
    ~RunContext()
    {
        for (const QString& connectionString : sharedRead)
            if (platform::Connection* shared = platform::Connection::Shared(connectionString))
                platform::ReleaseCacheMemory(*shared);
    }

    std::map<QString, std::unique_ptr<platform::Connection>> connections;
    std::set<QString> sharedRead;  // the program's connections this run read on
    TextMetrics metrics;
    int page = 1;
    std::vector<LayoutFault> faults;
    void Fault(LayoutFault fault)
    {
        if (std::find(faults.begin(), faults.end(), fault) == faults.end())
            faults.push_back(std::move(fault));
    }
    // On the file database a report's rows are taken at once and its
    // statement finished, so it reads on the program's own connection where
    // there is one (looked up at each read: the program may have closed it
    // meanwhile); a server's rows stream, on a connection of the run's own.
    platform::Connection* ConnectionFor(const QString& connectionString)
    {
        if (platform::Connection* shared = platform::Connection::Shared(connectionString);
            shared && shared->GetBackend() == platform::Backend::SQLite) {
            sharedRead.insert(connectionString);
            return shared;
        }
        auto& slot = connections[connectionString];
        if (!slot) {
            auto c = std::make_unique<platform::Connection>();
            c->Open(connectionString);
            c->ReadInBulk();  // it lives for this run: its map goes with it
            slot = std::move(c);
        }
        return slot.get();
    }
};

// Runs a hook, turning a failure into a ReportError naming layout and section.
template <typename F>
void Hook(Report& report, const QString& section, F&& f)
{
    try {
        f();
    } catch (const ReportError& e) {
        if (e.Section().isEmpty() && !section.isEmpty())
            throw ReportError(report.Name(), section, e.Message());
        throw;
    } catch (const platform::DataError& e) {
        throw ReportError(report.Name(), section, e.Description());
    } catch (const std::runtime_error& e) {
        throw ReportError(report.Name(), section, QString::fromStdString(e.what()));
    } catch (const std::logic_error& e) {
        throw ReportError(report.Name(), section, QString::fromStdString(e.what()));
    }
}

} // namespace report::engine
