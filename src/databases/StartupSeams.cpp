/*
 * Defines the start-up hooks, empty until installed, and keeps the two database captions, which
 * the setter stores and then passes on to the listener.
 */
#include "databases/StartupSeams.h"

#include <array>

std::function<void()> gShowDatabaseDialog;
std::function<void()> gLoginAndSetAccess;
std::function<void(const QString&)> gCheckInterruptedUpdate;
std::function<DatabaseStatus()> gTestDatabaseStatus;
std::function<void(int, const QString&)> gDatabaseLabelChanged;

namespace {
std::array<QString, 2> g_labels;
}

void SetDatabaseLabel(int element, const QString& caption)
{
    if (element < 0 || element > 1)
        return;
    // Stored before the listener is told, so one that calls DatabaseLabel gets the new caption.
    g_labels[element] = caption;
    if (gDatabaseLabelChanged)
        gDatabaseLabelChanged(element, caption);
}

QString DatabaseLabel(int element) { return element >= 0 && element <= 1 ? g_labels[element] : QString(); }
