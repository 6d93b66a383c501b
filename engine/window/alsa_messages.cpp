/*
 * Turns each message ALSA's library reports into one log line through a handler set for the whole
 * process; without ZEMBRA_ALSA the function is empty, so callers need no condition of their own.
 */
#include "engine/window/alsa_messages.h"

#ifdef ZEMBRA_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/log/log.h"
#endif

namespace Engine {

#ifdef ZEMBRA_ALSA

namespace {

void ToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // The size includes the ending zero, so a message over 511 characters is cut there.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string message = std::string("ALSA: ") + text;
  if (error != 0) message += std::string(": ") + snd_strerror(error);
  message +=
      std::string(" (") + (file ? file : "?") + ":" + std::to_string(line) + " " + (function ? function : "") + ")";
  Log::Info(message);
}

}  // namespace

void RouteAlsaMessagesToLog() { snd_lib_error_set_handler(&ToLog); }

#else

void RouteAlsaMessagesToLog() {}

#endif

}  // namespace Engine
