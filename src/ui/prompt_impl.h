/*
 * Runs a command and returns true; a CommandError or any std::exception becomes an error box and
 * false.
 */
#pragma once

#include "db/errors.h"

#include <exception>

template <class F> bool runCommand(QWidget* parent, F&& f)
{
    try {
        f();
        return true;
    } catch (const CommandError& e) {
        errorBox(parent, e.text(), e.detail());
    } catch (const std::exception& e) {
        errorBox(parent, QString::fromUtf8(e.what()));
    }
    return false;
}
