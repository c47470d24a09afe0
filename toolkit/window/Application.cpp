// What the application object does whatever window system it runs on: it owns the forms, runs
// their creation and reports errors. Each window back end adds starting the window system, the
// event loop and the error box itself.
#include "toolkit/window/Application.h"

#include <exception>
#include <string>

#include "toolkit/draw/Exception.h"

namespace {

// The error box's text: the message, with a full stop unless it already ends in one or in
// another single-byte character up to it. A multi-byte UTF-8 character never counts as one.
std::string ErrorBoxText(const std::string& message) {
  if (message.empty())
    return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last <= '.' ? message : message + ".";
}

}  // namespace

void TApplication::FormDeleter::operator()(TForm* form) const {
  // Forms are built in memory of their own class's size (see CreateForm).
  void* memory = dynamic_cast<void*>(form);
  form->~TForm();
  ::operator delete(memory);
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
  ShowErrorBox(text);
}
