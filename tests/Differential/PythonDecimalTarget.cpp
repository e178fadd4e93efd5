#include "Differential/PythonDecimalTarget.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace Orvex::Differential {

namespace {

// One expression a line in, its value (plain notation) or "ERR name" a line out.
constexpr const char* kPythonEvaluator =
    "import sys\n"
    "from decimal import Decimal as D, ROUND_DOWN, ROUND_HALF_UP, getcontext\n"
    "getcontext().prec = 400\n"
    "for line in sys.stdin:\n"
    "    try:\n"
    "        v = eval(line)\n"
    "        print(format(v, 'f') if isinstance(v, D) else str(v), flush=True)\n"
    "    except Exception as e:\n"
    "        print('ERR ' + type(e).__name__, flush=True)\n";

}  // namespace

std::string PythonDecimalTarget::RoundedTo(const std::string& statement, int scale) {
    return kPrefix + std::string("(") + statement.substr(std::char_traits<char>::length(kPrefix)) +
           ").quantize(D(1).scaleb(" + std::to_string(-scale) + "), rounding=ROUND_HALF_UP)";
}

PythonDecimalTarget::PythonDecimalTarget() {
    int requests[2];
    int answers[2];
    if (pipe2(requests, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    m_child = fork();
    if (m_child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(requests[0], 0);
        dup2(answers[1], 1);
        execlp("python3", "python3", "-c", kPythonEvaluator, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(requests[0]);
    close(answers[1]);
    if (m_child < 0) {
        close(requests[1]);
        close(answers[0]);
        throw std::runtime_error("cannot start python3");
    }
    m_requests = fdopen(requests[1], "w");
    m_answers = fdopen(answers[0], "r");
}

PythonDecimalTarget::~PythonDecimalTarget() {
    std::fclose(m_requests);
    std::fclose(m_answers);
    waitpid(m_child, nullptr, 0);
}

Outcome PythonDecimalTarget::Execute(const std::string& sql) {
    if (sql.rfind(kPrefix, 0) != 0) {
        return SqliteTarget::Execute(sql);
    }
    Outcome outcome;
    std::fprintf(m_requests, "%s\n", sql.c_str() + std::char_traits<char>::length(kPrefix));
    std::fflush(m_requests);
    std::string answer;
    char piece[4096];
    while (std::fgets(piece, sizeof piece, m_answers) != nullptr) {
        answer += piece;
        if (answer.back() == '\n') {
            break;
        }
    }
    if (answer.empty() || answer.back() != '\n') {
        outcome.error = "python3 ended";
        return outcome;
    }
    answer.pop_back();
    if (answer.rfind("ERR ", 0) == 0) {
        outcome.error = "Python: " + answer.substr(4);
        return outcome;
    }
    outcome.hasResult = true;
    ColumnType column;
    column.kind = ColumnKind::Exact;
    column.declared = "exact (Python decimal)";
    outcome.columns.push_back(column);
    outcome.rows.push_back({answer == "None" ? Cell() : Cell(answer)});
    return outcome;
}

}  // namespace Orvex::Differential
