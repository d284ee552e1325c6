#pragma once
// Starts a thread that nobody joins: it ends by itself and the system frees
// it. False when no thread could be started (body then never runs).

namespace dv {

bool StartDetachedThread(void (*body)(void*), void* argument);

}  // namespace dv
