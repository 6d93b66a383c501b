#include "engine/net/socket_watch.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {

SocketWatch::SocketWatch() : epoll(epoll_create1(EPOLL_CLOEXEC)) {}

SocketWatch::~SocketWatch() {
  if (epoll >= 0) close(epoll);
}

void SocketWatch::Watch(int socket, bool read, bool write) {
  if (epoll < 0) return;
  epoll_event event{};
  event.events = (read ? EPOLLIN : 0u) | (write ? EPOLLOUT : 0u);
  event.data.fd = socket;
  const bool known = watched.contains(socket);
  if (epoll_ctl(epoll, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &event) == 0) {
    watched.insert(socket);
  } else if (known && errno == ENOENT) {
    // The socket number was closed and reused behind our back: watch it afresh.
    epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &event);
  }
}

void SocketWatch::Forget(int socket) {
  if (watched.erase(socket) == 0) return;
  // The socket may already be closed, which removed it from the set; that is fine.
  if (epoll >= 0) epoll_ctl(epoll, EPOLL_CTL_DEL, socket, nullptr);
}

const std::vector<SocketWatch::Ready>& SocketWatch::Wait(int milliseconds) {
  ready.clear();
  if (epoll < 0 || watched.empty()) return ready;
  // Room for every watched socket, so one call lists each ready one exactly once.
  // Asking again after a full batch would not help: the set is level-triggered
  // and hands the same sockets back.
  events.resize(watched.size());
  int count;
  do {
    count = epoll_wait(epoll, events.data(), static_cast<int>(events.size()), milliseconds);
  } while (count < 0 && errno == EINTR);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t e = events[i].events;
    ready.push_back({events[i].data.fd, (e & EPOLLIN) != 0, (e & EPOLLOUT) != 0, (e & (EPOLLERR | EPOLLHUP)) != 0});
  }
  return ready;
}

}  // namespace Engine
