// A peer needs no control: whatever receives its events decides what becomes
// of a key, and a peer whose events are cut is a plain widget.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/peers/WinControlHost.h"

namespace {

class Receiver : public ControlEvents {
 public:
  std::vector<std::string> seen;
  TKey consumeKey = 0;
  char16_t consumeChar = 0;

  void KeyDown(TKey& key, TShift) override {
    seen.push_back("down " + std::to_string(key));
    if (key == consumeKey) key = 0;
  }
  void KeyUp(TKey& key, TShift) override { seen.push_back("up " + std::to_string(key)); }
  void KeyPress(char16_t& ch) override {
    seen.push_back("press " + std::string(1, static_cast<char>(ch)));
    if (ch == consumeChar) ch = 0;
  }
  void Enter() override { seen.push_back("enter"); }
  void Exit() override { seen.push_back("exit"); }
};

struct Peer : ::testing::Test {
  WinControlHost<QLineEdit> peer;
  Receiver* receiver = new Receiver;  // owned by the peer
  void SetUp() override { peer.events.reset(receiver); }
};

TEST_F(Peer, AKeyTheReceiverConsumesNeverReachesTheWidget) {
  receiver->consumeChar = u'x';
  QTest::keyClick(&peer, Qt::Key_X);
  QTest::keyClick(&peer, Qt::Key_Y);
  EXPECT_EQ(peer.text(), "y");
  receiver->consumeKey = VK_BACK;
  QTest::keyClick(&peer, Qt::Key_Backspace);
  EXPECT_EQ(peer.text(), "y");
  receiver->consumeKey = 0;
  QTest::keyClick(&peer, Qt::Key_Backspace);
  EXPECT_EQ(peer.text(), "");
  // The key's code first, then the character it types; a consumed code
  // types nothing.
  EXPECT_EQ(receiver->seen, (std::vector<std::string>{"down 88", "press x", "up 88", "down 89", "press y", "up 89",
                                                      "down 8", "up 8", "down 8", "press \b", "up 8"}));
}

TEST_F(Peer, WithItsEventsCutThePeerIsAPlainWidget) {
  receiver->consumeChar = u'x';
  peer.CutEvents();
  EXPECT_EQ(peer.events, nullptr);
  QTest::keyClick(&peer, Qt::Key_X);
  EXPECT_EQ(peer.text(), "x");
}

}  // namespace
