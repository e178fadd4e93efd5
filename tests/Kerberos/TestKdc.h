// TestKdc: a throw-away MIT Kerberos realm with its own KDC on loopback, for tests of the
// integrated-security code against real Kerberos.
//
// Everything lives in a fresh temporary directory (database, stash, keytabs, credential cache, replay
// cache, logs); the KDC listens on a port picked at run time, so any number of test processes can run
// at once. While the object lives, the process environment points MIT Kerberos at that directory;
// the destructor stops the KDC, restores the environment and removes the directory.
// Construction throws std::runtime_error with the tools' output when the realm cannot be made.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace Orvex::Test {

class TestKdc {
public:
    static constexpr const char* kRealm = "ORVEX.TEST";
    static constexpr const char* kClient = "client";
    static constexpr const char* kService = "orvex/service.orvex.test";

    // Makes the realm with the client and the service principal, writes the service keytab where
    // KRB5_KTNAME points and the client keytab beside it, and starts the KDC. The credential cache
    // stays empty until Kinit.
    TestKdc() {
        m_dir = MakeTemporaryDirectory();
        try {
            ExportEnvironment();
            // The tools need the configuration before the KDC runs; StartKdc may move the port.
            WriteConfiguration(PickFreePort());
            CreateRealm();
            AddPrincipal(kClient);
            AddPrincipal(kService);
            ExportKeytab(kService, ServiceKeytab());
            ExportKeytab(kClient, ClientKeytab());
            StartKdc();
        } catch (...) {
            Shutdown();
            throw;
        }
    }

    TestKdc(const TestKdc&) = delete;
    TestKdc& operator=(const TestKdc&) = delete;

    ~TestKdc() { Shutdown(); }

    const std::string& Directory() const { return m_dir; }
    std::string ServiceKeytab() const { return m_dir + "/service.keytab"; }
    std::string ClientKeytab() const { return m_dir + "/client.keytab"; }
    std::string CredentialCache() const { return m_dir + "/ccache"; }

    // A principal with a random key; the realm is added when the name has none.
    void AddPrincipal(const std::string& name) {
        Run({"kadmin.local", "-r", kRealm, "-q", "addprinc -randkey " + name});
    }

    void ExportKeytab(const std::string& principal, const std::string& keytab) {
        Run({"kadmin.local", "-r", kRealm, "-q", "ktadd -k " + keytab + " " + principal});
    }

    // Fills the credential cache with a ticket-granting ticket for the principal, from a keytab
    // (the client keytab unless another is given).
    void Kinit(const std::string& principal, const std::string& keytab = "") {
        Run({"kinit", "-f", "-k", "-t", keytab.empty() ? ClientKeytab() : keytab, principal});
    }

    static std::string Qualified(const std::string& name) { return name + "@" + kRealm; }

private:
    static constexpr auto kCommandTimeout = std::chrono::seconds(30);
    static constexpr auto kListenTimeout = std::chrono::seconds(15);
    static constexpr int kStartAttempts = 5;

    static std::string MakeTemporaryDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/orvex-kdc-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            throw std::runtime_error("TestKdc: cannot create a temporary directory from " + pattern + ": " +
                                     std::strerror(errno));
        }
        return buffer.data();
    }

    void ExportEnvironment() {
        const std::pair<const char*, std::string> variables[] = {
            {"KRB5_CONFIG", m_dir + "/krb5.conf"},
            {"KRB5_KDC_PROFILE", m_dir + "/kdc.conf"},
            {"KRB5CCNAME", "FILE:" + CredentialCache()},
            {"KRB5_KTNAME", "FILE:" + ServiceKeytab()},
            // Without this MIT falls back to a per-user client keytab outside the directory.
            {"KRB5_CLIENT_KTNAME", "FILE:" + m_dir + "/no-client.keytab"},
            {"KRB5RCACHEDIR", m_dir},
        };
        for (const auto& [name, value] : variables) {
            const char* old = std::getenv(name);
            m_savedEnvironment.push_back({name, old != nullptr, old != nullptr ? old : ""});
            setenv(name, value.c_str(), 1);
        }
    }

    void RestoreEnvironment() {
        for (const SavedVariable& saved : m_savedEnvironment) {
            if (saved.wasSet) {
                setenv(saved.name.c_str(), saved.value.c_str(), 1);
            } else {
                unsetenv(saved.name.c_str());
            }
        }
        m_savedEnvironment.clear();
    }

    void CreateRealm() {
        // The master password only guards this directory's database; it is fresh for every realm.
        std::random_device random;
        std::ostringstream password;
        for (int i = 0; i < 4; ++i) {
            password << std::hex << random();
        }
        Run({"kdb5_util", "-r", kRealm, "create", "-s", "-P", password.str()});
    }

    void WriteConfiguration(int port) {
        m_port = port;
        const std::string address = "127.0.0.1:" + std::to_string(port);
        std::ofstream client(m_dir + "/krb5.conf", std::ios::trunc);
        client << "[libdefaults]\n"
               << " default_realm = " << kRealm << "\n"
               << " dns_lookup_kdc = false\n"
               << " dns_lookup_realm = false\n"
               << " rdns = false\n"
               << " dns_canonicalize_hostname = false\n"
               << " udp_preference_limit = 1\n"
               << " forwardable = true\n"
               << " kdc_timesync = 0\n"
               << "[realms]\n"
               << " " << kRealm << " = {\n"
               << "  kdc = " << address << "\n"
               << " }\n";
        std::ofstream kdc(m_dir + "/kdc.conf", std::ios::trunc);
        kdc << "[kdcdefaults]\n"
            << " kdc_listen = " << address << "\n"
            << " kdc_tcp_listen = " << address << "\n"
            << " spake_preauth_kdc_challenge = edwards25519\n"
            << "[realms]\n"
            << " " << kRealm << " = {\n"
            << "  database_name = " << m_dir << "/principal\n"
            << "  key_stash_file = " << m_dir << "/stash\n"
            << "  acl_file = " << m_dir << "/kadm5.acl\n"
            << " }\n"
            << "[logging]\n"
            << " kdc = FILE:" << m_dir << "/kdc.log\n"
            << " default = FILE:" << m_dir << "/kdc.log\n";
        if (!client || !kdc) {
            throw std::runtime_error("TestKdc: cannot write the Kerberos configuration in " + m_dir);
        }
    }

    // A port that is free for TCP and UDP on loopback right now. Another process may still take it
    // before the KDC binds it; StartKdc then tries another one.
    static int PickFreePort() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            int tcp = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (tcp < 0 || bind(tcp, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                getsockname(tcp, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
                if (tcp >= 0) {
                    close(tcp);
                }
                continue;
            }
            int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            bool udpFree = udp >= 0 && bind(udp, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (udp >= 0) {
                close(udp);
            }
            close(tcp);
            if (udpFree) {
                return ntohs(address.sin_port);
            }
        }
        throw std::runtime_error("TestKdc: no free loopback port found");
    }

    static bool Accepts(int port) {
        int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe < 0) {
            return false;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return connected;
    }

    void StartKdc() {
        std::string failures;
        for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
            const int port = attempt == 0 ? m_port : PickFreePort();
            WriteConfiguration(port);
            const std::string output = m_dir + "/krb5kdc.out";
            m_kdcPid = Spawn({"krb5kdc", "-n", "-r", kRealm}, output);
            const auto deadline = std::chrono::steady_clock::now() + kListenTimeout;
            while (std::chrono::steady_clock::now() < deadline) {
                int status = 0;
                if (waitpid(m_kdcPid, &status, WNOHANG) == m_kdcPid) {
                    m_kdcPid = -1;
                    break;
                }
                if (Accepts(port)) {
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            failures += "attempt on port " + std::to_string(port) + ": " + ReadFile(output) +
                        ReadFile(m_dir + "/kdc.log") + "\n";
            StopKdc();
        }
        throw std::runtime_error("TestKdc: krb5kdc did not start listening on loopback:\n" + failures);
    }

    void StopKdc() {
        if (m_kdcPid <= 0) {
            return;
        }
        kill(m_kdcPid, SIGTERM);
        if (!WaitFor(m_kdcPid, std::chrono::seconds(5), nullptr)) {
            kill(m_kdcPid, SIGKILL);
            waitpid(m_kdcPid, nullptr, 0);
        }
        m_kdcPid = -1;
    }

    void Shutdown() {
        StopKdc();
        RestoreEnvironment();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Starts a program found on PATH (or in /usr/sbin, where Debian puts the KDC tools) with the
    // current environment, its output going to a file.
    static pid_t Spawn(const std::vector<std::string>& command, const std::string& outputFile) {
        std::vector<char*> argv;
        for (const std::string& part : command) {
            argv.push_back(const_cast<char*>(part.c_str()));
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

        pid_t pid = -1;
        int error = ENOENT;
        for (const std::string prefix : {"", "/usr/sbin/", "/sbin/"}) {
            const std::string program = prefix + command.front();
            error = prefix.empty()
                        ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
            if (error != ENOENT) {
                break;
            }
        }
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            throw std::runtime_error("TestKdc: cannot start " + command.front() + ": " +
                                     std::strerror(error) +
                                     " (are the Debian packages krb5-kdc, krb5-admin-server and krb5-user "
                                     "installed?)");
        }
        return pid;
    }

    template <class Duration>
    static bool WaitFor(pid_t pid, Duration timeout, int* status) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int local = 0;
        while (true) {
            pid_t done = waitpid(pid, status != nullptr ? status : &local, WNOHANG);
            if (done == pid || (done < 0 && errno != EINTR)) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Run(const std::vector<std::string>& command) const {
        const std::string output = m_dir + "/command.out";
        pid_t pid = Spawn(command, output);
        int status = 0;
        if (!WaitFor(pid, kCommandTimeout, &status)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            throw std::runtime_error("TestKdc: " + command.front() + " did not finish in time:\n" +
                                     ReadFile(output));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::string line;
            for (const std::string& part : command) {
                line += part + " ";
            }
            throw std::runtime_error("TestKdc: command failed: " + line + "\n" + ReadFile(output));
        }
    }

    struct SavedVariable {
        std::string name;
        bool wasSet;
        std::string value;
    };

    std::string m_dir;
    int m_port = 0;
    pid_t m_kdcPid = -1;
    std::vector<SavedVariable> m_savedEnvironment;
};

}  // namespace Orvex::Test
