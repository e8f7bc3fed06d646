#pragma once

class CommandTable;

// 401 and 403-408: the chart, the detail lists and the receipt summaries.
void registerStatisticsCommands(CommandTable& table);
