/*
 * Starts the program with a GUI application object, or with a console-only one when
 * --create-database is among the arguments, then hands the parsed arguments to startProgram.
 */
#include "app/ui/startup.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    // Making a fresh database needs no display.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--create-database") == 0) {
            QCoreApplication app(argc, argv);
            return startProgram(parseArguments(QCoreApplication::arguments()));
        }
    QApplication app(argc, argv);
    return startProgram(parseArguments(QApplication::arguments()));
}
