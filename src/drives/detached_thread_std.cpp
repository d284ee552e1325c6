/*
 * Runs body(argument) on a detached std::thread; thread-creation failure yields false.
 */
#include <system_error>
#include <thread>

#include "drives/detached_thread.h"

namespace dv {

bool StartDetachedThread(void (*body)(void*), void* argument) {
  try {
    std::thread(body, argument).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace dv
