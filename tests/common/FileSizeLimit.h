#pragma once
// A full disk without mounting one: the save runs in a child process whose file-size limit is
// below what it writes. With SIGXFSZ ignored, a write past the limit fails with EFBIG just as a
// write to a full disk fails with ENOSPC.
#include <QtGlobal>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qorv::test {

enum class TLimitedSave { ReportedFailure, ReportedSuccess, Died };

// Runs Save (true when it reports success) in a child process, after Prepare (false: the child
// could not be prepared, which counts as Died).
inline TLimitedSave SaveInChild(const std::function<bool()> &Prepare, const std::function<bool()> &Save)
{
    const pid_t child = fork();
    if (child == 0) {
        if (!Prepare())
            _exit(3);
        int code = 2;
        try {
            code = Save() ? 1 : 0;
        } catch (...) {
            code = 0; // a save that throws reports its failure
        }
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return TLimitedSave::Died;
    return WEXITSTATUS(status) == 0 ? TLimitedSave::ReportedFailure : TLimitedSave::ReportedSuccess;
}

// Runs Save in a child limited to LimitBytes per file.
inline TLimitedSave SaveWithFileSizeLimit(rlim_t LimitBytes, const std::function<bool()> &Save)
{
    return SaveInChild(
        [LimitBytes] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{LimitBytes, LimitBytes};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        Save);
}

// Runs Save in a child that is not root (root reads every file), as user and group "nobody".
inline TLimitedSave SaveAsOrdinaryUser(const std::function<bool()> &Save)
{
    return SaveInChild([] { return getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }, Save);
}

// The same limit in this process while the object lives, for a save made through the program's own
// windows: no file can grow past LimitBytes (a write past it fails as on a full disk). Set tells
// whether the limit took.
class TScopedFileSizeLimit
{
public:
    explicit TScopedFileSizeLimit(rlim_t LimitBytes)
    {
        FHadLimit = getrlimit(RLIMIT_FSIZE, &FOld) == 0;
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{LimitBytes, FOld.rlim_max};
        Set = FHadLimit && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TScopedFileSizeLimit()
    {
        if (FHadLimit)
            setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TScopedFileSizeLimit(const TScopedFileSizeLimit &) = delete;
    TScopedFileSizeLimit &operator=(const TScopedFileSizeLimit &) = delete;

    bool Set = false;

private:
    rlimit FOld{};
    bool FHadLimit = false;
    void (*FOldHandler)(int) = SIG_DFL;
};

} // namespace qorv::test
