#pragma once

#include <QVariant>
#include <array>

// The active data form's state: the record mode of each tab, the position,
// count and saved position of each tab's record set, and whether the form
// holds unsaved changes.
enum RecordMode { ModeBrowse = 0, ModeModify = 1, ModeNew = 2, ModeNoRecord = 4 };

extern std::array<qint16, 21> gRecordMode;       // tabs 0 to 20
extern std::array<long, 9> gRecordPosition;      // 1-based row shown; 0 when the tab's set is empty
extern std::array<long, 9> gRecordCount;
extern std::array<QVariant, 9> gRecordBookmark;  // empty when none
extern bool gDataChanged;                        // written only by UpdateToolBar
