// LogLineRecorder: a real data-store logger that keeps each line with its level and function, so a
// test can tell request lines from profile lines. Safe to use from several threads.
#pragma once

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include "DSI/DSILoggerBase.h"

namespace Orvex::SparkODBC::Testing {

class LogLineRecorder : public DSI::DSILoggerBase {
public:
    struct Line {
        Support::LogLevel level;
        std::string function;
        std::string text;
    };

    explicit LogLineRecorder(Support::LogLevel level = Support::LOG_TRACE)
        : DSILoggerBase(level, "", "en-US") {}

    std::vector<Line> Lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // The texts the function wrote at the level, in order.
    std::vector<std::string> Texts(Support::LogLevel level, const std::string& function) const {
        std::vector<std::string> texts;
        for (const Line& line : Lines()) {
            if (line.level == level && line.function == function) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

protected:
    void WriteLine(Support::LogLevel level, const char*, const char*, const char* function,
                   const char* format, va_list arguments) override {
        Line line{level, function, FormatMessage(format, arguments)};
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(std::move(line));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

}  // namespace Orvex::SparkODBC::Testing
