// A form shown modally while a script of steps acts on it from inside the
// loop.
#pragma once

#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include <memory>
#include <vector>

#include "vcl/Application.h"
#include "vcl/win32/tests/StepScript.h"
#include "vcl/win32/tests/TestForm.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {

class ModalFixture {
protected:
    ~ModalFixture() {
        vcl::Application().SetHandle(nullptr);
        SetCursorPos(0, 0);
    }

    void MakeForm(LayoutName layout = kMainLayout) { form = std::make_unique<TTestForm>(layout); }

    // Shows the form modally while the steps run; records whether the loop
    // had to be ended by the script.
    void ShowWith(std::vector<StepScript::Step> steps) {
        if (!form) MakeForm();
        StepScript script(std::move(steps));
        form->ShowModal();
        loopOutlivedScript = script.LoopOutlivedScript();
    }

    HWND FormWindow() const { return form && form->Peer() ? static_cast<HWND>(form->Peer()->Handle()) : nullptr; }
    HWND ButtonWindow() const { return FindWindowExA(FormWindow(), nullptr, "TSeSkinButton", nullptr); }
    HWND ListWindow() const { return FindWindowExA(FormWindow(), nullptr, "ListBox", nullptr); }
    void RequestClose() const { PostMessageA(FormWindow(), WM_CLOSE, 0, 0); }

    std::unique_ptr<TTestForm> form;
    bool loopOutlivedScript = false;
};

}  // namespace backendtest
