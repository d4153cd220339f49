#pragma once

#include <QApplication>

/// The program's application object. Every event goes through notify(); an exception that a slot or an
/// event handler let out (a fault: commands catch their own) is shown in the error box through the prompt
/// and the event counts as not handled, so the program and its open documents live on instead of ending.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
