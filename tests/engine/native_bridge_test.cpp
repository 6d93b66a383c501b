/*
 * Exercises both directions of the native bridge: static calls looked up by class, method and
 * signature, and text messages sent to a named object. The fixture registers one fake native class
 * before each test and removes it afterwards, while Listener components record what is delivered
 * to them. Messages are queued by SendMessage and handed out when the world steps, so a test sends
 * first, then calls Step() and looks at the listeners or the captured log.
 */
#include "engine/bridge/native_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/bridge/native_message_receiver.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

// Records every message it gets, by method.
class Listener : public Component, public NativeMessageReceiver {
 public:
  // Entries have the form "Result:<text>", in the order of delivery.
  std::vector<std::string> got;
  // The thread that ran the last "Result" handler; it keeps its default value, which stands for no
  // thread, until one has run.
  std::thread::id thread;
  Listener() {
    OnNativeMessage("Result", [this](const std::string& text) {
      got.push_back("Result:" + text);
      thread = std::this_thread::get_id();
    });
    // This handler throws so that a test can see what the bridge does with a message whose
    // receiver fails.
    OnNativeMessage("Fail", [](const std::string&) { throw std::runtime_error("handler broke"); });
  }
};

class NativeBridgeTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Messages are queued through static calls and not on this test's world, so anything an
    // earlier test left behind is emptied before this one starts.
    NativeBridge::ClearMessages();
    NativeClass util("com.test.Util");
    // "echo" is registered twice with different argument kinds, and the differing prefixes "echo "
    // and "int " show which overload a call reached.
    util.StaticMethod("echo", {{NativeType::String}, NativeType::String},
                      [](const NativeArgs& a) { return NativeValue("echo " + a[0].AsString()); })
        .StaticMethod("echo", {{NativeType::Int}, NativeType::String},
                      [](const NativeArgs& a) { return NativeValue("int " + std::to_string(a[0].AsInt())); })
        .StaticMethod("show", {{NativeType::Bool, NativeType::Float}, NativeType::None},
                      [this](const NativeArgs& a) {
                        // The lambda writes into the fixture through its captured this, so the
                        // class must not stay registered once the fixture is gone; TearDown()
                        // unregisters it.
                        shown = a[1].AsFloat();
                        return NativeValue();
                      })
        .StaticMethod("broken", {{}, NativeType::Bool},
                      [](const NativeArgs&) -> NativeValue { throw std::runtime_error("native side failed"); });
    NativeBridge::RegisterClass(std::move(util));
  }
  void TearDown() override {
    NativeBridge::UnregisterClass("com.test.Util");
    TestWorld::TearDown();
  }
  Listener* MakeListener(const std::string& name) { return world->CreateObject(name)->AddComponent<Listener>(); }

  float shown = 0;
};

// Each failing call must raise NativeCallError with a text that names the cause. Only part of the
// message is compared, which lets the argument count case check just the listed kinds.
TEST_F(NativeBridgeTest, StaticCallsMatchClassMethodAndSignature) {
  EXPECT_EQ(NativeBridge::CallStatic<std::string>("com.test.Util", "echo", {"hi"}), "echo hi");
  EXPECT_EQ(NativeBridge::CallStatic<std::string>("com.test.Util", "echo", {7}), "int 7");
  NativeBridge::CallStatic("com.test.Util", "show", {true, 300.0f});
  EXPECT_EQ(shown, 300.0f);

  struct Case {
    const char* name;
    std::string className;
    std::string method;
    NativeArgs args;
    const char* message;
  };
  const std::vector<Case> failures = {
      {"missing class", "com.test.Nope", "echo", {"x"}, "native class not found: com.test.Nope"},
      {"missing method", "com.test.Util", "nope", {}, "no static method com.test.Util.nope() -> string"},
      {"argument kinds", "com.test.Util", "echo", {true}, "no static method com.test.Util.echo(bool) -> string"},
      {"argument count", "com.test.Util", "echo", {"a", "b"}, "echo(string, string)"},
      {"method throws", "com.test.Util", "broken", {}, "com.test.Util.broken failed: native side failed"},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.name);
    try {
      // The result kind is part of the match, so "broken" has to be called for a bool. Asked for a
      // string, it would fail as a missing method and its own exception would never be raised.
      if (c.method == "broken")
        NativeBridge::CallStatic<bool>(c.className, c.method, c.args);
      else
        NativeBridge::CallStatic<std::string>(c.className, c.method, c.args);
      // Reached only when the call returned normally, which for these cases is the failure.
      ADD_FAILURE() << "no error";
    } catch (const NativeCallError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Asking for another result kind than the method has is a mismatch too.
  EXPECT_THROW(NativeBridge::CallStatic<int>("com.test.Util", "echo", {"x"}), NativeCallError);
  // Without a template argument the call asks for no result, which does not match "echo" either,
  // since both of its overloads return a string.
  EXPECT_THROW(NativeBridge::CallStatic("com.test.Util", "echo", {"x"}), NativeCallError);
}

TEST_F(NativeBridgeTest, MessagesReachReceiversOfTheNamedActiveObjectNextFrame) {
  Listener* first = MakeListener("receiverObj");
  // Two receivers of the same method on one object: each gets both messages, in the order they
  // were sent.
  Listener* second = first->GetGameObject().AddComponent<Listener>();
  Listener* other = MakeListener("otherObj");

  NativeBridge::SendMessage("receiverObj", "Result", "one");
  NativeBridge::SendMessage("receiverObj", "Result", "two");
  EXPECT_TRUE(first->got.empty()) << "delivered before the frame";
  Step();
  EXPECT_EQ(first->got, (std::vector<std::string>{"Result:one", "Result:two"}));
  EXPECT_EQ(second->got, first->got);
  EXPECT_TRUE(other->got.empty());
  // Delivery also empties the queue, so nothing is left to arrive a second time in a later frame.
  EXPECT_EQ(NativeBridge::PendingMessages(), 0u);
}

TEST_F(NativeBridgeTest, UndeliverableMessagesAreDroppedWithAWarning) {
  // Keeps a handler for "Result" on an inactive object, so the drop in the second case is due to
  // the object's state and not to a lack of receivers.
  Listener* hidden = MakeListener("hiddenObj");
  hidden->GetGameObject().SetActive(false);
  MakeListener("receiverObj");

  struct Case {
    const char* name;
    std::string object;
    std::string method;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"no such object", "ghost", "Result", "NativeBridge: message Result dropped: no active object named \"ghost\""},
      {"inactive object", "hiddenObj", "Result",
       "NativeBridge: message Result dropped: no active object named \"hiddenObj\""},
      {"no handler", "receiverObj", "Other",
       "NativeBridge: message Other dropped: \"receiverObj\" has no receiver for it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the warnings of the earlier cases, so that each case can only pass on a line it
    // caused itself.
    log.Clear();
    NativeBridge::SendMessage(c.object, c.method, "x");
    Step();
    EXPECT_TRUE(log.Contains(c.logged));
  }
  EXPECT_TRUE(hidden->got.empty());
}

TEST_F(NativeBridgeTest, AFailingHandlerIsLoggedAndLaterMessagesStillArrive) {
  Listener* listener = MakeListener("receiverObj");
  // The failing message is queued first, so the arrival of "after" shows that an exception in a
  // handler does not end the delivery of the rest.
  NativeBridge::SendMessage("receiverObj", "Fail", "x");
  NativeBridge::SendMessage("receiverObj", "Result", "after");
  Step();
  EXPECT_TRUE(log.Contains("NativeBridge: Fail on \"receiverObj\" failed: handler broke"));
  EXPECT_EQ(listener->got, (std::vector<std::string>{"Result:after"}));
}

TEST_F(NativeBridgeTest, DelayedMessagesWaitForUnscaledFrameTime) {
  Listener* listener = MakeListener("receiverObj");
  Time::SetTimeScale(0);  // the native side does not stop with the game's clock
  NativeBridge::SendMessage("receiverObj", "Result", "late", 1.0f);
  // At 1/60 s per frame, 59 frames make about 0.98 s, just short of the delay of 1 s; the 60th
  // frame completes it. With the time scale at 0, scaled time would never get there.
  Step(59);
  EXPECT_TRUE(listener->got.empty());
  Step(1);
  EXPECT_EQ(listener->got, (std::vector<std::string>{"Result:late"}));
}

TEST_F(NativeBridgeTest, MessagesFromAnotherThreadAreHandledOnTheMainThread) {
  Listener* listener = MakeListener("receiverObj");
  std::thread sender([] { NativeBridge::SendMessage("receiverObj", "Result", "threaded"); });
  // Joining before Step() makes sure the message is already queued, so a single frame is enough to
  // deliver it.
  sender.join();
  Step();
  ASSERT_EQ(listener->got, (std::vector<std::string>{"Result:threaded"}));
  // The handler must have run on the thread that called Step(), not on the one that sent the
  // message.
  EXPECT_EQ(listener->thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace Engine
