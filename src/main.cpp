// The program body: start the application, create the main window, run.
#include "Unit1.h"
#include "platform/Application.h"
#include "platform/Program.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, [] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
