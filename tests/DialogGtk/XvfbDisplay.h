// XvfbDisplay: a headless X server for the tests of the GTK view and the programs, on a display number
// the server picks itself (-displayfd), so parallel tests never collide; stopped with the object.
// Xdo runs xdotool on it: real X input, as a person's keyboard and mouse give it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

extern char** environ;

namespace Orvex::Testing {

class XvfbDisplay {
public:
    // The screen's size as Xvfb takes it, "WIDTHxHEIGHTxDEPTH".
    explicit XvfbDisplay(const std::string& screen = "1280x1024x24") {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        const std::string fd = std::to_string(pipeFds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                              screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned != 0) {
            close(pipeFds[0]);
            throw std::runtime_error("cannot start Xvfb");
        }
        std::string number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeFds[0]);
        if (number.empty()) {
            Stop();
            throw std::runtime_error("Xvfb gave no display");
        }
        m_name = ":" + number;
    }

    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    const std::string& Name() const { return m_name; }

    // xdotool with these arguments on this display; its exit status. A wait for a window that never
    // comes gives up after thirty seconds: a loaded machine, or a first start that fills the font
    // caches, can take several.
    int Xdo(const std::string& arguments) const {
        const std::string command =
            "DISPLAY=" + m_name + " timeout 30 xdotool " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

private:
    void Stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }

    pid_t m_pid = 0;
    std::string m_name;
};

}  // namespace Orvex::Testing
