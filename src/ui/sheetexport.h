#pragma once

class ListScreen;
struct ListCommand;

/// "导出": writes what the screen's grid shows into a new ".xlsx" workbook and opens it with the desktop's
/// spreadsheet program. Asks where to save, proposing the screen's title and today's date; long exports
/// show a progress dialog that can stop them (no file is left then). The rows are copied when the command
/// starts, so the screen may list again or close while the file is written.
void exportGrid(ListScreen& screen);

/// The "导出" command of a list or report screen: it needs the screen's list open, with the screen's own
/// warning when it is not.
ListCommand exportCommand();
