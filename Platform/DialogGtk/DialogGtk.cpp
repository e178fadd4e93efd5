#include "Platform/DialogGtk/DialogGtk.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Platform {

namespace {

std::string GtkViewUtf8(const std::u16string& text) {
    glong written = 0;
    gchar* converted = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()),
                                       static_cast<glong>(text.size()), nullptr, &written, nullptr);
    if (converted == nullptr) {
        return std::string();
    }
    std::string result(converted, static_cast<size_t>(written));
    g_free(converted);
    return result;
}

std::u16string GtkViewUtf16(const char* text) {
    if (text == nullptr) {
        return std::u16string();
    }
    glong written = 0;
    gunichar2* converted = g_utf8_to_utf16(text, -1, nullptr, &written, nullptr);
    if (converted == nullptr) {
        return std::u16string();
    }
    std::u16string result(reinterpret_cast<const char16_t*>(converted), static_cast<size_t>(written));
    g_free(converted);
    return result;
}

// Room left for a window manager's frame round a dialog that must fit the screen.
constexpr int GTK_VIEW_FRAME_PIXELS = 40;
// What a template gives a control beside the dialog's edge, and the height of a one-row label.
constexpr int GTK_VIEW_MARGIN_UNITS = 7;
constexpr int GTK_VIEW_ONE_ROW_UNITS = 10;

// Centred on the owner, or on the screen without one; GTK places it itself, also without a window
// manager.
GtkWindowPosition GtkViewPosition(GtkWindow* owner) {
    return owner != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER;
}

// The open dialogs of the GTK thread, so a dialog or message box owned by one of them stays above it.
std::map<WindowHandle, GtkWindow*>& GtkViewOpenWindows() {
    static std::map<WindowHandle, GtkWindow*> s_windows;
    return s_windows;
}

GtkWindow* GtkViewOwner(WindowHandle owner) {
    auto found = GtkViewOpenWindows().find(owner);
    return found != GtkViewOpenWindows().end() ? found->second : nullptr;
}

// One open dialog on screen: its widgets by control id, and the loop that runs until it ends.
class GtkDialogView {
public:
    GtkDialogView(DialogWindow& window, const DialogTemplate& dialogTemplate) : m_window(window) {
        m_top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        g_object_ref_sink(m_top);
        gtk_window_set_modal(GTK_WINDOW(m_top), TRUE);
        gtk_window_set_resizable(GTK_WINDOW(m_top), FALSE);
        gtk_widget_set_name(m_top, std::to_string(dialogTemplate.id).c_str());
        GtkWindow* owner = GtkViewOwner(window.GetParent());
        if (owner != nullptr) {
            gtk_window_set_transient_for(GTK_WINDOW(m_top), owner);
        }
        // Placed by its drawn size, which the model's cell does not know.
        gtk_window_set_position(GTK_WINDOW(m_top), GtkViewPosition(owner));
        MeasureDialogUnits();
        FitScreenHeight(dialogTemplate.height);
        m_fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(m_top), m_fixed);
        int width = PixelsX(dialogTemplate.width);
        for (size_t i = 0; i < dialogTemplate.controlCount; ++i) {
            // A control drawn wider than its cell widens the dialog rather than meet its edge.
            width = std::max(width, AddControl(dialogTemplate.controls[i]) + PixelsX(GTK_VIEW_MARGIN_UNITS));
        }
        gtk_widget_set_size_request(m_fixed, width, PixelsY(dialogTemplate.height));
        g_signal_connect(m_top, "key-press-event", G_CALLBACK(OnKeyPress), this);
        g_signal_connect(m_top, "delete-event", G_CALLBACK(OnDelete), this);
        m_loop = g_main_loop_new(nullptr, FALSE);
        GtkViewOpenWindows()[window.GetHandle()] = GTK_WINDOW(m_top);
    }

    ~GtkDialogView() {
        GtkViewOpenWindows().erase(m_window.GetHandle());
        gtk_widget_destroy(m_top);
        g_object_unref(m_top);
        g_main_loop_unref(m_loop);
    }

    GtkDialogView(const GtkDialogView&) = delete;
    GtkDialogView& operator=(const GtkDialogView&) = delete;

    // Shows the dialog and runs until the user ends it; a handler's exception leaves here.
    void Run() {
        Apply();
        gtk_widget_show(m_fixed);
        gtk_widget_show(m_top);
        FocusFirst();
        g_main_loop_run(m_loop);
        if (m_error) {
            std::rethrow_exception(m_error);
        }
    }

private:
    struct ControlView {
        const DialogControlTemplate* source = nullptr;
        // What is shown, hidden and disabled; inner takes the input (a list's tree in its scroller).
        GtkWidget* outer = nullptr;
        GtkWidget* inner = nullptr;
        GtkListStore* store = nullptr;
        std::vector<std::u16string> shownEntries;
    };

    void MeasureDialogUnits() {
        PangoContext* context = gtk_widget_get_pango_context(m_top);
        PangoFontMetrics* metrics =
            pango_context_get_metrics(context, pango_context_get_font_description(context), nullptr);
        // As the dialog manager measures it: the mean width of the Latin letters, rounded.
        PangoLayout* letters =
            gtk_widget_create_pango_layout(m_top, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        int lettersWidth = 0;
        pango_layout_get_pixel_size(letters, &lettersWidth, nullptr);
        g_object_unref(letters);
        m_charWidth = std::max(1, (lettersWidth / 26 + 1) / 2);
        m_charHeight =
            std::max(1, (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
                            PANGO_SCALE);
        pango_font_metrics_unref(metrics);
    }

    // A dialog taller than the screen's work area is drawn in smaller rows, its controls made compact
    // to fit them: OK and Cancel must stay on the screen.
    void FitScreenHeight(int heightUnits) {
        GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
        if (monitor == nullptr) {
            monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
        }
        if (monitor == nullptr) {
            return;
        }
        GdkRectangle area;
        gdk_monitor_get_workarea(monitor, &area);
        const double needed = heightUnits * m_charHeight / 8.0;
        const double available = area.height - GTK_VIEW_FRAME_PIXELS;
        if (needed <= available) {
            return;
        }
        m_rowScale = available / needed;
        // Once for the screen, which keeps it.
        static const bool s_compact = [this] {
            GtkCssProvider* compact = gtk_css_provider_new();
            gtk_css_provider_load_from_data(
                compact,
                "entry, button, combobox button { min-height: 0; padding-top: 1px; "
                "padding-bottom: 1px; }",
                -1, nullptr);
            gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(m_top),
                                                      GTK_STYLE_PROVIDER(compact),
                                                      GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
            g_object_unref(compact);
            return true;
        }();
        static_cast<void>(s_compact);
    }

    int PixelsX(int units) const { return units * m_charWidth / 4; }
    int PixelsY(int units) const { return static_cast<int>(units * m_charHeight * m_rowScale / 8); }

    // Adds the control; gives its right edge as drawn.
    int AddControl(const DialogControlTemplate& source) {
        ControlView view;
        view.source = &source;
        const std::string text = source.text != nullptr ? GtkViewUtf8(source.text) : std::string();
        const int width = PixelsX(source.width);
        int height = PixelsY(source.height);
        switch (source.kind) {
        case DialogControlKind::STATIC:
            view.outer = gtk_label_new(text.c_str());
            gtk_label_set_xalign(GTK_LABEL(view.outer), 0.0F);
            gtk_label_set_yalign(GTK_LABEL(view.outer), 0.0F);
            // Only a label of several rows wraps: the second line of a one-row label would fall under
            // the control below it.
            if (source.height > GTK_VIEW_ONE_ROW_UNITS) {
                gtk_label_set_line_wrap(GTK_LABEL(view.outer), TRUE);
                gtk_label_set_max_width_chars(GTK_LABEL(view.outer), 1);
            }
            break;
        case DialogControlKind::GROUP_BOX:
            view.outer = gtk_frame_new(text.empty() ? nullptr : text.c_str());
            break;
        case DialogControlKind::EDIT:
            if ((source.style & STYLE_MULTILINE) != 0) {
                view.inner = gtk_text_view_new();
                gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view.inner), GTK_WRAP_WORD_CHAR);
                gtk_text_view_set_editable(GTK_TEXT_VIEW(view.inner), (source.style & STYLE_READ_ONLY) == 0);
                view.outer = Scrolled(view.inner);
                Connect(G_OBJECT(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view.inner))), "changed",
                        G_CALLBACK(OnTextBufferChanged), source.id);
            } else {
                view.outer = view.inner = gtk_entry_new();
                gtk_entry_set_width_chars(GTK_ENTRY(view.inner), 1);
                gtk_entry_set_visibility(GTK_ENTRY(view.inner), (source.style & STYLE_PASSWORD) == 0);
                gtk_editable_set_editable(GTK_EDITABLE(view.inner), (source.style & STYLE_READ_ONLY) == 0);
                if ((source.style & STYLE_NUMBER) != 0) {
                    gtk_entry_set_input_purpose(GTK_ENTRY(view.inner), GTK_INPUT_PURPOSE_DIGITS);
                    Connect(G_OBJECT(view.inner), "insert-text", G_CALLBACK(OnInsertDigits), source.id);
                }
                Connect(G_OBJECT(view.inner), "changed", G_CALLBACK(OnEntryChanged), source.id);
                height = -1;
            }
            break;
        case DialogControlKind::BUTTON:
        case DialogControlKind::DEFAULT_BUTTON:
            view.outer = view.inner = gtk_button_new_with_label(text.c_str());
            if (source.kind == DialogControlKind::DEFAULT_BUTTON) {
                gtk_widget_set_can_default(view.inner, TRUE);
                gtk_window_set_default(GTK_WINDOW(m_top), view.inner);
                m_defaultId = source.id;
            }
            Connect(G_OBJECT(view.inner), "clicked", G_CALLBACK(OnClicked), source.id);
            break;
        case DialogControlKind::CHECK_BOX:
            view.outer = view.inner = gtk_check_button_new_with_label(text.c_str());
            Connect(G_OBJECT(view.inner), "toggled", G_CALLBACK(OnClicked), source.id);
            break;
        case DialogControlKind::COMBO_BOX:
            view.outer = view.inner = gtk_combo_box_text_new();
            Connect(G_OBJECT(view.inner), "changed", G_CALLBACK(OnComboChanged), source.id);
            height = -1;
            break;
        case DialogControlKind::LIST_BOX: {
            view.store = gtk_list_store_new(1, G_TYPE_STRING);
            view.inner = gtk_tree_view_new_with_model(GTK_TREE_MODEL(view.store));
            g_object_unref(view.store);
            gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view.inner), FALSE);
            gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view.inner), -1, "",
                                                        gtk_cell_renderer_text_new(), "text", 0, nullptr);
            view.outer = Scrolled(view.inner);
            Connect(G_OBJECT(gtk_tree_view_get_selection(GTK_TREE_VIEW(view.inner))), "changed",
                    G_CALLBACK(OnListSelectionChanged), source.id);
            Connect(G_OBJECT(view.inner), "row-activated", G_CALLBACK(OnRowActivated), source.id);
            break;
        }
        }
        if (source.id != IDC_STATIC) {
            gtk_widget_set_name(view.inner != nullptr ? view.inner : view.outer,
                                std::to_string(source.id).c_str());
        }
        gtk_widget_set_size_request(view.outer, width, height);
        gtk_fixed_put(GTK_FIXED(m_fixed), view.outer, PixelsX(source.x), PixelsY(source.y));
        gtk_widget_show(view.outer);
        int drawnWidth = width;
        if (source.kind != DialogControlKind::GROUP_BOX) {
            gtk_widget_get_preferred_width(view.outer, &drawnWidth, nullptr);
            drawnWidth = std::max(drawnWidth, width);
        }
        if (view.inner != nullptr) {
            m_tabOrder.push_back(view.inner);
        }
        if (source.id == IDC_STATIC) {
            m_labels.push_back(view);
        } else {
            m_controls[source.id] = view;
        }
        return PixelsX(source.x) + drawnWidth;
    }

    // A framed scroller round a widget that can outgrow its control's rectangle.
    static GtkWidget* Scrolled(GtkWidget* inner) {
        GtkWidget* outer = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(outer), GTK_SHADOW_IN);
        gtk_container_add(GTK_CONTAINER(outer), inner);
        gtk_widget_show(inner);
        return outer;
    }

    // Every signal carries the control's id on its object, and the view as its data.
    void Connect(GObject* object, const char* signal, GCallback callback, int id) {
        g_object_set_data(object, "orvex-control-id", GINT_TO_POINTER(id));
        g_signal_connect(object, signal, callback, this);
        m_signalSources.push_back(object);
    }

    static int IdOf(gpointer object) {
        return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(object), "orvex-control-id"));
    }

    // A user action: the model's notifications go to the handler, then the screen follows the model.
    // Nothing thrown may unwind through GTK, so it is kept for Run.
    template <typename Action>
    void Dispatch(Action action) {
        if (m_error || m_window.IsEnded()) {
            return;
        }
        try {
            action();
            if (!m_window.IsEnded()) {
                Apply();
            }
        } catch (...) {
            m_error = std::current_exception();
        }
        if (m_error || m_window.IsEnded()) {
            g_main_loop_quit(m_loop);
        }
    }

    // Shows the model's state; the widgets' handlers are blocked meanwhile, so that only what the user
    // does reaches the model.
    void Apply() {
        for (GObject* object : m_signalSources) {
            g_signal_handlers_block_matched(object, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
        }
        gtk_window_set_title(GTK_WINDOW(m_top), GtkViewUtf8(m_window.GetCaption()).c_str());
        for (auto& [id, view] : m_controls) {
            ApplyControl(id, view);
        }
        for (GObject* object : m_signalSources) {
            g_signal_handlers_unblock_matched(object, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
        }
    }

    void ApplyControl(int id, ControlView& view) {
        gtk_widget_set_sensitive(view.outer, m_window.IsItemEnabled(id));
        gtk_widget_set_visible(view.outer, m_window.IsItemVisible(id));
        switch (view.source->kind) {
        case DialogControlKind::STATIC:
            gtk_label_set_text(GTK_LABEL(view.outer), GtkViewUtf8(m_window.GetItemText(id)).c_str());
            break;
        case DialogControlKind::GROUP_BOX:
            gtk_frame_set_label(GTK_FRAME(view.outer), GtkViewUtf8(m_window.GetItemText(id)).c_str());
            break;
        case DialogControlKind::EDIT: {
            const std::string text = GtkViewUtf8(m_window.GetItemText(id));
            if (GTK_IS_ENTRY(view.inner)) {
                const size_t limit = m_window.GetTextLimit(id);
                gtk_entry_set_max_length(GTK_ENTRY(view.inner), limit < 65536 ? static_cast<gint>(limit) : 0);
                if (text != gtk_entry_get_text(GTK_ENTRY(view.inner))) {
                    gtk_entry_set_text(GTK_ENTRY(view.inner), text.c_str());
                }
            } else {
                GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view.inner));
                if (text != BufferText(buffer)) {
                    gtk_text_buffer_set_text(buffer, text.c_str(), -1);
                }
            }
            break;
        }
        case DialogControlKind::BUTTON:
        case DialogControlKind::DEFAULT_BUTTON:
            gtk_button_set_label(GTK_BUTTON(view.inner), GtkViewUtf8(m_window.GetItemText(id)).c_str());
            break;
        case DialogControlKind::CHECK_BOX:
            gtk_button_set_label(GTK_BUTTON(view.inner), GtkViewUtf8(m_window.GetItemText(id)).c_str());
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(view.inner), m_window.IsItemChecked(id));
            break;
        case DialogControlKind::COMBO_BOX: {
            std::vector<std::u16string> entries = Entries(id);
            if (entries != view.shownEntries) {
                gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(view.inner));
                for (const std::u16string& entry : entries) {
                    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(view.inner),
                                                   GtkViewUtf8(entry).c_str());
                }
                view.shownEntries = std::move(entries);
            }
            gtk_combo_box_set_active(GTK_COMBO_BOX(view.inner), m_window.GetCurSel(id));
            break;
        }
        case DialogControlKind::LIST_BOX: {
            std::vector<std::u16string> entries = Entries(id);
            if (entries != view.shownEntries) {
                gtk_list_store_clear(view.store);
                for (const std::u16string& entry : entries) {
                    gtk_list_store_insert_with_values(view.store, nullptr, -1, 0, GtkViewUtf8(entry).c_str(),
                                                      -1);
                }
                view.shownEntries = std::move(entries);
            }
            GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view.inner));
            const int selected = m_window.GetCurSel(id);
            if (selected < 0) {
                gtk_tree_selection_unselect_all(selection);
            } else {
                GtkTreePath* path = gtk_tree_path_new_from_indices(selected, -1);
                gtk_tree_selection_select_path(selection, path);
                gtk_tree_path_free(path);
            }
            break;
        }
        }
    }

    std::vector<std::u16string> Entries(int id) const {
        std::vector<std::u16string> entries;
        const int count = m_window.GetCount(id);
        for (int i = 0; i < count; ++i) {
            entries.push_back(m_window.GetLBText(id, i));
        }
        return entries;
    }

    static std::string BufferText(GtkTextBuffer* buffer) {
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        std::string result(text);
        g_free(text);
        return result;
    }

    void FocusFirst() {
        for (GtkWidget* widget : m_tabOrder) {
            if (Focusable(widget)) {
                gtk_widget_grab_focus(widget);
                return;
            }
        }
    }

    // A combo box takes the focus on a button inside it, where its own grab puts it.
    static bool Focusable(GtkWidget* widget) {
        return gtk_widget_is_sensitive(widget) && gtk_widget_is_visible(widget) &&
               (gtk_widget_get_can_focus(widget) || GTK_IS_COMBO_BOX(widget));
    }

    // Tab walks the controls in the template's order, as the dialog manager does.
    void MoveFocus(bool forward) {
        if (m_tabOrder.empty()) {
            return;
        }
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(m_top));
        const size_t count = m_tabOrder.size();
        size_t at = count;
        // A combo box's focus sits on a button inside it.
        for (size_t i = 0; i < count; ++i) {
            if (focus != nullptr &&
                (m_tabOrder[i] == focus || gtk_widget_is_ancestor(focus, m_tabOrder[i]))) {
                at = i;
            }
        }
        for (size_t step = 1; step <= count; ++step) {
            const size_t next = at == count ? (forward ? step - 1 : count - step)
                                            : (forward ? (at + step) % count : (at + count - step) % count);
            if (Focusable(m_tabOrder[next])) {
                gtk_widget_grab_focus(m_tabOrder[next]);
                return;
            }
        }
    }

    // Return presses the focused push button, else the default one while it is enabled; Escape
    // cancels.
    void PressReturn() {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(m_top));
        for (auto& [id, view] : m_controls) {
            const bool pushButton = view.source->kind == DialogControlKind::BUTTON ||
                                    view.source->kind == DialogControlKind::DEFAULT_BUTTON;
            if (pushButton && view.inner == focus) {
                const int pressed = id;
                Dispatch([this, pressed] { m_window.UserClick(pressed); });
                return;
            }
        }
        if (m_defaultId != 0) {
            const int pressed = m_defaultId;
            Dispatch([this, pressed] { m_window.UserClick(pressed); });
        }
    }

    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
        switch (event->keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            if (modifiers != 0) {
                return FALSE;
            }
            self->PressReturn();
            return TRUE;
        case GDK_KEY_Escape:
            self->Dispatch([self] { self->m_window.UserCancel(); });
            return TRUE;
        case GDK_KEY_Tab:
        case GDK_KEY_KP_Tab:
            if ((modifiers & ~GDK_SHIFT_MASK) != 0) {
                return FALSE;
            }
            self->MoveFocus((modifiers & GDK_SHIFT_MASK) == 0);
            return TRUE;
        case GDK_KEY_ISO_Left_Tab:
            self->MoveFocus(false);
            return TRUE;
        default:
            return FALSE;
        }
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        self->Dispatch([self] { self->m_window.UserCancel(); });
        return TRUE;
    }

    static void OnClicked(GtkWidget* widget, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        const int id = IdOf(widget);
        self->Dispatch([self, id] { self->m_window.UserClick(id); });
    }

    static void OnEntryChanged(GtkWidget* widget, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        const int id = IdOf(widget);
        const std::u16string text = GtkViewUtf16(gtk_entry_get_text(GTK_ENTRY(widget)));
        self->Dispatch([self, id, &text] { self->m_window.UserType(id, text); });
    }

    static void OnTextBufferChanged(GtkTextBuffer* buffer, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        const int id = IdOf(buffer);
        const std::u16string text = GtkViewUtf16(BufferText(buffer).c_str());
        self->Dispatch([self, id, &text] { self->m_window.UserType(id, text); });
    }

    // A number edit refuses a key that is not a digit, as the model would drop it.
    static void OnInsertDigits(GtkEditable* editable, const gchar* text, gint length, gpointer, gpointer) {
        const std::string inserted =
            length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(length));
        for (char c : inserted) {
            if (c < '0' || c > '9') {
                gtk_widget_error_bell(GTK_WIDGET(editable));
                g_signal_stop_emission_by_name(editable, "insert-text");
                return;
            }
        }
    }

    static void OnComboChanged(GtkComboBox* combo, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        const int id = IdOf(combo);
        const int index = gtk_combo_box_get_active(combo);
        if (index >= 0) {
            self->Dispatch([self, id, index] { self->m_window.UserSelect(id, index); });
        }
    }

    static int SelectedRow(GtkTreeSelection* selection) {
        GtkTreeModel* model = nullptr;
        GtkTreeIter iter;
        if (!gtk_tree_selection_get_selected(selection, &model, &iter)) {
            return -1;
        }
        GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
        const int index = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
        return index;
    }

    static void OnListSelectionChanged(GtkTreeSelection* selection, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        const int id = IdOf(selection);
        const int index = SelectedRow(selection);
        if (index >= 0 && index != self->m_window.GetCurSel(id)) {
            self->Dispatch([self, id, index] { self->m_window.UserSelect(id, index); });
        }
    }

    // The first click of a double click has selected the entry already, so only LBN_DBLCLK is left.
    static void OnRowActivated(GtkTreeView* tree, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
        auto* self = static_cast<GtkDialogView*>(data);
        const int id = IdOf(tree);
        const int index = gtk_tree_path_get_indices(path)[0];
        self->Dispatch([self, id, index] {
            if (self->m_window.GetCurSel(id) != index) {
                self->m_window.UserSelect(id, index);
            }
            if (!self->m_window.IsEnded()) {
                self->m_window.SendMessage(WM_COMMAND, id, LBN_DBLCLK);
            }
        });
    }

    DialogWindow& m_window;
    GtkWidget* m_top = nullptr;
    GtkWidget* m_fixed = nullptr;
    GMainLoop* m_loop = nullptr;
    int m_charWidth = 1;
    int m_charHeight = 1;
    // Below 1 while the dialog's rows are drawn smaller to fit the screen.
    double m_rowScale = 1.0;
    int m_defaultId = 0;
    std::map<int, ControlView> m_controls;
    std::vector<ControlView> m_labels;
    std::vector<GtkWidget*> m_tabOrder;
    std::vector<GObject*> m_signalSources;
    std::exception_ptr m_error;
};

// The answers of a message box's buttons, in the order shown; Escape and the close box give the
// Cancel answer where there is one, OK on a lone OK, and nothing on Yes and No.
struct GtkViewMessageButtons {
    std::vector<std::pair<const char*, int>> buttons;
    int escape;
};

GtkViewMessageButtons GtkViewButtonsFor(uint32_t style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{{"_OK", IDOK}, {"_Cancel", IDCANCEL}}, IDCANCEL};
    case MB_YESNO:
        return {{{"_Yes", IDYES}, {"_No", IDNO}}, 0};
    case MB_RETRYCANCEL:
        return {{{"_Retry", IDRETRY}, {"_Cancel", IDCANCEL}}, IDCANCEL};
    default:
        return {{{"_OK", IDOK}}, IDOK};
    }
}

GtkMessageType GtkViewMessageType(uint32_t style) {
    switch (style & 0xF0) {
    case MB_ICONQUESTION:
        return GTK_MESSAGE_QUESTION;
    case MB_ICONEXCLAMATION:
        return GTK_MESSAGE_WARNING;
    case MB_ICONINFORMATION:
        return GTK_MESSAGE_INFO;
    default:
        return GTK_MESSAGE_OTHER;
    }
}

}  // namespace

bool DialogGtk::OpenDisplay(int* argc, char*** argv) {
    return gtk_init_check(argc, argv) != FALSE;
}

DialogGtk::DialogGtk() : m_thread(std::this_thread::get_id()), m_previous(DialogHost::SetCurrent(this)) {}

DialogGtk::~DialogGtk() {
    DialogHost::SetCurrent(m_previous);
}

bool DialogGtk::CanShow() const {
    return std::this_thread::get_id() == m_thread && gdk_display_get_default() != nullptr;
}

intptr_t DialogGtk::RunModal(const DialogTemplate& dialogTemplate, WindowHandle parent,
                             const DialogHandler& handler) {
    if (!CanShow()) {
        return -1;
    }
    DialogWindow window(dialogTemplate, parent, handler);
    InitializeDialog(window);
    if (window.IsEnded()) {
        return window.GetResult();
    }
    GtkDialogView view(window, dialogTemplate);
    view.Run();
    return window.GetResult();
}

int DialogGtk::MessageBox(WindowHandle owner, const std::u16string& text, const std::u16string& caption,
                          uint32_t style) {
    if (!CanShow()) {
        return 0;
    }
    GtkWidget* dialog =
        gtk_message_dialog_new(GtkViewOwner(owner), GTK_DIALOG_MODAL, GtkViewMessageType(style),
                               GTK_BUTTONS_NONE, "%s", GtkViewUtf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), GtkViewUtf8(caption).c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GtkViewPosition(GtkViewOwner(owner)));
    const GtkViewMessageButtons buttons = GtkViewButtonsFor(style);
    for (const auto& [label, answer] : buttons.buttons) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), label, answer);
    }
    const size_t defaultIndex = (style & MB_DEFMASK) == MB_DEFBUTTON2 && buttons.buttons.size() > 1 ? 1 : 0;
    const int defaultAnswer = buttons.buttons[defaultIndex].second;
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultAnswer);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), defaultAnswer));
    gtk_window_set_deletable(GTK_WINDOW(dialog), buttons.escape != 0);
    int answer = 0;
    while (answer == 0) {
        const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
        answer = response > 0 ? response : buttons.escape;
    }
    gtk_widget_destroy(dialog);
    return answer;
}

bool DialogGtk::ChooseOpenFile(WindowHandle owner, const std::u16string& filter, std::u16string& path) {
    if (!CanShow()) {
        return false;
    }
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(nullptr, GtkViewOwner(owner), GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_window_set_position(GTK_WINDOW(dialog), GtkViewPosition(GtkViewOwner(owner)));
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
    // "name|pattern;pattern|name|pattern": each pair is a filter, the first one chosen.
    const std::string filters = GtkViewUtf8(filter);
    size_t at = 0;
    while (at < filters.size()) {
        const size_t nameEnd = filters.find('|', at);
        if (nameEnd == std::string::npos) {
            break;
        }
        size_t patternEnd = filters.find('|', nameEnd + 1);
        if (patternEnd == std::string::npos) {
            patternEnd = filters.size();
        }
        GtkFileFilter* fileFilter = gtk_file_filter_new();
        gtk_file_filter_set_name(fileFilter, filters.substr(at, nameEnd - at).c_str());
        const std::string patterns = filters.substr(nameEnd + 1, patternEnd - nameEnd - 1);
        size_t from = 0;
        while (from <= patterns.size()) {
            size_t to = patterns.find(';', from);
            if (to == std::string::npos) {
                to = patterns.size();
            }
            if (to > from) {
                gtk_file_filter_add_pattern(fileFilter, patterns.substr(from, to - from).c_str());
            }
            from = to + 1;
        }
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), fileFilter);
        at = patternEnd + 1;
    }
    bool chosen = false;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (file != nullptr && g_file_test(file, G_FILE_TEST_IS_REGULAR)) {
            path = GtkViewUtf16(file);
            chosen = true;
        }
        g_free(file);
    }
    gtk_widget_destroy(dialog);
    // The chooser lists folders asynchronously; the listing frees what it holds only when its
    // completions run, so they run here rather than at some later loop or never.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    return chosen;
}

DialogRect DialogGtk::GetDesktopRect() {
    const DialogRect fallback{0, 0, 1024, 768};
    if (!CanShow()) {
        return fallback;
    }
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor == nullptr) {
        return fallback;
    }
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return DialogRect{area.x, area.y, area.x + area.width, area.y + area.height};
}

}  // namespace Orvex::Platform
