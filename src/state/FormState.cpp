#include "state/FormState.h"

std::array<qint16, 21> gRecordMode{};
std::array<long, 9> gRecordPosition{};
std::array<long, 9> gRecordCount{};
std::array<QVariant, 9> gRecordBookmark;
bool gDataChanged = false;

void FormRecordState::TakeFromGlobals()
{
    mode = gRecordMode;
    position = gRecordPosition;
    count = gRecordCount;
    bookmark = gRecordBookmark;
    changed = gDataChanged;
}

void FormRecordState::PutIntoGlobals() const
{
    gRecordMode = mode;
    gRecordPosition = position;
    gRecordCount = count;
    gRecordBookmark = bookmark;
    gDataChanged = changed;
}
