#pragma once
#include <sys/epoll.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Engine {

// The sockets a transfer engine waits on, as one epoll set: a frame asks which
// are ready with a single system call, whatever the number of sockets watched.
class SocketWatch {
 public:
  struct Ready {
    int socket;
    bool readable;
    bool writable;
    bool failed;  // error or hang-up
  };

  SocketWatch();
  ~SocketWatch();
  SocketWatch(const SocketWatch&) = delete;
  SocketWatch& operator=(const SocketWatch&) = delete;

  bool Valid() const { return epoll >= 0; }
  // Watches the socket for reading and/or writing, replacing what was watched before.
  void Watch(int socket, bool read, bool write);
  void Forget(int socket);
  // The sockets ready now, waiting up to `milliseconds` (0: not at all) for one.
  const std::vector<Ready>& Wait(int milliseconds);

 private:
  int epoll = -1;
  std::unordered_set<int> watched;
  std::vector<Ready> ready;
  std::vector<epoll_event> events;
};

}  // namespace Engine
