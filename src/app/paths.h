#pragma once

#include <QString>

/// The data folder: where the database, the backup folder, the import templates and the help files are.
/// By default the folder of the program's own executable; `--data-dir DIR` chooses another.
QString dataFolder();
void setDataFolder(const QString& dir);

/// The database file "KLVData1.mdb" in the data folder.
QString databasePath();
QString databaseFileName();
