#pragma once

#include <exception>

// Thrown once the program has decided to end (the error report, the user's
// refusal to go on, a forced log-off): the entry point catches it, unloads
// every window and leaves with the code it carries.
class ProgramTerminated : public std::exception {
public:
    explicit ProgramTerminated(int exitCode = 0) : m_exitCode(exitCode) {}
    int ExitCode() const { return m_exitCode; }
    const char* what() const noexcept override { return "program terminated"; }

private:
    int m_exitCode;
};

// Runs one step of a routine that passes over its errors: a step that fails
// is skipped (what it was to set stays as it was) and the caller's next step
// runs. Ending the program is not an error of the step and goes on.
template <typename Step>
void PassOver(Step&& step)
{
    try {
        step();
    } catch (const ProgramTerminated&) {
        throw;
    } catch (const std::exception&) {
    }
}
