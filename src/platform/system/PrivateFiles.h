#pragma once

#include <QString>

// Folders and files the program makes hold clients' data, settings, or what
// runs as the program (updates): they are for the owner and the owner's
// group only (the workstations sharing the folder), whatever the umask of
// whoever started the program.
namespace platform {

// Narrows the process's umask so that no file made from now on, by the
// program or by the toolkit for it (the file dialogs' history), is open to
// others; called once as the program starts.
void KeepNewFilesFromOthers();

// Makes FOLDER and any missing parents with no access for others; true when
// the folder exists afterwards. Folders that were already there keep theirs.
bool MakePrivateFolder(const QString& folder);

// Takes every access for others from PATH (a file or a folder that the
// program made); false when that could not be done.
bool RestrictToOwnerAndGroup(const QString& path);

} // namespace platform
