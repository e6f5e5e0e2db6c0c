#pragma once

#include <QString>
#include <QTextStream>

#include <algorithm>

// What the form benchmarks share: a program folder in a temporary folder with
// the shipped databases built from db/*.sql, the control database and the
// data connection open, no fixed pauses and messages written to stderr.

// Prepares the folder (ending in '/'); false, after saying why, when the
// databases cannot be built or opened.
bool PrepareBenchProgram(const QString& folder, const QString& dbFolder, QTextStream& out);

// The signed-in user the forms are timed for: an administrator, ID 1.
void SignInBenchUser();

// The fastest of three runs of a timing (in ms).
template <typename F> double Best(F run)
{
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        const double ms = run();
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}
