// Controls that fit themselves to their text do so once the stored layout has
// loaded, not for every font the layout passes through: what the handlers
// then see must be what a control given the final settings directly has.
#include <gtest/gtest.h>

#include <string>

#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/StandardControls.h"

namespace {

class FittedForm : public TForm {
 public:
  TLabel* Title = nullptr;
  TEdit* Box = nullptr;
  std::string seenAtCreate;

  explicit FittedForm(const std::string& layout) : TForm(nullptr) {
    RegisterField("Title", Title);
    RegisterField("Box", Box);
    RegisterMethod("FormCreate", [this](TObject*) {
      seenAtCreate = std::to_string(Title->Width()) + "x" + std::to_string(Title->Height()) + " " +
                     std::to_string(Box->Height());
    });
    CreateFromLayout(layout, "TFittedForm", StandardClasses(), Application->HandlerNesting());
  }
};

// The title's font changes face and size on the way, as the main window's
// does; the box takes the form's font.
const char* kLayout =
    "object Fitted: TFittedForm\n"
    "  Width = 300\n  Height = 200\n"
    "  Font.Height = -20\n  Font.Name = 'MS Sans Serif'\n"
    "  OnCreate = FormCreate\n"
    "  object Title: TLabel\n"
    "    Left = 10\n    Top = 9\n    Width = 169\n    Height = 40\n"
    "    Caption = 'Календарь'\n"
    "    Font.Height = -33\n    Font.Name = 'Times New Roman'\n    Font.Style = [fsBold]\n"
    "    ParentFont = False\n"
    "  end\n"
    "  object Box: TEdit\n"
    "    Left = 10\n    Top = 80\n    Width = 121\n    Height = 21\n"
    "  end\n"
    "end\n";

TEST(FormLoading, FittingControlsMatchTheirFinalSettingsBeforeOnCreate) {
  FittedForm form(kLayout);

  TLabel title(nullptr);
  title.SetFont({"Times New Roman", -33, TFontStyle::Bold, clWindowText});
  title.SetCaption("Календарь");
  TEdit box(nullptr);
  box.SetFont({"MS Sans Serif", -20, TFontStyle::None, clWindowText});

  EXPECT_EQ(form.Title->Width(), title.Width());
  EXPECT_EQ(form.Title->Height(), title.Height());
  EXPECT_EQ(form.Box->Height(), box.Height());
  EXPECT_NE(form.Box->Height(), 21);  // fitted to its 20-pixel font, not as stored
  EXPECT_EQ(form.seenAtCreate, std::to_string(title.Width()) + "x" + std::to_string(title.Height()) + " " +
                                   std::to_string(box.Height()));
  for (int i = 0; i < form.ComponentCount(); ++i) EXPECT_FALSE(form.Component(i)->Loading());
  EXPECT_FALSE(form.Loading());
}

}  // namespace
