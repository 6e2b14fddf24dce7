/*
 * Keeps the one application object: its window handle, its title and the display of failures.
 * Everything that touches the system goes through CurrentPlatform(). HandleException() sorts the
 * failure in flight, ShowException() words it, and ShowMessageBox() shows it with the stored
 * handle.
 */
#include "vcl/Application.h"

#include <exception>
#include <new>

#include "base/Exception.h"
#include "base/FilePath.h"

namespace vcl {

TApplication& Application() {
    static TApplication application;
    return application;
}

void TApplication::SetHandle(WindowHandle window) {
    if (window == handle_) return;
    // The handle is stored only after the platform has adopted the window; if that throws, the old
    // one stays.
    CurrentPlatform().AdoptApplicationWindow(window);
    handle_ = window;
}

std::string TApplication::ExeName() const { return CurrentPlatform().ExecutablePath(); }

std::string TApplication::Title() const {
    std::string path = ExeName();
    std::string name = path.substr(ExtractFilePath(path).size());
    size_t dot = name.rfind('.');
    // Cuts the last extension only: "a.b.exe" gives "a.b", and a name like ".exe" stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

int TApplication::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) const {
    return CurrentPlatform().ShowMessageBox(handle_, text, caption, flags);
}

void TApplication::ShowException(const Exception& failure) const {
    std::string text = failure.Message();
    // Adds a full stop after bytes above '.', so "Out of memory" gains one but a text ending in
    // '!' or ')' does not. The unsigned casts make bytes from 0x80 up count as above.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    ShowMessageBox(text, Title(), kMbOk | kMbIconStop);
}

// Call it only inside a catch block: the bare throw raises the current exception again, and
// without one the program terminates.
void TApplication::HandleException() const noexcept {
    try {
        try {
            throw;
        } catch (const Exception& failure) {
            // bad_alloc has to be caught before std::exception, its base, or its own text would
            // never be used.
            ShowException(failure);
        } catch (const std::bad_alloc&) {
            ShowException(Exception("Out of memory"));
        } catch (const std::exception& failure) {
            ShowException(Exception(failure.what()));
        } catch (...) {
            ShowException(Exception("Unknown failure"));
        }
    } catch (...) {
        // The display itself failed: there is nowhere left to report it.
    }
}

}  // namespace vcl
