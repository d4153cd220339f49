#pragma once

#include <QString>
#include <QStringList>

struct StartOptions
{
    QString dataDir;   ///< --data-dir DIR
    QString createDir; ///< --create-database DIR: make a fresh database there and stop
    bool splash = true;
    bool help = false;    ///< --help, -h: print the usage and stop
    bool version = false; ///< --version: print the version and stop
    bool paths = false;   ///< --paths: print the folders the program uses and stop
    QString error;        ///< a bad command line
};

StartOptions parseArguments(const QStringList& args);

/// True when the options only print something or make a database: no display is needed for them.
bool runsWithoutDisplay(const StartOptions& options);

/// The usage text of `kelvara --help`.
QString usageText();

/// Loads Qt's own Chinese translations (file dialogs, the entry fields' context menu, standard buttons) into
/// the application. Returns false when the translation files are not installed.
bool loadChineseTranslations();

/// Sets the application's name, icon, icon theme and language: everything start-up does before the first
/// window. Window captions stay as each window sets them (no program name is appended).
void setUpApplication();

/// On a first start of an installed program there is no database yet: asks whether to make one in the data
/// folder and makes it on yes. Returns false when the user declined or making it failed.
bool offerNewDatabase();

/// Says once, after the login, that changes cannot be saved when the database file is read-only.
void warnIfReadOnly();

/// Checks that the database file is whole (dbcheck) and says at once, with the backups there are, when it is
/// damaged. A file too large to read whole at start-up has its tables checked in the background; damage
/// found there is said when the check ends. wholeLimit: the largest file checked whole at once.
void checkDatabaseAtStart(qint64 wholeLimit);
void checkDatabaseAtStart();

class TFqd1;

/// Shows the splash window and keeps it up for one second while the window system paints it.
void showSplashForASecond(TFqd1& splash);

/// Makes the data module DM1 for the database in the data folder and connects it: first the database's
/// lock (a second copy of the program shows "本数据库已经在另一个窗口或另一台电脑上打开，不能同时使用！" and
/// gets false), then the removal of what an interrupted compaction or restore left beside the database,
/// the connection, and the clearing of the working lines a program that ended abruptly left behind. A
/// database another program keeps busy beyond the busy timeout gives the same in-use message; any other
/// failure (a missing table or column too) shows the database-lost message (caption "错误", error icon).
/// Returns false on every failure.
bool startDataModule();

/// Makes the main window and reads the shop name into its caption; on failure shows the database-lost
/// message and returns false.
bool startMainWindow();

/// The whole start-up and the run: returns the program's exit status (non-zero when it could not start).
int startProgram(const StartOptions& options);

/// Frees what start-up made (tests, and the end of the run).
void shutdownProgram();
