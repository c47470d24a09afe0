// What the application object does whatever window system it runs on: it owns the forms, runs
// their creation, hands the window system's events to them and reports errors. The window
// system itself is the back end's (WindowSystem.h).
#include "toolkit/window/Application.h"

#include <exception>
#include <string>

#include "toolkit/draw/Exception.h"

namespace {

TApplication theApplication;

// The error box's text: the message, with a full stop unless it already ends in one or in
// another single-byte character up to it. A multi-byte UTF-8 character never counts as one.
std::string ErrorBoxText(const std::string& message) {
  if (message.empty())
    return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last <= '.' ? message : message + ".";
}

}  // namespace

TApplication* Application = &theApplication;

TApplication::~TApplication() {
  mainForm_ = nullptr;
  while (!forms_.empty()) forms_.pop_back();
  windowSystem_.reset();
}

void TApplication::FormDeleter::operator()(TForm* form) const {
  // Forms are built in memory of their own class's size (see CreateForm).
  void* memory = dynamic_cast<void*>(form);
  form->~TForm();
  ::operator delete(memory);
}

void TApplication::Initialize() {
  if (!windowSystem_)
    windowSystem_ = StartWindowSystem(WindowClass);
}

void TApplication::Adopt(TForm* form) {
  forms_.emplace_back(form);
}

void TApplication::FinishCreation(TForm& form) {
  Handle([&form] {
    if (form.OnCreate)
      form.OnCreate(&form);
  });
  if (form.Description().Visible)
    form.Show();
  if (!mainForm_)
    mainForm_ = &form;
}

void TApplication::Run() {
  if (mainForm_)
    windowSystem_->Run(*this);
}

bool TApplication::Running() const {
  return mainForm_ && !mainForm_->closed_;
}

bool TApplication::KeyDown(std::uint32_t window, std::uint16_t key, TShiftState shift) {
  bool taken = false;
  if (TForm* form = FormOfWindow(window))
    Handle([&] { taken = form->KeyDown(key, shift); });
  return taken;
}

void TApplication::PadKeyDown(std::uint16_t key) {
  if (mainForm_ && mainForm_->Showing())
    Handle([&] { mainForm_->KeyDown(key, TShiftState{}); });
}

// Shows the pictures again, as they are: nothing is composed.
void TApplication::Exposed(std::uint32_t window) {
  if (TForm* form = FormOfWindow(window))
    Handle([&] { form->WindowExposed(); });
}

void TApplication::WindowChanged(std::uint32_t window) {
  if (window == kAnyWindow) {
    for (const auto& form : forms_) Handle([&] { form->WindowChanged(); });
  } else if (TForm* form = FormOfWindow(window)) {
    Handle([&] { form->WindowChanged(); });
  }
}

void TApplication::ScreenChanged() {
  for (const auto& form : forms_) Handle([&] { form->ScreenChanged(); });
}

void TApplication::CloseAsked(std::uint32_t window) {
  if (TForm* form = FormOfWindow(window))
    Handle([&] { form->Close(); });
}

void TApplication::QuitAsked() {
  if (mainForm_)
    Handle([&] { mainForm_->Close(); });
}

void TApplication::EventHandled() {
  for (const auto& form : forms_) Handle([&] { form->PaintPending(); });
}

TForm* TApplication::FormOfWindow(std::uint32_t windowId) const {
  for (const auto& form : forms_)
    if (form->WindowID() == windowId)
      return form.get();
  return nullptr;
}

void TApplication::Handle(const std::function<void()>& handling) {
  try {
    handling();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception(""));
  }
}

void TApplication::ShowException(const std::exception& error) {
  const std::string text = ErrorBoxText(error.what());
  if (ErrorBoxHandler) {
    ErrorBoxHandler(Title, text);
    return;
  }
  TNativeWindow* parent = mainForm_ && mainForm_->Showing() ? mainForm_->window_.get() : nullptr;
  ShowPlatformErrorBox(Title, text, parent);
}
