/*
 * Names the print job after the document, switches the printer to full-page coordinates and paints
 * every page, letting the document set the paper unless it uses the printer's own.
 */
#include "ui/printeroutput.h"

#include <QPrinter>

bool printDocument(const PrintDocument& doc, QPrinter& printer)
{
    printer.setDocName(doc.title);
    printer.setFullPage(true);
    return paintPages(doc, printer, !doc.usePrinterPaper);
}
