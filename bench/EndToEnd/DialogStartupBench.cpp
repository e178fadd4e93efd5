// DialogStartupBench: wall time from starting a dialog program to its main window on the screen (mapped),
// under a headless X server of its own: SettingsTool64, SetupDialog64 as ConfigDSN starts it for an
// application's SQLConfigDataSource with a window, and, as the baseline, a bare GTK window of the same size
// started by the same harness.
#include <X11/Xlib.h>
#include <odbcinst.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "DialogGtk/XvfbDisplay.h"

namespace {

Orvex::Testing::XvfbDisplay& StartupDisplay() {
    static Orvex::Testing::XvfbDisplay s_display;
    [[maybe_unused]] static const bool s_environment = [] {
        setenv("DISPLAY", s_display.Name().c_str(), 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GTK_A11Y", "none", 1);
        // The driver registered in a folder of the benchmark's own, with a data source store there.
        char folder[] = "/tmp/dialog-startup-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        static const std::string directory = folder;
        std::atexit([] { std::system(("rm -rf '" + directory + "'").c_str()); });
        std::ofstream(directory + "/odbcinst.ini") << "[OrvexSpark]\nDriver = " << ORVEX_DRIVER_LIBRARY
                                                   << "\nSetup = " << ORVEX_DRIVER_LIBRARY << "\n";
        std::ofstream(directory + "/odbc.ini") << "";
        setenv("ODBCSYSINI", directory.c_str(), 1);
        setenv("ODBCINI", (directory + "/user-odbc.ini").c_str(), 1);
        setenv("ORVEX_SYSTEM_REGISTRY", (directory + "/registry.ini").c_str(), 1);
        setenv("XDG_DATA_HOME", directory.c_str(), 1);
        setenv("XDG_STATE_HOME", directory.c_str(), 1);
        return true;
    }();
    return s_display;
}

// Watches the display for top-level windows being mapped.
class MapWatcher {
public:
    MapWatcher() : m_display(XOpenDisplay(StartupDisplay().Name().c_str())) {
        if (m_display == nullptr) {
            throw std::runtime_error("cannot open the benchmark's display");
        }
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, True);
    }
    ~MapWatcher() { XCloseDisplay(m_display); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Blocks until a window whose title ends in suffix is mapped; its id.
    Window WaitForMapped(const std::string& suffix) {
        for (;;) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != MapNotify) {
                continue;
            }
            char* name = nullptr;
            if (XFetchName(m_display, event.xmap.window, &name) != 0 && name != nullptr) {
                const std::string title(name);
                XFree(name);
                if (title.size() >= suffix.size() &&
                    title.compare(title.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    return event.xmap.window;
                }
            }
        }
    }

private:
    Display* m_display;
};

pid_t StartProgram(const std::string& program) {
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return pid;
}

void StopProgram(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

void TimeProgram(benchmark::State& state, const std::string& program, const std::string& title) {
    StartupDisplay();
    for (auto _ : state) {
        MapWatcher watcher;
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = StartProgram(program);
        watcher.WaitForMapped(title);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        StopProgram(pid);
    }
}

void BM_BareGtkWindow(benchmark::State& state) {
    TimeProgram(state, ORVEX_BARE_GTK_WINDOW, "Bare GTK window");
}

void BM_SettingsTool64(benchmark::State& state) {
    TimeProgram(state, ORVEX_SETTINGS_TOOL, " Configuration");
}

// From the application's call to the dialog on the screen; Escape then ends it, outside the timing.
void BM_SetupDialog64FromConfigDSN(benchmark::State& state) {
    Orvex::Testing::XvfbDisplay& display = StartupDisplay();
    static const char kAttributes[] = "DSN=\0";
    for (auto _ : state) {
        MapWatcher watcher;
        const auto start = std::chrono::steady_clock::now();
        std::thread application([] {
            SQLConfigDataSource(reinterpret_cast<HWND>(0x1), ODBC_ADD_DSN, "OrvexSpark", kAttributes);
        });
        const Window window = watcher.WaitForMapped(" DSN Setup");
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        const std::string id = std::to_string(window);
        while (application.joinable()) {
            display.Xdo("windowfocus --sync " + id + " sleep 0.2 key Escape");
            application.join();
        }
    }
}

BENCHMARK(BM_BareGtkWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsTool64)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetupDialog64FromConfigDSN)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
