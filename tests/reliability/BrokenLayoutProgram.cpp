// The program body with a stored layout that names a property no form has:
// this file stands in for the build's embedded layout at link time.
#include "Unit1.h"

std::string_view Unit1Layout() {
  return "object Form1: TForm1\n"
         "  Left = 473\n"
         "  Colour = clBtnFace\n"
         "end\n";
}
