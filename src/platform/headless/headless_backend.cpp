// The headless backend: no window, no sound, no waiting. Input comes only
// from the script, which the common input code reads itself.
#include "platform/backend.h"

namespace {
class HeadlessBackend : public Backend {
 public:
  void present() override {}
  void waitHostInput() override {}
  void pollHostInput() override {}
  void wait(int) override {}
  void toneOn(int) override {}
  void toneOff() override {}
  void bell() override {}
  void shutdown() override {}
};
}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
