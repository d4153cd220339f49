#pragma once

#include "printing/pagemodel.h"

class QPrinter;

/// Sends every page to a printer that has been set up (table pages set its paper; vouchers use the paper
/// it holds). Returns false when the printer could not be started.
bool printDocument(const PrintDocument& doc, QPrinter& printer);
