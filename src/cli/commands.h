#pragma once

// The commands of orvanta-cli, one file each; main.cpp lists them in its table.

#include "cli/cli.h"

namespace orvanta::cli {

// frames [--metaint N] FILE: one object per frame and per title, then a summary.
QCoro::Task<int> framesCommand(Invocation invocation);
// stations [add NAME URL [--hls] [--logo URL] | rename ID NAME | remove ID | move FROM TO |
//           import FILE [--check] | export FILE]
QCoro::Task<int> stationsCommand(Invocation invocation);
// The words after "stations import" and "stations export" (station_files_command.cpp).
QCoro::Task<int> stationsImportCommand(Invocation invocation);
QCoro::Task<int> stationsExportCommand(Invocation invocation);
// settings [set KEY VALUE]
QCoro::Task<int> settingsCommand(Invocation invocation);
// play [URL | --station ID] [--hls] [--reserve S] [--duration S] [--audio null|auto]
//      [--record FILE]
QCoro::Task<int> playCommand(Invocation invocation);
// history [--json]: the songs played, newest first.
QCoro::Task<int> historyCommand(Invocation invocation);
// alarm ring [--duration S] [--audio null|auto]: rings the alarm now and plays it.
QCoro::Task<int> alarmCommand(Invocation invocation);
// check LINK: the link check's result; exit 0 for a usable link, 1 for a problem.
QCoro::Task<int> checkCommand(Invocation invocation);
// search [--country CC] [--tag T] [--offset N] [--catalog-server URL] NAME
QCoro::Task<int> searchCommand(Invocation invocation);

}  // namespace orvanta::cli
