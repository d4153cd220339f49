#include "app/ui/application.h"
#include "app/ui/startup.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // Printing the usage, the version or the folders, and making a fresh database, need no display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (runsWithoutDisplay(parseArguments(args))) {
        QCoreApplication app(argc, argv);
        return startProgram(parseArguments(QCoreApplication::arguments()));
    }
    Application app(argc, argv);
    return startProgram(parseArguments(QApplication::arguments()));
}
