// A window system in memory for native tests: records every message box,
// window and modal display, and lets a test act while a form is "shown".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "vcl/Platform.h"

namespace vcl {

class HeadlessPlatform : public Platform {
public:
    struct MessageBoxRecord {
        WindowHandle owner;
        std::string text;
        std::string caption;
        unsigned flags;
    };

    // --- what the test sets up ---
    std::string executablePath = "C:\\Host\\MailHost.exe";
    std::map<std::string, std::string> resources;     // name -> bytes
    std::map<std::string, std::string> files;         // path -> bytes
    std::set<std::string> folders;                    // existing folders
    std::set<std::string> unreadable;                 // exist, cannot be opened
    int pixelsPerInch = 96;
    // Runs while a form is shown modally; the form closes when it returns.
    std::function<void(TForm&)> whileShown;
    // Runs when a message box is shown (before it is recorded).
    std::function<void(const MessageBoxRecord&)> onMessageBox;
    // Failure injection: each, when set, is the message of the vcl::Exception
    // to raise.
    std::optional<std::string> failAdopt, failCreateWindow, failDestroyWindow;
    std::string failMessageBox;
    int failMessageBoxCount = 0;  // how many boxes fail, from the first on

    // --- what the test reads back ---
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<std::string> events;  // "create", "disable", "center", "show", ...
    std::vector<WindowHandle> adopted;
    WindowHandle lastFormOwner = nullptr;
    int liveForms = 0;

    // --- Platform ---
    void AdoptApplicationWindow(WindowHandle window) override;
    int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned flags) override;
    std::string ExecutablePath() override { return executablePath; }
    bool FileExists(const std::string& path) override;
    bool ReadWholeFile(const std::string& path, std::string& bytes) override;
    bool FindDataResource(const std::string& name, std::string& bytes) override;
    int ScreenPixelsPerInch() override { return pixelsPerInch; }
    std::unique_ptr<NativeIcon> DecodeIcon(const std::string& bytes, const IconFileInfo& info) override;
    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form, WindowHandle owner) override;
    std::unique_ptr<ModalScope> BeginModal(FormPeer& form) override;
};

// The icon a headless form was given: the size of its best image.
class HeadlessIcon : public NativeIcon {
public:
    explicit HeadlessIcon(int size) : size(size) {}
    int size;
};

}  // namespace vcl
