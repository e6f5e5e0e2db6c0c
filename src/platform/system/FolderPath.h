#pragma once

#include <QString>

// FOLDER with one separator at its end, so a file name can follow it. An
// empty folder stays empty: a bare separator would name the root.
inline QString WithSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
