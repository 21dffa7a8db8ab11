// A program run to its end by the lesson's tests: its status and what it
// wrote on each stream.
#pragma once

#include <sys/wait.h>

#include <string>
#include <vector>

#include "child.h"

struct Outcome {
    int status = -1; // the exit status; -1 if it did not exit by itself in time
    std::string out, err;
};

inline Outcome run_program(const std::string& program, std::vector<std::string> args,
                           const child::Options& options = {.stdin_pipe = false})
{
    using namespace std::chrono_literals;
    args.insert(args.begin(), program);
    child::Process p(args, options);
    Outcome o;
    o.out = p.read_all(120s);
    const auto status = p.wait(120s);
    if (status && WIFEXITED(*status))
        o.status = WEXITSTATUS(*status);
    o.err = p.err();
    return o;
}

// A program given argv[0] and its arguments, typed keys on its standard
// input, which then ends, run to its end.
inline Outcome run_typed(const std::vector<std::string>& argv, const child::Options& options, const std::string& keys)
{
    using namespace std::chrono_literals;
    child::Process p(argv, options);
    p.write_stdin(keys);
    p.close_stdin();
    Outcome o;
    o.out = p.read_all(120s);
    const auto status = p.wait(120s);
    if (status && WIFEXITED(*status))
        o.status = WEXITSTATUS(*status);
    o.err = p.err();
    return o;
}
