/*
 * Keeps the session and child windows the main window announces, each in a function-local static.
 */
#include "ui/shell.h"

#include "app/datamodule.h"

namespace {

Session& announced()
{
    static Session s;
    return s;
}

ChildWindows*& windows()
{
    static ChildWindows* w = nullptr;
    return w;
}

} // namespace

namespace shell {

Session session()
{
    Session s = announced();
    // A session announced without a connection falls back to the data module's connection, when a
    // data module exists.
    if (!s.connection && DM1)
        s.connection = DM1->ADOC1;
    return s;
}

void setSession(const Session& s)
{
    announced() = s;
}

ChildWindows* childWindows()
{
    return windows();
}

void setChildWindows(ChildWindows* w)
{
    windows() = w;
}

} // namespace shell
