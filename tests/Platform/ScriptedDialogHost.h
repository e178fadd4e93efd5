// ScriptedDialogHost: the dialog host of the tests. Each dialog that opens runs the script given for
// its template, which acts as a person would (through DialogWindow's User* calls) and checks what it
// sees; message boxes answer from a queue and are recorded. Installed while the object lives.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Dialog/DialogHost.h"

namespace Orvex::Platform::Testing {

class ScriptedDialogHost : public DialogHost {
public:
    using Script = std::function<void(DialogWindow& window)>;

    struct ShownMessage {
        std::u16string text;
        std::u16string caption;
        uint32_t style;
    };

    ScriptedDialogHost() : m_previous(DialogHost::SetCurrent(this)) {}
    ~ScriptedDialogHost() override { DialogHost::SetCurrent(m_previous); }
    ScriptedDialogHost(const ScriptedDialogHost&) = delete;
    ScriptedDialogHost& operator=(const ScriptedDialogHost&) = delete;

    // Runs for every dialog of the template; it must end the dialog (OK, Cancel, ...) before it
    // returns. Scripts may run on several threads at once.
    void SetScript(int templateId, Script script) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_scripts[templateId] = std::move(script);
    }
    // The next message box answers so; without a queued answer a box answers its default button.
    void QueueAnswer(int answer) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_answers.push_back(answer);
    }
    std::vector<ShownMessage> Messages() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_messages;
    }
    void ClearMessages() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_messages.clear();
    }
    void SetDesktopRect(const DialogRect& rect) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_desktop = rect;
    }
    // The next file chooser picks path; without one it is cancelled.
    void QueueFile(const std::u16string& path) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_files.push_back(path);
    }

    intptr_t RunModal(const DialogTemplate& dialogTemplate, WindowHandle parent,
                      const DialogHandler& handler) override {
        Script script;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            auto found = m_scripts.find(dialogTemplate.id);
            if (found == m_scripts.end()) {
                throw std::logic_error("no script for dialog " + std::to_string(dialogTemplate.id));
            }
            script = found->second;
        }
        DialogWindow window(dialogTemplate, parent, handler);
        InitializeDialog(window);
        if (!window.IsEnded()) {
            script(window);
        }
        if (!window.IsEnded()) {
            throw std::logic_error("the script left dialog " + std::to_string(dialogTemplate.id) + " open");
        }
        return window.GetResult();
    }

    int MessageBox(WindowHandle, const std::u16string& text, const std::u16string& caption,
                   uint32_t style) override {
        std::lock_guard<std::mutex> guard(m_lock);
        m_messages.push_back(ShownMessage{text, caption, style});
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        return DefaultAnswer(style);
    }

    bool ChooseOpenFile(WindowHandle, const std::u16string&, std::u16string& path) override {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_files.empty()) {
            return false;
        }
        path = m_files.front();
        m_files.pop_front();
        return true;
    }

    DialogRect GetDesktopRect() override {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_desktop;
    }

private:
    static int DefaultAnswer(uint32_t style) {
        const bool second = (style & MB_DEFMASK) == MB_DEFBUTTON2;
        switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return second ? IDCANCEL : IDOK;
        case MB_YESNO:
            return second ? IDNO : IDYES;
        case MB_RETRYCANCEL:
            return second ? IDCANCEL : IDRETRY;
        default:
            return IDOK;
        }
    }

    mutable std::mutex m_lock;
    std::map<int, Script> m_scripts;
    std::deque<int> m_answers;
    std::deque<std::u16string> m_files;
    std::vector<ShownMessage> m_messages;
    DialogRect m_desktop{0, 0, 1280, 800};
    DialogHost* m_previous;
};

}  // namespace Orvex::Platform::Testing
