#pragma once

// What one run of a layout shares with its sub-reports: the connection it was
// given to read on and those it opened, the measured fonts, the page being
// laid out and the values it had to cut; and the guard that turns a failing
// hook into a ReportError.
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <algorithm>
#include <map>
#include <memory>

namespace report::engine {

struct RunContext {
    // DATA: the connection the run reads on where a data source names its
    // database (the program's own); empty to open every one the run needs.
    explicit RunContext(std::weak_ptr<platform::Connection> data = {}) : data(std::move(data))
    {
        if (const std::shared_ptr<platform::Connection> given = this->data.lock())
            dataConnect = given->GetConnectionString();
    }
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;
    // The pages of the file a report read into the given connection's cache
    // go with the report: the program is not left holding a large listing's
    // pages once its preview is closed.
    ~RunContext()
    {
        if (!readOnData)
            return;
        if (const std::shared_ptr<platform::Connection> given = data.lock(); given && given->IsOpen())
            given->Engine().ReleaseCacheMemory(*given);
    }

    std::weak_ptr<platform::Connection> data;
    QString dataConnect;      // the database DATA was open on when the run began
    bool readOnData = false;  // the run read on DATA
    std::map<QString, std::unique_ptr<platform::Connection>> connections;
    TextMetrics metrics;
    int page = 1;
    std::vector<LayoutFault> faults;
    void Fault(LayoutFault fault)
    {
        if (std::find(faults.begin(), faults.end(), fault) == faults.end())
            faults.push_back(std::move(fault));
    }
    // Where the engine takes a read's rows at once and finishes its
    // statement (the file database), a report reads on the given connection
    // when it is of the same database: no second slot in the file's user
    // list, no second map of the file, no cold cache. It is looked at again
    // at each read (the program may have closed it meanwhile). Rows that
    // stream (a server's) are read on a connection of the run's own. A data
    // source that names no database reads the run's: the one DATA was open on.
    platform::Connection* ConnectionFor(const QString& named)
    {
        const QString& connectionString = named.isEmpty() ? dataConnect : named;
        if (const std::shared_ptr<platform::Connection> given = data.lock();
            given && given->IsOpen() && given->GetConnectionString() == connectionString
            && given->Engine().TakesRowsAtOnce()) {
            readOnData = true;
            return given.get();
        }
        return OwnConnection(connectionString);
    }
    // Where a layout's own look-ups read (short reads taken whole, which hold
    // no connection): the given connection while it is open on the database
    // it was given on, whatever the engine, as the screens read; once the
    // program has closed it, a connection of the run's own to that database.
    // Nullptr for a run given no connection.
    platform::Connection* LookUpConnection()
    {
        if (const std::shared_ptr<platform::Connection> given = data.lock();
            given && given->IsOpen() && given->GetConnectionString() == dataConnect) {
            readOnData = true;
            return given.get();
        }
        return dataConnect.isEmpty() ? nullptr : OwnConnection(dataConnect);
    }

private:
    platform::Connection* OwnConnection(const QString& connectionString)
    {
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
