#pragma once

#include <QString>
#include <QStringList>

struct StartOptions
{
    QString dataDir;   ///< --data-dir DIR
    QString createDir; ///< --create-database DIR: make a fresh database there and stop
    bool splash = true;
    QString error; ///< a bad command line
};

StartOptions parseArguments(const QStringList& args);

class TFqd1;

/// Shows the splash window and keeps it up for one second while the window system paints it.
void showSplashForASecond(TFqd1& splash);

/// Makes the data module DM1 for the database in the data folder and connects it, after removing what an
/// interrupted compaction or restore left beside the database. On any failure (a missing table or column
/// too) shows the database-lost message (caption "错误", error icon) and returns false.
bool startDataModule();

/// Makes the main window and reads the shop name into its caption; on failure shows the database-lost
/// message and returns false.
bool startMainWindow();

/// The whole start-up and the run: returns the program's exit status (non-zero when it could not start).
int startProgram(const StartOptions& options);

/// Frees what start-up made (tests, and the end of the run).
void shutdownProgram();
