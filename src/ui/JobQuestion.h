#pragma once
// Every question about a running job, or about the connection a job runs on, is asked through
// here: the job is held (JobHold.h) from the question until the answer has been acted on, which
// is as long as the question lives. So the job cannot end, open its report or ask its own question
// behind the open one, and an answer is always about the state it was asked in.
#include "comm/JobHold.h"

#include <QString>

namespace qorv {

class TJobQuestion
{
public:
    // Asks at once (Yes and No, the program's caption); no prompter answers No.
    explicit TJobQuestion(const QString &Text);
    TJobQuestion(const TJobQuestion &) = delete;
    TJobQuestion &operator=(const TJobQuestion &) = delete;

    bool Yes() const { return FYes; }

private:
    TJobHold::TScope FHold;
    bool FYes = false;
};

} // namespace qorv
