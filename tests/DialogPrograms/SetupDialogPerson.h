// SetupDialogPerson: what a person does once a dialog of SetupDialog64 shows, on a thread of its own while
// the application's call waits.
#pragma once

#include <sql.h>

#include <string>
#include <thread>
#include <vector>

#include "DialogPrograms/DialogProgramsDisplay.h"

namespace Orvex::Testing {

// Any window will do: the driver only passes it on.
inline const HWND kSetupDialogWindow = reinterpret_cast<HWND>(0x1);

constexpr const char* kSetupTitle = "Orvex Spark ODBC Driver DSN Setup";
constexpr const char* kPromptTitle = "Orvex Spark ODBC Driver Connection Dialog";

class SetupDialogPerson {
public:
    SetupDialogPerson(std::string title, std::string screenshot, std::vector<std::string> steps)
        : m_thread([this, title, screenshot, steps] {
              m_window = DialogProgramsDisplay::WaitForWindow(title);
              if (m_window.empty()) {
                  return;
              }
              DialogProgramsDisplay::Screenshot(m_window, screenshot);
              for (const std::string& step : steps) {
                  DialogProgramsDisplay::Keys(m_window, step);
              }
          }) {}
    ~SetupDialogPerson() { Join(); }
    SetupDialogPerson(const SetupDialogPerson&) = delete;
    SetupDialogPerson& operator=(const SetupDialogPerson&) = delete;

    // Whether the window showed.
    bool Join() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return !m_window.empty();
    }

private:
    std::string m_window;
    std::thread m_thread;
};

}  // namespace Orvex::Testing
