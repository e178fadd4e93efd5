// PythonDecimalTarget: the reference for exact numbers, which SQLite keeps as doubles: a statement whose
// reference spelling starts with "python:" is a Python expression evaluated with the decimal module
// (400 digits), in a python3 child kept for the target's life; every other statement runs in SQLite.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "Differential/SqliteTarget.h"

namespace Orvex::Differential {

class PythonDecimalTarget : public SqliteTarget {
public:
    static constexpr const char* kPrefix = "python:";

    // The Python statement whose value is that of statement rounded half up to scale places.
    static std::string RoundedTo(const std::string& statement, int scale);

    // Throws std::runtime_error when python3 cannot be started.
    PythonDecimalTarget();
    ~PythonDecimalTarget() override;

    // A Python expression answers one row of one exact column, or the exception's name as an error.
    Outcome Execute(const std::string& sql) override;

private:
    pid_t m_child = 0;
    FILE* m_requests = nullptr;
    FILE* m_answers = nullptr;
};

}  // namespace Orvex::Differential
