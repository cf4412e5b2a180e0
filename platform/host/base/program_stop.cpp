#include "platform/host/base/program_stop.h"

#include <cstdlib>
#include <stdexcept>

namespace pcsim {
namespace {

StopHandler Handler = nullptr;

}  // namespace

void SetStopHandler(StopHandler handler) {
  Handler = handler;
}

void StopProgram(int code, const std::string& message) {
  if (Handler != nullptr) {
    Handler(code, message);
    std::abort();  // a handler that returned broke its promise
  }
  throw std::runtime_error(message);
}

}  // namespace pcsim
