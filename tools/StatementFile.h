#pragma once

#include <QString>
#include <QStringList>

// Reads a file of statements. With splitOnSemicolon, a statement runs until a
// line that ends with ";" (multi-line DDL); otherwise every non-empty line is
// one statement. Lines starting with "--" are comments.
bool ReadStatementFile(const QString& path, QStringList* statements, QString* error, bool splitOnSemicolon = true);
