// The application object in a web page. There is no event loop to run: Run hands the page's
// key-downs to the main form as they come and returns, and the module stays alive after main
// returns, answering keys until the page is closed. Error boxes become a message on the page.
#include "toolkit/window/Application.h"

#include <emscripten/html5.h>

#include "toolkit/draw/Exception.h"
#include "toolkit/web/DomKeys.h"
#include "toolkit/web/Page.h"

namespace {

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::~TApplication() {
  mainForm_ = nullptr;
  while (!forms_.empty()) forms_.pop_back();
}

void TApplication::Initialize() {
  started_ = true;
}

void TApplication::Run() {
  if (!mainForm_)
    return;
  // Keys are taken from the whole window, so they reach the game wherever the focus is.
  const auto keyDown = [](int, const EmscriptenKeyboardEvent* event, void* data) -> EM_BOOL {
    auto& application = *static_cast<TApplication*>(data);
    TForm* form = application.mainForm_;
    const std::uint16_t key = VirtualKeyFromDom(event->code, event->key);
    const TShiftState shift = ShiftStateFromDom(event->shiftKey, event->altKey, event->ctrlKey);
    if (form && !form->closed_) {
      application.Handle([&] { form->KeyDown(key, shift); });
      for (const auto& each : application.forms_) application.Handle([&] { each->PaintPending(); });
    }
    // True keeps the browser from acting on the key too.
    return !LeftToBrowser(key, shift, event->metaKey);
  };
  const EMSCRIPTEN_RESULT result =
      emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, keyDown);
  if (result != EMSCRIPTEN_RESULT_SUCCESS)
    throw Exception("Cannot listen to the page's keys");
}

void TApplication::ShowErrorBox(const std::string& text) {
  page::ShowError(Title, text);
}
