// DialogProgramsDisplay: one headless X server for the tests that drive the dialog programs from outside,
// with X input alone, and the helpers that find, type into and capture the programs' windows.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DialogGtk/XvfbDisplay.h"

namespace Orvex::Testing {

class DialogProgramsDisplay : public ::testing::Environment {
public:
    // The programs this process starts itself (through the driver) find the display in its environment;
    // no session bus, settings daemon or accessibility bus takes part.
    void SetUp() override {
        s_display = std::make_unique<XvfbDisplay>();
        mkdir(ScreenshotFolder().c_str(), 0755);
        setenv("DISPLAY", Name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GTK_A11Y", "none", 1);
    }
    void TearDown() override { s_display.reset(); }

    static const std::string& Name() { return s_display->Name(); }

    // The ids of the shown windows whose title matches the pattern (a regular expression).
    static std::vector<std::string> Windows(const std::string& pattern) {
        const std::string command =
            "DISPLAY=" + Name() + " xdotool search --onlyvisible --name '" + pattern + "' 2>/dev/null";
        std::vector<std::string> ids;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[64];
            while (std::fgets(line, sizeof(line), pipe) != nullptr) {
                std::string id(line);
                while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) {
                    id.pop_back();
                }
                if (!id.empty()) {
                    ids.push_back(id);
                }
            }
            pclose(pipe);
        }
        return ids;
    }

    // Waits up to thirty seconds for a shown window of the pattern other than those in known; empty when
    // none comes.
    static std::string WaitForWindow(const std::string& pattern, const std::vector<std::string>& known = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            for (const std::string& id : Windows(pattern)) {
                bool seen = false;
                for (const std::string& old : known) {
                    seen = seen || old == id;
                }
                if (!seen) {
                    return id;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::string();
    }

    // Focuses the window and sends xdotool's commands (keys, typing) to the display.
    static int Keys(const std::string& window, const std::string& commands) {
        s_display->Xdo("windowfocus --sync " + window);
        // The program draws its first frame a moment after mapping: keys before it may fall on nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return s_display->Xdo(commands);
    }

    // Keeps a picture of the window with the test output, for people to look at.
    static void Screenshot(const std::string& window, const std::string& name) {
        // Mapped is not yet drawn: the first frame follows a moment later.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        const std::string command = "import -display " + Name() + " -window " + window + " '" +
                                    ScreenshotFolder() + "/" + name + ".png' >/dev/null 2>&1";
        std::system(command.c_str());
    }

    static std::string ScreenshotFolder() { return "dialog-screenshots"; }

private:
    static inline std::unique_ptr<XvfbDisplay> s_display;
};

inline const auto* const g_dialogProgramsDisplay =
    ::testing::AddGlobalTestEnvironment(new DialogProgramsDisplay);

}  // namespace Orvex::Testing
