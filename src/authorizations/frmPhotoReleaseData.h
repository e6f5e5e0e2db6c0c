#pragma once

#include <QString>

// The photo-release form's data, without any window.

// The client's photo releases, newest first (the row the printout prints
// comes first), each with its own row number ReleasePhotoID so that a change
// is written to the row shown. The client is bound (one parameter).
QString ReleasePhotoSql();
