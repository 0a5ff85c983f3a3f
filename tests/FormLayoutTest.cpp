#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "ErrorBoxRecorder.h"
#include "platform/ClassRegistry.h"
#include "platform/Form.h"
#include "platform/Layout.h"

namespace {

TEST(LayoutParser, ReadsNestedObjectsWithEveryKindOfValue) {
  const TLayoutObject root = ParseLayout(
      "object Form1: TForm1\n"
      "  Left = -473\n"
      "  Caption = 'Кал''endar'\n"
      "  Font.Style = [fsBold, fsItalic]\n"
      "  Font.Color = clWindowText\n"
      "  object Tabs1: TTabControl\n"
      "    Tabs.Strings = (\n"
      "      'Янв'\n"
      "      'Фев')\n"
      "    object Inner: TCalendar\n"
      "    end\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.className, "TForm1");
  ASSERT_EQ(root.properties.size(), 4u);
  EXPECT_EQ(root.properties[0].value.integer, -473);
  EXPECT_EQ(root.properties[1].value.text, "Кал'endar");
  EXPECT_EQ(root.properties[2].name, "Font.Style");
  EXPECT_EQ(root.properties[2].value.items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(root.properties[3].value.kind, TLayoutValue::Kind::Identifier);
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].properties[0].value.items, (std::vector<std::string>{"Янв", "Фев"}));
  EXPECT_EQ(root.children[0].children[0].name, "Inner");
  EXPECT_EQ(root.children[0].children[0].line, 10);
}

TEST(LayoutParser, RefusesBrokenTextNamingTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Layout line 1: expected 'object'"},
      {"object A: TForm\n", "Layout line 2: missing 'end' of A"},
      {"object A TForm\nend", "Layout line 1: expected ':'"},
      {"object A: TForm\n  Left 1\nend", "Layout line 2: expected '='"},
      {"object A: TForm\n  Caption = 'open\nend", "Layout line 2: unterminated string"},
      {"object A: TForm\n  Left = 2147483648\nend", "Layout line 2: number out of range"},
      {"object A: TForm\n  Left = 12px\nend", "Layout line 2: expected digits"},
      {"object A: TForm\n  Left = \nend", "Layout line 3: expected a value"},
      {"object A: TForm\n  Left = #\nend", "Layout line 2: expected a value"},
      {"object A: TForm\nend\nend", "Layout line 3: text after the last 'end'"},
      {"object A: TForm\n  S = [fsBold fsItalic]\nend", "Layout line 2: expected ','"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseLayout(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), message) << text;
    }
  }
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "object A: T\n";
  EXPECT_THROW(ParseLayout(deep), EReadError);
}

// A form with one field and two handlers, loaded from a text given per test.
class SmallForm : public TForm {
 public:
  TForm* Inner = nullptr;
  std::vector<std::string> calls;

  SmallForm(TComponent* owner, const std::string& layout) : TForm(owner) {
    RegisterField("Inner", Inner);
    RegisterMethod("FormCreate", [this](TObject*) {
      calls.push_back("FormCreate:" + std::to_string(Width()) + "x" + std::to_string(Height()));
    });
    RegisterMethod("InnerEnter", [this](TObject*) { calls.push_back("InnerEnter"); });
    TClassRegistry classes = StandardClasses();
    // Any windowed control will do for a child; forms are windowed controls.
    classes.Register({"TPanelForTest", "TForm",
                      [](TComponent* o) {
                        auto* panel = new TForm(o);
                        panel->SetTabStop(true);
                        return panel;
                      },
                      {}});
    CreateFromLayout(layout, "TSmallForm", classes);
  }
};

const char* kSmallLayout =
    "object Small: TSmallForm\n"
    "  Left = 30\n  Top = 40\n  Width = 200\n  Height = 150\n"
    "  Caption = 'Календарь'\n"
    "  Font.Name = 'Times New Roman'\n  Font.Height = -20\n"
    "  OnCreate = FormCreate\n"
    "  object Inner: TPanelForTest\n"
    "    Left = 5\n    Top = 6\n    Width = 50\n    Height = 20\n"
    "    OnEnter = InnerEnter\n"
    "  end\n"
    "end\n";

TEST(FormLayout, AppliesSettingsBindsFieldsAndHandlersThenRunsOnCreate) {
  SmallForm form(nullptr, kSmallLayout);
  EXPECT_EQ(form.Name(), "Small");
  EXPECT_EQ(form.Caption(), "Календарь");
  EXPECT_EQ(form.Widget()->windowTitle().toStdString(), "Календарь");
  ASSERT_NE(form.Inner, nullptr);
  EXPECT_EQ(form.Inner->Name(), "Inner");
  EXPECT_EQ(form.Inner->Parent(), &form);
  EXPECT_EQ(form.Inner->Left(), 5);
  EXPECT_EQ(form.Inner->Height(), 20);
  EXPECT_EQ(form.Inner->Font().Name, "Times New Roman");  // the parent's font, stored before the child
  EXPECT_EQ(form.calls, std::vector<std::string>{"FormCreate:200x150"});  // once, after loading
  ASSERT_TRUE(form.Inner->OnEnter);
  form.Inner->OnEnter(form.Inner);
  EXPECT_EQ(form.calls.back(), "InnerEnter");
}

TEST(FormLayout, RefusesWhatItDoesNotKnow) {
  const std::string base = kSmallLayout;
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = base;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::pair<std::string, std::string> cases[] = {
      {replaced("TSmallForm", "TOtherForm"), "Layout line 1: the layout is of TOtherForm, not of TSmallForm"},
      {replaced("TPanelForTest", "TNoSuchClass"), "Layout line 10: class TNoSuchClass not found"},
      {replaced("Top = 6", "Topp = 6"), "Layout line 12: TPanelForTest has no property Topp"},
      {replaced("InnerEnter", "Nowhere"), "Layout line 15: no handler Nowhere"},
      {replaced("Left = 30", "Left = 'x'"), "Layout line 2: expected a number"},
      {replaced("object Inner", "object Other"), "Layout line 1: the layout has no Inner"},
      {replaced("Font.Height = -20", "Font.Style = [fsHeavy]"), "Layout line 8: expected fsBold, fsItalic, fsUnderline or fsStrikeOut"},
  };
  for (const auto& [text, message] : cases) {
    try {
      SmallForm form(nullptr, text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(FormLayout, AFailingOnCreateIsReportedAndTheFormStillExists) {
  ErrorBoxRecorder recorder;
  struct Failing : TForm {
    explicit Failing(TComponent* o) : TForm(o) {
      RegisterMethod("FormCreate", [](TObject*) { throw EConvertError("Invalid argument to date encode"); });
      CreateFromLayout("object F: TFailing\n OnCreate = FormCreate\nend", "TFailing", StandardClasses());
    }
  };
  Failing form(nullptr);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "Invalid argument to date encode.");
}

TEST(FormLayout, OuterBoundsWithoutAFrameAndFocusOnTheFirstControl) {
  SmallForm form(nullptr, kSmallLayout);
  form.Show();
  QApplication::setActiveWindow(form.Widget());
  EXPECT_EQ(form.Widget()->frameGeometry(), QRect(30, 40, 200, 150));
  EXPECT_TRUE(form.Inner->Focused());
}

}  // namespace
