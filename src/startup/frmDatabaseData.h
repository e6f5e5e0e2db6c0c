#pragma once

#include <QList>
#include <QString>

// The database screen's statement on the control database, without any window.

struct DataProviderItem {
    int id = 0;
    QString description;
};

// The supported data providers, by description. Throws DataError when the
// control database cannot be read.
QList<DataProviderItem> ReadDataProviders();
