#include "Platform/DialogGtk/DialogGtk.h"

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
// After gtest: X's headers define None as a macro.
#include <gdk/gdkx.h>

#include "DialogGtk/XvfbDisplay.h"
#include "Driver/Core/LogLineRecorder.h"
#include "DriverSupport/DSDSNConfiguration.h"
#include "DriverSupport/DSLoggingDialog.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Platform {
namespace {

using DriverSupport::DSDialogTemplates;
using Orvex::Testing::XvfbDisplay;

// One X server and one GTK for the whole program: GTK opens its display once per process.
XvfbDisplay* g_gtkTestDisplay = nullptr;
// The program's own data folder: GTK keeps its list of recently chosen files there, which the chooser
// shows and adds to, so neither the user's list nor another copy of the program reaches the test.
std::string g_gtkTestDataHome;

class GtkTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A laptop's screen: every dialog must fit it.
        m_display = std::make_unique<XvfbDisplay>("1366x768x24");
        g_gtkTestDisplay = m_display.get();
        setenv("DISPLAY", m_display->Name().c_str(), 1);
        // No session bus, settings daemon or accessibility bus: nothing outside the X server.
        setenv("GTK_A11Y", "none", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        char folder[] = "/tmp/dialog-gtk-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        g_gtkTestDataHome = folder;
        setenv("XDG_DATA_HOME", folder, 1);
        ASSERT_TRUE(DialogGtk::OpenDisplay(nullptr, nullptr));
    }
    void TearDown() override {
        g_gtkTestDisplay = nullptr;
        m_display.reset();
        if (!g_gtkTestDataHome.empty()) {
            std::system(("rm -rf '" + g_gtkTestDataHome + "'").c_str());
        }
    }

private:
    std::unique_ptr<XvfbDisplay> m_display;
};

const auto* const g_gtkTestEnvironment = ::testing::AddGlobalTestEnvironment(new GtkTestEnvironment);

int Xdo(const std::string& arguments) {
    return g_gtkTestDisplay->Xdo(arguments);
}

std::string GtkTestName(GtkWidget* widget) {
    return gtk_widget_get_name(widget);
}

GtkWidget* FindShownToplevel(const std::function<bool(GtkWidget*)>& match) {
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (gtk_widget_get_mapped(widget) && match(widget)) {
            found = widget;
        }
    }
    g_list_free(toplevels);
    return found;
}

gboolean MarkDrawnOnScreen(GtkWidget* top, cairo_t*, gpointer) {
    // A frame drawn before the server maps the window is lost; its exposure after the map draws again.
    GdkWindow* window = gtk_widget_get_window(top);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &attributes) != 0 &&
        attributes.map_state == IsViewable) {
        g_object_set_data(G_OBJECT(top), "gtk-test-drawn", GINT_TO_POINTER(1));
    }
    return FALSE;
}

// GTK calls a toplevel mapped before the server shows it, and a list lays out its rows only for the
// window's first frame: a click aimed before that frame lands beside its target, or on no window.
bool DrawnOnScreen(GtkWidget* top) {
    GObject* object = G_OBJECT(top);
    if (g_object_get_data(object, "gtk-test-drawn") != nullptr) {
        return true;
    }
    if (g_object_get_data(object, "gtk-test-watched") == nullptr) {
        g_object_set_data(object, "gtk-test-watched", GINT_TO_POINTER(1));
        g_signal_connect_after(top, "draw", G_CALLBACK(MarkDrawnOnScreen), nullptr);
        // That frame may have been drawn before the watch began.
        gtk_widget_queue_draw(top);
    }
    return false;
}

// The dialog once it stands drawn on the screen, where a click or key aimed at its widgets lands.
GtkWidget* FindDialog(int templateId) {
    GtkWidget* top = FindShownToplevel(
        [templateId](GtkWidget* widget) { return GtkTestName(widget) == std::to_string(templateId); });
    return top != nullptr && DrawnOnScreen(top) ? top : nullptr;
}

GtkWidget* FindNamed(GtkWidget* root, const std::string& name) {
    if (GtkTestName(root) == name) {
        return root;
    }
    if (!GTK_IS_CONTAINER(root)) {
        return nullptr;
    }
    GList* children = gtk_container_get_children(GTK_CONTAINER(root));
    GtkWidget* found = nullptr;
    for (GList* item = children; item != nullptr && found == nullptr; item = item->next) {
        found = FindNamed(GTK_WIDGET(item->data), name);
    }
    g_list_free(children);
    return found;
}

GtkWidget* Control(GtkWidget* top, int id) {
    return FindNamed(top, std::to_string(id));
}

std::string WindowId(GtkWidget* top) {
    return std::to_string(GDK_WINDOW_XID(gtk_widget_get_window(top)));
}

// Focuses the toplevel and sends keys, as typed on its keyboard.
void Keys(GtkWidget* top, const std::string& keys) {
    // Waits till the server has mapped the window: before, it cannot take the focus.
    const std::string window = WindowId(top);
    Xdo("windowmap --sync " + window + " windowfocus --sync " + window);
    Xdo(keys);
}

// The screen position of a point inside a widget.
void ScreenPoint(GtkWidget* widget, int dx, int dy, int& x, int& y) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int inTopX = 0;
    int inTopY = 0;
    gtk_widget_translate_coordinates(widget, top, dx, dy, &inTopX, &inTopY);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    x = originX + inTopX;
    y = originY + inTopY;
}

void ClickAt(int x, int y, int clicks) {
    Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " +
        std::to_string(clicks) + " --delay 60 1");
}

void Click(GtkWidget* widget, int clicks = 1) {
    int x = 0;
    int y = 0;
    ScreenPoint(widget, gtk_widget_get_allocated_width(widget) / 2,
                gtk_widget_get_allocated_height(widget) / 2, x, y);
    ClickAt(x, y, clicks);
}

void ClickRow(GtkWidget* tree, int row, int clicks) {
    GdkRectangle cell;
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(tree), path, nullptr, &cell);
    gtk_tree_path_free(path);
    int widgetX = 0;
    int widgetY = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(tree), cell.x + 10,
                                                      cell.y + cell.height / 2, &widgetX, &widgetY);
    int x = 0;
    int y = 0;
    ScreenPoint(tree, widgetX, widgetY, x, y);
    ClickAt(x, y, clicks);
}

// Keeps a picture of the window with the test output (dialog-screenshots/ in the working folder).
void KeepScreenshot(GtkWidget* top, const std::string& name) {
    mkdir("dialog-screenshots", 0755);
    GdkWindow* window = gtk_widget_get_window(top);
    GdkPixbuf* picture =
        gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    if (picture != nullptr) {
        gdk_pixbuf_save(picture, ("dialog-screenshots/" + name + ".png").c_str(), "png", nullptr, nullptr);
        g_object_unref(picture);
    }
}

// A script on GTK's loop: each step waits until its condition holds, then acts. A step that waits
// more than five seconds fails the test and closes every window, so no loop is left running.
class GtkTestScript {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit GtkTestScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
        m_source = g_timeout_add(20, &GtkTestScript::Tick, this);
    }
    ~GtkTestScript() {
        if (m_source != 0) {
            g_source_remove(m_source);
        }
    }
    GtkTestScript(const GtkTestScript&) = delete;
    GtkTestScript& operator=(const GtkTestScript&) = delete;

    bool Finished() const { return m_next == m_steps.size(); }

private:
    static gboolean Tick(gpointer data) {
        auto* self = static_cast<GtkTestScript*>(data);
        if (self->Finished()) {
            self->m_source = 0;
            return G_SOURCE_REMOVE;
        }
        Step& step = self->m_steps[self->m_next];
        if (step.ready && !step.ready()) {
            if (++self->m_waits > 250) {
                ADD_FAILURE() << "step " << self->m_next << " never became ready";
                self->m_next = self->m_steps.size();
                CloseEverything();
            }
            return G_SOURCE_CONTINUE;
        }
        self->m_waits = 0;
        ++self->m_next;
        if (step.act) {
            step.act();
        }
        return G_SOURCE_CONTINUE;
    }

    static void CloseEverything() {
        FindShownToplevel([](GtkWidget* widget) {
            if (GTK_IS_DIALOG(widget)) {
                gtk_dialog_response(GTK_DIALOG(widget), IDOK);
            } else {
                gtk_window_close(GTK_WINDOW(widget));
            }
            return false;
        });
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_waits = 0;
    guint m_source = 0;
};

constexpr int kGtkEdit = 10;
constexpr int kGtkNumber = 11;
constexpr int kGtkPassword = 12;
constexpr int kGtkCombo = 13;
constexpr int kGtkList = 14;
constexpr int kGtkCheck = 15;
constexpr int kGtkChange = 16;
constexpr int kGtkLabel = 17;
constexpr int kGtkTranscript = 18;
constexpr int kGtkGroup = 19;

constexpr DialogControlTemplate kGtkTestControls[] = {
    {IDC_STATIC, DialogControlKind::STATIC, u"Name:", STYLE_NONE, 7, 7, 40, 8},
    {kGtkEdit, DialogControlKind::EDIT, nullptr, STYLE_NONE, 50, 7, 100, 12},
    {kGtkNumber, DialogControlKind::EDIT, nullptr, STYLE_NUMBER, 50, 22, 100, 12},
    {kGtkPassword, DialogControlKind::EDIT, nullptr, STYLE_PASSWORD, 50, 37, 100, 12},
    {kGtkCombo, DialogControlKind::COMBO_BOX, nullptr, STYLE_NONE, 50, 52, 100, 60},
    {kGtkGroup, DialogControlKind::GROUP_BOX, u"Group", STYLE_NONE, 160, 5, 120, 80},
    {kGtkList, DialogControlKind::LIST_BOX, nullptr, STYLE_NONE, 165, 15, 110, 60},
    {kGtkCheck, DialogControlKind::CHECK_BOX, u"Check", STYLE_NONE, 50, 70, 100, 10},
    {kGtkChange, DialogControlKind::BUTTON, u"Change", STYLE_NONE, 50, 85, 50, 14},
    {kGtkLabel, DialogControlKind::STATIC, u"Label", STYLE_NONE, 110, 85, 50, 8},
    {kGtkTranscript, DialogControlKind::EDIT, nullptr, STYLE_MULTILINE | STYLE_READ_ONLY, 7, 105, 270, 30},
    {IDOK, DialogControlKind::DEFAULT_BUTTON, u"OK", STYLE_NONE, 170, 140, 50, 14},
    {IDCANCEL, DialogControlKind::BUTTON, u"Cancel", STYLE_NONE, 230, 140, 50, 14},
};
constexpr DialogTemplate kGtkTest = {
    7001, u"View test", 290, 160, kGtkTestControls, sizeof(kGtkTestControls) / sizeof(kGtkTestControls[0])};

using GtkTestMessages = std::vector<std::tuple<uint32_t, int, int>>;

std::u16string GtkTestUtf16(const char* text) {
    std::u16string result;
    for (const char* c = text; *c != '\0'; ++c) {
        result += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    return result;
}

// Every widget against the model: sensitivity, visibility, text, check state, entries and selection.
void ExpectViewShowsModel(GtkWidget* top, DialogWindow& window) {
    EXPECT_EQ(GtkTestUtf16(gtk_window_get_title(GTK_WINDOW(top))), window.GetCaption());
    for (const DialogControlTemplate& source : kGtkTestControls) {
        if (source.id == IDC_STATIC) {
            continue;
        }
        const int id = source.id;
        SCOPED_TRACE("control " + std::to_string(id));
        GtkWidget* widget = Control(top, id);
        ASSERT_NE(widget, nullptr);
        GtkWidget* outer =
            GTK_IS_SCROLLED_WINDOW(gtk_widget_get_parent(widget)) ? gtk_widget_get_parent(widget) : widget;
        EXPECT_EQ(gtk_widget_get_sensitive(outer) != FALSE, window.IsItemEnabled(id));
        EXPECT_EQ(gtk_widget_get_visible(outer) != FALSE, window.IsItemVisible(id));
        if (GTK_IS_ENTRY(widget)) {
            EXPECT_EQ(GtkTestUtf16(gtk_entry_get_text(GTK_ENTRY(widget))), window.GetItemText(id));
        } else if (GTK_IS_TEXT_VIEW(widget)) {
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
            GtkTextIter start;
            GtkTextIter end;
            gtk_text_buffer_get_bounds(buffer, &start, &end);
            gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
            EXPECT_EQ(GtkTestUtf16(text), window.GetItemText(id));
            g_free(text);
        } else if (GTK_IS_CHECK_BUTTON(widget)) {
            EXPECT_EQ(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) != FALSE,
                      window.IsItemChecked(id));
            EXPECT_EQ(GtkTestUtf16(gtk_button_get_label(GTK_BUTTON(widget))), window.GetItemText(id));
        } else if (GTK_IS_BUTTON(widget)) {
            EXPECT_EQ(GtkTestUtf16(gtk_button_get_label(GTK_BUTTON(widget))), window.GetItemText(id));
        } else if (GTK_IS_LABEL(widget)) {
            EXPECT_EQ(GtkTestUtf16(gtk_label_get_text(GTK_LABEL(widget))), window.GetItemText(id));
        } else if (GTK_IS_FRAME(widget)) {
            EXPECT_EQ(GtkTestUtf16(gtk_frame_get_label(GTK_FRAME(widget))), window.GetItemText(id));
        } else if (GTK_IS_COMBO_BOX(widget) || GTK_IS_TREE_VIEW(widget)) {
            GtkTreeModel* model = GTK_IS_COMBO_BOX(widget) ? gtk_combo_box_get_model(GTK_COMBO_BOX(widget))
                                                           : gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
            ASSERT_EQ(gtk_tree_model_iter_n_children(model, nullptr), window.GetCount(id));
            for (int i = 0; i < window.GetCount(id); ++i) {
                GtkTreeIter iter;
                gtk_tree_model_iter_nth_child(model, &iter, nullptr, i);
                gchar* text = nullptr;
                gtk_tree_model_get(model, &iter, 0, &text, -1);
                EXPECT_EQ(GtkTestUtf16(text), window.GetLBText(id, i));
                g_free(text);
            }
            int selected = -1;
            if (GTK_IS_COMBO_BOX(widget)) {
                selected = gtk_combo_box_get_active(GTK_COMBO_BOX(widget));
            } else {
                GtkTreeIter iter;
                if (gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(widget)),
                                                    nullptr, &iter)) {
                    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
                    selected = gtk_tree_path_get_indices(path)[0];
                    gtk_tree_path_free(path);
                }
            }
            EXPECT_EQ(selected, window.GetCurSel(id));
        } else {
            ADD_FAILURE() << "unexpected widget " << G_OBJECT_TYPE_NAME(widget);
        }
    }
}

bool GtkTestEndOnCancel(DialogWindow& window, uint32_t message, int id, int code) {
    if (message == WM_COMMAND && (id == IDOK || id == IDCANCEL) && code == BN_CLICKED) {
        window.EndDialog(id);
    }
    return true;
}

class DialogGtkTest : public ::testing::Test {
protected:
    DialogGtk m_host;
};

TEST_F(DialogGtkTest, EveryTemplateOpensWithAWidgetPerControl) {
    const int ids[] = {DSDialogTemplates::DSN_CONFIGURATION, DSDialogTemplates::DRIVER_CONFIGURATION,
                       DSDialogTemplates::EDIT_PROPERTY,     DSDialogTemplates::SERVER_SIDE_PROPERTIES,
                       DSDialogTemplates::HTTP_PROPERTIES,   DSDialogTemplates::LOGGING,
                       DSDialogTemplates::ADVANCED_OPTIONS,  DSDialogTemplates::SSL_OPTIONS,
                       DSDialogTemplates::TEMP_TABLE,        DSDialogTemplates::DATA_SOURCE_TEST};
    for (const int id : ids) {
        SCOPED_TRACE("template " + std::to_string(id));
        const DialogTemplate* dialogTemplate = DSDialogTemplates::Find(id);
        ASSERT_NE(dialogTemplate, nullptr);
        int ticks = 0;
        GtkTestScript script({{[id] { return FindDialog(id) != nullptr; },
                               [id, dialogTemplate] {
                                   GtkWidget* top = FindDialog(id);
                                   for (size_t i = 0; i < dialogTemplate->controlCount; ++i) {
                                       const int controlId = dialogTemplate->controls[i].id;
                                       if (controlId != IDC_STATIC) {
                                           EXPECT_NE(Control(top, controlId), nullptr) << controlId;
                                       }
                                   }
                               }},
                              // A few frames later it is drawn: a picture for people, no check.
                              {[&ticks] { return ++ticks > 10; },
                               [id] {
                                   GtkWidget* top = FindDialog(id);
                                   KeepScreenshot(top, "template-" + std::to_string(id));
                                   gtk_window_close(GTK_WINDOW(top));
                               }}});
        const intptr_t result = DialogHost::DialogBox(*dialogTemplate, nullptr, GtkTestEndOnCancel);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(script.Finished());
    }
}

// Where a toplevel stands on the screen and how large it is drawn.
GdkRectangle ScreenRect(GtkWidget* top) {
    GdkRectangle rect{};
    gdk_window_get_origin(gtk_widget_get_window(top), &rect.x, &rect.y);
    rect.width = gtk_widget_get_allocated_width(top);
    rect.height = gtk_widget_get_allocated_height(top);
    return rect;
}

// The widgets a dialog draws its template with: the children of its fixed container.
std::vector<GtkWidget*> TemplateWidgets(GtkWidget* top) {
    GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(top));
    std::vector<GtkWidget*> widgets;
    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    for (GList* item = children; item != nullptr; item = item->next) {
        widgets.push_back(GTK_WIDGET(item->data));
    }
    g_list_free(children);
    return widgets;
}

// Runs the action from GTK's loop on a source of its own, so that a modal loop it starts lets the
// script's steps go on.
void RunSoon(std::function<void()> action) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(action)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Every label, check box and button is given room for its text on one line, inside the dialog, and no
// label lies under another control.
void ExpectEveryTextShownWhole(GtkWidget* top) {
    const int dialogWidth = gtk_widget_get_allocated_width(top);
    const std::vector<GtkWidget*> widgets = TemplateWidgets(top);
    for (GtkWidget* widget : widgets) {
        if (GTK_IS_FRAME(widget) || !gtk_widget_get_visible(widget)) {
            continue;
        }
        GtkAllocation box;
        gtk_widget_get_allocation(widget, &box);
        EXPECT_LE(box.x + box.width, dialogWidth) << GtkTestName(widget);
        if (!GTK_IS_LABEL(widget)) {
            continue;
        }
        const char* text = gtk_label_get_text(GTK_LABEL(widget));
        PangoLayout* line = gtk_widget_create_pango_layout(widget, text);
        int textWidth = 0;
        int textHeight = 0;
        pango_layout_get_pixel_size(line, &textWidth, &textHeight);
        g_object_unref(line);
        EXPECT_GE(box.width, textWidth) << text;
        EXPECT_GE(box.height, textHeight) << text;
        EXPECT_EQ(pango_layout_get_line_count(gtk_label_get_layout(GTK_LABEL(widget))), 1) << text;
        for (GtkWidget* other : widgets) {
            GtkAllocation otherBox;
            gtk_widget_get_allocation(other, &otherBox);
            GdkRectangle overlap;
            if (other != widget && !GTK_IS_FRAME(other) && gtk_widget_get_visible(other) &&
                gdk_rectangle_intersect(&box, &otherBox, &overlap)) {
                ADD_FAILURE() << text << " lies under " << GtkTestName(other);
            }
        }
    }
}

// On a 1366x768 screen: the main dialog fits and is centred by its drawn size, each text is shown whole,
// and the SSL dialog opens centred on it, as does a message box on the SSL dialog.
TEST_F(DialogGtkTest, DialogsFitTheScreenShowTheirTextsAndOpenCentred) {
    const DialogTemplate& main = *DSDialogTemplates::Find(DSDialogTemplates::DSN_CONFIGURATION);
    const DialogTemplate& ssl = *DSDialogTemplates::Find(DSDialogTemplates::SSL_OPTIONS);
    WindowHandle mainHandle = nullptr;
    WindowHandle sslHandle = nullptr;
    int messageAnswer = -1;
    int ticks = 0;
    const auto centre = [](const GdkRectangle& rect) {
        return std::make_pair(rect.x + rect.width / 2, rect.y + rect.height / 2);
    };
    const auto near = [](std::pair<int, int> a, std::pair<int, int> b) {
        return std::abs(a.first - b.first) <= 2 && std::abs(a.second - b.second) <= 2;
    };
    GtkTestScript script(
        {{[&ticks] { return FindDialog(DSDialogTemplates::DSN_CONFIGURATION) != nullptr && ++ticks > 10; },
          [&] {
              GtkWidget* top = FindDialog(DSDialogTemplates::DSN_CONFIGURATION);
              KeepScreenshot(top, "layout-main-1366x768");
              const GdkRectangle rect = ScreenRect(top);
              EXPECT_GE(rect.x, 0);
              EXPECT_GE(rect.y, 0);
              EXPECT_LE(rect.x + rect.width, 1366);
              EXPECT_LE(rect.y + rect.height, 768) << rect.height;
              EXPECT_TRUE(near(centre(rect), {683, 384})) << rect.x << "," << rect.y;
              ExpectEveryTextShownWhole(top);
              ticks = 0;
              RunSoon([&, top] {
                  DialogHost::DialogBox(ssl, mainHandle,
                                        [&](DialogWindow& window, uint32_t message, int id, int code) {
                                            if (message == WM_INITDIALOG) {
                                                sslHandle = window.GetHandle();
                                            }
                                            return GtkTestEndOnCancel(window, message, id, code);
                                        });
                  gtk_window_close(GTK_WINDOW(top));
              });
          }},
         {[&ticks] { return FindDialog(DSDialogTemplates::SSL_OPTIONS) != nullptr && ++ticks > 10; },
          [&] {
              GtkWidget* top = FindDialog(DSDialogTemplates::SSL_OPTIONS);
              KeepScreenshot(top, "layout-ssl-1366x768");
              EXPECT_TRUE(near(centre(ScreenRect(top)),
                               centre(ScreenRect(FindDialog(DSDialogTemplates::DSN_CONFIGURATION)))));
              ExpectEveryTextShownWhole(top);
              ticks = 0;
              RunSoon([&, top] {
                  messageAnswer =
                      DialogHost::GetCurrent().MessageBox(sslHandle, u"Centred?", u"Layout", MB_OK);
                  gtk_window_close(GTK_WINDOW(top));
              });
          }},
         {[&ticks] {
              return FindShownToplevel([](GtkWidget* widget) { return GTK_IS_MESSAGE_DIALOG(widget); }) !=
                         nullptr &&
                     ++ticks > 10;
          },
          [&] {
              GtkWidget* box =
                  FindShownToplevel([](GtkWidget* widget) { return GTK_IS_MESSAGE_DIALOG(widget); });
              EXPECT_TRUE(near(centre(ScreenRect(box)),
                               centre(ScreenRect(FindDialog(DSDialogTemplates::SSL_OPTIONS)))));
              gtk_dialog_response(GTK_DIALOG(box), IDOK);
          }}});
    DialogHost::DialogBox(main, nullptr, [&](DialogWindow& window, uint32_t message, int id, int code) {
        if (message == WM_INITDIALOG) {
            mainHandle = window.GetHandle();
        }
        return GtkTestEndOnCancel(window, message, id, code);
    });
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(messageAnswer, IDOK);
}

// Logging Options opened on a level without a path keep OK disabled and say why on the screen, in a
// label shown whole.
TEST_F(DialogGtkTest, LoggingOptionsShowWhyOkIsDisabled) {
    SparkODBC::Testing::LogLineRecorder log;
    DriverSupport::DSDSNConfiguration store(log);
    store.SetLogLevel(Support::orvex_wstring(u"LOG_DEBUG"));
    int ticks = 0;
    GtkTestScript script(
        {{[&ticks] { return FindDialog(DSDialogTemplates::LOGGING) != nullptr && ++ticks > 10; },
          [] {
              GtkWidget* top = FindDialog(DSDialogTemplates::LOGGING);
              KeepScreenshot(top, "logging-without-a-path");
              GtkWidget* reason = Control(top, 8018);
              ASSERT_NE(reason, nullptr);
              ASSERT_TRUE(GTK_IS_LABEL(reason));
              EXPECT_TRUE(gtk_widget_get_visible(reason));
              EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(reason)),
                           "A log level other than LOG_OFF needs a log path.");
              EXPECT_FALSE(gtk_widget_get_sensitive(Control(top, IDOK)));
              ExpectEveryTextShownWhole(top);
              Keys(top, "key Escape");
          }}});
    EXPECT_FALSE(DriverSupport::DSLoggingDialog::Show(nullptr, store));
    EXPECT_TRUE(script.Finished());
}

// Marked as showing driver-wide values, every label of the main, HTTP, server-side and temporary-table
// dialogs still has room for its text, and so has the note that explains the mark.
TEST_F(DialogGtkTest, DriverWideMarksAreShownWhole) {
    const struct {
        int templateId;
        std::vector<int> marked;
        int note;
    } rows[] = {
        {DSDialogTemplates::DSN_CONFIGURATION,
         {1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140},
         1141},
        {DSDialogTemplates::HTTP_PROPERTIES, {1001}, 1003},
        {DSDialogTemplates::SERVER_SIDE_PROPERTIES, {1078, 1085}, 1086},
        {DSDialogTemplates::TEMP_TABLE, {1131, 1132, 1133, 1134, 1135, 1082}, 1136},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.templateId);
        int ticks = 0;
        GtkTestScript script({{[&] { return FindDialog(row.templateId) != nullptr && ++ticks > 10; },
                               [&] {
                                   GtkWidget* top = FindDialog(row.templateId);
                                   EXPECT_TRUE(gtk_widget_get_visible(Control(top, row.note)));
                                   ExpectEveryTextShownWhole(top);
                                   Keys(top, "key Escape");
                               }}});
        DialogHost::DialogBox(*DSDialogTemplates::Find(row.templateId), nullptr,
                              [&](DialogWindow& window, uint32_t message, int id, int code) {
                                  if (message == WM_INITDIALOG) {
                                      for (int marked : row.marked) {
                                          window.SetItemText(marked, window.GetItemText(marked) + u" *");
                                      }
                                      window.ShowItem(row.note, true);
                                  }
                                  return GtkTestEndOnCancel(window, message, id, code);
                              });
        EXPECT_TRUE(script.Finished());
    }
}

TEST_F(DialogGtkTest, ScriptedModelChangesShowWithoutNotifications) {
    GtkTestMessages seen;
    int round = 0;
    // Each press of Change sets the next state; the second takes every change back the other way.
    const auto handler = [&](DialogWindow& window, uint32_t message, int id, int code) {
        seen.emplace_back(message, id, code);
        GtkTestEndOnCancel(window, message, id, code);
        if (message == WM_INITDIALOG) {
            window.SetCaption(u"First");
            window.AddString(kGtkCombo, u"alpha");
            window.AddString(kGtkCombo, u"beta");
            window.AddString(kGtkList, u"one");
            window.AddString(kGtkList, u"two");
            window.SetItemText(kGtkEdit, u"start");
        } else if (message == WM_COMMAND && id == kGtkChange && code == BN_CLICKED) {
            const bool first = ++round == 1;
            window.SetCaption(first ? u"Second" : u"Third");
            window.EnableItem(kGtkEdit, !first);
            window.ShowItem(kGtkPassword, !first);
            window.SetItemText(kGtkNumber, first ? u"10000" : u"");
            window.SetItemText(kGtkLabel, first ? u"Changed" : u"Label");
            window.SetItemText(kGtkTranscript, first ? u"line one\nline two" : u"");
            window.CheckItem(kGtkCheck, first);
            window.SetCurSel(kGtkCombo, first ? 1 : -1);
            window.SetCurSel(kGtkList, first ? 0 : -1);
            window.AddString(kGtkList, first ? u"three" : u"four");
            if (!first) {
                window.DeleteString(kGtkList, 0);
                window.ResetContent(kGtkCombo);
            }
            window.EnableItem(IDOK, !first);
            window.SetItemText(kGtkGroup, first ? u"Other" : u"Group");
        }
        return true;
    };
    DialogWindow* model = nullptr;
    const auto capture = [&](DialogWindow& window, uint32_t message, int id, int code) {
        model = &window;
        return handler(window, message, id, code);
    };
    const auto press = [] { Click(Control(FindDialog(kGtkTest.id), kGtkChange)); };
    const auto compare = [&] { ExpectViewShowsModel(FindDialog(kGtkTest.id), *model); };
    GtkTestScript script({
        {[] { return FindDialog(kGtkTest.id) != nullptr; }, compare},
        {nullptr, press},
        {[&] { return round == 1; }, compare},
        {nullptr, press},
        {[&] { return round == 2; }, compare},
        {nullptr, [] { Keys(FindDialog(kGtkTest.id), "key Escape"); }},
    });
    EXPECT_EQ(DialogHost::DialogBox(kGtkTest, nullptr, capture), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    const GtkTestMessages expected = {{WM_INITDIALOG, 0, 0},
                                      {WM_COMMAND, kGtkEdit, EN_UPDATE},
                                      {WM_COMMAND, kGtkEdit, EN_CHANGE},
                                      {WM_COMMAND, kGtkChange, BN_CLICKED},
                                      {WM_COMMAND, kGtkNumber, EN_UPDATE},
                                      {WM_COMMAND, kGtkNumber, EN_CHANGE},
                                      {WM_COMMAND, kGtkTranscript, EN_UPDATE},
                                      {WM_COMMAND, kGtkTranscript, EN_CHANGE},
                                      {WM_COMMAND, kGtkChange, BN_CLICKED},
                                      {WM_COMMAND, kGtkNumber, EN_UPDATE},
                                      {WM_COMMAND, kGtkNumber, EN_CHANGE},
                                      {WM_COMMAND, kGtkTranscript, EN_UPDATE},
                                      {WM_COMMAND, kGtkTranscript, EN_CHANGE},
                                      {WM_COMMAND, IDCANCEL, BN_CLICKED}};
    EXPECT_EQ(seen, expected);
}

TEST_F(DialogGtkTest, UserInputReachesTheModelAsWin32Notifications) {
    GtkTestMessages seen;
    DialogWindow* model = nullptr;
    const auto handler = [&](DialogWindow& window, uint32_t message, int id, int code) {
        model = &window;
        if (message == WM_INITDIALOG) {
            window.AddString(kGtkCombo, u"alpha");
            window.AddString(kGtkCombo, u"beta");
            for (const char16_t* entry : {u"one", u"two", u"three"}) {
                window.AddString(kGtkList, entry);
            }
            window.LimitText(kGtkEdit, 2);
        }
        seen.emplace_back(message, id, code);
        return GtkTestEndOnCancel(window, message, id, code);
    };
    const auto top = [] { return FindDialog(kGtkTest.id); };
    const auto lastIs = [&](int id, int code) {
        return [&, id, code] {
            return !seen.empty() && std::get<1>(seen.back()) == id && std::get<2>(seen.back()) == code;
        };
    };
    GtkTestScript script({
        {[&] { return top() != nullptr; }, [&] { Click(Control(top(), kGtkEdit)); }},
        // Past the limit of two, the third key is refused.
        {nullptr, [&] { Keys(top(), "type --delay 30 abc"); }},
        {[&] { return model->GetItemText(kGtkEdit) == u"ab"; }, [&] { Click(Control(top(), kGtkNumber)); }},
        {nullptr, [&] { Keys(top(), "type --delay 30 1x2"); }},
        {[&] { return model->GetItemText(kGtkNumber) == u"12"; }, [&] { Click(Control(top(), kGtkCheck)); }},
        {[&] { return model->IsItemChecked(kGtkCheck); },
         [&] {
             gtk_widget_grab_focus(Control(top(), kGtkCombo));
             Keys(top(), "key Down");
         }},
        {[&] { return model->GetCurSel(kGtkCombo) == 0; }, [&] { ClickRow(Control(top(), kGtkList), 1, 1); }},
        // The entry the first click selected: the second click only adds the double click.
        {[&] { return model->GetCurSel(kGtkList) == 1; }, [&] { ClickRow(Control(top(), kGtkList), 1, 2); }},
        {lastIs(kGtkList, LBN_DBLCLK), [&] { Keys(top(), "key Return"); }},
    });
    EXPECT_EQ(DialogHost::DialogBox(kGtkTest, nullptr, handler), IDOK);
    EXPECT_TRUE(script.Finished());
    const GtkTestMessages expected = {{WM_INITDIALOG, 0, 0},
                                      {WM_COMMAND, kGtkEdit, EN_UPDATE},
                                      {WM_COMMAND, kGtkEdit, EN_CHANGE},
                                      {WM_COMMAND, kGtkEdit, EN_UPDATE},
                                      {WM_COMMAND, kGtkEdit, EN_CHANGE},
                                      {WM_COMMAND, kGtkNumber, EN_UPDATE},
                                      {WM_COMMAND, kGtkNumber, EN_CHANGE},
                                      {WM_COMMAND, kGtkNumber, EN_UPDATE},
                                      {WM_COMMAND, kGtkNumber, EN_CHANGE},
                                      {WM_COMMAND, kGtkCheck, BN_CLICKED},
                                      {WM_COMMAND, kGtkCombo, CBN_SELCHANGE},
                                      {WM_COMMAND, kGtkList, LBN_SELCHANGE},
                                      {WM_COMMAND, kGtkList, LBN_DBLCLK},
                                      {WM_COMMAND, IDOK, BN_CLICKED}};
    EXPECT_EQ(seen, expected);
}

TEST_F(DialogGtkTest, MessageBoxGivesTheButtonPressed) {
    struct MessageCase {
        uint32_t style;
        const char* keys;
        int answer;
    };
    const MessageCase cases[] = {
        {MB_OK | MB_ICONINFORMATION, "key Return", IDOK},
        {MB_OK, "key Escape", IDOK},
        {MB_OKCANCEL, "key Return", IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, "key Return", IDCANCEL},
        {MB_OKCANCEL, "key Escape", IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, "key Return", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, "key Return", IDNO},
        // Yes and No have no cancel: Escape is ignored and the box stays.
        {MB_YESNO, "key Escape sleep 0.2 key Tab key Return", IDNO},
        {MB_RETRYCANCEL | MB_ICONEXCLAMATION, "key Return", IDRETRY},
        {MB_RETRYCANCEL, "key Escape", IDCANCEL},
    };
    for (const MessageCase& messageCase : cases) {
        SCOPED_TRACE(messageCase.keys + std::string(" style ") + std::to_string(messageCase.style));
        const auto box = [] {
            return FindShownToplevel([](GtkWidget* widget) { return GTK_IS_MESSAGE_DIALOG(widget); });
        };
        GtkTestScript script({{[&] { return box() != nullptr; }, [&] { Keys(box(), messageCase.keys); }}});
        EXPECT_EQ(m_host.MessageBox(nullptr, u"Text", u"Caption", messageCase.style), messageCase.answer);
        EXPECT_TRUE(script.Finished());
    }
}

// GTK's chooser loses the texts it computed for a file that vanishes from the folder it shows, so a folder
// where other programs delete files (/tmp) would leak into the test: it looks at a folder of its own.
TEST_F(DialogGtkTest, FileChooserGivesThePickedFileOrNothing) {
    const std::string folder = g_gtkTestDataHome + "/certificates";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/client.pem";
    std::ofstream(path) << "certificate\n";
    const auto chooser = [] {
        return FindShownToplevel([](GtkWidget* widget) { return GTK_IS_FILE_CHOOSER_DIALOG(widget); });
    };
    const auto shows = [&](const std::string& expected, gchar* (*get)(GtkFileChooser*)) {
        return [&, get, expected] {
            gchar* shown = get(GTK_FILE_CHOOSER(chooser()));
            const bool same = shown != nullptr && expected == shown;
            g_free(shown);
            return same;
        };
    };
    {
        // The chooser selects the file once its folder has loaded; then Return opens it.
        GtkTestScript script(
            {{[&] { return chooser() != nullptr; },
              [&] { gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(chooser()), path.c_str()); }},
             {shows(path, gtk_file_chooser_get_filename), [&] { Keys(chooser(), "key Return"); }}});
        std::u16string chosen;
        EXPECT_TRUE(m_host.ChooseOpenFile(nullptr, u"Certificates|*.pem;*.crt|All files|*", chosen));
        EXPECT_EQ(chosen, GtkTestUtf16(path.c_str()));
        EXPECT_TRUE(script.Finished());
    }
    {
        GtkTestScript script(
            {{[&] { return chooser() != nullptr; },
              [&] { gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser()), folder.c_str()); }},
             {shows(folder, gtk_file_chooser_get_current_folder), [&] { Keys(chooser(), "key Escape"); }}});
        std::u16string chosen = u"kept";
        EXPECT_FALSE(m_host.ChooseOpenFile(nullptr, u"All files|*", chosen));
        EXPECT_EQ(chosen, u"kept");
        EXPECT_TRUE(script.Finished());
    }
}

// A handler's exception in a dialog opened from another dialog's button ends both loops and reaches the
// caller of the outer one; no window stays on screen.
TEST_F(DialogGtkTest, ExceptionInAnOkHandlerEndsTheNestedLoopsAndReachesTheCaller) {
    constexpr int kInnerTemplateId = 7002;
    const DialogTemplate inner = {kInnerTemplateId, u"Inner",          kGtkTest.width,
                                  kGtkTest.height,  kGtkTest.controls, kGtkTest.controlCount};
    const auto outerHandler = [&](DialogWindow& window, uint32_t message, int id, int code) {
        if (message == WM_COMMAND && id == kGtkChange && code == BN_CLICKED) {
            DialogHost::DialogBox(inner, window.GetHandle(),
                                  [](DialogWindow&, uint32_t innerMessage, int innerId, int) {
                                      if (innerMessage == WM_COMMAND && innerId == IDOK) {
                                          throw std::runtime_error("save failed");
                                      }
                                      return true;
                                  });
        }
        return GtkTestEndOnCancel(window, message, id, code);
    };
    GtkTestScript script({
        {[] { return FindDialog(kGtkTest.id) != nullptr; },
         [] { Click(Control(FindDialog(kGtkTest.id), kGtkChange)); }},
        {[] { return FindDialog(kInnerTemplateId) != nullptr; },
         [] { Keys(FindDialog(kInnerTemplateId), "key Return"); }},
    });
    try {
        DialogHost::DialogBox(kGtkTest, nullptr, outerHandler);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "save failed");
    }
    EXPECT_TRUE(script.Finished());
    while (gtk_events_pending()) {
        gtk_main_iteration();
    }
    EXPECT_EQ(FindShownToplevel([](GtkWidget*) { return true; }), nullptr);
}

// GTK belongs to the thread that opened the display: a dialog, message box, chooser or desktop size
// asked for on another thread is answered as a host without a display answers, rather than touching GTK
// there.
TEST_F(DialogGtkTest, AnotherThreadGetsNoDialog) {
    intptr_t result = 0;
    int answer = -1;
    bool chosen = true;
    DialogRect desktop{};
    std::thread other([&] {
        result = DialogHost::DialogBox(kGtkTest, nullptr, GtkTestEndOnCancel);
        answer = m_host.MessageBox(nullptr, u"Text", u"Caption", MB_OK);
        std::u16string path;
        chosen = m_host.ChooseOpenFile(nullptr, u"All files|*", path);
        desktop = m_host.GetDesktopRect();
    });
    other.join();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(desktop == (DialogRect{0, 0, 1024, 768}));
}

}  // namespace
}  // namespace Orvex::Platform
