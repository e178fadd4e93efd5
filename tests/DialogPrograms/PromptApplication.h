// PromptApplication: an application in a process of its own, so that the driver reads the driver-wide
// settings afresh, that connects with a window through the Driver Manager and prints what it got.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "EndToEnd/DriverManagerSession.h"
#include "SourceTree.h"

namespace Orvex::Testing {

// SQLDriverConnect with the connection text and completion; the output holds "rc=<code>" and
// "out=<completed string>" lines. registry names the machine-wide store the driver reads.
inline std::string RunPromptApplication(const std::string& connection, int completion,
                                        const std::filesystem::path& registry) {
    const std::filesystem::path folder = EndToEnd::PrivateOdbcFolder();
    const std::string application =
        "import ctypes, sys\n"
        "odbc = ctypes.CDLL('libodbc.so.2')\n"
        "env = ctypes.c_void_p(); dbc = ctypes.c_void_p()\n"
        "odbc.SQLAllocHandle(1, None, ctypes.byref(env))\n"
        "odbc.SQLSetEnvAttr(env, 200, ctypes.c_void_p(3), 0)\n"
        "odbc.SQLAllocHandle(2, env, ctypes.byref(dbc))\n"
        "out = ctypes.create_string_buffer(2048); length = ctypes.c_short(0)\n"
        "text = sys.argv[1].encode()\n"
        "rc = odbc.SQLDriverConnect(dbc, ctypes.c_void_p(1), text, -3, out, 2048, ctypes.byref(length), "
        "int(sys.argv[2]))\n"
        "print('rc=%d' % rc)\n"
        "print('out=' + out.value.decode())\n";
    std::ofstream(folder / "prompt-application.py") << application;
    const std::string library = EndToEnd::RequiredEnvironment("ORVEX_DRIVER_LIBRARY");
    const std::string command = "ORVEX_SYSTEM_REGISTRY='" + registry.string() + "' LD_PRELOAD=\"$(" +
                                (SourceRoot() / "scripts" / "sanitizer-preload").string() + " " + library +
                                ")\" ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" timeout 60 python3 '" +
                                (folder / "prompt-application.py").string() + "' '" + connection + "' " +
                                std::to_string(completion) + " 2>&1";
    std::string output;
    EndToEnd::RunCapturing(command, output);
    return output;
}

}  // namespace Orvex::Testing
