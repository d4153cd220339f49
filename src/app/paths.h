#pragma once

#include <QString>

/// Where the program keeps its files. Run from its build folder, everything sits beside the executable, as
/// in a copied program folder. Installed (the executable in a "bin" folder with the program's share folder
/// beside it), the database and the backups go to the user's data folder and the read-only files (import
/// templates, help documents) are read from the share folder. `--data-dir DIR` chooses the data folder in
/// either case.
QString dataFolder();
void setDataFolder(const QString& dir);

/// Where the read-only files that come with the program are: the share folder of an installed program,
/// else the executable's folder.
QString readOnlyFolder();

/// True when the executable runs from an installed layout (its share folder exists).
bool installedLayout();

/// The database file "KLVData1.mdb" in the data folder.
QString databasePath();
QString databaseFileName();

/// Makes the folder and any missing folder above it readable by the user only (0700); folders that exist
/// keep their mode. False when the folder cannot be made.
bool makePrivateFolder(const QString& path);
