/*
 * Feeds layout texts to the parser and to forms that load themselves from them, then checks the
 * controls, handlers, captions and error messages that result. A test form registers its fields
 * and handlers under the names the text uses, then calls CreateFromLayout, which fills the fields
 * and runs OnCreate before the constructor returns. Refusals arrive as EReadError with a line
 * number in the message, so a layout text and its expected messages must change together. The last
 * two tests use no layout text: they build their controls and events by hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ErrorBoxRecorder.h"
#include "platform/Application.h"
#include "platform/StandardControls.h"
#include "platform/Edit.h"
#include "platform/FieldCaptions.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/TabControl.h"
#include "platform/peers/ControlWidgets.h"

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
  // Two quotes in a row inside a quoted text stand for one.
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
      // Reached only if the text was accepted; the failure is recorded and the loop goes on to the
      // remaining cases.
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
    // Names are registered before CreateFromLayout because the load looks them up: a handler it
    // cannot find, or a registered field without an object in the text, ends it with EReadError.
    RegisterField("Inner", Inner);
    RegisterMethod("FormCreate", [this](TObject*) {
      // The size is recorded to show that the stored bounds are already in place when OnCreate
      // runs.
      calls.push_back("FormCreate:" + std::to_string(Width()) + "x" + std::to_string(Height()));
    });
    RegisterMethod("InnerEnter", [this](TObject*) { calls.push_back("InnerEnter"); });
    TClassRegistry classes = StandardClasses();
    // Any windowed control will do for a child; forms are windowed controls.
    classes.Register({"TPanelForTest", "TForm",
                      [](TComponent* o) {
                        auto* panel = new TForm(o);
                        // A tab stop, since the focus test expects this panel to hold the focus
                        // once the form is shown.
                        panel->SetTabStop(true);
                        return panel;
                      },
                      {}});
    CreateFromLayout(layout, "TSmallForm", classes, Application->HandlerNesting());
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
  EXPECT_EQ(WidgetOf(form)->windowTitle().toStdString(), "Календарь");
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
    // Only the first occurrence is replaced, so a snippet must first occur where the case means
    // it. A snippet the layout lacks makes find return npos, and replace then throws
    // std::out_of_range.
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
      {replaced("'Календарь'", "12"), "Layout line 6: expected a quoted text"},
      {replaced("OnEnter = InnerEnter", "TabStop = 1"), "Layout line 15: expected True or False"},
      {replaced("OnEnter = InnerEnter", "OnEnter = 'InnerEnter'"), "Layout line 15: expected a handler name"},
  };
  for (const auto& [text, message] : cases) {
    try {
      // The exception leaves SmallForm's constructor, so its own destructor does not run; the
      // TForm base is still destroyed, and has to cope with a form loaded halfway.
      SmallForm form(nullptr, text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(FormLayout, AFailingOnCreateIsReportedAndTheFormStillExists) {
  // In place before the form is made, because the handler fails inside the form's constructor.
  ErrorBoxRecorder recorder;
  struct Failing : TForm {
    explicit Failing(TComponent* o) : TForm(o) {
      RegisterMethod("FormCreate", [](TObject*) { throw EConvertError("Invalid argument to date encode"); });
      CreateFromLayout("object F: TFailing\n OnCreate = FormCreate\nend", "TFailing", StandardClasses(),
                       Application->HandlerNesting());
    }
  };
  Failing form(nullptr);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  // The box ends the message with a full stop that the exception's own text lacks.
  EXPECT_EQ(recorder.boxes[0].text, "Invalid argument to date encode.");
}

TEST(FormLayout, OuterBoundsWithoutAFrameAndFocusOnTheFirstControl) {
  SmallForm form(nullptr, kSmallLayout);
  form.Show();
  // Qt gives the keyboard focus to a widget of the active window, so the form is activated before
  // the focus is checked.
  QApplication::setActiveWindow(WidgetOf(form));
  EXPECT_EQ(WidgetOf(form)->frameGeometry(), QRect(30, 40, 200, 150));
  EXPECT_TRUE(form.Inner->Focused());
}

// Captions name the text field they stand just above (same left edge, at
// most 8 pixels between) or just before (at most 16 pixels, centres level).
class CaptionedForm : public TForm {
 public:
  TLabel* Caption = nullptr;
  TEdit* Near = nullptr;
  TEdit* Far = nullptr;

  CaptionedForm(const std::string& caption, const std::string& nearField, const std::string& farField)
      : TForm(nullptr) {
    const std::string kFixed = "    AutoSize = False\n";  // the boxes keep their stored height
    RegisterField("Caption", Caption);
    RegisterField("Near", Near);
    RegisterField("Far", Far);
    const auto object = [](const char* name, const char* cls, const std::string& bounds) {
      return std::string("  object ") + name + ": " + cls + "\n" + bounds + "  end\n";
    };
    // The label precedes both fields in the text, so it can be matched only after the later
    // objects have been loaded.
    CreateFromLayout("object C: TCaptionedForm\n  Width = 400\n  Height = 300\n" +
                         object("Caption", "TLabel", caption + "    Caption = 'Год'\n    AutoSize = False\n") +
                         object("Near", "TEdit", nearField + kFixed) + object("Far", "TEdit", farField + kFixed) +
                         "end\n",
                     "TCaptionedForm", StandardClasses(), Application->HandlerNesting());
  }
};

std::string Bounds(int left, int top, int width, int height) {
  return "    Left = " + std::to_string(left) + "\n    Top = " + std::to_string(top) + "\n    Width = " +
         std::to_string(width) + "\n    Height = " + std::to_string(height) + "\n";
}

TEST(FormLayout, CaptionsNameTheTextFieldTheyStandAboveOrBefore) {
  const std::string caption = Bounds(100, 100, 40, 20);  // bottom 120, right 140, centre 110
  // 160 pixels to the right of the caption and 130 below it, out of reach either way.
  const std::string away = Bounds(300, 250, 50, 21);
  struct Case {
    const char* what;
    std::string nearField, farField;
    const char* named;  // "Near", "Far" or "" for none
  };
  // The fields sit on both sides of each limit: 128 - 120 is 8 and matches, 129 - 120 is 9 and
  // does not; 156 - 140 is 16 and matches. A left edge 3 pixels off still counts as the same, 5
  // does not. In the last case Near is 10 pixels away and Far 4, so Far wins.
  const Case cases[] = {
      {"just above, 8 pixels between", Bounds(103, 128, 80, 21), away, "Near"},
      {"above, a pixel too far", Bounds(100, 129, 80, 21), away, ""},
      {"above, left edge 5 pixels off", Bounds(105, 124, 80, 21), away, ""},
      {"just before, level", Bounds(156, 100, 80, 20), away, "Near"},
      {"before, centres 5 pixels apart", Bounds(150, 105, 80, 20), away, ""},
      {"the nearer of two wins", Bounds(150, 100, 80, 20), Bounds(100, 124, 80, 21), "Far"},
  };
  for (const Case& c : cases) {
    CaptionedForm form(caption, c.nearField, c.farField);
    TWinControl* expected = std::string(c.named) == "Near" ? form.Near
                            : std::string(c.named) == "Far" ? form.Far
                                                            : nullptr;
    EXPECT_EQ(form.Caption->FocusControl(), expected) << c.what;
  }
}

// A caption is matched only with fields of its own parent, at every depth,
// and one that names a control already keeps it.
TEST(FormLayout, CaptionsNameOnlyFieldsOfTheirOwnParentAndKeepAChosenOne) {
  TForm form(nullptr);
  const auto place = [](auto* control, TWinControl* parent, int left, int top, int width, int height) {
    control->SetParent(parent);
    // Switched off before the bounds are set, since an auto-sized edit would replace the given
    // height with its font's.
    control->SetAutoSize(false);
    control->SetBounds(left, top, width, height);
    return control;
  };
  auto* tabs = new TTabControl(&form);
  tabs->SetParent(&form);
  tabs->SetBounds(0, 100, 300, 100);
  // Positions are relative to the parent, so inside the tabs the caption ends at 30 and its field
  // starts at 34, a gap of 4.
  TLabel* inner = place(new TLabel(&form), tabs, 10, 10, 40, 20);
  TEdit* innerField = place(new TEdit(&form), tabs, 10, 34, 80, 21);
  // Nearer to the inner caption by the numbers, but in another parent.
  TEdit* outerField = place(new TEdit(&form), &form, 10, 30, 80, 21);
  TLabel* outer = place(new TLabel(&form), &form, 10, 10, 40, 20);
  TLabel* chosen = place(new TLabel(&form), &form, 150, 10, 40, 20);
  place(new TEdit(&form), &form, 150, 30, 80, 21);  // just below the chosen one
  // A control chosen by hand may belong to another parent; the limit to one parent applies to
  // matching by place.
  chosen->SetFocusControl(innerField);

  // Called directly because this form was not loaded by CreateFromLayout, after which the forms
  // above have their captions matched. One call on the form also covers the controls inside the
  // tabs.
  LabelFieldsByPlace(form);
  EXPECT_EQ(inner->FocusControl(), innerField);
  EXPECT_EQ(outer->FocusControl(), outerField);
  EXPECT_EQ(chosen->FocusControl(), innerField);
}

// Handlers that raise each other's events share one count, whichever form
// they belong to; the count is given back as they return.
TEST(HandlerNesting, BoundsHandlersThatRaiseEachOtherAndRecovers) {
  THandlerNesting nesting;
  int depth = 0, deepest = 0, limit = 0;
  TNotifyEvent first, second;
  const auto descend = [&](TNotifyEvent& next) {
    // The next event is held by reference: second is still empty when first is built from it, and
    // is read only when the handler runs.
    return [&](TObject* sender) {
      deepest = std::max(deepest, ++depth);
      // Gives the level back on a throw too. A depth left high after the refused run would make
      // the last call stop at its first level and prove nothing.
      struct Up {
        int& depth;
        ~Up() { --depth; }
      } up{depth};
      if (depth < limit) next(sender);
    };
  };
  first = nesting.Bounded(descend(second));
  second = nesting.Bounded(descend(first));

  // The two events call each other until depth reaches limit, so exactly kMaxDepth levels, counted
  // over both, must still pass.
  for (const int levels : {1, THandlerNesting::kMaxDepth}) {
    limit = levels;
    deepest = 0;
    EXPECT_NO_THROW(first(nullptr)) << levels;
    EXPECT_EQ(deepest, levels);
  }
  // One level more: the handler at depth kMaxDepth raises the next event, and that call must be
  // refused with an Exception that travels up through all the others.
  limit = THandlerNesting::kMaxDepth + 1;
  try {
    first(nullptr);
    ADD_FAILURE() << "ran " << limit << " levels deep";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Event handlers nested too deeply");
  }
  // Full depth again, now starting from the other event: a single level still counted from the
  // refused run would push this one over the bound.
  limit = THandlerNesting::kMaxDepth;
  EXPECT_NO_THROW(second(nullptr));  // the failure left nothing counted
}

}  // namespace
