#pragma once
// What the commands say and ask on the terminal: results on standard output, errors and the progress
// line on standard error (the progress line only when standard error is a terminal), the password
// from the terminal without echo or from standard input.
#include <QString>

namespace qorv {

void WriteOut(const QString &Text);
// "qorv: <Text>" as one line on standard error (the progress line cleared first).
void WriteError(const QString &Text);
// The text of the last WriteError of this process; empty before one (the activity log's outcome of
// a command that failed says it).
QString LastErrorWritten();
// The progress line on a terminal, written over itself; nothing when standard error is no terminal.
void ShowProgress(const QString &Text);
void EndProgress();

// One line from standard input (without its line end), or asked on the terminal with echo off.
// qorv::Exception when there is no terminal to ask on.
QString ReadPassword(const QString &UserName, bool FromStdin);

} // namespace qorv
