#pragma once

#include <QString>

// The own-information screen's statement, without any window.

// The signed-in user's own row; the user's ID is bound as its one parameter.
QString OwnInformationSql();
