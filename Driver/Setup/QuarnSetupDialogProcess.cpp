#include "Driver/Setup/QuarnSetupDialogProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "DriverSupport/DSProductHelper.h"
#include "Platform/Dialog/DialogHost.h"

extern char** environ;

namespace Orvex::Quarn {

namespace {

constexpr int kSetupDialogSocket = QuarnSetupDialogProcess::SOCKET_DESCRIPTOR;

class SetupDialogDescriptor {
public:
    explicit SetupDialogDescriptor(int fd = -1) : m_fd(fd) {}
    ~SetupDialogDescriptor() { Close(); }
    SetupDialogDescriptor(const SetupDialogDescriptor&) = delete;
    SetupDialogDescriptor& operator=(const SetupDialogDescriptor&) = delete;
    int Get() const { return m_fd; }
    void Close() {
        if (m_fd >= 0) {
            close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

bool HasSetupDialogDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// Starts the program with the socket as its descriptor 3 and nothing else of ours; its standard input and
// output are the null device, its errors the application's. 0 when it could not be started.
pid_t SpawnSetupDialog(const std::string& program, int socket) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return 0;
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, socket, kSetupDialogSocket);
    // Whatever else the application left open stays with it.
    posix_spawn_file_actions_addclosefrom_np(&actions, kSetupDialogSocket + 1);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

void ReapSetupDialog(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::string QuarnSetupDialogProcess::GetProgramPath() {
    const std::string directory = DriverSupport::DSProductHelper::GetDriverDirectory();
    return directory.empty() ? std::string() : directory + PROGRAM_NAME;
}

intptr_t QuarnSetupDialogProcess::ShowConfigurationDialog(QuarnDSNConfiguration& configuration,
                                                          const QuarnDialogMode& mode, void* parent) {
    if (!Platform::DialogHost::IsInstalled()) {
        return Show(configuration, mode);
    }
    QuarnConfigurationDialog dialog(configuration, mode.title);
    ApplyMode(dialog, mode);
    return dialog.Show(parent);
}

void QuarnSetupDialogProcess::ApplyMode(QuarnConfigurationDialog& dialog, const QuarnDialogMode& mode) {
    dialog.SetDsnNameEditable(mode.dsnNameEditable);
    dialog.SetDsnNameRequired(mode.dsnNameRequired);
    dialog.SetNewDsnOnly(mode.newDsnOnly);
    dialog.SetEditAll(mode.editAll);
}

intptr_t QuarnSetupDialogProcess::Show(QuarnDSNConfiguration& configuration, const QuarnDialogMode& mode) {
    const std::string program = GetProgramPath();
    if (!HasSetupDialogDisplay() || program.empty() || access(program.c_str(), X_OK) != 0) {
        return -1;
    }
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return -1;
    }
    SetupDialogDescriptor ours(pair[0]);
    // Moved off the program's descriptor number, which a copy onto itself would leave closed on exec.
    SetupDialogDescriptor theirs(
        pair[1] == kSetupDialogSocket ? fcntl(pair[1], F_DUPFD_CLOEXEC, kSetupDialogSocket + 1) : pair[1]);
    if (pair[1] == kSetupDialogSocket) {
        close(pair[1]);
    }
    if (theirs.Get() < 0) {
        return -1;
    }
    const pid_t pid = SpawnSetupDialog(program, theirs.Get());
    theirs.Close();
    if (pid == 0) {
        return -1;
    }
    std::string reply;
    const bool answered = QuarnDialogExchange::WriteMessage(
                              ours.Get(), QuarnDialogExchange::EncodeRequest(mode, configuration)) &&
                          QuarnDialogExchange::ReadMessage(ours.Get(), reply);
    ours.Close();
    ReapSetupDialog(pid);
    return answered ? QuarnDialogExchange::DecodeReply(reply, configuration) : -1;
}

}  // namespace Orvex::Quarn
