// StorageFixture: a memory budget of the test's choosing, settings that send swap files to a scratch
// directory, and a look at the files that land there.
#pragma once

#include <dirent.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DSI/MemoryManager.h"
#include "Support/OrvexSettingReader.h"
#include "Support/ScratchDirectory.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::DSI::Testing {

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(u"Orvex", u"Driver");
        Support::OrvexSettingReader::SetSwapFilePath(m_swapDirectory.Path());
    }

    void TearDown() override {
        // Back to a manager made on demand, as at process start.
        MemoryManager::SetInstance(nullptr);
        Support::OrvexSettingReader::Destroy();
    }

    static MemoryManager& UseBudget(uint16_t in_strategy, uint64_t in_limit, uint16_t in_percent = 100) {
        MemoryManager::SetInstance(
            Support::AutoPtr<MemoryManager>(new MemoryManager(in_strategy, in_limit, in_percent)));
        return *MemoryManager::GetInstance();
    }

    // Names of the files in the swap directory.
    std::vector<std::string> SwapFiles() const {
        std::vector<std::string> names;
        if (DIR* directory = ::opendir(m_swapDirectory.Path().c_str())) {
            while (const dirent* entry = ::readdir(directory)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    names.push_back(name);
                }
            }
            ::closedir(directory);
        }
        return names;
    }

    int ModeOf(const std::string& in_name) const {
        return Support::Testing::PermissionsOf(m_swapDirectory / in_name);
    }

private:
    Support::TemporaryRegistry m_registry;
    Support::Testing::ScratchDirectory m_swapDirectory;
};

}  // namespace Orvex::DSI::Testing
