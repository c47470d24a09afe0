// The application object and forms on SDL's offscreen driver: events are pushed into SDL's real
// queue and Run handles them; what reached the screen is read back from the window surface.
#include "toolkit/window/Application.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/BitmapCompare.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/SdlKeyEvent.h"
#include "tests/support/WindowPicture.h"
#include "toolkit/draw/Exception.h"

// Window corners in the failure messages.
void PrintTo(const TPoint& point, std::ostream* out) {
  *out << "(" << point.X << ", " << point.Y << ")";
}

namespace {

constexpr int kWidth = 36;
constexpr int kHeight = 28;
constexpr TColor kBackground = RGBColor(0, 0, 96);

TFormDescription TestDescription() {
  TFormDescription d;
  d.Caption = "Test window";
  d.Left = 284;
  d.Top = 166;
  d.ClientWidth = kWidth;
  d.ClientHeight = kHeight;
  d.Color = kBackground;
  d.Icon = TMaskedImage{2, 2, {clWhite, clBlack, clBlack, clWhite}, {1, 0, 0, 1}};
  return d;
}

// Frame n of the test form is one colour, a different one for every n.
TColor FrameColor(int n) {
  return RGBColor(40 + n, 200 - n, 3 * n);
}

// A form built like the game's: a hidden back image that each frame is composed on and a visible
// front image the finished frame is copied to.
class TestForm : public TForm {
 public:
  // What CreateForm fills in, and how the next form built behaves.
  static inline TestForm* instance = nullptr;
  static inline bool failInCreate = false;
  static inline bool markKeysHandled = false;
  static inline bool describedHidden = false;

  // Keys with a behaviour of their own; every other key composes a frame.
  static constexpr std::uint16_t kToolkitErrorKey = 'E';
  static constexpr std::uint16_t kOddErrorKey = 'N';

  struct Key {
    std::uint16_t code;
    TShiftState shift;
    bool operator==(const Key&) const = default;
  };

  explicit TestForm(TApplication* owner) : TForm(owner, Description()) {
    referenceSetDuringConstruction = instance == this;
    InsertControl(Back);
    InsertControl(Front);
    Back.Visible = false;
    OnCreate = [this](TObject* sender) {
      createdAfterConstruction = constructed;
      createdBeforeShowing = !Showing();
      createSender = sender;
      if (failInCreate)
        throw Exception("Nothing to show yet");
      Compose();
    };
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState shift) {
      keys.push_back({key, shift});
      scaleAtKey.push_back(Scale());
      fullScreenAtKey.push_back(FullScreen());
      if (key == kToolkitErrorKey)  // the canvas refuses rectangles of different sizes
        Front.Canvas().CopyRect(Rect(0, 0, 1, 1), Back.Canvas(), Rect(0, 0, 2, 2));
      if (key == kOddErrorKey)
        throw 42;
      if (markKeysHandled)
        key = VK_NONE;
      Compose();
    };
    OnPaint = [this](TObject*) {
      ++paintEvents;
      Front.Repaint();
    };
    constructed = true;
  }

  static TFormDescription Description() {
    TFormDescription d = TestDescription();
    d.Visible = !describedHidden;
    return d;
  }

  void Compose() {
    ++framesComposed;
    TCanvas& back = Back.Canvas();
    back.Brush.Color = FrameColor(framesComposed);
    back.FillRect(Rect(0, 0, kWidth, kHeight));
    Front.Canvas().CopyRect(Rect(0, 0, kWidth, kHeight), back, Rect(0, 0, kWidth, kHeight));
  }

  TImage Back{0, 0, kWidth, kHeight};
  TImage Front{0, 0, kWidth, kHeight};

  bool constructed = false;
  bool referenceSetDuringConstruction = false;
  bool createdAfterConstruction = false;
  bool createdBeforeShowing = false;
  TObject* createSender = nullptr;
  int framesComposed = 0;
  int paintEvents = 0;
  std::vector<Key> keys;
  // What the window's scale and full screen were as the key handler had each key.
  std::vector<int> scaleAtKey;
  std::vector<bool> fullScreenAtKey;
};

// A form whose description cannot be made into a window.
class BrokenForm : public TForm {
 public:
  explicit BrokenForm(TApplication* owner) : TForm(owner, Description()) {}
  static TFormDescription Description() {
    TFormDescription d = TestDescription();
    d.ClientHeight = 0;
    return d;
  }
};

SDL_Window* WindowOf(const TForm& form) {
  return SDL_GetWindowFromID(form.WindowID());
}

SDL_Event WindowEvent(const TForm& form, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = form.WindowID();
  event.window.event = static_cast<Uint8>(what);
  return event;
}

SDL_Event QuitEvent() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

void Push(std::initializer_list<SDL_Event> events) {
  for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

struct ErrorBox {
  std::string caption;
  std::string text;
  bool operator==(const ErrorBox&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ErrorBox& box) {
  return out << "[" << box.caption << "] " << box.text;
}

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named with the highest priority, so that an SDL_VIDEODRIVER of the caller cannot send the
    // tests to a real display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    TestForm::instance = nullptr;
    TestForm::failInCreate = false;
    TestForm::markKeysHandled = false;
    TestForm::describedHidden = false;
    app.Title = "Test title";
    app.ErrorBoxHandler = [this](const std::string& caption, const std::string& text) {
      boxes.push_back({caption, text});
    };
  }

  // Initialises the application and creates the test form; the events of its creation are
  // dropped so that each test sees only the events it pushes.
  TestForm& StartWithTestForm() {
    app.Initialize();
    app.CreateForm(TestForm::instance);
    EXPECT_NE(TestForm::instance, nullptr);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return *TestForm::instance;
  }

  TApplication app;
  std::vector<ErrorBox> boxes;
};

TEST_F(ApplicationTest, CreateFormBuildsTheFormThenRunsItsCreateEventThenShowsIt) {
  TestForm& form = StartWithTestForm();

  EXPECT_TRUE(form.referenceSetDuringConstruction);
  EXPECT_TRUE(form.createdAfterConstruction);
  EXPECT_TRUE(form.createdBeforeShowing);
  EXPECT_EQ(form.createSender, &form);
  EXPECT_EQ(app.MainForm(), &form);
  EXPECT_TRUE(form.Showing());
  EXPECT_TRUE(SDL_GetWindowFlags(WindowOf(form)) & SDL_WINDOW_SHOWN);
  // The frame composed by the create event is on screen from the first paint on.
  EXPECT_EQ(form.framesComposed, 1);
  EXPECT_EQ(form.FramesPresented(), 1u);
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), FilledBitmap(kWidth, kHeight, FrameColor(1))));
  EXPECT_EQ(form.paintEvents, 0);  // the front picture covers the whole client area
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationTest, AFormDescribedHiddenIsCreatedButNotShown) {
  TestForm::describedHidden = true;
  TestForm& form = StartWithTestForm();

  EXPECT_EQ(form.framesComposed, 1);
  EXPECT_FALSE(form.Showing());
  EXPECT_FALSE(SDL_GetWindowFlags(WindowOf(form)) & SDL_WINDOW_SHOWN);
  EXPECT_EQ(form.FramesPresented(), 0u);
  // It is still the main form: the loop runs until the program is asked to quit.
  EXPECT_EQ(app.MainForm(), &form);
  Push({KeyDownEvent(form, SDLK_z, SDL_SCANCODE_Z), QuitEvent()});
  app.Run();
  EXPECT_EQ(form.keys.size(), 1u);
}

TEST_F(ApplicationTest, TheWindowHasTheDescribedSettings) {
  TestForm& form = StartWithTestForm();
  SDL_Window* window = WindowOf(form);

  EXPECT_STREQ(SDL_GetWindowTitle(window), "Test window");
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // This driver draws no frame, so the client area starts at the outer corner.
  EXPECT_EQ(x, 284);
  EXPECT_EQ(y, 166);
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
}

TEST_F(ApplicationTest, EveryKeyDownGivesOneHandlerCallAndOneFrame) {
  TestForm& form = StartWithTestForm();
  const std::uint64_t presentedBefore = form.FramesPresented();
  Push({KeyDownEvent(form, SDLK_RIGHT, SDL_SCANCODE_RIGHT),
        KeyDownEvent(form, SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, true),
        KeyDownEvent(form, SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, true),
        KeyDownEvent(form, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT),
        KeyDownEvent(form, SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT | KMOD_CAPS),
        KeyDownEvent(form, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM),
        KeyDownEvent(form, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT),
        KeyDownEvent(form, SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP), QuitEvent()});

  app.Run();

  using Key = TestForm::Key;
  EXPECT_THAT(form.keys, ::testing::ElementsAre(
                             Key{VK_RIGHT, {}}, Key{VK_RIGHT, {}}, Key{VK_RIGHT, {}},
                             Key{VK_SHIFT, {ssShift}}, Key{'Z', {ssShift}}, Key{VK_RETURN, {}},
                             Key{VK_MENU, {ssAlt}}, Key{'X', {ssCtrl}}, Key{VK_NONE, {}}));
  EXPECT_EQ(form.framesComposed, 1 + 9);
  EXPECT_EQ(form.FramesPresented(), presentedBefore + 9);
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), FilledBitmap(kWidth, kHeight, FrameColor(10))));
  EXPECT_FALSE(form.Showing());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationTest, AnExposeShowsTheLastFrameAgainAndComposesNothing) {
  TestForm& form = StartWithTestForm();
  // Spoil the window's pixels, as an uncovered window would have them.
  SDL_Surface* surface = SDL_GetWindowSurface(WindowOf(form));
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
  const std::uint64_t presentedBefore = form.FramesPresented();
  Push({WindowEvent(form, SDL_WINDOWEVENT_EXPOSED), QuitEvent()});

  app.Run();

  EXPECT_EQ(form.framesComposed, 1);
  EXPECT_EQ(form.paintEvents, 0);
  EXPECT_EQ(form.FramesPresented(), presentedBefore + 1);
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), FilledBitmap(kWidth, kHeight, FrameColor(1))));
}

class RunEndsTest : public ApplicationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunEndsTest, WhenTheMainWindowIsClosedOrTheProgramAskedToQuit) {
  TestForm& form = StartWithTestForm();
  const bool byCloseButton = GetParam();
  // The key after the closing event must stay unhandled: Run has returned by then.
  Push({byCloseButton ? WindowEvent(form, SDL_WINDOWEVENT_CLOSE) : QuitEvent(),
        KeyDownEvent(form, SDLK_z, SDL_SCANCODE_Z)});

  app.Run();

  EXPECT_FALSE(form.Showing());
  EXPECT_FALSE(SDL_GetWindowFlags(WindowOf(form)) & SDL_WINDOW_SHOWN);
  EXPECT_TRUE(form.keys.empty());
  EXPECT_EQ(form.framesComposed, 1);
}

INSTANTIATE_TEST_SUITE_P(Closing, RunEndsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "CloseButton" : "QuitEvent");
                         });

TEST_F(ApplicationTest, AltF4ClosesTheWindowAfterTheKeyHandlerHadIt) {
  TestForm& form = StartWithTestForm();
  Push({KeyDownEvent(form, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
        KeyDownEvent(form, SDLK_z, SDL_SCANCODE_Z), QuitEvent()});

  app.Run();

  EXPECT_THAT(form.keys, ::testing::ElementsAre(TestForm::Key{VK_F4, {ssAlt}}));
  EXPECT_EQ(form.framesComposed, 2);
  EXPECT_FALSE(form.Showing());
}

TEST_F(ApplicationTest, AltF4MarkedHandledLeavesTheWindowOpen) {
  TestForm::markKeysHandled = true;
  TestForm& form = StartWithTestForm();
  Push({KeyDownEvent(form, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
        KeyDownEvent(form, SDLK_z, SDL_SCANCODE_Z), QuitEvent()});

  app.Run();

  EXPECT_THAT(form.keys,
              ::testing::ElementsAre(TestForm::Key{VK_F4, {ssAlt}}, TestForm::Key{'Z', {}}));
  EXPECT_EQ(form.framesComposed, 3);
}

// The window's own keys (zoom and full screen) reach the key handler first, as every key does,
// with one frame each; the window acts on them afterwards, and not at all on a key the handler
// marked handled.
TEST_F(ApplicationTest, ZoomAndFullScreenKeysReachTheKeyHandlerBeforeTheWindowActs) {
  ScopedVariable noDesktopScale("GDK_SCALE", "1");
  TestForm& form = StartWithTestForm();
  ASSERT_EQ(form.Scale(), 1);
  ASSERT_GE(form.LargestScale(), 3);
  std::vector<int> scalesPicked;
  form.OnScaleChange = [&](TObject*, int scale) { scalesPicked.push_back(scale); };
  Push({KeyDownEvent(form, SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_RCTRL),
        KeyDownEvent(form, SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_0, SDL_SCANCODE_0, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_F11, SDL_SCANCODE_F11), QuitEvent()});

  app.Run();

  using Key = TestForm::Key;
  EXPECT_THAT(form.keys, ::testing::ElementsAre(Key{VK_OEM_PLUS, {ssCtrl}}, Key{VK_ADD, {ssCtrl}},
                                                Key{VK_OEM_MINUS, {ssCtrl}}, Key{'0', {ssCtrl}},
                                                Key{VK_F11, {}}));
  EXPECT_THAT(form.scaleAtKey, ::testing::ElementsAre(1, 2, 3, 2, 1));
  EXPECT_THAT(scalesPicked, ::testing::ElementsAre(2, 3, 2, 1));
  EXPECT_THAT(form.fullScreenAtKey, ::testing::ElementsAre(false, false, false, false, false));
  EXPECT_TRUE(form.FullScreen());
  EXPECT_EQ(form.framesComposed, 1 + 5);
  EXPECT_TRUE(boxes.empty());
}

// Until the player moves the window it keeps to its first place, times the scale; once moved
// (here by SDL itself, as a window manager would), the zoom keys and full screen keep its outer
// corner where the player put it.
TEST_F(ApplicationTest, TheZoomKeysAndFullScreenKeepTheWindowWhereThePlayerPutIt) {
  ScopedVariable noDesktopScale("GDK_SCALE", "1");
  TestForm& form = StartWithTestForm();
  SDL_Window* window = SDL_GetWindowFromID(form.WindowID());
  ASSERT_NE(window, nullptr);
  const auto corner = [window] {
    TPoint at;
    SDL_GetWindowPosition(window, &at.X, &at.Y);
    return at;
  };
  std::vector<TPoint> cornersAfterZoom;
  form.OnScaleChange = [&](TObject*, int) { cornersAfterZoom.push_back(corner()); };
  // M stands for the player dragging the window to (500, 200).
  form.OnKeyDown = [window](TObject*, std::uint16_t& key, TShiftState) {
    if (key == 'M')
      SDL_SetWindowPosition(window, 500, 200);
  };
  Push({KeyDownEvent(form, SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_m, SDL_SCANCODE_M),
        KeyDownEvent(form, SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_F11, SDL_SCANCODE_F11),
        KeyDownEvent(form, SDLK_F11, SDL_SCANCODE_F11), QuitEvent()});
  app.Run();

  EXPECT_THAT(cornersAfterZoom, ::testing::ElementsAre(TPoint{568, 332}, TPoint{500, 200},
                                                       TPoint{500, 200}, TPoint{500, 200}));
  EXPECT_FALSE(form.FullScreen());
  EXPECT_EQ(corner(), (TPoint{500, 200}));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationTest, ZoomKeysMarkedHandledLeaveTheScaleAlone) {
  ScopedVariable noDesktopScale("GDK_SCALE", "1");
  TestForm::markKeysHandled = true;
  TestForm& form = StartWithTestForm();
  Push({KeyDownEvent(form, SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LCTRL),
        KeyDownEvent(form, SDLK_F11, SDL_SCANCODE_F11), QuitEvent()});

  app.Run();

  EXPECT_EQ(form.keys.size(), 2u);
  EXPECT_EQ(form.Scale(), 1);
  EXPECT_FALSE(form.FullScreen());
}

TEST_F(ApplicationTest, AnErrorInAKeyHandlerIsShownAndTheNextKeyIsHandled) {
  TestForm& form = StartWithTestForm();
  const std::uint64_t presentedBefore = form.FramesPresented();
  Push({KeyDownEvent(form, SDLK_e, SDL_SCANCODE_E), KeyDownEvent(form, SDLK_n, SDL_SCANCODE_N),
        KeyDownEvent(form, SDLK_LEFT, SDL_SCANCODE_LEFT), QuitEvent()});

  app.Run();

  ASSERT_EQ(boxes.size(), 2u);
  // The toolkit's own message, with the full stop of the error box.
  EXPECT_EQ(boxes[0].caption, "Test title");
  EXPECT_THAT(boxes[0].text, ::testing::StartsWith("CopyRect needs rectangles of the same size"));
  EXPECT_THAT(boxes[0].text, ::testing::EndsWith(" 1 x 1."));
  // Something that is no std::exception at all gives a box without text.
  EXPECT_EQ(boxes[1], (ErrorBox{"Test title", ""}));
  // The failed keys composed nothing and showed nothing; the next key was handled as usual.
  EXPECT_EQ(form.keys.size(), 3u);
  EXPECT_EQ(form.framesComposed, 2);
  EXPECT_EQ(form.FramesPresented(), presentedBefore + 1);
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), FilledBitmap(kWidth, kHeight, FrameColor(2))));
}

TEST_F(ApplicationTest, AnErrorInTheCreateEventIsShownAndTheWindowStillOpens) {
  TestForm::failInCreate = true;
  TestForm& form = StartWithTestForm();

  EXPECT_EQ(boxes, std::vector<ErrorBox>{(ErrorBox{"Test title", "Nothing to show yet."})});
  EXPECT_TRUE(form.Showing());
  EXPECT_EQ(form.Front.Picture(), nullptr);
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), FilledBitmap(kWidth, kHeight, kBackground)));
  // No picture covers the window yet, so its own paint event is raised, and stays so until a
  // key composes a frame.
  EXPECT_EQ(form.paintEvents, 1);
  Push({WindowEvent(form, SDL_WINDOWEVENT_EXPOSED), KeyDownEvent(form, SDLK_UP, SDL_SCANCODE_UP),
        WindowEvent(form, SDL_WINDOWEVENT_EXPOSED), QuitEvent()});

  app.Run();

  EXPECT_EQ(form.paintEvents, 2);
  EXPECT_EQ(form.framesComposed, 1);
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), FilledBitmap(kWidth, kHeight, FrameColor(1))));
}

TEST_F(ApplicationTest, AFailedConstructionLeavesTheReferenceNullAndPassesTheErrorOn) {
  app.Initialize();
  BrokenForm* broken = nullptr;

  EXPECT_THROW(app.CreateForm(broken), Exception);

  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(app.MainForm(), nullptr);
  EXPECT_TRUE(boxes.empty());
  app.Run();  // no main form: returns at once
}

TEST_F(ApplicationTest, RepaintShowsAPictureAtOnce) {
  TestForm& form = StartWithTestForm();
  const std::uint64_t presentedBefore = form.FramesPresented();
  form.Front.Canvas().Brush.Color = RGBColor(9, 8, 7);
  form.Front.Canvas().FillRect(Rect(0, 0, 10, 10));
  EXPECT_EQ(form.FramesPresented(), presentedBefore);  // only marked for the next paint

  form.Front.Repaint();

  EXPECT_EQ(form.FramesPresented(), presentedBefore + 1);
  TBitmap expected = FilledBitmap(kWidth, kHeight, FrameColor(1));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) expected.SetPixel(x, y, RGBColor(9, 8, 7));
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), expected));
}

TEST_F(ApplicationTest, APaintDrawsTheBackgroundThenThePicturesBackToFront) {
  app.Initialize();
  TFormDescription description = TestDescription();
  description.Icon = TMaskedImage{};
  TForm form(&app, description);
  int paintEvents = 0;
  form.OnPaint = [&](TObject*) { ++paintEvents; };
  // Two overlapping pictures, one partly outside the window, and one without a picture.
  TImage lower(4, 4, 20, 10), upper(14, 8, 40, 6), empty(0, 0, kWidth, kHeight);
  for (TImage* image : {&lower, &upper, &empty}) form.InsertControl(*image);
  lower.Canvas().Brush.Color = RGBColor(200, 0, 0);
  lower.Canvas().FillRect(Rect(0, 0, 20, 10));
  upper.Canvas().Brush.Color = RGBColor(0, 200, 0);
  upper.Canvas().FillRect(Rect(0, 0, 40, 6));

  form.Show();

  TBitmap expected = FilledBitmap(kWidth, kHeight, kBackground);
  for (int y = 4; y < 14; ++y)
    for (int x = 4; x < 24; ++x) expected.SetPixel(x, y, RGBColor(200, 0, 0));
  for (int y = 8; y < 14; ++y)
    for (int x = 14; x < kWidth; ++x) expected.SetPixel(x, y, RGBColor(0, 200, 0));
  EXPECT_TRUE(BitmapsEqual(WindowPicture(form), expected));
  EXPECT_EQ(paintEvents, 1);
  EXPECT_EQ(form.FramesPresented(), 1u);
}

// A picture that fills the window is shown as it is, without the form's own copy; only the
// front-most picture may be shown that way, and a frame composed later is composed whole.
class PictureFillingTheWindowTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    app.Initialize();
    TFormDescription description = TestDescription();
    description.Icon = TMaskedImage{};
    form.emplace(&app, description);
    Paint(badge, kBadge);
    Paint(cover, kCover);
  }
  static void Paint(TImage& image, TColor color) {
    image.Canvas().Brush.Color = color;
    image.Canvas().FillRect(Rect(0, 0, image.Width, image.Height));
  }
  // The window's picture at the frame's size, background all round, with the badge on it.
  static TBitmap Expected(TColor around, int height = kHeight) {
    TBitmap expected = FilledBitmap(kWidth, height, around);
    for (int y = 4; y < 10; ++y)
      for (int x = 4; x < 10; ++x) expected.SetPixel(x, y, kBadge);
    return expected;
  }

  static constexpr TColor kBadge = RGBColor(200, 0, 0);
  static constexpr TColor kCover = RGBColor(0, 200, 0);
  TImage badge{4, 4, 6, 6};
  TImage cover{0, 0, kWidth, kHeight};
  std::optional<TForm> form;  // goes before its images
};

TEST_F(PictureFillingTheWindowTest, AnImageInFrontOfItIsDrawnOverIt) {
  form->InsertControl(cover);
  form->InsertControl(badge);

  form->Show();

  EXPECT_TRUE(BitmapsEqual(WindowPicture(*form), Expected(kCover)));
}

TEST_F(PictureFillingTheWindowTest, AFrameComposedAfterItIsComposedWhole) {
  form->InsertControl(badge);
  form->InsertControl(cover);
  form->Show();
  ASSERT_TRUE(BitmapsEqual(WindowPicture(*form), FilledBitmap(kWidth, kHeight, kCover)));
  cover.Visible = false;
  // A window that changed size is given its whole frame on the next paint, whatever that paint
  // was asked to show: here only the badge.
  SDL_SetWindowSize(SDL_GetWindowFromID(form->WindowID()), kWidth, kHeight + 2);

  badge.Repaint();

  TBitmap expected = Expected(kBackground, kHeight + 2);
  for (int x = 0; x < kWidth; ++x) {
    expected.SetPixel(x, kHeight, clBlack);
    expected.SetPixel(x, kHeight + 1, clBlack);
  }
  EXPECT_TRUE(BitmapsEqual(WindowPicture(*form), expected));
}

struct DescriptionCase {
  const char* name;
  void (*change)(TFormDescription&);
  bool valid;
};

std::ostream& operator<<(std::ostream& out, const DescriptionCase& c) {
  return out << c.name;
}

class DescriptionTest : public ApplicationTest,
                        public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTest, OnlyADescriptionTheWindowSystemCanShowMakesAWindow) {
  app.Initialize();
  TFormDescription description = TestDescription();
  GetParam().change(description);
  if (!GetParam().valid) {
    EXPECT_THROW(TForm(&app, description), Exception);
    return;
  }
  TForm form(&app, description);
  const bool sizeable = description.BorderStyle == TFormBorderStyle::bsSizeable;
  EXPECT_EQ((SDL_GetWindowFlags(WindowOf(form)) & SDL_WINDOW_RESIZABLE) != 0, sizeable);
  EXPECT_FALSE(SDL_GetWindowFlags(WindowOf(form)) & SDL_WINDOW_SHOWN);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, DescriptionTest,
    ::testing::Values(
        DescriptionCase{"Fixed", [](TFormDescription&) {}, true},
        DescriptionCase{"Sizeable",
                        [](TFormDescription& d) {
                          d.BorderStyle = TFormBorderStyle::bsSizeable;
                          d.BorderIcons.Maximize = true;
                        },
                        true},
        DescriptionCase{"NoIcon", [](TFormDescription& d) { d.Icon = {}; }, true},
        DescriptionCase{"NoWidth", [](TFormDescription& d) { d.ClientWidth = 0; }, false},
        DescriptionCase{"NegativeHeight", [](TFormDescription& d) { d.ClientHeight = -1; }, false},
        DescriptionCase{"MaximiseOnAFixedBorder",
                        [](TFormDescription& d) { d.BorderIcons.Maximize = true; }, false},
        DescriptionCase{"SizeableWithoutMaximise",
                        [](TFormDescription& d) { d.BorderStyle = TFormBorderStyle::bsSizeable; },
                        false},
        DescriptionCase{"NoMinimise", [](TFormDescription& d) { d.BorderIcons.Minimize = false; },
                        false},
        DescriptionCase{"IconMaskTooShort", [](TFormDescription& d) { d.Icon.Opaque.pop_back(); },
                        false},
        DescriptionCase{"IconColoursTooLong",
                        [](TFormDescription& d) { d.Icon.Colors.push_back(clBlack); }, false}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(ApplicationTest, InitializeReportsWhyNoDisplayCanBeUsed) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  try {
    app.Initialize();
    FAIL() << "Initialize succeeded without a usable video driver";
  } catch (const Exception& error) {
    EXPECT_THAT(error.Message(), ::testing::StartsWith("Cannot open the display: "));
    EXPECT_THAT(error.Message(), ::testing::HasSubstr("no-such-driver"));
  }
  // Nothing was left half open: a later start succeeds.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  EXPECT_NO_THROW(app.Initialize());
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO));
}

struct NoDisplayCase {
  const char* name;
  const char* x11Display;  // null: not set
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const NoDisplayCase& c) {
  return out << c.name;
}

class NoDisplayTest : public ApplicationTest,
                      public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplayTest, InitializeRefusesADriverThatShowsNothingUnlessItWasNamed) {
  // No video driver named and no display to be had: SDL would settle for drawing in memory.
  ScopedVariable driver("SDL_VIDEODRIVER", nullptr), display("DISPLAY", GetParam().x11Display),
      wayland("WAYLAND_DISPLAY", nullptr);
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);

  try {
    app.Initialize();
    FAIL() << "Initialize settled for the " << SDL_GetCurrentVideoDriver() << " video driver";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"Unset", nullptr,
                      "Cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        // A display number no X server uses.
        NoDisplayCase{"Unanswered", ":32767",
                      "Cannot open the display: no X11 or Wayland display answered"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) {
      return std::string(info.param.name);
    });

struct TextCase {
  const char* name;
  const char* message;
  const char* shown;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
  return out << c.name;
}

class ErrorBoxTextTest : public ApplicationTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ErrorBoxTextTest, EndsInAFullStopUnlessThereIsOneOrAnotherCharacterUpToIt) {
  app.ShowException(Exception(GetParam().message));
  EXPECT_EQ(boxes, std::vector<ErrorBox>{(ErrorBox{"Test title", GetParam().shown})});
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    ::testing::Values(TextCase{"Empty", "", ""}, TextCase{"FullStop", "Done.", "Done."},
                      TextCase{"Exclamation", "Stop!", "Stop!"},
                      TextCase{"Space", "Trailing space ", "Trailing space "},
                      TextCase{"Bracket", "(in brackets)", "(in brackets)"},
                      TextCase{"Letter", "Out of memory", "Out of memory."},
                      TextCase{"Question", "Really?", "Really?."},
                      TextCase{"Slash", "Slash/", "Slash/."},
                      TextCase{"Digit", "Code 404", "Code 404."},
                      TextCase{"Japanese", "画像がありません", "画像がありません."},
                      TextCase{"JapaneseFullStop", "全角。", "全角。."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, ShowExceptionTakesAnyStandardError) {
  app.ShowException(std::runtime_error("Plain runtime error"));
  EXPECT_EQ(boxes, std::vector<ErrorBox>{(ErrorBox{"Test title", "Plain runtime error."})});
}

TEST_F(ApplicationTest, WithoutADisplayTheErrorGoesToStandardError) {
  ScopedVariable display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  app.ErrorBoxHandler = nullptr;

  ::testing::internal::CaptureStderr();
  app.ShowException(Exception("Cannot open the display: no display"));
  const std::string printed = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(printed, "Test title: Cannot open the display: no display.\n");
}

}  // namespace
