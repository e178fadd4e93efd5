// DumpDirectory: a scratch log directory that the driver settings name while a test runs, for the
// tests of the engine's debug dumps.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "Support/OrvexSettingReader.h"
#include "Support/orvex_wstring.h"
#include "tests/Support/ScratchDirectory.h"
#include "tests/Support/TemporaryRegistry.h"

namespace Orvex::SQLEngine::Testing {

class DumpDirectory {
public:
    // The driver-wide log stays off: the dumps are written all the same.
    explicit DumpDirectory(const std::string& logPath = "") {
        m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nLogLevel=0\nLogPath=" +
                             (logPath.empty() ? m_directory.Path() : logPath) + "\n");
        Support::OrvexSettingReader::Initialize(Support::orvex_wstring(u"Orvex"),
                                                Support::orvex_wstring(u"Driver"));
    }
    ~DumpDirectory() { Support::OrvexSettingReader::Destroy(); }

    DumpDirectory(const DumpDirectory&) = delete;
    DumpDirectory& operator=(const DumpDirectory&) = delete;

    const std::string& Path() const { return m_directory.Path(); }
    // The file's whole text; empty when it does not exist.
    std::string Read(const std::string& name) const {
        std::ifstream file(m_directory.Path() + "/" + name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    Support::TemporaryRegistry m_registry;
    Support::Testing::ScratchDirectory m_directory;
};

}  // namespace Orvex::SQLEngine::Testing
