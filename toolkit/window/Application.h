// The application object: starts the window system, creates and owns the forms, runs the event
// loop and reports errors in a message box.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "toolkit/window/Form.h"
#include "toolkit/window/WindowSystem.h"

class TApplication : private TWindowEvents {
 public:
  TApplication() = default;
  // Destroys the forms, newest first, then closes the window system.
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Opens the window system; raises Exception, with the reason, when no display can be used.
  void Initialize();
  // The window system the forms are shown by; null until Initialize has succeeded.
  TWindowSystem* WindowSystem() const { return windowSystem_.get(); }

  // Caption of the error box.
  std::string Title;

  // The name the desktop knows this program's windows by (the X11 WM_CLASS, the Wayland app
  // id), so that it can match them to the program's menu entry. Set it before Initialize; when
  // empty, the window system is left to derive one from the executable's name.
  std::string WindowClass;

  // Builds a form of class T (constructed from this application) and owns it. `reference`
  // points at the form from the moment its memory exists, so code run while the form is being
  // built can reach it, and is null again if the construction fails (the error is passed on).
  // Then the create event runs, an error from it is shown in the error box, and a form
  // described as visible is shown. The first form created is the main form.
  template <class T>
  void CreateForm(T*& reference);

  // Hands the events of the window system to the forms, one at a time, painting what they
  // invalidated after each; an error escaping from handling an event is shown in the error box
  // and the loop goes on. Returns when the main form is closed (at once without a main form).
  // On the desktop, gamepads are looked for from here on, once the first frame is on screen,
  // so that looking for them adds nothing to the time it takes the program to appear.
  // In a web page there is no loop: it returns at once, and the page's key-downs reach the main
  // form as they come, for as long as the page is open.
  void Run();

  // Shows the error box: a stop icon, the title as caption, and the error's message with a
  // full stop added unless it is empty or ends in a full stop or another character up to it
  // (space, "!", ")" ...). The same text goes to standard error too, so that it is kept where
  // no box can be shown or the box is dismissed unread.
  void ShowException(const std::exception& error);

  TForm* MainForm() const { return mainForm_; }

  // When set, error boxes are handed here (caption, text) instead of being shown: for tests,
  // which must never wait on a box.
  std::function<void(const std::string& caption, const std::string& text)> ErrorBoxHandler;

 private:
  struct FormDeleter {
    void operator()(TForm* form) const;
  };

  void Adopt(TForm* form);
  void FinishCreation(TForm& form);
  TForm* FormOfWindow(std::uint32_t windowId) const;
  // Runs one piece of event handling; an error escaping it goes to the error box.
  void Handle(const std::function<void()>& handling);

  // The window system's events (see WindowSystem.h).
  bool Running() const override;
  bool KeyDown(std::uint32_t window, std::uint16_t key, TShiftState shift) override;
  // A gamepad's press: a key on the main form, as its keyboard gives.
  void PadKeyDown(std::uint16_t key) override;
  void Exposed(std::uint32_t window) override;
  void WindowChanged(std::uint32_t window) override;
  void ScreenChanged() override;
  void CloseAsked(std::uint32_t window) override;
  void QuitAsked() override;
  void EventHandled() override;

  // Declared first, so that it is closed after the forms' windows are gone.
  std::unique_ptr<TWindowSystem> windowSystem_;
  std::vector<std::unique_ptr<TForm, FormDeleter>> forms_;
  TForm* mainForm_ = nullptr;
};

// The program's one application object, there before main starts.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  static_assert(std::is_base_of_v<TForm, T>, "CreateForm builds forms");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* memory = ::operator new(sizeof(T));
  reference = static_cast<T*>(memory);
  T* form;
  try {
    form = ::new (memory) T(this);
  } catch (...) {
    reference = nullptr;
    ::operator delete(memory);
    throw;
  }
  reference = form;
  Adopt(form);
  FinishCreation(*form);
}
