#include "platform/app/WindowRequest.h"

namespace rv {

WindowRequest& WindowRequest::current() {
  static WindowRequest r;
  return r;
}

}  // namespace rv
