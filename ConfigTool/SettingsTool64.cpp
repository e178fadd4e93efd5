// SettingsTool64: the settings program. It takes no arguments but GTK's display options; its exit code is
// the dialog's answer: 1 after OK, 0 after Cancel, 255 when no dialog can be shown, 3 when the save failed,
// 4 when the store could not be read.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ConfigTool/SettingsTool.h"
#include "Platform/DialogGtk/DialogGtk.h"

namespace {

constexpr int kSettingsToolUsageError = 2;

void PrintSettingsToolUsage(std::FILE* out, const char* program) {
    std::fprintf(out,
                 "Usage: %s [--display=DISPLAY]\n"
                 "Edits the driver-wide settings, which every data source of the driver starts from, in the\n"
                 "machine-wide settings store (ORVEX_SYSTEM_REGISTRY names another file).\n"
                 "Exit status: 1 saved, 0 cancelled, 3 the save failed, 4 the store could not be read,\n"
                 "255 no display.\n",
                 program);
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "SettingsTool64";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintSettingsToolUsage(stdout, program);
            return 0;
        }
    }
    // GTK's own options go first, without opening anything; whatever stays is not ours either.
    gtk_parse_args(&argc, &argv);
    if (argc > 1) {
        std::fprintf(stderr, "%s: unexpected argument \"%s\"\n", program, argv[1]);
        PrintSettingsToolUsage(stderr, program);
        return kSettingsToolUsageError;
    }
    if (!Orvex::Platform::DialogGtk::OpenDisplay(&argc, &argv)) {
        // The display --display named, else the environment's.
        const char* display = gdk_get_display_arg_name();
        if (display == nullptr) {
            display = std::getenv("DISPLAY");
        }
        if (display == nullptr || *display == '\0') {
            std::fprintf(stderr, "%s: cannot open a display: none is named (set DISPLAY or give --display)\n",
                         program);
        } else {
            std::fprintf(stderr, "%s: cannot open display \"%s\"\n", program, display);
        }
        return 255;
    }
    Orvex::Platform::DialogGtk host;
    const int result = Orvex::ConfigTool::SettingsTool::Run();
    return result < 0 ? 255 : result;
}
