// The main window of the game: the hidden back surface, the visible front surface and the
// picture list, and the three events the game answers: create, key-down and paint.
#pragma once

#include <cstdint>

#include "toolkit/draw/Image.h"
#include "toolkit/draw/ImageList.h"
#include "toolkit/window/Application.h"
#include "toolkit/window/Form.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TApplication* owner);
  // Takes its surfaces back from the screen.
  ~TForm1() override;

  TImageList ImageList1;  // the six tile and cursor pictures
  TImage Image1;          // back surface: every frame is composed here, never shown
  TImage Image2;          // front surface: the finished frame, all the window shows

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  void FormPaint(TObject* Sender);
};

// The one main window, from the start of its construction to the end of the run.
extern TForm1* Form1;

// The window's settings and components, as the form is described.
const TFormDescription& Form1Description();
