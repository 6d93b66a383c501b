#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Mixed into a component that takes messages from the native side by method
// name, as the native side names them:
//   class Receiver : public Component, public NativeMessageReceiver {
//     Receiver() { OnNativeMessage("ReceiverResult", [this](const std::string& s) { ReceiverResult(s); }); }
//   };
class NativeMessageReceiver {
 public:
  using Handler = std::function<void(const std::string& text)>;

  virtual ~NativeMessageReceiver() = default;

  bool HandlesNativeMessage(std::string_view method) const;
  // Calls the handler registered for method; false when there is none.
  bool ReceiveNativeMessage(std::string_view method, const std::string& text);

 protected:
  // Replaces an earlier handler of the same method.
  void OnNativeMessage(std::string method, Handler handler);

 private:
  std::vector<std::pair<std::string, Handler>> handlers;
};

}  // namespace Engine
