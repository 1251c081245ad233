/*
 * Carries a command's talk with the user: results go to standard output, errors and a
 * self-overwriting progress line to standard error, and a password comes from standard input or
 * the terminal. The progress functions share one flag, so clearing is a no-op unless a line was
 * shown. Writing an error keeps its text for later and clears the progress line first.
 */
#include "cli/CommandIo.h"

#include "foundation/Exception.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace qorv {

namespace {

bool ProgressShown = false;

void WriteAll(int Fd, const QByteArray &Bytes)
{
    // write may take fewer bytes than asked, so the loop resumes at the first unsent byte.
    qsizetype done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = ::write(Fd, Bytes.constData() + done, size_t(Bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace

void WriteOut(const QString &Text)
{
    std::cout << Text.toLocal8Bit().constData() << std::flush;
}

namespace {

QString &LastError()
{
    static QString text;
    return text;
}

} // namespace

QString LastErrorWritten()
{
    return LastError();
}

void WriteError(const QString &Text)
{
    // Stored without the "qorv: " prefix, which belongs to the printed line alone.
    LastError() = Text;
    EndProgress();
    std::cerr << "qorv: " << Text.toLocal8Bit().constData() << std::endl;
}

void ShowProgress(const QString &Text)
{
    if (!::isatty(STDERR_FILENO))
        return;
    std::cerr << "\r\033[K" << Text.toLocal8Bit().constData() << std::flush;
    ProgressShown = true;
}

void EndProgress()
{
    if (ProgressShown)
        std::cerr << "\r\033[K" << std::flush;
    ProgressShown = false;
}

QString ReadPassword(const QString &UserName, bool FromStdin)
{
    if (FromStdin) {
        std::string line;
        std::getline(std::cin, line);
        // getline drops the line feed but leaves the carriage return of a CRLF line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return QString::fromLocal8Bit(line);
    }
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        throw Exception(QStringLiteral("no terminal to ask the password on: give it on standard input with "
                                       "--password-stdin"));
    WriteAll(tty, QStringLiteral("Password for %1: ").arg(UserName).toLocal8Bit());
    termios shown{};
    // The old settings are put back below only if they could be read here.
    const bool quiet = ::tcgetattr(tty, &shown) == 0;
    if (quiet) {
        termios hidden = shown;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &hidden);
    }
    QByteArray line;
    char c = 0;
    while (::read(tty, &c, 1) == 1 && c != '\n')
        line.append(c);
    if (quiet)
        ::tcsetattr(tty, TCSAFLUSH, &shown);
    WriteAll(tty, "\n");
    ::close(tty);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

} // namespace qorv
