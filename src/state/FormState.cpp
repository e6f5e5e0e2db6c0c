#include "state/FormState.h"

std::array<qint16, 21> gRecordMode{};
std::array<long, 9> gRecordPosition{};
std::array<long, 9> gRecordCount{};
std::array<QVariant, 9> gRecordBookmark;
bool gDataChanged = false;
