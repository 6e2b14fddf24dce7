// The form layer's window system on Win32.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <memory>
#include <string>
#include <vector>

#include "vcl/Platform.h"

namespace vcl::win32 {

class Win32WindowSystem final : public Platform {
public:
    // `module`: the module whose resources the forms are built from and in
    // whose name the window classes are registered (the library's own).
    explicit Win32WindowSystem(HINSTANCE module) noexcept : module_(module) {}
    // Unregisters the window classes.
    ~Win32WindowSystem() override;

    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    void AdoptApplicationWindow(WindowHandle window) override;
    int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned flags) override;
    std::string ExecutablePath() override;
    bool FileExists(const std::string& path) override;
    bool ReadWholeFile(const std::string& path, std::string& bytes) override;
    bool FindDataResource(const std::string& name, std::string& bytes) override;
    int ScreenPixelsPerInch() override;
    std::unique_ptr<NativeIcon> DecodeIcon(const std::string& bytes, const IconFileInfo& info) override;
    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form, WindowHandle owner) override;
    std::unique_ptr<ModalScope> BeginModal(FormPeer& form) override;

private:
    // Registers a window class for forms once; returns its name.
    const std::string& FormClass(const std::string& name);

    HINSTANCE module_;
    bool buttonClassRegistered_ = false;
    std::vector<std::string> formClasses_;
};

}  // namespace vcl::win32
